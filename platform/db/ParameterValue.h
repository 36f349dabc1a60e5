#pragma once

#include <cstdint>
#include <string>
#include <variant>

// A value bound to a parameter marker of a statement: a text, or a whole
// number.
using TParameterValue = std::variant<std::string, std::int32_t>;
