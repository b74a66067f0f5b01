// The pace of a held spin-box arrow, read on the program's millisecond clock:
// the spin box's code is compiled into this test, so the clock the test
// installs is the one its waits read.
#include <cstdint>
#include <memory>
#include <vector>

#include "fixture.h"
#include "platform/runtime/clock.h"

extern "C" const TnfClass* DllGetClassObject(const char* clsid);

namespace {

using activex::Variant;

constexpr char kSpinClsid[] = "{6E1A0B51-3C2D-4F7A-9B10-54414F435350}";

class SpinRepeat : public ocxtest::Hosted {
protected:
    // A spin box at 0 stepping by 5 up to 995, silent.
    std::unique_ptr<activex::HostedControl> spinBox() {
        const TnfClass* clase = DllGetClassObject(kSpinClsid);
        EXPECT_NE(clase, nullptr);
        if (!clase) return nullptr;
        std::string error;
        auto spin = activex::ControlHost::create(clase, "TaOcxSpi.Spin", window.get(), nullptr, &error);
        EXPECT_TRUE(spin) << error;
        if (!spin) return nullptr;
        spin->move(6, 19, 155);
        spin->put("PSonido", Variant::boolean(false));  // a sound played to its end would lengthen each step
        spin->put("PVMax", Variant::i2(995));
        spin->put("PIncremento", Variant::i2(5));
        spin->put("PValor", Variant::i2(0));
        return spin;
    }
    static QWidget* upArrow(activex::HostedControl& spin) {
        QWidget* w = spin.widget();
        return w->childAt(w->width() - 20, 5);
    }
};

// The first step comes with the press, before any wait; each next one after
// the pressed arrow's 60 ms and the released arrow's 80 ms. A clock that moves
// on a millisecond at every reading lets a wait end whether it spins on the
// clock or sleeps until it; the readings the waits and this test add keep an
// interval within a few milliseconds of 140.
TEST_F(SpinRepeat, StepsAtOnceThenEvery140Milliseconds) {
    rt::ScopedClock reloj(std::make_unique<rt::FakeClock>(1000, 1));
    auto spin = spinBox();
    ASSERT_TRUE(spin);

    std::vector<std::uint32_t> pasos;
    spin->setClickHandler([&] {
        if (spin->get("PPulsado").toBool() != true) return;
        pasos.push_back(rt::timeGetTime());
        if (pasos.size() == 5) spin->put("PPulsado", Variant::boolean(false));
    });
    QWidget* arriba = upArrow(*spin);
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

// A click makes as many steps as its hold earned by the press's and the
// release's own time stamps: one at the press and one more for every full
// 140 ms held, whenever the loop gets to see the release. "Late" is a release
// the window system had sent before the first repeat was due but that reached
// the queue only while the pending events ran (a busy machine): the loop must
// let it in and read its stamp before stepping again.
TEST_F(SpinRepeat, StepsFollowTheTimeHeldHoweverLateTheReleaseIsSeen) {
    struct Caso {
        std::uint32_t sostenida;  // ms between the press and the release
        bool tarde;
        int pasos;
    };
    const Caso casos[] = {{50, false, 1},  {50, true, 1},  {139, true, 1},
                          {150, false, 2}, {150, true, 2}, {290, false, 3}};
    rt::ScopedClock reloj(std::make_unique<rt::FakeClock>(1000, 1));
    for (const Caso& c : casos) {
        auto spin = spinBox();
        ASSERT_TRUE(spin);
        QWidget* arriba = upArrow(*spin);
        ASSERT_NE(arriba, nullptr);
        constexpr std::uint32_t kPulsada = 70000;
        int pasos = 0;
        spin->setClickHandler([&] {
            if (spin->get("PPulsado").toBool() != true) return;
            if (++pasos == 6) spin->put("PPulsado", Variant::boolean(false));  // a loop that never ends
            if (pasos != 1) return;
            const ulong soltada = kPulsada + c.sostenida;
            if (!c.tarde) ocxtest::postRelease(arriba, {7, 4}, soltada);
            else
                QMetaObject::invokeMethod(
                    arriba,
                    [=] {
                        ocxtest::postRelease(arriba, {7, 4}, soltada);
                    },
                    Qt::QueuedConnection);
        });
        ocxtest::press(arriba, {7, 4}, Qt::LeftButton, kPulsada);
        QCoreApplication::processEvents();
        EXPECT_EQ(ocxtest::i2(spin->get("PValor")), 5 * c.pasos)
            << c.sostenida << " ms held" << (c.tarde ? ", release seen late" : "");
        EXPECT_EQ(spin->get("PPulsado").toBool(), false);
    }
}

// A move while the arrow is held: within the arrow the steps go on, off it
// (onto the caption, above, below) they stop, as over the body.
TEST_F(SpinRepeat, APointerSlidOffTheHeldArrowStopsTheSteps) {
    struct Caso {
        QPointF a;  // where the pointer moves, in the arrow's pixels
        int pasos;
    };
    const Caso casos[] = {{{10, 6}, 6}, {{-40, 4}, 2}, {{7, -3}, 2}, {{7, 12}, 2}, {{15, 4}, 2}};
    rt::ScopedClock reloj(std::make_unique<rt::FakeClock>(1000, 1));
    for (const Caso& c : casos) {
        auto spin = spinBox();
        ASSERT_TRUE(spin);
        QWidget* arriba = upArrow(*spin);
        ASSERT_NE(arriba, nullptr);
        int pasos = 0;
        spin->setClickHandler([&] {
            if (spin->get("PPulsado").toBool() != true) return;
            if (++pasos == 6) spin->put("PPulsado", Variant::boolean(false));  // a loop that never ends
            if (pasos == 2) ocxtest::moveTo(arriba, c.a, Qt::LeftButton);
        });
        ocxtest::press(arriba, {7, 4});
        EXPECT_EQ(pasos, c.pasos) << "moved to " << c.a.x() << ", " << c.a.y();
        EXPECT_EQ(spin->get("PPulsado").toBool(), false);
        ocxtest::release(arriba, {7, 4});
    }
}

}  // namespace
