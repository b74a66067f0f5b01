/*
 * Loads control libraries named in a control registry and wraps each instance so the host can
 * reach its members by name. ControlHost::create looks the key up in the registry, and when
 * libraries are restricted it checks that the registry and the library both lie inside the
 * registry's folder. It then opens the library, fetches the class through DllGetClassObject,
 * checks its ABI version and builds a HostedControl. get, put and call resolve a name to a
 * dispatch id, invoke it and throw an Error on any status but TNF_OK. The instance's site passes
 * change and click notifications to the handlers the host set.
 */
#include "host.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include <QWidget>

#include "registry.h"

namespace activex {

namespace {
std::string folderOf(const std::string& file) {
    size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}

std::string libraryPath(const std::string& registered, const std::string& registryFile) {
    // Absolute names are used as they stand; otherwise "ctl/a.so" with registry "/opt/app/reg"
    // gives "/opt/app/ctl/a.so".
    if (!registered.empty() && registered[0] == '/') return registered;
    return folderOf(registryFile) + "/" + registered;  // never a search of the system's paths
}

// The library `registered` names, when it lies inside the registry's folder:
// a relative name without "..", whose real path (symbolic links followed)
// stays inside that folder and is a regular file. Empty, and the reason in
// why, otherwise (missing set when no such file exists).
std::string libraryInside(const std::string& registered, const std::string& registryFile, std::string& why,
                          bool& missing) {
    namespace fs = std::filesystem;
    const fs::path name(registered);
    if (registered.empty() || name.is_absolute()) {
        why = "it is not named relative to the program's folder";
        return {};
    }
    for (const auto& part : name)
        if (part == "..") {
            why = "its name leads out of the program's folder";
            return {};
        }
    std::error_code ec;
    // Both the folder and the library go through canonical, so the prefix test below compares real
    // paths with every symbolic link resolved.
    const fs::path folder = fs::canonical(fs::absolute(folderOf(registryFile), ec), ec);
    if (ec) {
        why = "the program's folder cannot be read";
        return {};
    }
    const fs::path real = fs::canonical(folder / name, ec);
    if (ec) {
        why = "it cannot be found";
        missing = true;
        return {};
    }
    // The comparison is component by component: with folder /opt/app, /opt/app/ctl/a.so passes,
    // /opt/other/a.so stops at "other", and a real path equal to the folder itself fails because
    // nothing follows it.
    const auto [end, rest] = std::mismatch(folder.begin(), folder.end(), real.begin(), real.end());
    if (end != folder.end() || rest == real.end()) {
        why = "a symbolic link leads out of the program's folder";
        return {};
    }
    if (!fs::is_regular_file(real, ec)) {
        why = "it is not a regular file";
        return {};
    }
    return real.string();
}

// lstat does not follow links, so a registry file that is a symbolic link counts as not regular.
bool regularFile(const std::string& file) {
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

std::string describeStatus(int32_t status) {
    switch (status) {
    case TNF_OK: return "success";
    case TNF_E_UNKNOWNNAME: return "no member of that name";
    case TNF_E_MEMBERNOTFOUND: return "no such member of that kind";
    case TNF_E_BADPARAMCOUNT: return "wrong number of arguments";
    case TNF_E_TYPEMISMATCH: return "type mismatch";
    case TNF_E_INVALIDARG: return "invalid property value";
    case TNF_E_OVERFLOW: return "overflow";
    case TNF_E_FAIL: return "the control's window is gone";
    case TNF_E_NOCLASS: return "class not available";
    case TNF_E_IO: return "the control registry cannot be written";
    default: return "error " + std::to_string(status);
    }
}

HostedControl::HostedControl(const TnfClass* cls, std::string progId)
    : class_(cls), progId_(std::move(progId)), site_{this, &siteChanged, &siteEvent} {}

HostedControl::~HostedControl() {
    // control_ stays null when the class's create failed, and then there is nothing to destroy.
    if (control_) class_->destroy(control_);  // no event reaches this object after it
}

void HostedControl::siteChanged(void* self, const char* name) {
    // Copied for the same reason as in siteEvent below.
    auto handler = static_cast<HostedControl*>(self)->onChange_;
    if (handler) handler(name);
}

void HostedControl::siteEvent(void* self, int32_t dispid) {
    // Any other event id is dropped, since click is the only one the host handles.
    if (dispid != TNF_DISPID_CLICK) return;
    // A copy, so that a handler which destroys this object does not destroy
    // the function it is running.
    auto handler = static_cast<HostedControl*>(self)->onClick_;
    if (handler) handler();
}

std::optional<int32_t> HostedControl::idOfName(std::string_view name) const {
    int32_t dispid = 0;
    if (resolve(name, &dispid) != TNF_OK) return std::nullopt;
    return dispid;
}

int32_t HostedControl::resolve(std::string_view name, int32_t* dispid) const {
    TnfDispatch* d = class_->dispatch(control_);
    return d->getIdOfName(d->self, std::string(name).c_str(), dispid);
}

int32_t HostedControl::invoke(int32_t dispid, int32_t kind, std::vector<Variant>& args, Variant* result) {
    std::vector<TnfVariant> raw;
    raw.reserve(args.size());
    for (auto& a : args) raw.push_back(a.raw());
    TnfVariant out{};
    TnfDispatch* d = class_->dispatch(control_);
    int32_t status = d->invoke(d->self, dispid, kind, raw.data(), int32_t(raw.size()), &out);
    for (size_t i = 0; i < args.size(); ++i) {
        const TnfVariant& before = args[i].raw();
        // Only the type and the value union are compared; a callee that writes back an identical
        // value leaves the argument as it was.
        bool same = raw[i].type == before.type && std::memcmp(&raw[i].v, &before.v, sizeof before.v) == 0;
        // adopt takes ownership of what the callee wrote, so text it allocated with malloc is
        // freed by the Variant.
        if (!same) args[i] = Variant::adopt(raw[i]);  // a by-reference value written back
    }
    // Adopted before the status is looked at, so text the callee allocated into the result is
    // released even when the call failed.
    Variant value = Variant::adopt(out);
    if (result) *result = std::move(value);
    return status;
}

Error HostedControl::failure(std::string_view member, int32_t status) const {
    return Error(progId_ + "." + std::string(member) + ": " + describeStatus(status));
}

Variant HostedControl::request(std::string_view name, int32_t kind, std::vector<Variant>& args) {
    int32_t dispid = 0;
    int32_t status = resolve(name, &dispid);
    Variant result;
    // A failed resolve skips the invoke; either status becomes an Error naming the member, e.g.
    // "ProgId.Valor: no member of that name".
    if (status == TNF_OK) status = invoke(dispid, kind, args, &result);
    if (status != TNF_OK) throw failure(name, status);
    return result;
}

Variant HostedControl::get(std::string_view name, std::vector<Variant> index) { return request(name, TNF_GET, index); }

void HostedControl::put(std::string_view name, Variant value, std::vector<Variant> index) {
    // The ABI takes a put's new value as the last argument, after any index.
    index.push_back(std::move(value));
    request(name, TNF_PUT, index);
}

Variant HostedControl::call(std::string_view name, std::vector<Variant>& args) {
    return request(name, TNF_METHOD, args);
}

Variant HostedControl::call(std::string_view name) {
    std::vector<Variant> none;
    return call(name, none);
}

QWidget* HostedControl::widget() const { return static_cast<QWidget*>(class_->widget(control_)); }

void HostedControl::move(int x, int y) {
    if (QWidget* w = widget()) w->move(x, y);
}

void HostedControl::move(int x, int y, int width) {
    if (QWidget* w = widget()) w->setGeometry(x, y, width, w->height());
}

void HostedControl::setVisible(bool visible) {
    if (QWidget* w = widget()) w->setVisible(visible);
}

bool HostedControl::writeProperties(PropertyBag& bag) { return class_->writeProperties(control_, bag.abi()) == TNF_OK; }

std::unique_ptr<HostedControl> ControlHost::create(std::string_view key, QWidget* parent, PropertyBag* bag,
                                                   std::string* error) {
    // Cleared first so that a success leaves no failure from an earlier call.
    lastFailure_ = {};
    auto failAt = [&](CreateFailure::Kind kind, const std::string& file, const std::string& message) {
        lastFailure_ = {kind, file};
        if (error) *error = message;
        return std::unique_ptr<HostedControl>();
    };
    const bool inside = libraries_ == Libraries::InsideRegistryFolder;
    // Only the restricted mode demands that the registry itself be a regular file.
    if (inside && !regularFile(registryFile_))
        return failAt(CreateFailure::Registry, registryFile_,
                      "The control registry " + registryFile_ + " is missing or is not a regular file.");
    std::string readError;
    auto registry = Registry::load(registryFile_, &readError);
    if (!registry) return failAt(CreateFailure::Registry, registryFile_, readError);
    const RegistryEntry* entry = registry->find(key);
    if (!entry)
        return failAt(CreateFailure::NotRegistered, registryFile_,
                      "The control " + std::string(key) + " is not registered in " + registryFile_ + ".");
    // Worked out before the check so that a refusal message can name the path the registry gives.
    std::string path = libraryPath(entry->path, registryFile_);
    if (inside) {
        std::string why;
        bool missing = false;
        const std::string real = libraryInside(entry->path, registryFile_, why, missing);
        if (real.empty())
            return failAt(missing ? CreateFailure::Library : CreateFailure::Refused, path,
                          "The library of the control " + entry->progId + " (" + path + ") is refused: " + why + ".");
        path = real;
    }
    auto fail = [&](const std::string& message) { return failAt(CreateFailure::Library, path, message); };
    // RTLD_NOW resolves every symbol at load, so an unresolved one fails here instead of at a
    // first call; RTLD_LOCAL keeps the library's symbols away from later loads.
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = ::dlerror();
        return fail("Cannot load the library of the control " + entry->progId + " (" + path +
                    "): " + (why ? why : "unknown reason") + ".");
    }
    // A library that turns out unusable is not kept loaded.
    auto refuse = [&](const std::string& message) {
        ::dlclose(library);
        return fail(message);
    };
    auto getClass = reinterpret_cast<TnfGetClassObjectFn>(::dlsym(library, "DllGetClassObject"));
    // A shared object without DllGetClassObject is closed and refused.
    if (!getClass) return refuse(path + " is not a control library.");
    const TnfClass* cls = getClass(entry->clsid.c_str());
    if (!cls) return refuse(path + " does not hold the class " + entry->progId + " (" + entry->clsid + ").");
    // A table built for another ABI version may lay out its fields differently, so nothing in it
    // is called.
    if (cls->abiVersion != TNF_ABI_VERSION)
        return refuse(path + " was built for another version of the control interface.");
    return create(cls, entry->progId, parent, bag, error);
}

std::unique_ptr<HostedControl> ControlHost::create(const TnfClass* cls, std::string progId, QWidget* parent,
                                                   PropertyBag* bag, std::string* error) {
    std::unique_ptr<HostedControl> control(new HostedControl(cls, std::move(progId)));
    // The bag hands out successive stored values for a key stored several times, so reading must
    // start again from the first one.
    if (bag) bag->rewind();
    // site_ is a member of the HostedControl, so it lives as long as the instance, as the ABI
    // requires of a site.
    control->control_ = cls->create(parent, bag ? bag->abi() : nullptr, &control->site_);
    if (!control->control_) {
        // This overload writes only the message; lastFailure_ is left as the caller set it.
        if (error) *error = "The control " + control->progId() + " could not be created.";
        return nullptr;
    }
    return control;
}

}  // namespace activex
