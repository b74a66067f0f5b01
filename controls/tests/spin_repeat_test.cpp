// The pace of a held spin-box arrow, read on the program's millisecond clock:
// the spin box's code is compiled into this test, so the clock the test
// installs is the one its waits read.
#include <vector>

#include "fixture.h"
#include "platform/runtime/clock.h"

extern "C" const TnfClass* DllGetClassObject(const char* clsid);

namespace {

using activex::Variant;

constexpr char kSpinClsid[] = "{6E1A0B51-3C2D-4F7A-9B10-54414F435350}";

class SpinRepeat : public ocxtest::Hosted {};

// The first step comes with the press, before any wait; each next one after
// the pressed arrow's 60 ms and the released arrow's 80 ms. A clock that moves
// on a millisecond at every reading lets a wait end whether it spins on the
// clock or sleeps until it; the readings the waits and this test add keep an
// interval within a few milliseconds of 140.
TEST_F(SpinRepeat, StepsAtOnceThenEvery140Milliseconds) {
    rt::ScopedClock reloj(std::make_unique<rt::FakeClock>(1000, 1));
    const TnfClass* clase = DllGetClassObject(kSpinClsid);
    ASSERT_NE(clase, nullptr);
    std::string error;
    auto spin = activex::ControlHost::create(clase, "TaOcxSpi.Spin", window.get(), nullptr, &error);
    ASSERT_TRUE(spin) << error;
    spin->move(6, 19, 155);
    spin->put("PSonido", Variant::boolean(false));  // a sound played to its end would lengthen each step
    spin->put("PVMax", Variant::i2(995));
    spin->put("PIncremento", Variant::i2(5));
    spin->put("PValor", Variant::i2(0));

    std::vector<std::uint32_t> pasos;
    spin->setClickHandler([&] {
        if (spin->get("PPulsado").toBool() != true) return;
        pasos.push_back(rt::timeGetTime());
        if (pasos.size() == 5) spin->put("PPulsado", Variant::boolean(false));
    });
    QWidget* w = spin->widget();
    QWidget* arriba = w->childAt(w->width() - 20, 5);
    ASSERT_NE(arriba, nullptr);
    const std::uint32_t pulsada = rt::timeGetTime();
    ocxtest::press(arriba, {7, 4});
    ocxtest::release(arriba, {7, 4});

    ASSERT_EQ(pasos.size(), 5u);
    EXPECT_EQ(ocxtest::i2(spin->get("PValor")), 25);
    EXPECT_LT(pasos[0] - pulsada, 10u) << "the first step waits for nothing";
    for (std::size_t i = 1; i < pasos.size(); ++i) {
        EXPECT_GE(pasos[i] - pasos[i - 1], 140u) << "step " << i + 1;
        EXPECT_LT(pasos[i] - pasos[i - 1], 160u) << "step " << i + 1;
    }
}

}  // namespace
