#pragma once

#include <string>

// The full path of the running program file, as the system reports it.
std::string ProgramFileName();
