// The registry file of control classes: a small text file beside the program,
// one class a line, "CLSID=ProgID|IID|EventIID|library path". Libraries add
// and remove their own line when registered; hosts read it to find them. A
// relative library path is relative to the registry file's folder; absolute
// ones (which older registries hold for every library) are used as written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace activex {

struct RegistryEntry {
    std::string clsid;
    std::string progId;
    std::string iid;
    std::string eventIid;
    std::string path;
};

class Registry {
public:
    // Reads the file; nullopt (and a message in error) when it cannot be read.
    static std::optional<Registry> load(const std::string& file, std::string* error);
    // The class whose programmatic name or class identifier is key, any case.
    const RegistryEntry* find(std::string_view key) const;
    const std::vector<RegistryEntry>& entries() const { return entries_; }

private:
    std::vector<RegistryEntry> entries_;
};

// Adds entry, replacing any line of the same class identifier or programmatic
// name (a library in the registry file's own folder is written by its file
// name alone, so the folder keeps working when moved); removes the class's
// line. The file is rewritten whole (a temporary file renamed over it) under a
// lock, so libraries registered in parallel by a build do not lose each
// other's lines. Both return false with a message on failure.
bool addToRegistry(const std::string& file, const RegistryEntry& entry, std::string* error);
bool removeFromRegistry(const std::string& file, const std::string& clsid, std::string* error);

}  // namespace activex
