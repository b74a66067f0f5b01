/*
 * Stores each command's usage text and function, looked up by name.
 */
#pragma once

#include <map>
#include <string>

#include "command.h"

namespace tool {
struct Entry {
    std::string usage;
    CommandFn run;
};
std::map<std::string, Entry>& registry();
}  // namespace tool
