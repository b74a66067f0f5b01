// Subcommands of tanif33-tool. Each cmd_*.cpp file registers its own with a
// static ToolCommand object, so adding a command touches no shared file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tool {

using Args = std::vector<std::string>;
// Runs a subcommand with the words after its name; returns the exit code.
using CommandFn = std::function<int(const Args&)>;

struct ToolCommand {
    ToolCommand(std::string name, std::string usage, CommandFn run);
};

// Looks up "--name value" in args; returns fallback when absent.
std::string option(const Args& args, const std::string& name, const std::string& fallback = {});
bool hasFlag(const Args& args, const std::string& name);
// The whole text as a decimal integer; nothing when any of it is not one.
std::optional<int> integer(const std::string& text);

}  // namespace tool
