#pragma once

#include "platform/db/AdoQuery.h"

#include <QObject>

// Links one query to the data-aware widgets that show it. It copies no rows:
// the widgets read the query's rows themselves; the data source tells them
// when to read them anew and when the current row moves.
class TDataSource : public QObject, private TDataSetObserver {
    Q_OBJECT

public:
    explicit TDataSource(QObject* parent = nullptr);
    ~TDataSource() override;

    // The query to watch, or none. A linked query must live as long as the
    // link: unlink it (SetDataSet(nullptr)) or destroy the data source first.
    void SetDataSet(TADOQuery* dataSet);
    TADOQuery* DataSet() const { return dataSet_; }

signals:
    // The query opened or closed, or another query was linked.
    void StateChanged();
    // The query's current row moved while it stayed open.
    void RecordMoved();

private:
    void DataSetChanged() override;
    void RecordChanged() override;

    TADOQuery* dataSet_ = nullptr;
};
