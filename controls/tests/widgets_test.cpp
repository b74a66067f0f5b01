// The selector's advance, the switch's hit area and the dial's drag.
#include <QImage>
#include <QPixmap>

#include "fixture.h"
#include "platform/raster/surface.h"

namespace {

using activex::Variant;
using ocxtest::i2;

// --- selector ----------------------------------------------------------------

class SelectorPress : public ocxtest::Hosted {
protected:
    // Sets PLista entries at 1-based indexes before PElemento, so the chosen element already has
    // its text. The handlers are installed last, and the tests still reset both counters before
    // each press.
    void build(const std::vector<std::string>& entries, int element) {
        selector = make("TaOcxSel.Selector");
        ASSERT_TRUE(selector);
        selector->move(14, 77, 256);
        selector->put("PSonido", Variant::boolean(false));
        for (size_t i = 0; i < entries.size(); ++i)
            selector->put("PLista", Variant::text(entries[i]), {Variant::i2(int16_t(i + 1))});
        selector->put("PElemento", Variant::i2(int16_t(element)));
        selector->setClickHandler([this] { ++clicks; });
        selector->setChangeHandler([this](const std::string& name) { changes.push_back(name); });
    }
    // Puts back the PSonido True that build turned off.
    void TearDown() override {
        if (selector) selector->put("PSonido", Variant::boolean(true));
    }
    std::unique_ptr<activex::HostedControl> selector;
    int clicks = 0;
    std::vector<std::string> changes;
};

// The cases trace the wrap. With two entries, 2 goes to 1. With ten entries, 10 goes to 1, since
// there is no eleventh. With blankThird, 2 goes to 1, so an entry of only spaces counts as empty.
// Starting on that blank third entry, the next press still goes to 4.
TEST_F(SelectorPress, EachPressAdvancesAndWrapsAtTheFirstEmptyEntry) {
    const std::vector<std::string> two{"Crear figuras o nuevos modelos", "Resolver modelos archivados"};
    const std::vector<std::string> ten{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    const std::vector<std::string> blankThird{"a", "b", "   ", "d"};
    struct Case {
        const std::vector<std::string>* entries;
        int from, to;
    } cases[] = {{&two, 1, 2},       {&two, 2, 1},        {&ten, 9, 10},
                 {&ten, 10, 1},      {&blankThird, 2, 1}, {&two, 5, 1},  // an empty entry shown: the next is empty too
                 {&blankThird, 3, 4}};
    for (const auto& c : cases) {
        build(*c.entries, c.from);
        clicks = 0;
        changes.clear();
        // The point (18, 24) lies inside the button. Every press there must raise exactly one
        // Click and report no changed property, even though PElemento changes.
        ocxtest::press(selector->widget(), {18, 24});
        EXPECT_EQ(i2(selector->get("PElemento")), c.to) << "from " << c.from;
        EXPECT_EQ(clicks, 1);
        EXPECT_TRUE(changes.empty()) << "a press reports no changed property";
    }
}

TEST_F(SelectorPress, APressOutsideTheButtonDoesNothing) {
    build({"a", "b"}, 1);
    // The points lie left, right, above and below (18, 24) and far to the right. None of them may
    // advance the element or raise a Click.
    for (QPointF at : {QPointF(3, 24), QPointF(34, 24), QPointF(18, 13), QPointF(18, 35), QPointF(120, 24)})
        ocxtest::press(selector->widget(), at);
    EXPECT_EQ(i2(selector->get("PElemento")), 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(SelectorPress, ListIndexesOutsideTheListAreRefused) {
    build({"a"}, 1);
    // Indexes outside the list are refused for both get and put; the valid range used in these
    // tests is 1 to 10.
    for (int index : {-1, 11})
        EXPECT_THROW(selector->get("PLista", {Variant::i2(int16_t(index))}), activex::Error) << index;
    EXPECT_THROW(selector->put("PLista", Variant::text("x"), {Variant::i2(11)}), activex::Error);
    selector->put("PElemento", Variant::i2(40));  // unchecked, and shown as nothing
    EXPECT_EQ(i2(selector->get("PElemento")), 40);
    // From element 40, the next entry lies beyond the list, so the press wraps to 1.
    ocxtest::press(selector->widget(), {18, 24});
    EXPECT_EQ(i2(selector->get("PElemento")), 1);
}

// --- switch ------------------------------------------------------------------

class SwitchHit : public ocxtest::Hosted {};

TEST_F(SwitchHit, OnlyAPressInsideTheHitAreaFlipsAndClicks) {
    // The switch's hit width is measured with the same surface text metrics the switch uses to
    // print its caption.
    raster::Surface measure(10, 10);  // the surface font the switch prints with
    struct Case {
        const char* caption;
    } captions[] = {{""}, {"Sonido"}, {"  Ventana de información  "}};
    for (const auto& c : captions) {
        auto sw = make("TaOcxBul.Buleano");
        ASSERT_TRUE(sw);
        sw->move(494, 333, 200);
        sw->put("PSonido", Variant::boolean(false));
        sw->put("PRotulo", Variant::text(c.caption));
        int clicks = 0;
        sw->setClickHandler([&] { ++clicks; });
        // The hit area runs from x 6 to the trimmed caption's width plus 25, and from y 6 to 21;
        // the spaces around the third caption add nothing. The presses probe each edge and the
        // pixel just past it.
        const double hit = measure.textWidth(QString::fromUtf8(c.caption).trimmed().toStdString()) + 25;
        struct Press {
            double x, y;
            bool flips;
        } presses[] = {{6, 10, true}, {hit, 10, true}, {hit + 1, 10, false}, {5, 10, false},
                       {10, 6, true}, {10, 21, true},  {10, 22, false},      {10, 5, false}};
        // A fresh switch holds PValor True, the read and write default seen in the persistence
        // tests. Each flipping press toggles it.
        bool value = true;
        for (const auto& p : presses) {
            const int before = clicks;
            ocxtest::press(sw->widget(), {p.x, p.y});
            if (p.flips) value = !value;
            EXPECT_EQ(sw->get("PValor").toBool(), value) << c.caption << " at " << p.x << "," << p.y;
            EXPECT_EQ(clicks - before, p.flips ? 1 : 0);
        }
        sw->put("PValor", Variant::boolean(!value));
        // Four of the eight presses flip the switch, so exactly four Clicks are expected; the put
        // must add none.
        EXPECT_EQ(clicks, 4) << "a put raises no Click";
        sw->put("PSonido", Variant::boolean(true));
    }
}

// --- dial --------------------------------------------------------------------

class DialDrag : public ocxtest::Hosted {
protected:
    void SetUp() override {
        Hosted::SetUp();
        dial = make("TaOcxPot.Potenciometro");
        ASSERT_TRUE(dial);
        dial->move(502, 388);
        dial->put("PRotulo", Variant::text("Velocidad de juego"));
        // Records PValor as each Click sees it, so a drag can be checked to raise exactly one
        // Click with its final value.
        dial->setClickHandler([this] { clickValues.push_back(i2(dial->get("PValor"))); });
    }
    // Grabs the knob at its centre and drags it to x.
    void drag(double x, double y = 26) {
        // The knob's centre x is the value plus 14: value 50 sits at 64, value 0 at 14, and value
        // 100 at 114.
        const double knob = i2(dial->get("PValor")) + 14;
        QWidget* w = dial->widget();
        ocxtest::moveTo(w, {knob, 26});
        ocxtest::press(w, {knob, 26});
        ocxtest::moveTo(w, {x, y}, Qt::LeftButton);
        ocxtest::release(w, {x, y});
    }
    QImage look(activex::HostedControl& c) { return c.widget()->grab().toImage(); }

    std::unique_ptr<activex::HostedControl> dial;
    std::vector<int> clickValues;
};

TEST_F(DialDrag, DraggingIsHeldWithinZeroToHundred) {
    struct Case {
        int start;
        double to;
        int expected;
    } cases[] = {{50, 84, 70}, {50, 300, 100}, {50, -100, 0}, {150, 160, 100}, {20, 26, 12}};
    for (const auto& c : cases) {
        dial->put("PValor", Variant::i2(int16_t(c.start)));
        clickValues.clear();
        if (c.start > 100) {  // a knob off the scale is grabbed where it is drawn
            QWidget* w = dial->widget();
            ocxtest::moveTo(w, {c.start + 14.0, 26});
            ocxtest::press(w, {c.start + 14.0, 26});
            ocxtest::moveTo(w, {c.to, 26}, Qt::LeftButton);
            ocxtest::release(w, {c.to, 26});
        } else {
            drag(c.to);
        }
        EXPECT_EQ(i2(dial->get("PValor")), c.expected) << c.start << " -> " << c.to;
        EXPECT_EQ(clickValues, std::vector<int>{c.expected});
    }
}

TEST_F(DialDrag, LeavingTheKnobEndsTheDrag) {
    dial->put("PValor", Variant::i2(50));
    QWidget* w = dial->widget();
    ocxtest::moveTo(w, {64, 26});
    ocxtest::press(w, {64, 26});
    // At y 40 the pointer is off the knob, so the drag ends there. The later move to x 90 would
    // otherwise have set 76.
    ocxtest::moveTo(w, {64, 40}, Qt::LeftButton);  // below the knob
    ocxtest::moveTo(w, {90, 26}, Qt::LeftButton);
    ocxtest::release(w, {90, 26});
    EXPECT_EQ(i2(dial->get("PValor")), 50);
}

// With value 50, the knob is at x 64, so (10, 10) misses it and nothing moves, yet the press still
// raises one Click carrying the unchanged 50.
TEST_F(DialDrag, APressAwayFromTheKnobStillClicks) {
    QWidget* w = dial->widget();
    ocxtest::moveTo(w, {10, 10});
    ocxtest::press(w, {10, 10});
    ocxtest::moveTo(w, {40, 10}, Qt::LeftButton);
    ocxtest::release(w, {40, 10});
    EXPECT_EQ(clickValues, std::vector<int>{50});
}

// After each drag, the dial must look pixel for pixel like a new dial given the same caption and
// value. The drop at 200 is held at 100.
TEST_F(DialDrag, AfterADragTheScaleLooksLikeAFreshRepaint) {
    for (double to : {84.0, 30.0, 200.0}) {
        drag(to);
        auto fresh = make("TaOcxPot.Potenciometro");
        fresh->put("PRotulo", Variant::text("Velocidad de juego"));
        fresh->put("PValor", dial->get("PValor"));
        EXPECT_EQ(look(*dial), look(*fresh)) << "after a drag to " << to;
    }
}

}  // namespace
