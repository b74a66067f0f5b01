#include "surface_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <stdexcept>

#include "controls.h"
#include "form.h"
#include "platform/raster/picture_io.h"
#include "platform/runtime/clock.h"
#include "pointers.h"

namespace forms {
namespace {

void drawBorder(QPainter& p, const QRect& outer, raster::BorderStyle style) {
    p.setRenderHint(QPainter::Antialiasing, false);
    if (style == raster::BorderStyle::Single) {
        p.setPen(Qt::black);
        p.drawRect(outer.adjusted(0, 0, -1, -1));
    } else if (style == raster::BorderStyle::Sunken) {
        const QColor colours[2][2] = {{QColor(0x80, 0x80, 0x80), Qt::white},
                                      {QColor(0x40, 0x40, 0x40), QColor(0xD4, 0xD0, 0xC8)}};
        for (int i = 0; i < 2; ++i) {
            const QRect r = outer.adjusted(i, i, -1 - i, -1 - i);
            p.setPen(colours[i][0]);
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(colours[i][1]);
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
        }
    }
}

}  // namespace

SurfaceView::SurfaceView(raster::Surface& surface, QWidget* parent) : QWidget(parent), surface_(&surface) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    installKeyFilter();
    heldTimer_.setSingleShot(true);
    heldTimer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heldTimer_, &QTimer::timeout, this, [this] { showHeld(); });
    surface_->setObserver(this);
    mirrorLayout();
}

SurfaceView::~SurfaceView() {
    if (surface_ && surface_->observer() == this) surface_->setObserver(nullptr);
}

int SurfaceView::border() const { return surface_ ? surface_->borderWidth() : 0; }

void SurfaceView::surfaceDestroyed(const raster::Surface&) {
    surface_ = nullptr;
    hide();
}

void SurfaceView::surfaceChanged(const raster::Surface&, const raster::Rect& dirty) {
    if (painting_ || !isVisible()) return;
    const int b = surface_->borderWidth();
    const QRect r(dirty.left + b, dirty.top + b, dirty.width(), dirty.height());
    // The visible table shows its drawing at once; persistent surfaces when
    // the window next repaints (or on Refresh).
    if (surface_->autoRedraw()) update(r);
    else repaint(r);
}

void SurfaceView::surfaceHeld(const raster::Surface&) {
    if (heldTimer_.isActive()) return;  // its frame is already waited for
    // A change a frame or more after the last paint is shown at once; a
    // quicker one waits for its frame, and the changes that come meanwhile
    // reach the screen with it.
    const std::uint32_t since = rt::elapsedMs(lastPaint_, rt::timeGetTime());
    if (since >= kFrameMs) return showHeld();
    heldTimer_.start(int(kFrameMs - since));
}

void SurfaceView::showHeld() {
    heldTimer_.stop();
    if (surface_) surface_->showHeld();
}

void SurfaceView::surfaceLayoutChanged(const raster::Surface&) { mirrorLayout(); }

void SurfaceView::surfaceRefresh(const raster::Surface&) {
    if (isVisible() && !painting_) repaint();
}

void SurfaceView::mirrorLayout() {
    const QRect place(surface_->left(), surface_->top(), surface_->width(), surface_->height());
    if (isVisible() && place.topLeft() != pos()) {
        // Qt moves an opaque widget by copying its pixels on the screen,
        // which for a table larger than the window can land on the panel and
        // the scroll bars beside it; and a child moved that way inside the
        // table (the hint pane, placed again by a vertical scroll after a
        // new deal) left the table's next direct drawing unclipped by the
        // panel, the bars and their corner, all of them then showing table
        // pixels. Every moved picture box is painted again from its drawing
        // instead: only what moved changes.
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        setGeometry(place);
        setAttribute(Qt::WA_OpaquePaintEvent, true);
    } else {
        setGeometry(place);
    }
    // A view without a parent would become a window of its own: its owner
    // shows it.
    if (parentWidget() && isVisibleTo(parentWidget()) != surface_->visible()) {
        setVisible(surface_->visible());
        // Qt paints a shown child only once the event loop runs; marked now,
        // it is painted by the next refresh of its window, also inside a
        // busy wait (a blinking piece).
        if (surface_->visible()) update();
    }
    setEnabled(surface_->enabled());
    if (pointerOf(*this) != surface_->mousePointer() || pointerIconOf(*this) != surface_->mouseIcon())
        applyPointer(*this, surface_->mousePointer(), surface_->mouseIcon());
    const QString tip = QString::fromStdString(surface_->toolTipText());
    if (toolTip() != tip) {
        // A tip already on the screen says the old text: Qt would keep it
        // while the pointer stays on the box, until its own time runs out.
        if (QToolTip::isVisible() && !toolTip().isEmpty() && QToolTip::text() == toolTip()) QToolTip::hideText();
        setToolTip(tip);
    }
    setHelpContextId(*this, surface_->helpContextId());
}

void SurfaceView::paintEvent(QPaintEvent* event) {
    if (!surface_) return;
    painting_ = true;
    if (!surface_->autoRedraw() && paint) paint();
    QPainter p(this);
    const int b = surface_->borderWidth();
    const raster::Picture& picture = surface_->image();
    const QRect inner(b, b, picture.width(), picture.height());
    const QRect area = event->rect() & inner;
    if (!area.isEmpty()) p.drawImage(area, raster::qImageView(picture), area.translated(-b, -b));
    // Outside the drawing (a widget larger than its surface): back colour.
    if (!inner.contains(event->rect())) {
        const QRegion rest = QRegion(event->rect()) - QRegion(inner);
        for (const QRect& r : rest) p.fillRect(r, qtColor(surface_->backColor()));
    }
    if (surface_->borderStyle() != raster::BorderStyle::None) drawBorder(p, rect(), surface_->borderStyle());
    painting_ = false;
    lastPaint_ = rt::timeGetTime();
}

// A press or a release acts on what the player sees: a held change is shown
// first (a piece let go right after a drag step lies where it was let go).
void SurfaceView::mousePressEvent(QMouseEvent* e) {
    showHeld();
    const int b = border();
    mouse.press(*e, b, b);
}

void SurfaceView::mouseReleaseEvent(QMouseEvent* e) {
    showHeld();
    const int b = border();
    mouse.release(*e, rect().contains(e->position().toPoint()), b, b);
}

void SurfaceView::mouseMoveEvent(QMouseEvent* e) {
    const int b = border();
    mouse.move(*e, b, b);
}

void SurfaceView::mouseDoubleClickEvent(QMouseEvent* e) {
    const int b = border();
    mouse.doubleClick(*e, b, b);
}

void SurfaceView::keyPressEvent(QKeyEvent* e) {
    int key = keyAscii(*e);
    if (!keyPress || key == 0) {
        QWidget::keyPressEvent(e);
        return;
    }
    keyPress(key);
    if (key == 0) e->accept();
    else e->ignore();  // passes on to the container
}

SurfaceView& ViewSet::add(raster::Surface& surface, QWidget* parent) {
    views_.push_back(std::make_unique<SurfaceView>(surface, parent));
    return *views_.back();
}

SurfaceView* ViewSet::find(const raster::Surface& surface) const {
    for (const auto& view : views_)
        if (view->shows(surface)) return view.get();
    return nullptr;
}

SurfaceView& ViewSet::of(const raster::Surface& surface) const {
    SurfaceView* view = find(surface);
    if (!view) throw std::logic_error("no picture box shows this surface");
    return *view;
}

}  // namespace forms
