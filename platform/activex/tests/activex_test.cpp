// The contract's own pieces without any control library: values, property
// bags and the registry file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/activex/property_bag.h"
#include "platform/activex/registry.h"
#include "platform/activex/variant.h"

using activex::PropertyBag;
using activex::Variant;

TEST(Variant, SixteenBitReadsRoundHalvesToEvenAndRefuseOverflow) {
    struct Case {
        float value;
        std::optional<int16_t> expected;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {32767.4f, 32767}, {40000.0f, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(Variant::r4(c.value).toInt16(), c.expected) << c.value;
    EXPECT_EQ(Variant::boolean(true).toInt16(), -1);
    EXPECT_EQ(Variant::text("12").toInt16(), 12);
    EXPECT_EQ(Variant::text("doce").toInt16(), std::nullopt);
}

// A write equal to its default stores nothing, so PRotulo and the first PSonido leave no line.
// False against a default of True is stored. Lines keep the order of the writes.
TEST(PropertyBag, ValueEqualToDefaultIsNotStored) {
    PropertyBag bag;
    bag.write("PRotulo", Variant::text("Rótulo Spin"), Variant::text("Rótulo Spin"));
    bag.write("PVMax", Variant::r4(100), Variant::r4(200));
    bag.write("PSonido", Variant::boolean(true), Variant::boolean(true));
    bag.write("PSonido", Variant::boolean(false), Variant::boolean(true));
    EXPECT_EQ(bag.toText(), "PVMax=100\nPSonido=False\n");
}

// Keys match in any case. Each read of a repeated key takes its next occurrence, so the empty
// "PLista=" reads as an empty text, not as the default. Once the occurrences run out the default
// comes back, and rewind starts them over.
TEST(PropertyBag, RepeatedKeyReadsBackInOrderThenDefault) {
    PropertyBag bag = PropertyBag::fromText("PLista=uno\nPRotulo=x\nPLista=\nPLista=tres\n");
    EXPECT_EQ(bag.read("plista", Variant::text(" ")).toText(), "uno");
    EXPECT_EQ(bag.read("PLista", Variant::text(" ")).toText(), "");
    EXPECT_EQ(bag.read("PLista", Variant::text(" ")).toText(), "tres");
    EXPECT_EQ(bag.read("PLista", Variant::text(" ")).toText(), " ");  // no fourth one
    bag.rewind();
    EXPECT_EQ(bag.read("PLista", Variant::text(" ")).toText(), "uno");
}

// The stored text takes the default's type, so "2.5" comes back as an R4. "muchos" is no number:
// the default 4 is returned and ok is set to false.
TEST(PropertyBag, ReadsConvertToTheDefaultsTypeAndKeepTheDefaultOnDamage) {
    PropertyBag bag = PropertyBag::fromText("PValor=2.5\nPSonido=False\nPLongitud=muchos\n");
    Variant v = bag.read("PValor", Variant::r4(0));
    EXPECT_EQ(v.type(), TNF_VT_R4);
    EXPECT_FLOAT_EQ(*v.toSingle(), 2.5f);
    EXPECT_EQ(bag.read("PSonido", Variant::boolean(true)).toBool(), false);
    bool ok = true;
    EXPECT_EQ(bag.read("PLongitud", Variant::i4(4), &ok).toInt32(), 4);
    EXPECT_FALSE(ok);
}

// Leading and trailing blanks, a line break and a backslash survive toText and fromText. The empty
// text is stored because its default is " ".
TEST(PropertyBag, TextFormKeepsBlanksAndLineBreaks) {
    PropertyBag bag;
    bag.write("PRotulo", Variant::text(" dos\nlíneas \\ "), Variant::text(""));
    bag.write("PLista", Variant::text(""), Variant::text(" "));
    PropertyBag back = PropertyBag::fromText(bag.toText());
    EXPECT_EQ(back.entries(), bag.entries());
}

// The registry file sits in the temp folder under the process id. TearDown removes it and its
// ".lock" companion.
class RegistryFile : public ::testing::Test {
protected:
    std::string file =
        (std::filesystem::temp_directory_path() / ("tnf-reg-" + std::to_string(::getpid()) + ".reg")).string();
    void TearDown() override {
        std::remove(file.c_str());
        std::remove((file + ".lock").c_str());
    }
};

// The third add has the same class as the first, so it replaces that line and two entries remain.
// find matches either the class or the progId, in any case.
TEST_F(RegistryFile, AddReplacesByClassOrNameAndRemoveDropsTheLine) {
    std::string error;
    ASSERT_TRUE(activex::addToRegistry(file, {"{A}", "Lib.Uno", "{IA}", "{EA}", "/x/uno.so"}, &error));
    ASSERT_TRUE(activex::addToRegistry(file, {"{B}", "Lib.Dos", "{IB}", "{EB}", "/x/dos.so"}, &error));
    ASSERT_TRUE(activex::addToRegistry(file, {"{A}", "Lib.Uno", "{IA}", "{EA}", "/y/uno.so"}, &error));
    auto r = activex::Registry::load(file, &error);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->entries().size(), 2u);
    ASSERT_TRUE(r->find("lib.UNO"));
    EXPECT_EQ(r->find("lib.UNO")->path, "/y/uno.so");
    EXPECT_EQ(r->find("{b}")->progId, "Lib.Dos");
    ASSERT_TRUE(activex::removeFromRegistry(file, "{A}", &error));
    r = activex::Registry::load(file, &error);
    EXPECT_FALSE(r->find("Lib.Uno"));
    EXPECT_TRUE(r->find("Lib.Dos"));
}

// Each case registers through c.registry and reads the file back. A library in the registry's own
// folder is stored by its file name, even when reached through "sub/.." or through a symlink to
// the folder. A library in a subfolder, elsewhere, or given as a relative path keeps the path as
// given.
TEST_F(RegistryFile, LibrariesBesideTheRegistryAreNamedByFileName) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(file).parent_path();
    const fs::path link = folder / ("tnf-reg-link-" + std::to_string(::getpid()));
    fs::create_directory_symlink(folder, link);
    const std::string beside = (folder / "libBeside.so").string();
    struct Case {
        std::string registry, library, stored;
    } cases[] = {
        {file, beside, "libBeside.so"},
        {file, (folder / "sub" / ".." / "libBeside.so").string(), "libBeside.so"},
        {(link / fs::path(file).filename()).string(), beside, "libBeside.so"},  // through a link
        {file, (folder / "sub" / "libBelow.so").string(), (folder / "sub" / "libBelow.so").string()},
        {file, "/elsewhere/libOther.so", "/elsewhere/libOther.so"},
        {file, "relative/libKept.so", "relative/libKept.so"},
    };
    for (const Case& c : cases) {
        std::string error;
        ASSERT_TRUE(activex::addToRegistry(c.registry, {"{A}", "Lib.Uno", "", "", c.library}, &error)) << error;
        auto r = activex::Registry::load(file, &error);
        ASSERT_TRUE(r && r->find("Lib.Uno"));
        EXPECT_EQ(r->find("Lib.Uno")->path, c.stored) << c.library;
    }
    fs::remove(link);
}

// Eight threads add eight different classes to one file at once. All eight lines must be there
// afterwards; the threads ignore their errors and the count alone decides.
TEST_F(RegistryFile, ParallelRegistrationsKeepEveryLine) {
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            std::string e;
            activex::addToRegistry(file, {"{" + std::to_string(i) + "}", "L.C" + std::to_string(i), "", "", "/p"}, &e);
        });
    for (auto& t : threads) t.join();
    std::string error;
    EXPECT_EQ(activex::Registry::load(file, &error)->entries().size(), 8u);
}

// A missing file makes load return nothing and puts this phrase in the error.
TEST_F(RegistryFile, MissingFileIsAClearError) {
    std::string error;
    EXPECT_FALSE(activex::Registry::load(file + ".none", &error));
    EXPECT_NE(error.find("cannot read the control registry"), std::string::npos) << error;
}
