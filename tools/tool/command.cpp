/*
 * Holds the command table and the argument helpers: each static ToolCommand adds its entry to the
 * table, and main later finds commands there by name.
 */
#include "command.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "registry.h"

namespace tool {

std::map<std::string, Entry>& registry() {
    // As a function-local static, the table is built on first call, so commands in other files can
    // register before main runs.
    static std::map<std::string, Entry> commands;
    return commands;
}

ToolCommand::ToolCommand(std::string name, std::string usage, CommandFn run) {
    // Registering a name a second time replaces the earlier entry.
    registry()[name] = Entry{std::move(usage), std::move(run)};
}

std::string option(const Args& args, const std::string& name, const std::string& fallback) {
    auto it = std::find(args.begin(), args.end(), name);
    // A name given as the last word, with no value after it, also yields fallback.
    if (it == args.end() || std::next(it) == args.end()) return fallback;
    return *std::next(it);
}

bool hasFlag(const Args& args, const std::string& name) {
    return std::find(args.begin(), args.end(), name) != args.end();
}

std::optional<int> integer(const std::string& text) {
    try {
        std::size_t end = 0;
        const int v = std::stoi(text, &end);
        // For example, "12x" stops at 2 of 3 characters, so it yields nothing.
        if (end == text.size()) return v;
    } catch (const std::logic_error&) {
    }
    return {};
}

}  // namespace tool
