// Surface state, geometry, picture handling and observer notifications.
#include "surface.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

#include "internal.h"

namespace raster {

using detail::roundHalfEven;

Surface::Surface() = default;

Surface::Surface(int width, int height, Color backColor) : backColor_(backColor & kColorBits) {
    setInnerSize(width, height);
}

Surface::~Surface() {
    if (SurfaceObserver* o = observer()) o->surfaceDestroyed(*this);
}

void Surface::refresh() const {
    if (SurfaceObserver* o = observer()) o->surfaceRefresh(*this);
}

std::uint64_t Surface::newSurfaceNumber() {
    static std::atomic<std::uint64_t> siguiente{1};
    return siguiente.fetch_add(1, std::memory_order_relaxed);
}

void Surface::changed(const Rect& dirty) {
    revision_.bump();
    report(dirty.intersected(image_.rect()));
}

void Surface::report(Rect r) {
    if (r.empty()) return;
    if (batchDepth_ > 0) {
        batched_ = batched_.united(r);
        return;
    }
    // A change held back goes with this one: the screen never shows a newer
    // change beside an older one still missing.
    r = r.united(std::exchange(held_, Rect{}));
    if (pacingDepth_ > 0) {
        paced_ = paced_.united(r);
        if (std::chrono::steady_clock::now() - lastPacedReport_ < pacingInterval_) return;
        r = std::exchange(paced_, Rect{});
    }
    if (SurfaceObserver* o = observer()) o->surfaceChanged(*this, r);
    // The interval runs from the end of the report: the time the observer
    // takes to show a change does not eat into the work between two.
    if (pacingDepth_ > 0) lastPacedReport_ = std::chrono::steady_clock::now();
}

void Surface::showHeld() { report(std::exchange(held_, Rect{})); }

Surface::ChangeHold::ChangeHold(Surface& surface) : surface_(surface) { ++surface_.batchDepth_; }

Surface::ChangeHold::~ChangeHold() {
    if (--surface_.batchDepth_ > 0) return;
    const Rect gathered = std::exchange(surface_.batched_, Rect{});
    if (gathered.empty()) return;
    surface_.held_ = surface_.held_.united(gathered);
    if (SurfaceObserver* o = surface_.observer()) o->surfaceHeld(surface_);
}

Surface::ChangePacing::ChangePacing(Surface& surface, std::chrono::steady_clock::duration interval)
    : surface_(surface) {
    if (surface_.pacingDepth_++ > 0) return;
    surface_.pacingInterval_ = interval;
    surface_.lastPacedReport_ = std::chrono::steady_clock::now() - interval;
    surface_.paced_ = {};
}

Surface::ChangePacing::~ChangePacing() {
    if (--surface_.pacingDepth_ > 0) return;
    // Whatever was held back is shown now: the last change always is.
    surface_.changed(std::exchange(surface_.paced_, Rect{}));
}

Surface::ChangeBatch::ChangeBatch(Surface& surface) : surface_(surface) { ++surface_.batchDepth_; }

Surface::ChangeBatch::~ChangeBatch() {
    if (--surface_.batchDepth_ > 0) return;
    const Rect gathered = surface_.batched_;
    surface_.batched_ = {};
    surface_.changed(gathered);
}

void Surface::layoutChanged() {
    if (SurfaceObserver* o = observer()) o->surfaceLayoutChanged(*this);
}

// ---- geometry ---------------------------------------------------------------

int Surface::width() const { return image_.width() + 2 * borderWidth(); }
int Surface::height() const { return image_.height() + 2 * borderWidth(); }

void Surface::setInnerSize(int width, int height) {
    width = std::clamp(width, 0, kMaxSide);
    height = std::clamp(height, 0, kMaxSide);
    if (width == image_.width() && height == image_.height()) return;
    if ((long long)width * height > kMaxPixels) return;
    spare_.reset(width, height, backColor_);
    // The pixels kept: none to copy when they are all BackColor still
    // unpainted (a new surface, or one cleared and not drawn on since), so
    // the new size is painted only when it is first reached.
    const int w = std::min(width, image_.width()), h = std::min(height, image_.height());
    if (w > 0 && h > 0 && image_.plainColor() != backColor_)
        for (int y = 0; y < h; ++y)
            std::memcpy(spare_.scanLine(y), std::as_const(image_).scanLine(y), std::size_t(w) * 4);
    swapInSpare();
    layoutChanged();
    changed(image_.rect());
}

void Surface::swapInSpare() {
    revision_.bump();
    std::swap(image_, spare_);
    // Piece surfaces change size often, the model view with every game; a
    // large surface does not hold a second copy of itself.
    constexpr long long kSparePixels = 1024 * 1024;
    if ((long long)spare_.width() * spare_.height() > kSparePixels) spare_ = Picture();
}

void Surface::setLeft(double left) { move(left, top_); }
void Surface::setTop(double top) { move(left_, top); }

void Surface::resize(double width, double height) {
    const int border = 2 * borderWidth();
    setInnerSize(roundHalfEven(width) - border, roundHalfEven(height) - border);
}

void Surface::move(double left, double top) {
    const int l = roundHalfEven(left), t = roundHalfEven(top);
    if (l == left_ && t == top_) return;
    left_ = l;
    top_ = t;
    layoutChanged();
}

void Surface::move(double left, double top, double width, double height) {
    move(left, top);
    resize(width, height);
}

void Surface::setBorderStyle(BorderStyle style) {
    if (style == borderStyle_) return;
    const int outerW = width(), outerH = height();
    borderStyle_ = style;
    resize(outerW, outerH);
    layoutChanged();
}

// ---- control properties ------------------------------------------------------

namespace {
template <typename T>
bool assign(T& field, T value) {
    if (field == value) return false;
    field = std::move(value);
    return true;
}
}  // namespace

void Surface::setVisible(bool on) {
    if (assign(visible_, on)) layoutChanged();
}
void Surface::setEnabled(bool on) {
    if (assign(enabled_, on)) layoutChanged();
}
void Surface::setMousePointer(int pointer) {
    if (assign(mousePointer_, pointer)) layoutChanged();
}
void Surface::setMouseIcon(std::string cursorName) {
    if (assign(mouseIcon_, std::move(cursorName))) layoutChanged();
}
void Surface::setToolTipText(std::string text) {
    if (assign(toolTip_, std::move(text))) layoutChanged();
}
void Surface::setHelpContextId(int id) {
    if (assign(helpContextId_, id)) layoutChanged();
}

// ---- picture and image ---------------------------------------------------------

void Surface::fillWithBackground() {
    revision_.bump();
    // A picture of the drawing's size becomes the drawing as it is, sharing
    // its pixels until either is drawn on.
    if (picture_ && picture_->width() == image_.width() && picture_->height() == image_.height()) {
        image_ = *picture_;
        return;
    }
    const std::uint32_t back = pixelFromColor(backColor_);
    const int w = image_.width();
    const int pw = picture_ ? std::min(w, picture_->width()) : 0;
    const int ph = picture_ ? std::min(image_.height(), picture_->height()) : 0;
    // Plain BackColor is painted when the pixels are first reached.
    if (pw == 0 || ph == 0) return image_.reset(w, image_.height(), backColor_);
    // Every pixel is written below: what the drawing held is neither painted
    // first nor copied.
    std::uint32_t* const bits = image_.bitsToOverwrite();
    for (int y = 0; y < image_.height(); ++y) {
        std::uint32_t* row = bits + std::size_t(y) * std::size_t(w);
        const int from = y < ph ? pw : 0;
        if (from > 0) std::memcpy(row, std::as_const(*picture_).scanLine(y), std::size_t(from) * 4);
        detail::fillRow(row + from, w - from, back);
    }
}

void Surface::setPicture(const Picture& picture) {
    keepPicture(picture);
    if (autoSize_) setInnerSize(picture.width(), picture.height());
    fillWithBackground();
    changed(image_.rect());
}

void Surface::setPicture(Picture&& picture) {
    revision_.bump();
    picture_ = std::move(picture);
    if (autoSize_) setInnerSize(picture_->width(), picture_->height());
    fillWithBackground();
    changed(image_.rect());
}

void Surface::clearPicture() {
    dropPicture();
    fillWithBackground();
    changed(image_.rect());
}

void Surface::clearPicture(Color back) {
    dropPicture();
    backColor_ = back & kColorBits;
    cls();
}

void Surface::pictureFromImage() { keepPicture(image_); }

void Surface::keepPicture(const Picture& picture) {
    revision_.bump();
    picture_ = picture;
}

void Surface::dropPicture() {
    if (!picture_) return;
    revision_.bump();
    picture_.reset();
}

void Surface::setImage(const Picture& image) {
    revision_.bump();
    dropPicture();
    const bool resized = image.width() != image_.width() || image.height() != image_.height();
    image_ = image;
    if (resized) layoutChanged();
    changed(image_.rect());
}

void Surface::cls() {
    fillWithBackground();
    currentX_ = currentY_ = 0;
    changed(image_.rect());
}

void Surface::setBackColor(Color c) {
    backColor_ = c & kColorBits;
    cls();
}

void Surface::selectClip(const Region* region) {
    if (region) clip_ = *region;
    else clip_.reset();
}

}  // namespace raster
