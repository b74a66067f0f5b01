// The library side of the control contract: the base of every control
// object (dispatch table, site calls, destruction deferred while the object is
// running), self-registration, and the macro that defines a library's three
// exports for its one class.
#pragma once

#include <string_view>

#include "abi.h"
#include "variant.h"

namespace activex {

// One member of a dispatch interface. Properties carry identifiers
// 0x680300nn, methods 0x600300nn.
struct Member {
    const char* name;
    int32_t dispid;
};
// The identifier of name (any case) in table; TNF_E_UNKNOWNNAME when absent.
int32_t findMember(const Member* table, size_t count, const char* name, int32_t* dispid);

class ServerObject {
public:
    explicit ServerObject(const TnfSite* site);
    virtual ~ServerObject();
    ServerObject(const ServerObject&) = delete;
    ServerObject& operator=(const ServerObject&) = delete;

    virtual int32_t idOfName(const char* name, int32_t* dispid) = 0;
    virtual int32_t invoke(int32_t dispid, int32_t kind, TnfVariant* args, int32_t nargs, TnfVariant* result) = 0;
    virtual int32_t writeProperties(const TnfPropertyBag* bag) = 0;
    virtual void* widget() = 0;

    TnfDispatch* dispatch() { return &dispatch_; }
    // The host is done with the object: no more events reach it, and the object
    // is deleted at once, or when the outermost of its running calls returns.
    void release();
    bool released() const { return site_ == nullptr; }

    // Marks a call into the object (from the host or from its widgets' events)
    // so that a release during it waits for it to return. Declare it first in
    // every entry point, and touch nothing of the object after it ends.
    class Busy {
    public:
        explicit Busy(ServerObject* object) : object_(object) { ++object_->depth_; }
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        ServerObject* object_;
    };

protected:
    void notifyPropertyChanged(const char* name);
    void fireEvent(int32_t dispid);
    // Called when the object is deleted while one of its widget's handlers may
    // still be on the stack: the widgets must then go with deleteLater.
    virtual void releaseWidgets(bool now) = 0;

private:
    const TnfSite* site_;
    TnfDispatch dispatch_;
    int depth_ = 0;
    bool pending_ = false;
};

struct ClassInfo {
    const char* progId;
    const char* clsid;
    const char* iid;
    const char* eventIid;
};

// Adds or removes the class's line in the registry file, with the path of the
// library that holds address. Returns a TNF_ status; a message goes to stderr.
int32_t registerServer(const char* registryPath, const ClassInfo& info, const void* address);
int32_t unregisterServer(const char* registryPath, const ClassInfo& info);

// Fills a class table whose instances are ServerObjects made by create.
TnfClass makeClass(const ClassInfo& info,
                   TnfControl* (*create)(void* parent, const TnfPropertyBag* bag, const TnfSite* site));

}  // namespace activex

// Defines the three exports of a library whose one class is described by the
// ClassInfo INFO and built by `ServerObject* CREATE(QWidget*, const
// TnfPropertyBag*, const TnfSite*)`.
#define TNF_DEFINE_SERVER(INFO, CREATE)                                                                \
    namespace {                                                                                        \
    TnfControl* tnfCreate(void* parent, const TnfPropertyBag* bag, const TnfSite* site) {              \
        return reinterpret_cast<TnfControl*>(CREATE(static_cast<QWidget*>(parent), bag, site));        \
    }                                                                                                  \
    }                                                                                                  \
    extern "C" TNF_EXPORT int32_t DllRegisterServer(const char* registryPath) {                        \
        return activex::registerServer(registryPath, INFO, reinterpret_cast<const void*>(&tnfCreate)); \
    }                                                                                                  \
    extern "C" TNF_EXPORT int32_t DllUnregisterServer(const char* registryPath) {                      \
        return activex::unregisterServer(registryPath, INFO);                                          \
    }                                                                                                  \
    extern "C" TNF_EXPORT const TnfClass* DllGetClassObject(const char* clsid) {                       \
        static const TnfClass table = activex::makeClass(INFO, &tnfCreate);                            \
        return clsid && std::string_view(clsid) == table.clsid ? &table : nullptr;                     \
    }
