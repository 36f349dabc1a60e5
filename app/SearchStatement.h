#pragma once

#include "platform/db/ParameterValue.h"

#include <string>
#include <vector>

// One SELECT statement on the catalogue, its bound values (none or one) and
// whether the serial-number text had to be left out.
struct TSearchStatement {
    std::string SQL;
    std::vector<TParameterValue> Params;
    bool IndexNoRejected = false;
};
