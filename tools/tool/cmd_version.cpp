/*
 * Prints the tool's name and version, then exits 0.
 */
#include <cstdio>

#include "command.h"

namespace {
tool::ToolCommand version("version", "", [](const tool::Args&) {
    std::printf("tanif33-tool 0.1\n");
    return 0;
});
}  // namespace
