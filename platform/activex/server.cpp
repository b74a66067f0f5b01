/*
 * Supplies the library side of the control contract. makeClass fills a TnfClass whose entries
 * treat each TnfControl handle as the ServerObject it points to, and each object's dispatch table
 * routes to its own idOfName and invoke. Name lookups, calls and property writes are bracketed by
 * a Busy guard, so a destroy that arrives meanwhile only marks the object, and the outermost guard
 * deletes it. registerServer and unregisterServer add or remove the library's line in the registry
 * file.
 */
#include "server.h"

#include <dlfcn.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QString>

#include "registry.h"

namespace activex {

namespace {
ServerObject* objectOf(TnfControl* control) { return reinterpret_cast<ServerObject*>(control); }

int32_t dispatchIdOfName(void* self, const char* name, int32_t* dispid) {
    auto* object = static_cast<ServerObject*>(self);
    ServerObject::Busy busy(object);
    return object->idOfName(name, dispid);
}

int32_t dispatchInvoke(void* self, int32_t dispid, int32_t kind, TnfVariant* args, int32_t nargs, TnfVariant* result) {
    auto* object = static_cast<ServerObject*>(self);
    ServerObject::Busy busy(object);
    // A call that arrives after release was requested, while an outer call still keeps the object
    // alive, fails instead of running.
    if (object->released()) return TNF_E_FAIL;
    return object->invoke(dispid, kind, args, nargs, result);
}

std::string absolutePath(const char* path) {
    char buf[PATH_MAX];
    // realpath also resolves symbolic links. When it fails, the path is returned unchanged.
    return ::realpath(path, buf) ? std::string(buf) : std::string(path);
}
}  // namespace

int32_t findMember(const Member* table, size_t count, const char* name, int32_t* dispid) {
    if (!name) return TNF_E_UNKNOWNNAME;
    const QString wanted = QString::fromUtf8(name);
    for (size_t i = 0; i < count; ++i) {
        if (wanted.compare(QString::fromUtf8(table[i].name), Qt::CaseInsensitive) == 0) {
            *dispid = table[i].dispid;
            return TNF_OK;
        }
    }
    return TNF_E_UNKNOWNNAME;
}

ServerObject::ServerObject(const TnfSite* site) : site_(site), dispatch_{this, &dispatchIdOfName, &dispatchInvoke} {}

ServerObject::~ServerObject() = default;

ServerObject::Busy::~Busy() {
    // Only the outermost guard deletes, and only when release() was requested while calls were
    // running.
    if (--object_->depth_ == 0 && object_->pending_) {
        object_->releaseWidgets(false);
        delete object_;
    }
}

void ServerObject::release() {
    // Cleared first, so notices and events fired during teardown reach no host.
    site_ = nullptr;
    if (depth_ > 0) {
        pending_ = true;  // the outermost Busy deletes it
        return;
    }
    releaseWidgets(true);
    delete this;
}

void ServerObject::notifyPropertyChanged(const char* name) {
    if (site_ && site_->propertyChanged) site_->propertyChanged(site_->self, name);
}

void ServerObject::fireEvent(int32_t dispid) {
    if (site_ && site_->fireEvent) site_->fireEvent(site_->self, dispid);
}

int32_t registerServer(const char* registryPath, const ClassInfo& info, const void* address) {
    Dl_info where{};
    // dladdr names the shared object that contains address, so the entry records the file this
    // class's code was loaded from.
    if (!registryPath || !::dladdr(address, &where) || !where.dli_fname) return TNF_E_INVALIDARG;
    std::string error;
    RegistryEntry entry{info.clsid, info.progId, info.iid, info.eventIid, absolutePath(where.dli_fname)};
    if (addToRegistry(registryPath, entry, &error)) return TNF_OK;
    std::fprintf(stderr, "%s\n", error.c_str());
    return TNF_E_IO;
}

int32_t unregisterServer(const char* registryPath, const ClassInfo& info) {
    if (!registryPath) return TNF_E_INVALIDARG;
    std::string error;
    if (removeFromRegistry(registryPath, info.clsid, &error)) return TNF_OK;
    std::fprintf(stderr, "%s\n", error.c_str());
    return TNF_E_IO;
}

TnfClass makeClass(const ClassInfo& info,
                   TnfControl* (*create)(void* parent, const TnfPropertyBag* bag, const TnfSite* site)) {
    TnfClass c{};
    c.abiVersion = TNF_ABI_VERSION;
    c.progId = info.progId;
    c.clsid = info.clsid;
    c.iid = info.iid;
    c.eventIid = info.eventIid;
    c.create = create;
    c.dispatch = [](TnfControl* control) { return objectOf(control)->dispatch(); };
    c.writeProperties = [](TnfControl* control, const TnfPropertyBag* bag) {
        // Guarded so that a destroy from inside writeProperties waits until it returns.
        ServerObject::Busy busy(objectOf(control));
        return objectOf(control)->writeProperties(bag);
    };
    c.widget = [](TnfControl* control) { return objectOf(control)->widget(); };
    c.destroy = [](TnfControl* control) { objectOf(control)->release(); };
    return c;
}

}  // namespace activex
