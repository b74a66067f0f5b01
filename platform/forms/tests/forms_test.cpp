#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHelpEvent>
#include <QLibraryInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolTip>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/forms/events.h"
#include "platform/forms/file_lists.h"
#include "platform/forms/form.h"
#include "platform/forms/pointers.h"
#include "platform/forms/surface_view.h"
#include "platform/media/help.h"
#include "platform/runtime/clock.h"

namespace {

struct MouseCase {
    Qt::MouseButton button;
    std::vector<std::string> expected;
};

TEST(Mouse, EveryButtonGivesDownUpClick) {
    raster::Surface surface(40, 30);
    forms::SurfaceView view(surface);
    const MouseCase cases[] = {
        {Qt::LeftButton, {"down1", "up1", "click"}},
        {Qt::RightButton, {"down2", "up2", "click"}},
        {Qt::MiddleButton, {"down4", "up4", "click"}},
    };
    std::vector<std::string> log;
    for (const auto& c : cases) {
        log.clear();
        view.mouse.mouseDown = [&](int b, int, float, float) { log.push_back("down" + std::to_string(b)); };
        view.mouse.mouseUp = [&](int b, int, float, float) { log.push_back("up" + std::to_string(b)); };
        view.mouse.click = [&] { log.push_back("click"); };
        QTest::mouseClick(&view, c.button, {}, QPoint(5, 5));
        EXPECT_EQ(log, c.expected);
    }
}

TEST(SurfaceView, ASurfaceDestroyedFirstLeavesTheViewEmptyAndHidden) {
    QWidget window;
    auto surface = std::make_unique<raster::Surface>(40, 30);
    forms::SurfaceView view(*surface, &window);
    window.show();
    surface.reset();
    EXPECT_FALSE(view.isVisible());
    view.repaint();  // and the view's own end touches nothing either
}

TEST(Mouse, ReleasedAwayFromTheControlGivesNoClick) {
    raster::Surface surface(40, 30);
    forms::SurfaceView view(surface);
    std::vector<std::string> log;
    view.mouse.mouseUp = [&](int b, int, float, float) { log.push_back("up" + std::to_string(b)); };
    view.mouse.click = [&] { log.push_back("click"); };
    QTest::mousePress(&view, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&view, Qt::RightButton, {}, QPoint(80, 5));
    EXPECT_EQ(log, (std::vector<std::string>{"up2"}));
}

TEST(Mouse, DoubleClickAndPositionInsideTheBorder) {
    raster::Surface surface(40, 30);
    surface.setBorderStyle(raster::BorderStyle::Single);
    forms::SurfaceView view(surface);
    std::vector<std::string> log;
    float x = -1, y = -1;
    view.mouse.mouseDown = [&](int, int, float X, float Y) { log.push_back("down"), x = X, y = Y; };
    view.mouse.mouseUp = [&](int, int, float, float) { log.push_back("up"); };
    view.mouse.click = [&] { log.push_back("click"); };
    view.mouse.dblClick = [&] { log.push_back("dblclick"); };
    // What the window system delivers: press, release, double click, release.
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(6, 8));
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(6, 8), view.mapToGlobal(QPointF(6, 8)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &twice);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click", "dblclick", "up"}));
    EXPECT_EQ(x, 5.0f);  // one pixel of border
    EXPECT_EQ(y, 7.0f);
}

TEST(SurfaceView, MirrorsTheSurfacesControlProperties) {
    QWidget window;
    raster::Surface surface(40, 30);
    forms::SurfaceView view(surface, &window);
    window.show();
    surface.move(10, 20, 50, 25);
    surface.setToolTipText(" Salir ");
    surface.setHelpContextId(2170);
    surface.setMousePointer(raster::kPointerHourglass);
    EXPECT_EQ(view.geometry(), QRect(10, 20, 50, 25));
    EXPECT_EQ(view.toolTip(), " Salir ");
    EXPECT_EQ(forms::helpTopicFor(&view), 2170);
    EXPECT_EQ(view.cursor().shape(), Qt::WaitCursor);
    surface.setMousePointer(raster::kPointerDefault);
    EXPECT_FALSE(view.testAttribute(Qt::WA_SetCursor));  // shows the parent's
    surface.setVisible(false);
    EXPECT_FALSE(view.isVisible());
}

// A tip on the screen goes as soon as its box's tip text changes, though the
// pointer stays on the box (Qt would keep it there until its own time runs
// out, made long here); a tip shown for another box stays.
TEST(SurfaceView, AToolTipShownGoesWhenItsTextChanges) {
    QWidget window;
    window.resize(200, 100);
    raster::Surface reloj(40, 30), mando(40, 30);
    mando.move(100, 0, 40, 30);
    forms::SurfaceView vistaReloj(reloj, &window), vistaMando(mando, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto muestra = [](forms::SurfaceView& vista) {
        vista.setToolTipDuration(600000);
        QHelpEvent ayuda(QEvent::ToolTip, QPoint(5, 5), vista.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&vista, &ayuda);
    };
    // Events run for `ms` milliseconds, or until the tip has gone.
    const auto esperaOculto = [](int ms) {
        QElapsedTimer reloj;
        reloj.start();
        while (QToolTip::isVisible() && reloj.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
        return !QToolTip::isVisible();
    };
    reloj.setToolTipText(" Parar el cronómetro ");
    mando.setToolTipText(" Avance automático ");
    muestra(vistaMando);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), " Avance automático ");
    reloj.setToolTipText(" Activar el cronómetro ");
    EXPECT_FALSE(esperaOculto(1000));

    muestra(vistaReloj);
    ASSERT_EQ(QToolTip::text(), " Activar el cronómetro ");
    reloj.setToolTipText("");
    EXPECT_TRUE(esperaOculto(30000));
}

TEST(SurfaceView, TheScreenSurfaceIsPaintedInsideTheDrawingCall) {
    QWidget window;
    window.resize(100, 100);
    raster::Surface table(60, 40);
    table.setAutoRedraw(false);
    forms::SurfaceView view(table, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    forms::doEvents();
    int paints = 0;
    view.paint = [&] { ++paints; };
    table.pset(3, 3, 0x0000FF);  // no event runs between this and the check
    EXPECT_EQ(paints, 1);
    table.refresh();
    EXPECT_EQ(paints, 2);
}

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

// Remembers the areas a widget is asked to paint.
struct PaintedAreas : QObject {
    std::vector<QRect> areas;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) areas.push_back(static_cast<QPaintEvent*>(e)->rect());
        return false;
    }
};

// A shown screen table whose view runs on a clock the test moves; a drag
// step is a held change of a 5 x 5 square at (x, 10).
struct HeldSteps {
    QWidget window;
    raster::Surface table{100, 60};
    forms::SurfaceView view{table, &window};
    rt::ScopedClock clock{std::make_unique<rt::FakeClock>(3'600'000)};
    PaintedAreas painted;
    bool shown() {
        table.setAutoRedraw(false);
        window.resize(100, 60);
        window.show();
        const bool exposed = QTest::qWaitForWindowExposed(&window);
        forms::doEvents();
        view.installEventFilter(&painted);
        wait(1000);  // long after the window's first paint
        return exposed;
    }
    void wait(std::uint32_t ms) { static_cast<rt::FakeClock&>(clock.get()).advance(ms); }
    void step(int x) {
        raster::Surface::ChangeHold hold(table);
        table.filledBox(x, 10, x + 4, 14, 0xFF);
    }
};

// However many steps come within a frame, the window paints once a frame:
// the first step at once, the rest together when the frame is due, with no
// further step to carry them.
TEST(SurfaceView, HeldChangesArePaintedOnceAFrameTheLastOneAlways) {
    HeldSteps t;
    ASSERT_TRUE(t.shown());
    t.step(10);
    EXPECT_EQ(t.painted.areas, (std::vector<QRect>{QRect(10, 10, 5, 5)}));
    for (int x = 20; x <= 50; x += 10) t.step(x);  // no event runs in between
    EXPECT_EQ(t.painted.areas.size(), 1u);
    EXPECT_TRUE(t.table.holdsChange());
    t.wait(forms::SurfaceView::kFrameMs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !t.table.holdsChange(); }));
    ASSERT_EQ(t.painted.areas.size(), 2u);
    EXPECT_TRUE(t.painted.areas[1].contains(QRect(20, 10, 35, 5)));
    // A frame later a step is shown at once again; one that comes sooner
    // after it waits for its frame, however long after the previous step.
    t.wait(forms::SurfaceView::kFrameMs);
    t.step(60);
    EXPECT_EQ(t.painted.areas.size(), 3u);
    t.wait(12);
    t.step(70);
    EXPECT_EQ(t.painted.areas.size(), 3u);
    t.wait(4);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !t.table.holdsChange(); }));
    EXPECT_EQ(t.painted.areas.size(), 4u);
}

// A press or a release right after a held step finds it on the screen: the
// handler acts on what the player sees.
TEST(SurfaceView, APressOrAReleaseShowsTheHeldChangeBeforeItsHandler) {
    for (const bool press : {true, false}) {
        HeldSteps t;
        ASSERT_TRUE(t.shown());
        t.step(10);
        t.step(30);  // held for the next frame
        ASSERT_TRUE(t.table.holdsChange());
        std::size_t paintedBefore = 0;
        bool heldBefore = true;
        auto handler = [&](int, int, float, float) {
            heldBefore = t.table.holdsChange();
            paintedBefore = t.painted.areas.size();
        };
        if (press) {
            t.view.mouse.mouseDown = handler;
            QTest::mousePress(&t.view, Qt::LeftButton, {}, QPoint(32, 12));
        } else {
            t.view.mouse.mouseUp = handler;
            QTest::mouseRelease(&t.view, Qt::LeftButton, {}, QPoint(32, 12));
        }
        EXPECT_FALSE(heldBefore) << (press ? "press" : "release");
        ASSERT_EQ(paintedBefore, 2u) << (press ? "press" : "release");
        EXPECT_TRUE(t.painted.areas[1].contains(QRect(30, 10, 5, 5)));
    }
}

// A shown window of 120 x 100: a table filling it, a panel stacked over its
// right edge and a scroll bar over its bottom.
struct TableUnderPanelAndBar {
    QWidget window;
    raster::Surface table{120, 100}, panel{30, 100};
    forms::SurfaceView tableView{table, &window}, panelView{panel, &window};
    forms::ScrollBar bar{Qt::Horizontal, &window};
    explicit TableUnderPanelAndBar(bool screenTable) {
        table.setAutoRedraw(!screenTable);
        window.resize(120, 100);
        panel.move(90, 0);
        bar.setGeometry(0, 84, 90, 16);
        window.show();
    }
    bool exposed() {
        const bool shown = QTest::qWaitForWindowExposed(&window);
        forms::doEvents();
        return shown;
    }
};

// What the table draws under a panel or a scroll bar stacked above it cannot
// be seen: neither of them paints again (a scroll bar repaint is costly), nor
// the table when nothing of the change is left to see.
TEST(SurfaceView, AChangeHiddenUnderThePanelOrAScrollBarRepaintsNone) {
    TableUnderPanelAndBar w(true);
    ASSERT_TRUE(w.exposed());
    PaintCounter onTable, onPanel, onBar;
    w.tableView.installEventFilter(&onTable);
    w.panelView.installEventFilter(&onPanel);
    w.bar.installEventFilter(&onBar);
    w.table.filledBox(95, 10, 110, 20, 0xFF);  // under the panel
    w.table.filledBox(10, 88, 40, 95, 0xFF);   // under the bar
    EXPECT_EQ(onTable.paints + onPanel.paints + onBar.paints, 0);
    w.table.filledBox(80, 80, 100, 90, 0xFF);  // partly in sight: only the table paints
    EXPECT_EQ(onTable.paints, 1);
    EXPECT_EQ(onPanel.paints + onBar.paints, 0);
}

// A refresh paints at once what waits to be painted, and only that: the
// table's change and a child that was hidden, not the scroll bar.
TEST(Refresh, PaintsWhatWaitsAndNothingElse) {
    TableUnderPanelAndBar w(false);
    ASSERT_TRUE(w.exposed());
    PaintCounter onTable, onBar;
    w.tableView.installEventFilter(&onTable);
    w.bar.installEventFilter(&onBar);
    forms::refreshNow(w.window);
    EXPECT_EQ(onTable.paints + onBar.paints, 0);  // nothing waits
    w.table.filledBox(10, 10, 20, 20, 0xFF);
    EXPECT_EQ(onTable.paints, 0);  // the table shows its changes with the next paint
    forms::refreshNow(w.window);
    EXPECT_EQ(onTable.paints, 1);
    w.panel.setVisible(false);
    forms::refreshNow(w.window);
    EXPECT_GE(onTable.paints, 2);  // the strip the panel left
    EXPECT_EQ(onBar.paints, 0);
    const int paints = onTable.paints;
    forms::doEvents();
    EXPECT_EQ(onTable.paints, paints);  // nothing was left waiting
}

// A picture box shown again inside a busy wait (no event runs) is on the
// screen once its container is refreshed: blinking it needs nothing more.
TEST(Refresh, AChildShownAgainIsPaintedByItsContainersRefresh) {
    QWidget window;
    window.resize(120, 100);
    raster::Surface area(100, 80), piece(20, 20);
    forms::SurfaceView areaView(area, &window), pieceView(piece, &areaView);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    forms::doEvents();
    PaintCounter onPiece;
    pieceView.installEventFilter(&onPiece);
    for (int blink = 1; blink <= 3; ++blink) {
        piece.setVisible(false);
        area.refresh();
        piece.setVisible(true);
        area.refresh();
        EXPECT_EQ(onPiece.paints, blink);
    }
}

// Laid out as the personalization window lays it out (118 x 96, its path
// set before it shows), the list shows the open folder's whole row above the
// horizontal bar, with the start of its name: a picture folder five levels
// down with long names beside it, and a folder far deeper.
TEST(FolderList, TheOpenFolderIsInViewWithTheStartOfItsName) {
    const QTemporaryDir root, shortRoot(QDir::tempPath() + "/t");
    ASSERT_TRUE(root.isValid() && shortRoot.isValid());
    const QString base = QDir(root.path()).absolutePath();
    const struct {
        QString open;
        QStringList subfolders;
    } cases[] = {
        {base + "/Tanif33/Imagenes", {"Vacaciones en la playa de verano", "b", "c", "d", "e", "f"}},
        {base + "/una carpeta/con otra/y otra más/dentro de otra/de fotos antiguas/del abuelo/y la abuela/al fin",
         {"x"}},
        // As installed: the open folder is the last row, and with names this
        // short the horizontal bar comes only once the vertical one narrows
        // the view.
        {QDir(shortRoot.path()).absolutePath() + "/juegos/Tanif33/Imagenes", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open.toStdString());
        ASSERT_TRUE(QDir().mkpath(c.open));
        for (const QString& sub : c.subfolders) ASSERT_TRUE(QDir().mkpath(c.open + "/" + sub));
        QWidget window;
        window.resize(200, 200);
        forms::FolderList folders(&window);
        folders.setFont(forms::qtFont(raster::Font{}));
        folders.setGeometry(8, 44, 118, 96);
        ASSERT_TRUE(folders.setPath(c.open.toStdString()));
        window.show();
        QTest::qWait(50);
        QListWidgetItem* open = folders.item(folders.listIndex());
        ASSERT_NE(open, nullptr);
        ASSERT_TRUE(folders.horizontalScrollBar()->isVisible());
        const QRect row = folders.visualItemRect(open);
        EXPECT_GE(row.top(), 0);
        EXPECT_LE(row.bottom(), folders.viewport()->height() - 1) << "under the horizontal bar";
        const QString text = open->text();
        const QString indent = text.left(text.size() - text.trimmed().size());
        const int nameStart =
            row.left() + folders.iconSize().width() + QFontMetrics(folders.font()).horizontalAdvance(indent);
        EXPECT_GE(nameStart, 0);
        EXPECT_LT(nameStart + 8, folders.viewport()->width()) << "the name's start is off to the right";
    }
}

// A name that is not UTF-8 (a Latin-1 "café") is listed, shown with the
// replacement character, and opened by its own bytes: the folder's files
// come up, and the file's name is the one on the disk.
TEST(FolderList, NamesThatAreNotUtf8AreListedAndOpenedByTheirBytes) {
    const QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const std::string base = QDir(root.path()).absolutePath().toStdString();
    const std::string cafe = base + "/caf\xE9";
    ASSERT_EQ(::mkdir(cafe.c_str(), 0700), 0);
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(base) + "/otra"));
    for (const std::string archivo : {"/t\xE9.bmp", "/normal.bmp", "/nota.txt"}) {
        FILE* f = std::fopen((cafe + archivo).c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    forms::FolderList folders;
    ASSERT_TRUE(folders.setPath(base));
    int fila = -1;
    for (int i = 0; i < folders.count(); ++i)
        if (folders.list(i) == cafe) fila = i;
    ASSERT_GE(fila, 0) << "the folder is not listed";
    EXPECT_EQ(folders.item(fila)->text().trimmed(), QString("caf") + QChar(0xFFFD));
    emit folders.itemDoubleClicked(folders.item(fila));
    EXPECT_EQ(folders.path(), cafe);
    EXPECT_EQ(folders.list(folders.listIndex()), cafe);

    forms::FileList files;
    files.setPattern("*.bmp;*.jpg");
    ASSERT_TRUE(files.setPath(folders.path()));
    ASSERT_EQ(files.listCount(), 2);
    EXPECT_EQ(files.list(0), "normal.bmp");
    EXPECT_EQ(files.list(1), "t\xE9.bmp");
    EXPECT_EQ(files.item(1)->text(), QString("t") + QChar(0xFFFD) + ".bmp");
    files.setListIndex(1);
    EXPECT_TRUE(std::filesystem::exists(files.path() + "/" + files.fileName()));
    std::filesystem::remove_all(cafe);  // Qt's removal passes over such names
}

// The folder list shows where the file list points: "/" and each folder down
// to the open one, one level further in each, the open one highlighted, its
// subfolders further in; a double click on any entry opens that folder.
TEST(FolderList, ShowsThePathDownToTheOpenFolder) {
    const QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString open = QDir(root.path()).absolutePath() + "/fotos/viaje";
    for (const char* sub : {"zeta", "Alfa", "beta"}) ASSERT_TRUE(QDir().mkpath(open + "/" + sub));
    forms::FolderList folders;
    int changes = 0;
    folders.change = [&] { ++changes; };
    ASSERT_TRUE(folders.setPath(open.toStdString()));
    EXPECT_EQ(changes, 1);

    const QStringList way = open.split('/', Qt::SkipEmptyParts);
    std::vector<std::pair<std::string, std::string>> expected{{"/", "/"}};  // label, full path
    QString full;
    for (int level = 0; level < way.size(); ++level) {
        full += "/" + way[level];
        expected.emplace_back((QString(2 * (level + 1), ' ') + way[level]).toStdString(), full.toStdString());
    }
    const int opened = int(expected.size()) - 1;
    for (const char* sub : {"Alfa", "beta", "zeta"})
        expected.emplace_back((QString(2 * (way.size() + 1), ' ') + sub).toStdString(),
                              (open + "/" + sub).toStdString());
    ASSERT_EQ(folders.count(), int(expected.size()));
    for (int i = 0; i < folders.count(); ++i) {
        EXPECT_EQ(folders.item(i)->text().toStdString(), expected[std::size_t(i)].first) << i;
        EXPECT_EQ(folders.list(i), expected[std::size_t(i)].second) << i;
    }
    EXPECT_EQ(folders.listIndex(), opened);
    EXPECT_EQ(folders.currentRow(), opened);
    EXPECT_EQ(folders.list(folders.listIndex()), open.toStdString());

    // Up two levels by the entry of "fotos"'s parent, then down again.
    emit folders.itemDoubleClicked(folders.item(opened - 2));
    EXPECT_EQ(folders.path(), QDir(root.path()).absolutePath().toStdString());
    EXPECT_EQ(folders.list(folders.listIndex()), folders.path());
    EXPECT_EQ(changes, 2);
    ASSERT_TRUE(folders.setPath("/"));
    EXPECT_EQ(folders.listIndex(), 0);
    EXPECT_EQ(folders.item(0)->text().toStdString(), "/");
}

// A file list with nothing selected that gets the keyboard (back from a
// message box, or by the Tab key) still has nothing selected, and runs no
// click; one with a selected entry keeps it.
TEST(FileList, TheKeyboardComingBackSelectsNothing) {
    const QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    for (const char* name : {"/a.bmp", "/b.bmp"}) {
        FILE* f = std::fopen((root.path().toStdString() + name).c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    forms::FileList files;
    files.setPattern("*.bmp");
    ASSERT_TRUE(files.setPath(root.path().toStdString()));
    int clicks = 0;
    files.click = [&] { ++clicks; };
    for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::TabFocusReason, Qt::OtherFocusReason}) {
        SCOPED_TRACE(int(reason));
        files.setListIndexQuietly(-1);
        QFocusEvent in(QEvent::FocusIn, reason);
        QApplication::sendEvent(&files, &in);
        EXPECT_EQ(files.listIndex(), -1);
        EXPECT_EQ(files.fileName(), "");
        EXPECT_EQ(clicks, 0);
        files.setListIndexQuietly(1);
        QFocusEvent again(QEvent::FocusIn, reason);
        QApplication::sendEvent(&files, &again);
        EXPECT_EQ(files.fileName(), "b.bmp");
        EXPECT_EQ(clicks, 0);
    }
}

// Every list picks with the left button and the keys: a right or middle
// click, single or double, neither moves the highlight nor opens an entry.
TEST(ChoiceList, OnlyTheLeftButtonAndTheKeysPick) {
    const QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    for (const char* name : {"/a.bmp", "/b.bmp", "/c.bmp"}) {
        FILE* f = std::fopen((root.path().toStdString() + name).c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    for (const char* sub : {"/x", "/y"}) ASSERT_TRUE(QDir().mkpath(root.path() + sub));
    int opened = 0;
    forms::ListBox box;
    for (const char* entry : {"a", "b", "c"}) box.addItem(entry);
    box.setListIndex(0);
    box.dblClick = [&] { ++opened; };
    forms::FileList files;
    files.setPattern("*.bmp");
    ASSERT_TRUE(files.setPath(root.path().toStdString()));
    files.setListIndex(0);
    files.dblClick = [&] { ++opened; };
    forms::FolderList folders;
    ASSERT_TRUE(folders.setPath(root.path().toStdString()));
    folders.change = [&] { ++opened; };
    for (QListWidget* list : std::initializer_list<QListWidget*>{&box, &files, &folders}) {
        SCOPED_TRACE(list->metaObject()->className());
        list->resize(300, 200);
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
        const int start = list->currentRow();
        ASSERT_GE(start, 0);
        ASSERT_LT(start + 1, list->count());
        const QPoint next = list->visualItemRect(list->item(start + 1)).center();
        for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
            QTest::mouseClick(list->viewport(), button, {}, next);
            QTest::mouseDClick(list->viewport(), button, {}, next);
            EXPECT_EQ(list->currentRow(), start) << button;
            ASSERT_EQ(list->selectedItems().size(), 1) << button;
            EXPECT_EQ(list->selectedItems()[0], list->item(start)) << button;
        }
        EXPECT_EQ(opened, 0);
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->currentRow(), start + 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(start)).center());
        EXPECT_EQ(list->currentRow(), start);
        list->hide();
    }
}

TEST(ScrollBar, ChangeRunsInsideTheCallOnlyWhenTheValueChanges) {
    forms::ScrollBar bar(Qt::Horizontal);
    int changes = 0;
    bar.change = [&] { ++changes; };
    bar.setMaximum(100);
    bar.setValue(40);
    EXPECT_EQ(changes, 1);
    bar.setValue(40);
    EXPECT_EQ(changes, 1);
    bar.setMaximum(30);  // pulls the value down
    EXPECT_EQ(bar.value(), 30);
    EXPECT_EQ(changes, 2);
}

// Whether a right click on `widget` opens a menu. A menu that opens is
// closed at once, also one that waits for the player's choice.
bool OpensMenu(QWidget& widget) {
    bool opened = false;
    const auto closeMenu = [&opened] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            opened = true;
            menu->close();
        }
    };
    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, closeMenu);
    closer.start(0);
    const QPoint at(2, 2);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, widget.mapToGlobal(at));
    QApplication::sendEvent(&widget, &click);
    closeMenu();
    return opened;
}

// Qt's own menu of a scroll bar is in English: no scroll bar of the program
// opens one, the table's, the lists', the drive list's drop-down's or the
// help viewer's.
TEST(ScrollBar, NoneOpensAMenu) {
    forms::Form form;
    forms::ScrollBar table(Qt::Horizontal, &form);
    forms::ListBox list(&form);
    forms::FolderList folders(&form);
    forms::FileList files(&form);
    forms::DriveList drives(&form);
    media::showHelpTopic(2112);
    QAbstractScrollArea* viewer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Ayuda de Tanif33") viewer = qobject_cast<QAbstractScrollArea*>(w);
    ASSERT_NE(viewer, nullptr);
    std::vector<QScrollBar*> bars{&table};
    for (QAbstractScrollArea* area :
         std::vector<QAbstractScrollArea*>{&list, &folders, &files, drives.view(), viewer}) {
        bars.push_back(area->horizontalScrollBar());
        bars.push_back(area->verticalScrollBar());
    }
    for (std::size_t i = 0; i < bars.size(); ++i) EXPECT_FALSE(OpensMenu(*bars[i])) << "bar " << i;
    media::closeHelpWindow();
}

// The menus Qt builds itself, a text box's and the help viewer's, speak the
// game's language wherever the system holds Qt's Spanish texts.
TEST(TextBox, ItsMenuSpeaksSpanish) {
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_es.qm"))
        GTEST_SKIP() << "Qt's Spanish texts are not installed";
    forms::Form form;
    forms::TextBox box(&form);
    box.setText("Ana");
    media::showHelpTopic(2112);
    QTextBrowser* viewer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Ayuda de Tanif33") viewer = qobject_cast<QTextBrowser*>(w);
    ASSERT_NE(viewer, nullptr);
    const auto texts = [](QMenu* menu) {
        QStringList all;
        for (QAction* action : menu->actions()) all << action->text().remove('&');
        delete menu;
        return all.join('|');
    };
    const QString boxMenu = texts(box.createStandardContextMenu());
    EXPECT_TRUE(boxMenu.contains("Pegar")) << boxMenu.toStdString();
    EXPECT_FALSE(boxMenu.contains("Paste")) << boxMenu.toStdString();
    const QString viewerMenu = texts(viewer->createStandardContextMenu());
    EXPECT_TRUE(viewerMenu.contains("Copiar")) << viewerMenu.toStdString();
    EXPECT_FALSE(viewerMenu.contains("Copy")) << viewerMenu.toStdString();
    media::closeHelpWindow();
}

TEST(ListBox, SortedInsertKeepsItemDataAndTheOrderOfEqualKeys) {
    forms::ListBox list;
    list.setSorted(true);
    const struct {
        const char* text;
        int data;
    } items[] = {{"pera", 1}, {"Manzana", 2}, {"banana", 3}, {"manzana", 4}};
    for (const auto& it : items) list.setItemData(list.addItem(it.text), it.data);
    ASSERT_EQ(list.listCount(), 4);
    EXPECT_EQ(list.list(0), "banana");
    EXPECT_EQ(list.list(1), "Manzana");  // equal without case: arrival order
    EXPECT_EQ(list.itemData(1), 2);
    EXPECT_EQ(list.itemData(2), 4);
    EXPECT_EQ(list.itemData(3), 1);
    EXPECT_EQ(list.newIndex(), 2);
    int clicks = 0;
    list.click = [&] { ++clicks; };
    list.setListIndex(1);
    list.setListIndex(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.list(9), "");
}

// Sorted as Spanish readers expect whatever the system's locale (the tests
// run under C.UTF-8): letters first without regard to accents or case, the
// ñ a letter of its own after the n.
TEST(ListBox, SortedInSpanishOrder) {
    forms::ListBox list;
    list.setSorted(true);
    for (const char* nombre : {"Zorro", "Ñandú", "árbol", "nube", "Águila", "oso", "Avión", "ÑU", "nuez"})
        list.addItem(nombre);
    std::vector<std::string> orden;
    for (int i = 0; i < list.listCount(); ++i) orden.push_back(list.list(i));
    EXPECT_EQ(orden,
              (std::vector<std::string>{"Águila", "árbol", "Avión", "nube", "nuez", "Ñandú", "ÑU", "oso", "Zorro"}));
}

TEST(TextBox, ChangeOnlyWhenTheTextDiffers) {
    forms::TextBox box;
    int changes = 0;
    box.change = [&] { ++changes; };
    box.setText("MiNombre");
    box.setText("MiNombre");
    EXPECT_EQ(changes, 1);
}

// Characters the rule refuses never get in: a typed one changes nothing, a
// paste keeps the others and leaves the cursor after them.
TEST(TextBox, RefusedCharactersNeverGetIn) {
    forms::TextBox box;
    box.setAcceptedCharacters([](char32_t c) { return c != U'x'; });
    int changes = 0;
    box.change = [&] { ++changes; };
    box.setText("axb");
    EXPECT_EQ(box.text(), "ab");
    EXPECT_EQ(changes, 1);
    box.setCursorPosition(1);
    QTest::keyClick(&box, Qt::Key_X, Qt::NoModifier);
    EXPECT_EQ(box.text(), "ab");
    EXPECT_EQ(box.cursorPosition(), 1);
    EXPECT_EQ(changes, 1);
    QGuiApplication::clipboard()->setText("xyxz");
    QTest::keySequence(&box, QKeySequence::Paste);
    EXPECT_EQ(box.text(), "ayzb");
    EXPECT_EQ(box.cursorPosition(), 3);
    EXPECT_EQ(changes, 2);
}

// With a limit, the box counts the characters once an accent has joined its
// letter; a paste in the middle keeps what fits of its start, and the text
// that was there stays whole.
TEST(TextBox, TheLimitCountsAnAccentWithItsLetter) {
    forms::TextBox box;
    box.setAcceptedCharacters([](char32_t c) { return c != U'x'; }, 5);
    box.setText("Ana");
    box.setCursorPosition(1);
    QGuiApplication::clipboard()->setText(QString::fromUtf8("e\u0301xi\u0301o"));
    QTest::keySequence(&box, QKeySequence::Paste);
    EXPECT_EQ(box.text(), "Aéína");
    EXPECT_EQ(box.cursorPosition(), 3);
    box.setText("abcdefg");
    EXPECT_EQ(box.text(), "abcde");
    QTest::keyClick(&box, Qt::Key_Y, Qt::NoModifier);
    EXPECT_EQ(box.text(), "abcde");
    EXPECT_EQ(box.cursorPosition(), 5);
}

TEST(Form, KeyPreviewSeesKeysBeforeTheControlsAndMayDropThem) {
    forms::Form form;
    form.canvas.move(0, 0, 200, 100);
    forms::TextBox box;
    box.setParent(&form);
    std::vector<int> keys;
    form.keyPreview = true;
    form.keyPress = [&](int& k) {
        keys.push_back(k);
        if (k == 'x') k = 0;
    };
    form.showModeless();
    QApplication::setActiveWindow(&form);
    box.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClicks(&box, "axb");
    EXPECT_EQ(keys, (std::vector<int>{'a', 'x', 'b'}));
    EXPECT_EQ(box.text(), "ab");
    form.unload();
    EXPECT_FALSE(form.loaded());
}

TEST(Form, F1OpensTheTopicOfTheFocusedControlOrItsContainer) {
    forms::Form form;
    form.canvas.move(0, 0, 200, 100);
    forms::setHelpContextId(form, 1020);
    forms::TextBox box;
    box.setParent(&form);
    form.showModeless();
    QApplication::setActiveWindow(&form);
    box.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&box, Qt::Key_F1);
    EXPECT_EQ(media::lastHelpTopic(), 1020);
    forms::setHelpContextId(box, 2111);
    QTest::keyClick(&box, Qt::Key_F1);
    EXPECT_EQ(media::lastHelpTopic(), 2111);
    media::closeHelpWindow();
    form.unload();
}

TEST(Form, ShowModalReturnsWhenUnloadedFromAHandler) {
    forms::Form form;
    form.canvas.move(10, 10, 120, 80);
    QTimer::singleShot(0, &form, [&] { form.unload(); });
    form.showModal();
    EXPECT_FALSE(form.loaded());
    EXPECT_EQ(form.size(), QSize(120, 80));
}

// A window the open box blocks may be given the keyboard (Qt activates a
// window pressed, blocked or not): the box takes it back. A window the box
// does not block (the help viewer) keeps it.
TEST(Form, TheOpenBoxTakesTheKeyboardBackFromTheWindowItBlocks) {
    forms::Form owner, apart;
    owner.canvas.move(0, 0, 300, 200);
    apart.canvas.move(400, 0, 100, 100);
    owner.showModeless();
    apart.showModeless();
    owner.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &owner);
    forms::Form box(&owner);
    box.canvas.move(50, 50, 100, 60);
    QWidget *afterOwner = nullptr, *afterApart = nullptr;
    QTimer::singleShot(0, &box, [&] {
        QTRY_COMPARE(QApplication::activeWindow(), &box);
        owner.activateWindow();
        QTest::qWait(200);
        afterOwner = QApplication::activeWindow();
        apart.activateWindow();
        QTest::qWait(200);
        afterApart = QApplication::activeWindow();
        box.unload();
    });
    box.showModal();
    EXPECT_EQ(afterOwner, &box);
    EXPECT_EQ(afterApart, &apart);
    owner.unload();
    apart.unload();
}

// A window opened from the main window's handler shows a box while it loads,
// before it is on the screen; the box answered and gone, no window is active
// for a moment. The window still opens over the main window, which takes no
// press until it closes.
TEST(Form, AWindowOpenedAfterABoxStillBlocksTheMainWindow) {
    forms::Form main;
    main.canvas.move(0, 0, 300, 200);
    int presses = 0;
    main.mouse.mouseDown = [&](int, int, float, float) { ++presses; };
    main.showModeless();
    QTRY_COMPARE(QApplication::activeWindow(), &main);
    bool blocked = false, pressedThrough = true, done = false;
    QTimer::singleShot(0, &main, [&] {
        forms::Form window;
        window.canvas.move(50, 20, 200, 150);
        {
            forms::Form box;
            box.canvas.move(80, 60, 100, 60);
            QTimer::singleShot(0, &box, [&] { box.unload(); });
            box.showModal();
        }
        QTimer::singleShot(0, &window, [&] {
            QTest::qWait(100);
            blocked = QApplication::activeModalWidget() == &window && window.parentWidget() == &main;
            QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, QPoint(280, 180));
            QTest::qWait(50);
            pressedThrough = presses > 0;
            window.unload();
        });
        window.showModal();
        done = true;
    });
    QTRY_VERIFY(done);
    EXPECT_TRUE(blocked);
    EXPECT_FALSE(pressedThrough);
    main.unload();
}

}  // namespace

int main(int argc, char** argv) {
    // Headless unless a platform was chosen (test discovery runs without
    // the test environment).
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
