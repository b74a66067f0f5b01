// Surface state, geometry, picture handling and observer notifications.
#include "surface.h"

#include <algorithm>
#include <cstring>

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

void Surface::changed(const Rect& dirty) {
    Rect r = dirty.intersected(image_.rect());
    if (SurfaceObserver* o = observer(); o && !r.empty()) o->surfaceChanged(*this, r);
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
    Picture resized(width, height, backColor_);
    const int w = std::min(width, image_.width());
    for (int y = 0; y < std::min(height, image_.height()); ++y)
        std::memcpy(resized.scanLine(y), image_.scanLine(y), std::size_t(w) * 4);
    image_ = std::move(resized);
    layoutChanged();
    changed(image_.rect());
}

void Surface::setLeft(double left) { move(left, top_); }
void Surface::setTop(double top) { move(left_, top); }
void Surface::setWidth(double width) { resize(width, height()); }
void Surface::setHeight(double height) { resize(width(), height); }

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
    image_ = Picture(image_.width(), image_.height(), backColor_);
    if (!picture_) return;
    const int w = std::min(image_.width(), picture_->width());
    for (int y = 0; y < std::min(image_.height(), picture_->height()); ++y)
        std::memcpy(image_.scanLine(y), picture_->scanLine(y), std::size_t(w) * 4);
}

void Surface::setPicture(const Picture& picture) { setPicture(Picture(picture)); }

void Surface::setPicture(Picture&& picture) {
    picture_ = std::move(picture);
    if (autoSize_) setInnerSize(picture_->width(), picture_->height());
    fillWithBackground();
    changed(image_.rect());
}

void Surface::clearPicture() {
    picture_.reset();
    fillWithBackground();
    changed(image_.rect());
}

void Surface::pictureFromImage() { picture_ = image_; }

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
    if (region)
        clip_ = *region;
    else
        clip_.reset();
}

}  // namespace raster
