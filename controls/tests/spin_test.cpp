// The spin box: snapping and limits while an arrow is held, PPulsado, and
// the text box's reading and clamping.
#include <QFocusEvent>
#include <QLineEdit>
#include <QtTest/QTest>

#include "fixture.h"

namespace {

using activex::Variant;
using ocxtest::i2;

enum Arrow { kUp = 0, kDown = 1 };

class SpinBox : public ocxtest::Hosted {
protected:
    // The spin box as the personalization window sets it up, silent.
    void build(int value, int step, int minimum, int maximum) {
        spin = make("TaOcxSpi.Spin");
        ASSERT_TRUE(spin);
        spin->move(6, 19, 155);
        spin->put("PRotulo", Variant::text(" Porcentaje"));
        spin->put("PSonido", Variant::boolean(false));
        spin->put("PVMin", Variant::i2(int16_t(minimum)));
        spin->put("PVMax", Variant::i2(int16_t(maximum)));
        spin->put("PIncremento", Variant::i2(int16_t(step)));
        spin->put("PAlignment", Variant::i2(2));
        spin->put("PLongitud", Variant::i2(4));
        spin->put("PValor", Variant::i2(int16_t(value)));
        spin->put("PMascara", Variant::text("##0"));
        spin->setClickHandler([this] { clicks.push_back(spin->get("PPulsado").toBool().value_or(false)); });
    }
    QWidget* arrow(Arrow a) {
        QWidget* w = spin->widget();
        return w->childAt(w->width() - 20, 5 + 10 * a);
    }
    QLineEdit* box() { return spin->widget()->findChild<QLineEdit*>(); }
    void TearDown() override {
        if (spin) spin->put("PSonido", Variant::boolean(true));
    }

    std::unique_ptr<activex::HostedControl> spin;
    std::vector<bool> clicks;  // PPulsado as each Click saw it
};

struct Step {
    int value, step, minimum, maximum;
    Arrow arrow;
    int after;
    friend void PrintTo(const Step& s, std::ostream* os) {
        *os << s.value << (s.arrow == kUp ? " up " : " down ") << s.step << " in " << s.minimum << ".." << s.maximum;
    }
};

class SpinStep : public SpinBox, public ::testing::WithParamInterface<Step> {};

TEST_P(SpinStep, OnePressAndReleaseMakesOneSnappedClampedStep) {
    const Step& s = GetParam();
    build(s.value, s.step, s.minimum, s.maximum);
    clicks.clear();
    QWidget* a = arrow(s.arrow);
    ASSERT_TRUE(a);
    ocxtest::postRelease(a, {7, 4});
    ocxtest::press(a, {7, 4});
    EXPECT_EQ(i2(spin->get("PValor")), s.after);
    EXPECT_EQ(box()->text().toInt(), s.after);
    ASSERT_GE(clicks.size(), 2u);
    EXPECT_TRUE(clicks.front()) << "a step's Click comes with PPulsado True";
    EXPECT_FALSE(clicks.back()) << "the release's Click comes with PPulsado False";
}

INSTANTIATE_TEST_SUITE_P(Cases, SpinStep,
                         ::testing::Values(Step{7, 5, 5, 100, kDown, 5},     // 2 snaps to 0, below the minimum
                                           Step{993, 5, 0, 995, kUp, 995},   // 998 snaps to 995
                                           Step{7, 5, 0, 100, kUp, 10},      // 12 snaps towards zero
                                           Step{12, 5, 0, 100, kDown, 5}));  // 7 snaps to 5

TEST_F(SpinBox, AStepOfZeroGoesNowhereAndFailsNothing) {
    build(10, 0, 0, 100);
    clicks.clear();
    ocxtest::postRelease(arrow(kUp), {7, 4});
    ocxtest::press(arrow(kUp), {7, 4});
    EXPECT_EQ(i2(spin->get("PValor")), 10);
    EXPECT_EQ(clicks, std::vector<bool>{false});
}

TEST_F(SpinBox, AnArrowAtItsLimitStepsNothing) {
    build(995, 5, 0, 995);
    clicks.clear();
    ocxtest::postRelease(arrow(kUp), {7, 4});
    ocxtest::press(arrow(kUp), {7, 4});
    QCoreApplication::processEvents();  // the release, seen after the press returned
    EXPECT_EQ(i2(spin->get("PValor")), 995);
    EXPECT_EQ(clicks, std::vector<bool>{false});
}

TEST_F(SpinBox, PuttingPPulsadoFalseEndsTheRepetitionAfterTheCurrentStep) {
    build(0, 5, 0, 995);
    int steps = 0;
    spin->setClickHandler([&] {
        if (spin->get("PPulsado").toBool() == true && ++steps == 3) spin->put("PPulsado", Variant::boolean(false));
    });
    ocxtest::press(arrow(kUp), {7, 4});
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(i2(spin->get("PValor")), 15);
    ocxtest::release(arrow(kUp), {7, 4});
}

TEST_F(SpinBox, AReleaseTakenByAnotherWindowEndsTheRepetition) {
    build(0, 5, 0, 995);
    // The host answers the first step with a message box, which takes the
    // release: the arrow never sees it, yet the repetition must end.
    spin->setClickHandler([this] {
        if (spin->get("PPulsado").toBool() == true)
            QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    });
    QTest::mousePress(arrow(kUp), Qt::LeftButton, Qt::NoModifier, QPoint(7, 4));
    EXPECT_EQ(i2(spin->get("PValor")), 5);
}

TEST_F(SpinBox, TypedTextIsReadAndHeldWithinTheLimits) {
    build(100, 5, 5, 995);
    struct Typed {
        const char* text;
        const char* shown;
        int value;
    } cases[] = {{"", "5", 5}, {"1", "5", 5}, {"123", "123", 123}, {"1234", "995", 995}, {"12x", "12x", 12}};
    for (const auto& c : cases) {
        clicks.clear();
        box()->setText(c.text);
        EXPECT_EQ(box()->text().toStdString(), c.shown) << c.text;
        EXPECT_EQ(i2(spin->get("PValor")), c.value) << c.text;
        EXPECT_FALSE(clicks.empty());
    }
    clicks.clear();
    box()->setText("2000");
    EXPECT_EQ(clicks.size(), 2u) << "the clamp's rewrite raises Click once more";
}

TEST_F(SpinBox, TypingStopsAtPLongitudCharacters) {
    build(0, 5, 0, 995);
    box()->clear();
    box()->setFocus();
    QTest::keyClicks(box(), "12345");
    EXPECT_EQ(box()->text().toStdString(), "995");  // 1234 at the fourth digit, set back to 995
}

// A number typed digit by digit may begin below the minimum: its text stays
// as typed, the value held at the minimum meanwhile; once the player has
// finished (Enter, or the box losing the focus) a number still below it
// shows the minimum.
TEST_F(SpinBox, ATypedNumberMayBeginBelowTheMinimum) {
    window->activateWindow();
    for (bool intro : {true, false}) {
        SCOPED_TRACE(intro ? "Enter" : "focus lost");
        build(100, 5, 5, 995);
        box()->setFocus();
        box()->selectAll();
        QTest::keyClicks(box(), "1");
        EXPECT_EQ(box()->text().toStdString(), "1");
        EXPECT_EQ(i2(spin->get("PValor")), 5);
        QTest::keyClicks(box(), "20");
        EXPECT_EQ(box()->text().toStdString(), "120");
        EXPECT_EQ(i2(spin->get("PValor")), 120);
        box()->selectAll();
        QTest::keyClicks(box(), "3");
        clicks.clear();
        if (intro) QTest::keyClick(box(), Qt::Key_Return);
        else {
            QFocusEvent fuera(QEvent::FocusOut, Qt::TabFocusReason);
            QCoreApplication::sendEvent(box(), &fuera);
        }
        EXPECT_EQ(box()->text().toStdString(), "5");
        EXPECT_EQ(i2(spin->get("PValor")), 5);
        EXPECT_FALSE(clicks.empty());
        spin.reset();
    }
}

TEST_F(SpinBox, ARepaintRaisesClickOnlyWhenTheShownTextChanges) {
    build(100, 5, 5, 995);
    clicks.clear();
    spin->put("PRotulo", Variant::text("Otro"));
    EXPECT_TRUE(clicks.empty());
    spin->put("PValor", Variant::i2(120));
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(SpinBox, NegativeMinimumOrStepIsRefused) {
    build(100, 5, 5, 995);
    EXPECT_THROW(spin->put("PVMin", Variant::i2(-1)), activex::Error);
    EXPECT_THROW(spin->put("PIncremento", Variant::i2(-5)), activex::Error);
    EXPECT_EQ(i2(spin->get("PVMin")), 5);
}

}  // namespace
