// Hosting: loading only through the registry file, clear messages for missing
// classes and libraries, the per-library sound switch, change notification,
// by-reference arguments, and hosts that act on a control from inside its event.
#include <unistd.h>

#include <QLineEdit>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "fixture.h"
#include "platform/activex/pointer_object.h"
#include "platform/activex/registry.h"

namespace {

using activex::Variant;
namespace fs = std::filesystem;

// Adds a per-process temporary folder where registries are written for each test and removed
// afterwards.
class Hosting : public ocxtest::Hosted {
protected:
    void SetUp() override {
        Hosted::SetUp();
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folders.
        folder = fs::temp_directory_path() / ("tnf-hosting-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    // Each call overwrites the same controls.reg with the given lines and returns its path.
    std::string registryWith(const std::string& lines) {
        const std::string file = (folder / "controls.reg").string();
        std::ofstream(file) << lines;
        return file;
    }
    // Uses a separate host built on the given registry, expects creation to fail, and returns the
    // host's message.
    std::string createError(const std::string& registry, const std::string& key) {
        activex::ControlHost other(registry);
        std::string error;
        auto control = other.create(key, window.get(), nullptr, &error);
        EXPECT_FALSE(control);
        return error;
    }
    fs::path folder;
};

// Reports whether any mapping of this process names the path, judged by the Linux /proc/self/maps
// listing.
bool mapped(const std::string& path) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(path) != std::string::npos) return true;
    return false;
}

// Each registry line has the form class id=ProgID|||library path. The cases are: an empty
// registry, a library file that is absent, a shared library that is not a control library, and the
// control's own library listed under a class id other than its own.
TEST_F(Hosting, MissingClassesAndLibrariesGiveClearMessages) {
    struct Case {
        std::string registryLines;
        std::string expected;
    } cases[] = {
        {"", "is not registered"},
        {"{6E1A0B81-3C2D-4F7A-9B10-54414F435350}=TaOcxBul.Buleano|||" + (folder / "gone.so").string() + "\n",
         "Cannot load the library of the control TaOcxBul.Buleano"},
        {"{6E1A0B81-3C2D-4F7A-9B10-54414F435350}=TaOcxBul.Buleano|||/lib/x86_64-linux-gnu/libz.so.1\n",
         "is not a control library"},
        {"{00000000-0000-0000-0000-000000000000}=TaOcxBul.Buleano|||" TANIF33_BUL_LIBRARY "\n",
         "does not hold the class"},
    };
    for (const auto& c : cases) {
        std::string error = createError(registryWith(c.registryLines), "TaOcxBul.Buleano");
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    // A registry file that does not exist at all.
    std::string error = createError((folder / "none.reg").string(), "TaOcxBul.Buleano");
    EXPECT_NE(error.find("cannot read the control registry"), std::string::npos) << error;
}

// A copy under its own name gives a path that the build's library never maps. After the failed
// lookup, that path must no longer be mapped.
TEST_F(Hosting, ALibraryWithoutTheClassIsNotKeptLoaded) {
    const fs::path copy = folder / "libTaOcxBulSinClase.so";
    fs::copy_file(TANIF33_BUL_LIBRARY, copy);
    const std::string error =
        createError(registryWith("{00000000-0000-0000-0000-000000000000}=TaOcxBul.Buleano|||" + copy.string() + "\n"),
                    "TaOcxBul.Buleano");
    EXPECT_NE(error.find("does not hold the class"), std::string::npos) << error;
    EXPECT_FALSE(mapped(copy.string()));
}

TEST_F(Hosting, TheLibraryIsLoadedFromThePathTheRegistryNames) {
    const fs::path copy = folder / "libTaOcxBulCopia.so";
    fs::copy_file(TANIF33_BUL_LIBRARY, copy);
    const std::string registry = (folder / "controls.reg").string();
    // Registers the copy into the temporary registry with the registration tool and hides its
    // output. An exit code of 0 is required.
    const std::string regocx =
        std::string(TANIF33_REGOCX) + " register " + copy.string() + " --registry " + registry + " > /dev/null";
    ASSERT_EQ(std::system(regocx.c_str()), 0);

    activex::ControlHost other(registry);
    // The ProgID is given in lower case, so the lookup has to ignore case.
    auto fromCopy = other.create("taocxbul.buleano", window.get());
    ASSERT_TRUE(fromCopy);
    EXPECT_TRUE(mapped(copy.string()));
    // Another file is another library: its sound switch is its own.
    auto fromBuild = make("TaOcxBul.Buleano");
    fromCopy->put("PSonido", Variant::boolean(false));
    EXPECT_EQ(fromBuild->get("PSonido").toBool(), true);
    fromCopy->put("PSonido", Variant::boolean(true));

    const std::string unregister =
        std::string(TANIF33_REGOCX) + " unregister " + copy.string() + " --registry " + registry + " > /dev/null";
    // Once unregistered, the same registry no longer knows the class.
    ASSERT_EQ(std::system(unregister.c_str()), 0);
    EXPECT_NE(createError(registry, "TaOcxBul.Buleano").find("is not registered"), std::string::npos);
}

// Each put overwrites a single switch for the library, so only the last value written counts. The
// Selector's library keeps a separate switch.
TEST_F(Hosting, PSonidoIsSharedWithinALibraryAndNotBetweenLibraries) {
    auto first = make("TaOcxBul.Buleano");
    auto second = make("TaOcxBul.Buleano");
    auto selector = make("TaOcxSel.Selector");
    first->put("PSonido", Variant::boolean(false));
    second->put("PSonido", Variant::boolean(true));
    EXPECT_EQ(first->get("PSonido").toBool(), true) << "the last value written applies to all";
    second->put("PSonido", Variant::boolean(false));
    EXPECT_EQ(first->get("PSonido").toBool(), false);
    EXPECT_EQ(selector->get("PSonido").toBool(), true) << "another library keeps its own switch";

    // A new instance applies the persisted default of true. Loading from a bag applies the stored
    // false instead.
    auto third = make("TaOcxBul.Buleano");
    EXPECT_EQ(first->get("PSonido").toBool(), true) << "creating an instance sets the switch on";
    activex::PropertyBag silent = activex::PropertyBag::fromText("PSonido=False\n");
    auto stored = make("TaOcxBul.Buleano", &silent);
    EXPECT_EQ(first->get("PSonido").toBool(), false) << "reading a stored instance sets the stored value";
    // Turns sound back on, because the switch outlives these instances.
    stored->put("PSonido", Variant::boolean(true));
}

// Member names are matched without regard to case and reported in their declared spelling. A press
// flips PValor but produces no change report.
TEST_F(Hosting, EveryPutReportsItsPropertyAndAPressDoesNot) {
    auto sw = make("TaOcxBul.Buleano");
    std::vector<std::string> changed;
    sw->setChangeHandler([&](const std::string& name) { changed.push_back(name); });
    sw->put("protulo", Variant::text("Sonido"));
    sw->put("PVALOR", Variant::boolean(false));
    sw->put("PSonido", Variant::boolean(false));
    ocxtest::press(sw->widget(), {10, 10});
    EXPECT_EQ(changed, (std::vector<std::string>{"PRotulo", "PValor", "PSonido"}));
    // Turns sound back on for the library's later users.
    sw->put("PSonido", Variant::boolean(true));
}

// By-reference arguments must keep their values through calls to Retardar and DibujaLupa.
// CambiaCursor must accept a late-bound object and set the pointer on its widget. A wrong argument
// count for Sonido must raise an error.
TEST_F(Hosting, MethodsTakeByReferenceArgumentsAndSetCursorsLateBound) {
    auto selector = make("TaOcxSel.Selector");
    std::vector<Variant> wait{Variant::i2(5).byRef()};
    selector->call("retardar", wait);
    EXPECT_EQ(ocxtest::i2(wait[0]), 5);
    std::vector<Variant> knob{Variant::i2(30).byRef(), Variant::i2(17).byRef()};
    auto dial = make("TaOcxPot.Potenciometro");
    dial->call("DibujaLupa", knob);
    EXPECT_EQ(ocxtest::i2(knob[0]), 30);

    QWidget target(window.get());
    activex::PointerObject object(&target);
    std::vector<Variant> cursor{Variant::object(object.dispatch()).byRef(), Variant::text("ManoIndice").byRef()};
    selector->call("CambiaCursor", cursor);
    EXPECT_EQ(activex::mousePointer(&target), 99);
    std::vector<Variant> wrongCount{Variant::i2(5)};
    EXPECT_THROW(selector->call("Sonido", wrongCount), activex::Error);
}

// The click handler puts a property, destroys the control and schedules its window for deletion.
// The press must return without using the freed control, and the deferred deletions are then run.
TEST_F(Hosting, AHostMayPutAndDestroyFromInsideClick) {
    auto sw = make("TaOcxBul.Buleano");
    sw->put("PSonido", Variant::boolean(false));
    sw->setClickHandler([&] {
        sw->put("PRotulo", Variant::text("cambiado"));  // re-entrant put
        sw.reset();                                     // and the control closed inside its event
        window.release()->deleteLater();                // with its window
    });
    ocxtest::press(sw->widget(), {10, 10});
    EXPECT_FALSE(sw);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The up arrow is found at (135, 5) of the body. The press has no release queued behind it, so
// only the destroy inside the second Click can end the repetition.
TEST_F(Hosting, DestroyingASpinBoxWhileItsArrowIsHeldEndsTheRepetition) {
    auto spin = make("TaOcxSpi.Spin");
    spin->move(0, 0, 155);
    spin->put("PSonido", Variant::boolean(false));
    QWidget* up = spin->widget()->childAt(155 - 20, 5);
    int clicks = 0;
    spin->setClickHandler([&] {
        if (++clicks == 2) spin.reset();
    });
    ocxtest::press(up, {7, 4});
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(spin);
    // A fresh instance shows the program-wide arrow flag was freed. The puts then restore sound
    // and clear the flag for later tests.
    auto again = make("TaOcxSpi.Spin");  // the library's arrow flag did not stay in the way
    again->put("PSonido", Variant::boolean(true));
    again->put("PPulsado", Variant::boolean(false));
}

}  // namespace
