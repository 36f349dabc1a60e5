#include "Exceptions.h"

void Abort()
{
    throw EAbort();
}

namespace {

// PostgreSQL ends the session with these, and psqlodbc passes the server's
// state on: shutdown or termination by an administrator, the crash of another
// server process, an idle session's timeout.
bool SessionEndedByPostgreSql(const std::string& sqlState)
{
    return sqlState == "57P01" || sqlState == "57P02" || sqlState == "57P05";
}

// MariaDB's client library reports a broken link under the general state
// HY000 with its own codes: server gone away, lost during the query, read
// and write errors on the socket.
bool MariaDbLinkBroken(const std::string& sqlState, long nativeError)
{
    if (sqlState != "HY000")
        return false;
    switch (nativeError) {
    case 2006: case 2013: case 5013: case 5014: return true;
    default: return false;
    }
}

} // namespace

bool EOdbcError::ConnectionLost() const
{
    return sqlState_.rfind("08", 0) == 0 || SessionEndedByPostgreSql(sqlState_) ||
           MariaDbLinkBroken(sqlState_, nativeError_);
}
