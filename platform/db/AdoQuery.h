#pragma once

#include "platform/db/OdbcStatement.h"
#include "platform/db/RowSet.h"

#include <string>
#include <vector>

class TADOConnection;
class TADOQuery;

// Told when a query opens or closes, and when its current row moves.
class TDataSetObserver {
public:
    virtual ~TDataSetObserver() = default;
    virtual void DataSetChanged() = 0;
    virtual void RecordChanged() {}
};

// One column of a query's current row.
class TField {
public:
    TField(const TADOQuery& query, int column) : query_(query), column_(column) {}
    // True also where the query has no current row.
    bool IsNull() const;
    std::string AsString() const;

private:
    const TADOQuery& query_;
    int column_;
};

// An ADO-style query with a static, read-only cursor: opening it runs its
// statement and holds every row of the result in memory until it closes.
class TADOQuery {
public:
    explicit TADOQuery(std::string name);
    ~TADOQuery();
    TADOQuery(const TADOQuery&) = delete;
    TADOQuery& operator=(const TADOQuery&) = delete;

    const std::string& Name() const { return name_; }
    TADOConnection* Connection() const { return connection_; }
    void SetConnection(TADOConnection* connection) { connection_ = connection; }
    // Names the connection as "Owner.Component" instead: the query follows
    // whatever connection is published under that name (see
    // TComponentRegistry), and has none while nothing is.
    void SetConnectionName(const std::string& path);

    std::vector<std::string> SQL;               // the statement, line by line
    std::vector<TParameterValue> Parameters;    // bound to its markers in order

    // Runs the statement, opening a closed connection first. Throws where the
    // connection or the statement fails, and then stays closed; where the
    // failure lost the connection, the connection is closed too, so that the
    // next open connects anew.
    void Open();
    void Close();
    bool Active() const { return active_; }

    int RecordCount() const { return active_ ? rows_.RowCount() : 0; }
    // The current row, 0 for the first; -1 where there is none.
    int RecNo() const { return current_; }
    void SetRecNo(int row);

    // Throws EDatabaseError "<query>: Field '<name>' not found" where the
    // query is closed or has no such column (names compare without regard to
    // letter case).
    TField FieldByName(const std::string& name) const;
    int FieldIndex(const std::string& name) const;
    const RowSet& Rows() const { return rows_; }

    void Attach(TDataSetObserver* observer);
    void Detach(TDataSetObserver* observer);

private:
    std::string StatementText() const;
    void NotifyDataSetChanged();

    std::string name_;
    TADOConnection* connection_ = nullptr;
    int connectionSubscription_ = 0;
    bool active_ = false;
    RowSet rows_;
    int current_ = -1;
    std::vector<TDataSetObserver*> observers_;
};
