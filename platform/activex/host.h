// The host side of the control contract: finds a class in the registry file,
// loads its library (only from the path registered there), creates instances
// on a host widget and gives late-bound access to them by name or identifier,
// with their Click event and change notification.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "abi.h"
#include "property_bag.h"
#include "variant.h"

class QWidget;

namespace activex {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A status code in words ("no member of that name" ...).
std::string describeStatus(int32_t status);

// One instance. Destroying it while one of its events or calls is running is
// safe: the library finishes that call first and deletes the instance after.
// A host that closes the window holding controls from inside an event should
// close it with deleteLater (Qt's rule for deleting widgets during events).
class HostedControl {
public:
    ~HostedControl();
    HostedControl(const HostedControl&) = delete;
    HostedControl& operator=(const HostedControl&) = delete;

    const std::string& progId() const { return progId_; }
    // The identifier of a member named name in any letter case.
    std::optional<int32_t> idOfName(std::string_view name) const;

    // The raw call: args in order (an indexed property's index first, a put's
    // new value last); by-reference arguments come back changed. Returns a
    // TNF_ status.
    int32_t invoke(int32_t dispid, int32_t kind, std::vector<Variant>& args, Variant* result = nullptr);

    // The same by name; failures throw Error naming the class and the member.
    Variant get(std::string_view name, std::vector<Variant> index = {});
    void put(std::string_view name, Variant value, std::vector<Variant> index = {});
    Variant call(std::string_view name, std::vector<Variant>& args);
    Variant call(std::string_view name);

    // Handlers run synchronously inside the control's own code; they may call
    // back into the control and may destroy it.
    void setClickHandler(std::function<void()> handler) { onClick_ = std::move(handler); }
    void setChangeHandler(std::function<void(const std::string&)> handler) { onChange_ = std::move(handler); }

    // The control's widget (nullptr once its window is gone) and the
    // container's placement members.
    QWidget* widget() const;
    void move(int x, int y);
    void move(int x, int y, int width);
    void setVisible(bool visible);

    // Stores the instance's properties into bag (defaults left out).
    bool writeProperties(PropertyBag& bag);

private:
    friend class ControlHost;
    HostedControl(const TnfClass* cls, std::string progId);
    static void siteChanged(void* self, const char* name);
    static void siteEvent(void* self, int32_t dispid);
    int32_t resolve(std::string_view name, int32_t* dispid) const;
    // A get, put or method call by name: the result, or Error on failure.
    Variant request(std::string_view name, int32_t kind, std::vector<Variant>& args);
    Error failure(std::string_view member, int32_t status) const;

    const TnfClass* class_;
    TnfControl* control_ = nullptr;
    std::string progId_;
    TnfSite site_{};
    std::function<void()> onClick_;
    std::function<void(const std::string&)> onChange_;
};

// Why the last create failed, and the file it failed on.
struct CreateFailure {
    enum Kind { None, Registry, NotRegistered, Refused, Library } kind = None;
    std::string file;
};

class ControlHost {
public:
    // Which libraries the host loads: any the registry names, or only those
    // inside the registry's own folder (the program's folder): named
    // relative to it, without "..", no symbolic link leading out, regular
    // files, and the registry itself a regular file there.
    enum class Libraries { Anywhere, InsideRegistryFolder };
    explicit ControlHost(std::string registryFile, Libraries libraries = Libraries::Anywhere)
        : registryFile_(std::move(registryFile)), libraries_(libraries) {}

    // A new instance of the class registered under key (programmatic name or
    // class identifier, any case) as a child of parent; read from bag when one
    // is given, else with its built-in defaults. nullptr and a message in
    // error when the class is not registered, its library cannot be loaded or
    // is not a control library. Loaded libraries stay loaded.
    std::unique_ptr<HostedControl> create(std::string_view key, QWidget* parent, PropertyBag* bag = nullptr,
                                          std::string* error = nullptr);
    // A new instance of a class whose code is already in the process (a
    // control compiled into the program), known by its class table.
    static std::unique_ptr<HostedControl> create(const TnfClass* cls, std::string progId, QWidget* parent,
                                                 PropertyBag* bag = nullptr, std::string* error = nullptr);

    const std::string& registryFile() const { return registryFile_; }
    const CreateFailure& lastFailure() const { return lastFailure_; }

private:
    std::string registryFile_;
    Libraries libraries_;
    CreateFailure lastFailure_;
};

}  // namespace activex
