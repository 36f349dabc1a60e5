#pragma once

#include "platform/db/ParameterValue.h"
#include "platform/db/RowSet.h"

#include <sql.h>

#include <string>
#include <vector>

// Runs one statement on an open ODBC connection and reads every row of its
// result into memory. Columns are fetched as UTF-8 text; a value longer than
// the column's buffer is read again whole. Throws EOdbcError with the driver's
// text where the statement or the fetch fails. The statement may run for
// queryTimeout seconds (0: no limit) where the driver applies that.
RowSet ExecuteAndFetch(SQLHDBC connection, bool canGetBoundData, int queryTimeout, const std::string& sql,
                       const std::vector<TParameterValue>& parameters);
