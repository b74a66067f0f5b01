// Surface: a picture box. A 32-bit pixel buffer with the drawing state and
// drawing rules the game relies on (lines without their end pixel, boxes with
// both corners, arcs whose angles follow the ray, text), the background
// Picture beside the persistent drawing, and the control properties a window
// layer mirrors through a SurfaceObserver.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "picture.h"
#include "region.h"

namespace raster {

class Surface;

// Watches one surface; the window layer uses it to show the surface.
class SurfaceObserver {
public:
    virtual ~SurfaceObserver() = default;
    // Pixels inside `dirty` (surface coordinates) may have changed. One call
    // per drawing operation.
    virtual void surfaceChanged(const Surface& surface, const Rect& dirty) = 0;
    // Left, Top, size, Visible, Enabled, border, pointer, icon, tool tip or
    // help context changed.
    virtual void surfaceLayoutChanged(const Surface& surface) = 0;
    // Surface::refresh(): put the surface on the screen now, running no events.
    virtual void surfaceRefresh(const Surface&) {}
    // A change is held back on the surface (see Surface::ChangeHold): it
    // goes with the next change reported, and the observer may show it
    // sooner with Surface::showHeld(). Ignored, it waits for that change.
    virtual void surfaceHeld(const Surface&) {}
    // The surface is being destroyed: no call reaches the observer after this
    // one, and the observer must not touch the surface any more.
    virtual void surfaceDestroyed(const Surface&) {}
};

enum class FillStyle : int { Solid = 0, Transparent = 1 };
// Single takes one pixel on each side, Sunken (the 3D look) two.
enum class BorderStyle : int { None = 0, Single = 1, Sunken = 2 };
// 13 copies the pen colour, 6 inverts the pixels under the pen.
enum class DrawMode : int { Invert = 6, CopyPen = 13 };
enum MousePointer : int { kPointerDefault = 0, kPointerHourglass = 11, kPointerNoDrop = 12, kPointerCustom = 99 };

// Font of a surface; size in points at 96 pixels per inch.
struct Font {
    std::string name = "MS Sans Serif";
    double size = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const Font&) const = default;
};

// Degrees to the radians that circle() takes (pi taken as 3.141593).
constexpr double kRadiansPerDegree = 0.017453294444444444;
constexpr double radiansFromDegrees(double degrees) { return degrees * kRadiansPerDegree; }

class Surface {
public:
    // Coordinates in drawing calls are pixels of the inner area (doubles,
    // rounded half to even); sizes given as doubles are rounded the same way.
    Surface();
    Surface(int width, int height, Color backColor = 0xFFFFFF);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    // An observer watches one object, not its contents: a move leaves the
    // observers of both surfaces where they were.
    Surface(Surface&&) noexcept = default;
    Surface& operator=(Surface&&) noexcept = default;

    // --- identity and observer -------------------------------------------
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    SurfaceObserver* observer() const { return observer_.observer; }
    void setObserver(SurfaceObserver* observer) { observer_.observer = observer; }  // null detaches
    void refresh() const;

    // --- geometry (pixels of the container) -------------------------------
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const;  // outer size, border included
    int height() const;
    int scaleWidth() const { return image_.width(); }  // inner size
    int scaleHeight() const { return image_.height(); }
    void setLeft(double left);
    void setTop(double top);
    // Outer size; keeps the overlapping pixels, fills new area with BackColor.
    // Each inner side is held to 0..kMaxSide; a size beyond kMaxPixels inner
    // pixels is refused (the surface keeps its size).
    static constexpr int kMaxSide = 32767;
    static constexpr long long kMaxPixels = 64LL * 1024 * 1024;
    void resize(double width, double height);
    void move(double left, double top);
    void move(double left, double top, double width, double height);
    BorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(BorderStyle style);  // keeps the outer size
    int borderWidth() const { return int(borderStyle_); }
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on) { autoSize_ = on; }

    // --- control properties mirrored by the window layer -------------------
    bool visible() const { return visible_; }
    void setVisible(bool on);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    int mousePointer() const { return mousePointer_; }
    void setMousePointer(int pointer);
    const std::string& mouseIcon() const { return mouseIcon_; }  // cursor name for pointer 99
    void setMouseIcon(std::string cursorName);
    const std::string& toolTipText() const { return toolTip_; }  // empty: no tool tip
    void setToolTipText(std::string text);
    int helpContextId() const { return helpContextId_; }
    void setHelpContextId(int id);
    // Persistent (auto-redraw) or screen surface. Both draw into the same
    // buffer here; the window layer decides how it repaints.
    bool autoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool on) { autoRedraw_ = on; }

    // --- picture and image --------------------------------------------------
    // Assigns a background picture: the drawing is cleared to BackColor and
    // the picture laid at (0, 0), not scaled (cut when larger). An auto-size
    // surface first takes the picture's size.
    void setPicture(const Picture& picture);
    void setPicture(Picture&& picture);  // the same, keeping the pixels given
    void clearPicture();                 // no picture; cleared to BackColor
    // No picture, BackColor `back` and every pixel of it, CurrentX/Y at 0:
    // what setBackColor(back) then clearPicture() leave, in one pass.
    void clearPicture(Color back);
    void pictureFromImage();  // Picture = Image
    bool hasPicture() const { return picture_.has_value(); }
    const std::optional<Picture>& picture() const { return picture_; }
    const Picture& image() const { return image_; }  // the current drawing
    // The drawing becomes a copy of `image`, the surface taking its size,
    // without a background picture: as clearPicture and drawing it would
    // leave it.
    void setImage(const Picture& image);
    // Direct pixel access for the raster functions; call changed() after
    // writing through it so the observer learns of it.
    Picture& pixels() {
        revision_.bump();
        return image_;
    }
    void changed(const Rect& dirty);

    // Tells apart the states of the drawing and the background picture (not
    // the drawing settings): any change to them, or handing out pixels(),
    // gives a new value, and no other surface ever shows the same one unless
    // it was moved from this one with those contents. Callers that keep
    // work derived from a surface compare it to know the work still holds.
    struct Revision {
        std::uint64_t surface = 0, count = 0;
        bool operator==(const Revision&) const = default;
    };
    Revision revision() const { return {revision_.surface, revision_.count}; }

    // Gathers what the drawing calls report changed while it lives into one
    // report, of the rectangle holding it all, when it ends (so a window
    // shows several small copies as one change). Batches may nest.
    class ChangeBatch {
    public:
        explicit ChangeBatch(Surface& surface);
        ~ChangeBatch();
        ChangeBatch(const ChangeBatch&) = delete;
        ChangeBatch& operator=(const ChangeBatch&) = delete;

    private:
        Surface& surface_;
    };

    // Gathers, as a batch does, what the drawing calls report changed while
    // it lives, but when it ends keeps it back instead of reporting it, and
    // tells the observer (surfaceHeld). The held change reaches the observer
    // with the next change reported, or with showHeld(): a window that shows
    // held changes once a frame shows a quick run of them, each replacing
    // the last (a dragged piece), with a repaint a frame instead of one a
    // change. Inside a batch it is part of that batch.
    class ChangeHold {
    public:
        explicit ChangeHold(Surface& surface);
        ~ChangeHold();
        ChangeHold(const ChangeHold&) = delete;
        ChangeHold& operator=(const ChangeHold&) = delete;

    private:
        Surface& surface_;
    };
    // Reports the held change now, if any.
    void showHeld();
    bool holdsChange() const { return !held_.empty(); }

    // While it lives, what the drawing calls report changed reaches the
    // observer at most once an `interval`: the first change is reported at
    // once, the ones after it are gathered into the rectangle holding them
    // and reported with the first that comes when the interval has passed,
    // and what is still gathered when the pacing ends is reported then. A
    // screen shows one frame a refresh, so a long run of small changes shows
    // the same with a repaint a frame instead of one a change. Pacings may
    // nest: the outermost one's interval holds.
    class ChangePacing {
    public:
        ChangePacing(Surface& surface, std::chrono::steady_clock::duration interval);
        ~ChangePacing();
        ChangePacing(const ChangePacing&) = delete;
        ChangePacing& operator=(const ChangePacing&) = delete;

    private:
        Surface& surface_;
    };

    // Back to the picture (or BackColor without one); CurrentX/Y to 0.
    void cls();

    // --- drawing state --------------------------------------------------------
    Color backColor() const { return backColor_; }
    void setBackColor(Color c);  // clears like cls()
    Color foreColor() const { return foreColor_; }
    void setForeColor(Color c) { foreColor_ = c & kColorBits; }
    FillStyle fillStyle() const { return fillStyle_; }
    void setFillStyle(FillStyle s) { fillStyle_ = s; }
    Color fillColor() const { return fillColor_; }
    void setFillColor(Color c) { fillColor_ = c & kColorBits; }
    int drawWidth() const { return drawWidth_; }
    void setDrawWidth(int w) { drawWidth_ = w < 1 ? 1 : w; }
    DrawMode drawMode() const { return drawMode_; }
    void setDrawMode(DrawMode m) { drawMode_ = m; }
    double currentX() const { return currentX_; }
    double currentY() const { return currentY_; }
    void setCurrentX(double x) { currentX_ = x; }
    void setCurrentY(double y) { currentY_ = y; }

    // Clip region of every drawing call and blit into this surface; null
    // removes it. The region is copied.
    void selectClip(const Region* region);
    const std::optional<Region>& clipRegion() const { return clip_; }

    // --- drawing ---------------------------------------------------------------
    // Without a colour, ForeColor. Lines leave out their end pixel (a
    // zero-length line draws nothing) and leave the current position at the
    // end point. Wide pens are centred on the path.
    void line(double x1, double y1, double x2, double y2, std::optional<Color> color = {});
    void lineBy(double x1, double y1, double dx, double dy, std::optional<Color> color = {});
    void lineTo(double x, double y, std::optional<Color> color = {});  // from the current position
    // Outline with both corners; filled with FillColor when FillStyle is Solid.
    void box(double x1, double y1, double x2, double y2, std::optional<Color> color = {});
    void boxBy(double x1, double y1, double dx, double dy, std::optional<Color> color = {});
    // The filled box ("BF"): every pixel of the box in the line colour.
    void filledBox(double x1, double y1, double x2, double y2, std::optional<Color> color = {});
    void pset(double x, double y, std::optional<Color> color = {});
    Color point(double x, double y) const;  // kNoColor outside

    // Ellipse or arc. Angles in radians (see radiansFromDegrees), 0 pointing
    // right, pi/2 up, running counter-clockwise from start to end; an angle
    // is where the ray from the centre meets the ellipse. Aspect = vertical /
    // horizontal semi-axis; below 1 `radius` is the horizontal one, else the
    // vertical one. A whole figure is filled with FillColor when FillStyle is
    // Solid; arcs never are. Equal start and end angles draw the whole outline.
    void circle(double cx, double cy, double radius, std::optional<Color> color = {}, std::optional<double> start = {},
                std::optional<double> end = {}, double aspect = 1.0);

    // --- text -------------------------------------------------------------------
    const Font& font() const { return font_; }
    void setFont(const Font& f) { font_ = f; }
    void setFontName(std::string name) { font_.name = std::move(name); }
    void setFontSize(double points) { font_.size = points; }
    void setFontUnderline(bool on) { font_.underline = on; }
    bool fontTransparent() const { return fontTransparent_; }
    void setFontTransparent(bool on) { fontTransparent_ = on; }
    // Prints UTF-8 text with its cell's top-left at CurrentX/Y in ForeColor;
    // opaque text first paints its cell in BackColor. "\n" or "\r\n" start a
    // new line at x 0. With newline, the position moves to x 0 of the next
    // line; without, it stays after the text on its last line.
    void print(const std::string& text, bool newline = true);
    int textWidth(const std::string& text) const;        // widest line, pixels
    int textHeight(const std::string& text = "") const;  // lines x line height

    // Copies a picture (or part) scaled into this surface with SRCCOPY, as
    // PaintPicture does; nearest neighbour.
    void paintPicture(const Picture& source, double x, double y, double width, double height, double xs, double ys,
                      double widthS, double heightS);

private:
    friend class SurfaceDraw;  // the drawing helpers in the .cpp files
    friend void rotateQuarterTurns(Surface& surface, int turns);
    void setInnerSize(int width, int height);
    void fillWithBackground();
    void layoutChanged();
    // Reports `r` (surface coordinates, inside the drawing) to the observer
    // as batches, holds and pacings allow.
    void report(Rect r);
    // A new size or a turn is built in spare_, which then trades places with
    // image_; a small surface keeps the old buffer for the next time.
    void swapInSpare();
    // The background picture shares the pixels it is given.
    void keepPicture(const Picture& picture);
    void dropPicture();
    // The outline pixels of an ellipse or arc around (fx, fy), a centre in
    // the pixel at the origin (0 <= fx, fy < 1), sorted by row then column,
    // without repeats. The last few outlines are kept: the cut lines draw
    // the same ones at every cell, the piece masks at the same place.
    const std::vector<PointI>& curvePixels(double fx, double fy, double a, double b, double t0, double t1);

    // Holds the observer; moving a surface does not move it (see above).
    struct ObserverSlot {
        SurfaceObserver* observer = nullptr;
        ObserverSlot() = default;
        ObserverSlot(ObserverSlot&&) noexcept {}
        ObserverSlot& operator=(ObserverSlot&&) noexcept { return *this; }
    };

    std::string name_;
    ObserverSlot observer_;
    int left_ = 0, top_ = 0;
    BorderStyle borderStyle_ = BorderStyle::None;
    bool autoSize_ = false;
    bool visible_ = true;
    bool enabled_ = true;
    int mousePointer_ = kPointerDefault;
    std::string mouseIcon_;
    std::string toolTip_;
    int helpContextId_ = 0;
    bool autoRedraw_ = true;

    Picture image_;
    Picture spare_;
    std::optional<Picture> picture_;
    std::optional<Region> clip_;

    Color backColor_ = 0xFFFFFF;
    Color foreColor_ = 0;
    FillStyle fillStyle_ = FillStyle::Transparent;
    Color fillColor_ = 0;
    int drawWidth_ = 1;
    DrawMode drawMode_ = DrawMode::CopyPen;
    double currentX_ = 0, currentY_ = 0;
    Font font_;
    bool fontTransparent_ = true;

    // An outline's samples, kept for its semi-axes and parameter range, and
    // its pixels around the centre's place in its pixel last drawn at.
    struct Curve {
        std::array<double, 4> shape{};
        std::vector<std::pair<double, double>> samples;
        double fx = 0, fy = 0;
        bool hasPixels = false;
        std::vector<PointI> pixels, scratch;
        std::vector<int> rowStart, rowNext;  // the sort's counts, kept to spare allocations
    };
    std::array<Curve, 8> curves_;
    int nextCurve_ = 0;

    // The revision: a number of its own for each surface object (a moved-from
    // surface takes a new one, its contents having gone) and a count of its
    // changes.
    struct RevisionSlot {
        std::uint64_t surface = newSurfaceNumber(), count = 0;
        RevisionSlot() = default;
        RevisionSlot(RevisionSlot&& o) noexcept : surface(o.surface), count(o.count) { o.renew(); }
        RevisionSlot& operator=(RevisionSlot&& o) noexcept {
            if (this != &o) {
                surface = o.surface;
                count = o.count;
                o.renew();
            }
            return *this;
        }
        void bump() { ++count; }
        void renew() {
            surface = newSurfaceNumber();
            count = 0;
        }
    };
    static std::uint64_t newSurfaceNumber();
    RevisionSlot revision_;

    int batchDepth_ = 0;   // open ChangeBatch scopes
    Rect batched_;         // what they gathered so far
    Rect held_;            // what ChangeHold keeps back from the observer
    int pacingDepth_ = 0;  // open ChangePacing scopes
    Rect paced_;           // what they hold back since the last report
    std::chrono::steady_clock::duration pacingInterval_{};
    std::chrono::steady_clock::time_point lastPacedReport_{};
};

}  // namespace raster
