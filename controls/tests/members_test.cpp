// Every member of the four dispatch interfaces is found by its name in any
// letter case, with its identifier.
#include <QString>
#include <algorithm>

#include "fixture.h"

namespace {

// One row per member: the ProgID passed to make, the member name, and the identifier the lookup
// must return. PrintTo makes a failing case print as "TaOcxSpi.Spin.PMascara" instead of raw
// bytes.
struct MemberCase {
    const char* progId;
    const char* name;
    int32_t dispid;
    friend void PrintTo(const MemberCase& m, std::ostream* os) { *os << m.progId << "." << m.name; }
};

// Identifiers are per control: PValor is 0x68030007 on the spin box but 0x68030000 on the dial.
// Each row must therefore be checked against its own control.
const MemberCase kMembers[] = {
    {"TaOcxSpi.Spin", "PMascara", 0x68030000},
    {"TaOcxSpi.Spin", "PLongitud", 0x68030001},
    {"TaOcxSpi.Spin", "PIncremento", 0x68030002},
    {"TaOcxSpi.Spin", "PVMax", 0x68030003},
    {"TaOcxSpi.Spin", "PVMin", 0x68030004},
    {"TaOcxSpi.Spin", "PSonido", 0x68030005},
    {"TaOcxSpi.Spin", "PAlignment", 0x68030006},
    {"TaOcxSpi.Spin", "PValor", 0x68030007},
    {"TaOcxSpi.Spin", "PRotulo", 0x68030008},
    {"TaOcxSpi.Spin", "PPulsado", 0x68030009},
    {"TaOcxSpi.Spin", "Retardar", 0x6003000A},
    {"TaOcxSpi.Spin", "Sonido", 0x6003000B},
    {"TaOcxPot.Potenciometro", "PValor", 0x68030000},
    {"TaOcxPot.Potenciometro", "PRotulo", 0x68030001},
    {"TaOcxPot.Potenciometro", "CambiaCursor", 0x60030002},
    {"TaOcxPot.Potenciometro", "DibujaLupa", 0x60030003},
    {"TaOcxSel.Selector", "PSonido", 0x68030000},
    {"TaOcxSel.Selector", "PElemento", 0x68030001},
    {"TaOcxSel.Selector", "PLista", 0x68030002},
    {"TaOcxSel.Selector", "PRotulo", 0x68030003},
    {"TaOcxSel.Selector", "CambiaCursor", 0x60030004},
    {"TaOcxSel.Selector", "Retardar", 0x60030005},
    {"TaOcxSel.Selector", "Sonido", 0x60030006},
    {"TaOcxSel.Selector", "CristalLiquidoFondo", 0x60030007},
    {"TaOcxBul.Buleano", "PSonido", 0x68030000},
    {"TaOcxBul.Buleano", "PValor", 0x68030001},
    {"TaOcxBul.Buleano", "PRotulo", 0x68030002},
    {"TaOcxBul.Buleano", "CambiaCursor", 0x60030003},
    {"TaOcxBul.Buleano", "Sonido", 0x60030004},
};

class Members : public ocxtest::Hosted, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(Members, FoundByNameInAnyCaseWithItsIdentifier) {
    const MemberCase& m = GetParam();
    auto control = make(m.progId);
    ASSERT_TRUE(control);
    // The spellings are built with QString's case mapping and then turned back into std::string,
    // which is what idOfName takes.
    const QString name = QString::fromUtf8(m.name);
    // Each name is tried three ways. "PVMax" is tried as "PVMax", "pvmax" and "PVMAX", and all
    // three must give 0x68030003. The spelling is streamed so a failure shows which one missed.
    for (const QString& spelling : {name, name.toLower(), name.toUpper()})
        EXPECT_EQ(control->idOfName(spelling.toStdString()), m.dispid) << spelling.toStdString();
}

// Test names may hold only letters, digits and underscores. So "TaOcxSpi.Spin" plus "PMascara"
// becomes "TaOcxSpi_Spin_PMascara". The names stay unique because no progId and name pair repeats
// in kMembers.
INSTANTIATE_TEST_SUITE_P(AllControls, Members, ::testing::ValuesIn(kMembers), [](const auto& info) {
    std::string name = std::string(info.param.progId) + "_" + info.param.name;
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
});

// Each name exists on some other control but not on this one; PSonido, for example, belongs to
// three controls but not the dial. An unknown name must give no identifier, and get must throw
// activex::Error rather than return an empty value.
TEST_F(Members, NamesOfOtherControlsAreUnknown) {
    struct Absent {
        const char* progId;
        const char* name;
    } absent[] = {{"TaOcxPot.Potenciometro", "PSonido"},
                  {"TaOcxBul.Buleano", "Retardar"},
                  {"TaOcxSpi.Spin", "CambiaCursor"},
                  {"TaOcxSel.Selector", "PValor"}};
    for (const auto& a : absent) {
        auto control = make(a.progId);
        ASSERT_TRUE(control);
        EXPECT_EQ(control->idOfName(a.name), std::nullopt) << a.progId << "." << a.name;
        EXPECT_THROW(control->get(a.name), activex::Error);
    }
}

TEST_F(Members, GetAndPutByIdentifierMatchByName) {
    auto control = make("TaOcxBul.Buleano");
    ASSERT_TRUE(control);
    std::vector<activex::Variant> args{activex::Variant::text("Sonido")};
    // Per kMembers, 0x68030002 is the switch's PRotulo. Putting by identifier and then reading by
    // the lower-case name "protulo" shows both paths reach the same property.
    ASSERT_EQ(control->invoke(0x68030002, TNF_PUT, args), TNF_OK);
    EXPECT_EQ(ocxtest::text(control->get("protulo")), "Sonido");
    std::vector<activex::Variant> none;
    // The same identifier invoked as a method is not found, so the call kind counts as well as the
    // identifier. An identifier absent from the table is not found either.
    EXPECT_EQ(control->invoke(0x68030002, TNF_METHOD, none), TNF_E_MEMBERNOTFOUND);
    EXPECT_EQ(control->invoke(0x68030099, TNF_GET, none), TNF_E_MEMBERNOTFOUND);
}

}  // namespace
