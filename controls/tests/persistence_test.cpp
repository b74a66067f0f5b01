// Stored property sets: defaults left out, read defaults when absent, the
// order of the keys and the selector's ten "PLista".
#include "fixture.h"

namespace {

using activex::PropertyBag;
using activex::Variant;
using ocxtest::i2;
using ocxtest::text;

// Collects the entry names in bag order, keeping repeats, so the selector's ten PLista entries
// show up as ten keys.
std::vector<std::string> keys(const PropertyBag& bag) {
    std::vector<std::string> k;
    for (const auto& e : bag.entries()) k.push_back(e.first);
    return k;
}

class Persistence : public ocxtest::Hosted {};

// Only values that differ from the write defaults are stored. For example, a fresh spin box stores
// PVMax=100, while reading an empty bag yields 200 and an instance read that way stores nothing.
// So 200 is both the read and the write default, and 100 is only the fresh value.
TEST_F(Persistence, AFreshInstanceStoresOnlyWhatDiffersFromTheWriteDefaults) {
    struct Case {
        const char* progId;
        std::string stored;
    } cases[] = {
        {"TaOcxSpi.Spin", "PRotulo=Texto del Spin\nPVMax=100\nPLongitud=3\nPMascara=##0\n"},
        {"TaOcxPot.Potenciometro", "PRotulo=Potenciómetro\n"},
        {"TaOcxSel.Selector", ""},
        {"TaOcxBul.Buleano", "PRotulo=Buleano\n"},
    };
    // The selector's expected text is built here because it needs a loop. PRotulo comes first,
    // then the ten PLista lines, which are written even though every entry is empty.
    cases[2].stored = "PRotulo=Selector\n";
    for (int i = 0; i < 10; ++i) cases[2].stored += "PLista=\n";  // ten empty entries, unlike " "
    for (const auto& c : cases) {
        auto control = make(c.progId);
        ASSERT_TRUE(control);
        PropertyBag bag;
        ASSERT_TRUE(control->writeProperties(bag));
        // toText renders each entry as "key=value" plus a newline, in bag order. Comparing the
        // whole text therefore checks the values, the order and the repeats together.
        EXPECT_EQ(bag.toText(), c.stored) << c.progId;
    }
}

TEST_F(Persistence, AbsentKeysReadAsTheReadDefaults) {
    struct Case {
        const char* progId;
        const char* name;
        std::string expected;
    } cases[] = {
        {"TaOcxSpi.Spin", "PRotulo", "Rótulo Spin"},
        {"TaOcxSpi.Spin", "PVMax", "200"},
        {"TaOcxSpi.Spin", "PLongitud", "4"},
        {"TaOcxSpi.Spin", "PMascara", "###0"},
        {"TaOcxSpi.Spin", "PIncremento", "5"},
        {"TaOcxSpi.Spin", "PPulsado", "False"},
        {"TaOcxPot.Potenciometro", "PRotulo", "Rótulo Potenciómetro"},
        {"TaOcxPot.Potenciometro", "PValor", "50"},
        {"TaOcxSel.Selector", "PRotulo", "Rótulo Selector"},
        {"TaOcxSel.Selector", "PElemento", "1"},
        {"TaOcxBul.Buleano", "PRotulo", "Rótulo Buleano"},
        {"TaOcxBul.Buleano", "PValor", "True"},
        {"TaOcxBul.Buleano", "PSonido", "True"},
    };
    for (const auto& c : cases) {
        PropertyBag empty;
        // Passing a bag makes the instance read its properties from it. With an empty bag, every
        // property takes its read default.
        auto control = make(c.progId, &empty);
        ASSERT_TRUE(control);
        EXPECT_EQ(text(control->get(c.name)), c.expected) << c.progId << "." << c.name;
    }
    PropertyBag empty;
    auto selector = make("TaOcxSel.Selector", &empty);
    // An absent PLista reads as a single space at each index from 1 to 10. This is unlike the
    // empty text stored by a fresh selector.
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(text(selector->get("PLista", {Variant::i2(int16_t(i))})), " ");
}

TEST_F(Persistence, AReadInstanceWritesNothingAndARoundTripKeepsEveryValue) {
    PropertyBag empty;
    // Because the read defaults match the write defaults, an instance read from an empty bag has
    // nothing that differs and so writes no entries.
    auto spin = make("TaOcxSpi.Spin", &empty);
    PropertyBag none;
    spin->writeProperties(none);
    EXPECT_TRUE(none.entries().empty()) << none.toText();

    spin->put("PRotulo", Variant::text(" Porcentaje"));
    spin->put("PSonido", Variant::boolean(false));
    spin->put("PVMin", Variant::i2(5));
    spin->put("PVMax", Variant::i2(995));
    spin->put("PIncremento", Variant::i2(10));
    spin->put("PAlignment", Variant::i2(1));
    spin->put("PLongitud", Variant::i2(3));
    spin->put("PValor", Variant::i2(120));
    spin->put("PMascara", Variant::text("##0"));
    PropertyBag bag;
    spin->writeProperties(bag);
    // The key order is fixed by the control, not by the order of the puts: PValor was put eighth
    // but is written third. PSonido is written because False differs from its default.
    EXPECT_EQ(keys(bag), (std::vector<std::string>{"PRotulo", "PSonido", "PValor", "PVMin", "PVMax", "PIncremento",
                                                   "PAlignment", "PLongitud", "PMascara"}));
    // The round trip goes through text: fromText rebuilds a bag, a new instance reads it, every
    // value must match the source, and rewriting must reproduce the same text.
    PropertyBag stored = PropertyBag::fromText(bag.toText());
    auto copy = make("TaOcxSpi.Spin", &stored);
    for (const char* name :
         {"PRotulo", "PSonido", "PVMin", "PVMax", "PIncremento", "PAlignment", "PLongitud", "PValor", "PMascara"})
        EXPECT_EQ(text(copy->get(name)), text(spin->get(name))) << name;
    PropertyBag again;
    copy->writeProperties(again);
    EXPECT_EQ(again.toText(), bag.toText());
    copy->put("PSonido", Variant::boolean(true));  // leave the library's switch as it was
}

TEST_F(Persistence, TheTenListEntriesAreStoredAndReadInOrder) {
    auto selector = make("TaOcxSel.Selector");
    const char* entries[] = {"Crear figuras o nuevos modelos", "Resolver modelos archivados", "tres"};
    // PLista indexes start at 1, hence i + 1. Entries 4 to 10 stay empty.
    for (int i = 0; i < 3; ++i) selector->put("PLista", Variant::text(entries[i]), {Variant::i2(int16_t(i + 1))});
    selector->put("PElemento", Variant::i2(2));
    PropertyBag bag;
    selector->writeProperties(bag);
    std::vector<std::string> expectedKeys{"PRotulo", "PElemento"};
    expectedKeys.insert(expectedKeys.end(), 10, "PLista");
    EXPECT_EQ(keys(bag), expectedKeys);

    PropertyBag stored = PropertyBag::fromText(bag.toText());
    auto copy = make("TaOcxSel.Selector", &stored);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(text(copy->get("PLista", {Variant::i2(int16_t(i))})), i <= 3 ? entries[i - 1] : "") << i;
    EXPECT_EQ(i2(copy->get("PElemento")), 2);
}

TEST_F(Persistence, AStoredSingleReadsBackRoundedHalfToEven) {
    // 62.5 lies halfway between 62 and 63, and half-to-even picks the even 62; rounding half up
    // would give 63.
    PropertyBag bag = PropertyBag::fromText("PValor=62.5\n");
    auto dial = make("TaOcxPot.Potenciometro", &bag);
    EXPECT_EQ(i2(dial->get("PValor")), 62);
}

}  // namespace
