#include "registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <QString>

namespace activex {

namespace {
bool sameKey(std::string_view a, std::string_view b) {
    return QString::fromUtf8(a.data(), qsizetype(a.size()))
               .compare(QString::fromUtf8(b.data(), qsizetype(b.size())), Qt::CaseInsensitive) == 0;
}

std::optional<RegistryEntry> parseLine(const std::string& line) {
    if (line.empty() || line[0] == '#') return std::nullopt;
    size_t eq = line.find('=');
    if (eq == std::string::npos) return std::nullopt;
    RegistryEntry e;
    e.clsid = line.substr(0, eq);
    std::string rest = line.substr(eq + 1);
    std::string* fields[] = {&e.progId, &e.iid, &e.eventIid};
    for (std::string* field : fields) {
        size_t bar = rest.find('|');
        if (bar == std::string::npos) return std::nullopt;
        *field = rest.substr(0, bar);
        rest = rest.substr(bar + 1);
    }
    e.path = rest;  // last, so a path may hold any character but a line break
    return e;
}

// A library in the registry's own folder is stored by its file name, so the
// program folder can be moved (or installed into a staging folder first)
// without breaking its registry. Any other library keeps its absolute path:
// the build tree's registry names libraries in other folders, and copies of
// it made elsewhere must still find them.
std::string storedPath(const std::string& registryFile, const std::string& library) {
    namespace fs = std::filesystem;
    const fs::path path(library);
    if (!path.is_absolute() || !path.has_filename()) return library;
    std::error_code ec;
    auto folder = [&ec](const fs::path& p) {
        fs::path f = fs::weakly_canonical(p, ec).lexically_normal();
        return f.has_filename() ? f : f.parent_path();  // "/a/b/" and "/a/b" are one folder
    };
    const fs::path registryFolder = folder(fs::absolute(registryFile, ec).parent_path());
    if (ec) return library;
    const fs::path libraryFolder = folder(path.parent_path());
    if (ec || libraryFolder != registryFolder) return library;
    return path.filename().string();
}

std::string formatLine(const RegistryEntry& e) {
    return e.clsid + "=" + e.progId + "|" + e.iid + "|" + e.eventIid + "|" + e.path + "\n";
}

// Runs change on the file's entries under an exclusive lock and writes the
// result through a temporary file renamed over the old one.
bool rewrite(const std::string& file, const std::function<void(std::vector<RegistryEntry>&)>& change,
             std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + " " + file + ": " + std::strerror(errno);
        return false;
    };
    const std::string lockName = file + ".lock";
    int lock = ::open(lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0) return fail("cannot lock the control registry");
    struct Unlock {
        int fd;
        ~Unlock() { ::close(fd); }  // closing releases the lock
    } unlock{lock};
    if (::flock(lock, LOCK_EX) != 0) return fail("cannot lock the control registry");

    std::vector<RegistryEntry> entries;
    if (std::ifstream in(file); in) {
        std::string line;
        while (std::getline(in, line))
            if (auto e = parseLine(line)) entries.push_back(*e);
    }
    change(entries);

    std::ostringstream text;
    text << "# Control classes: CLSID=ProgID|IID|EventIID|library\n";
    for (const auto& e : entries) text << formatLine(e);
    const std::string temp = file + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::trunc);
        out << text.str();
        out.flush();
        if (!out) {
            std::remove(temp.c_str());
            return fail("cannot write the control registry");
        }
    }
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        std::remove(temp.c_str());
        return fail("cannot replace the control registry");
    }
    return true;
}
}  // namespace

std::optional<Registry> Registry::load(const std::string& file, std::string* error) {
    std::ifstream in(file);
    if (!in) {
        if (error) *error = "cannot read the control registry " + file + ": " + std::strerror(errno);
        return std::nullopt;
    }
    Registry r;
    std::string line;
    while (std::getline(in, line))
        if (auto e = parseLine(line)) r.entries_.push_back(*e);
    return r;
}

const RegistryEntry* Registry::find(std::string_view key) const {
    for (const auto& e : entries_)
        if (sameKey(e.progId, key) || sameKey(e.clsid, key)) return &e;
    return nullptr;
}

bool addToRegistry(const std::string& file, const RegistryEntry& entry, std::string* error) {
    return rewrite(
        file,
        [&](std::vector<RegistryEntry>& entries) {
            std::erase_if(entries, [&](const RegistryEntry& e) {
                return sameKey(e.clsid, entry.clsid) || sameKey(e.progId, entry.progId);
            });
            entries.push_back(entry);
            entries.back().path = storedPath(file, entry.path);
        },
        error);
}

bool removeFromRegistry(const std::string& file, const std::string& clsid, std::string* error) {
    return rewrite(
        file,
        [&](std::vector<RegistryEntry>& entries) {
            std::erase_if(entries, [&](const RegistryEntry& e) { return sameKey(e.clsid, clsid); });
        },
        error);
}

}  // namespace activex
