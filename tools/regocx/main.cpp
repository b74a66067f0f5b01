// tanif33-regocx register|unregister LIBRARY [--registry FILE]: loads a
// control library and calls its DllRegisterServer or DllUnregisterServer
// with the registry file (by default controls.reg beside this program).
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

#include "platform/activex/abi.h"

namespace {
// Prints the usage line on stderr and returns 2, the status main gives for every malformed command
// line; load and registration failures return 1 instead.
int usage() {
    std::fprintf(stderr, "usage: tanif33-regocx register|unregister LIBRARY [--registry FILE]\n");
    return 2;
}

// Builds the default registry path from the running program's own file, read through the
// /proc/self/exe link; if that link cannot be read, the bare name is returned and is then resolved
// against the working directory.
std::string defaultRegistry() {
    char exe[PATH_MAX];
    // readlink does not null-terminate, so only the first n bytes are used to build the string.
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return "controls.reg";
    std::string path(exe, size_t(n));
    // Keeps everything up to and including the last slash, so /opt/t/bin/regocx gives
    // /opt/t/bin/controls.reg.
    return path.substr(0, path.rfind('/') + 1) + "controls.reg";
}
}  // namespace

int main(int argc, char** argv) {
    // Three arguments for action and library, or five when --registry FILE follows; the option is
    // accepted only in that last position.
    if (argc != 3 && argc != 5) return usage();
    const std::string action = argv[1];
    if (action != "register" && action != "unregister") return usage();
    std::string library = argv[2];
    std::string registry = defaultRegistry();
    if (argc == 5) {
        if (std::string(argv[3]) != "--registry") return usage();
        registry = argv[4];
    }
    // A name without a folder would make dlopen search the system's paths.
    if (library.find('/') == std::string::npos) library = "./" + library;

    // RTLD_NOW resolves every symbol at load time, so a library with unresolved symbols fails here
    // rather than in the middle of the registration call.
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "tanif33-regocx: cannot load %s: %s\n", library.c_str(), ::dlerror());
        return 1;
    }
    const char* entry = action == "register" ? "DllRegisterServer" : "DllUnregisterServer";
    auto fn = reinterpret_cast<TnfRegisterFn>(::dlsym(handle, entry));
    if (!fn) {
        std::fprintf(stderr, "tanif33-regocx: %s is not a control library (no %s)\n", library.c_str(), entry);
        return 1;
    }
    int32_t status = fn(registry.c_str());
    // Any status other than TNF_OK counts as failure and gives exit status 1.
    if (status != TNF_OK) {
        std::fprintf(stderr, "tanif33-regocx: %s failed for %s (status %d)\n", entry, library.c_str(), int(status));
        return 1;
    }
    std::printf("%s: %s %s\n", registry.c_str(), action == "register" ? "registered" : "unregistered", library.c_str());
    return 0;
}
