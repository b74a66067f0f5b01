// raster-demo OUTDIR: draws every primitive of the raster layer into PNG
// files (lines, boxes, arcs of the piece shapes, flood fills, raster
// operations, text, rotation, colours) for a person to look at.
#include <QDir>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "command.h"
#include "platform/raster/blit.h"
#include "platform/raster/picture_io.h"

namespace {

using namespace raster;

// Colours are stored blue-green-red, so kRed is 0x0000FF and kBlue 0xFF0000; the colours demo
// labels each swatch with that value in &H form.
constexpr Color kWhite = 0xFFFFFF, kBlack = 0, kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;
// write() saves every drawing twice: as drawn, and stretched by this factor into NAME-x3.png.
constexpr int kZoom = 3;  // small drawings are also written enlarged

// One arc for Surface::circle: centre, radius, start and end angle, and the aspect ratio passed
// through unchanged.
struct ArcSpec {
    double cx, cy, r, from, to, aspect;  // degrees
};

// Converts both angles from degrees to radians and passes an empty colour argument.
void arc(Surface& s, const ArcSpec& a) {
    s.circle(a.cx, a.cy, a.r, {}, radiansFromDegrees(a.from), radiansFromDegrees(a.to), a.aspect);
}

// Moves the current position before printing, so the text starts at (x, y) in the current font and
// colours.
void caption(Surface& s, int x, int y, const std::string& text) {
    s.setCurrentX(x);
    s.setCurrentY(y);
    s.print(text);
}

Surface linesAndBoxes() {
    Surface s(120, 70);
    s.setForeColor(kBlack);
    // A fan of eight lines from (10, 10): i % 4 gives x offsets of -9, -3, 3 and 9, and i / 4
    // gives y offsets of -8 or +8. For example, i = 0 ends at (1, 2) and i = 7 at (19, 18).
    for (int i = 0; i < 8; ++i) s.line(10, 10, 10 + (i % 4 - 1.5) * 6, 10 + (i / 4 * 2 - 1) * 8, kBlue);
    s.line(30, 5, 50, 5);     // end pixel (50, 5) left out
    s.lineBy(30, 8, 20, 10);  // relative
    s.lineTo(30, 18, kRed);   // continued
    s.box(60, 5, 75, 18);     // outline, both corners
    s.setFillStyle(FillStyle::Solid);
    s.setFillColor(kGreen);
    s.box(80, 5, 95, 18, kRed);           // filled with FillColor
    s.filledBox(100, 5, 115, 18, kBlue);  // BF: the line colour
    s.setFillStyle(FillStyle::Transparent);
    // Draw widths 1 to 3 go in columns 35 pixels apart; for example, w = 2 draws its box from x 45
    // to 70.
    for (int w = 1; w <= 3; ++w) {
        s.setDrawWidth(w);
        s.box(10 + 35 * (w - 1), 30, 35 + 35 * (w - 1), 60);
        s.line(10 + 35 * (w - 1), 65, 35 + 35 * (w - 1), 40, kRed);
    }
    return s;
}

// The two templates of the curved shape and the first of the tabbed one,
// filled from their centres; the star, circle and ellipse figures.
Surface pieceArcs() {
    // Three 61 x 51 piece cells share the first row; the second row, at y 110, holds the star and
    // circle figures.
    Surface s(420, 170);
    s.setFillColor(kBlack);
    const double W = 61, H = 51, mx = 11, my = 9;
    // Four arcs around a W x H cell; `first` swaps each arc's start and end angles, which flips
    // the side every edge bulges to.
    auto curved = [&](double x0, double y0, bool first) {
        std::vector<ArcSpec> arcs = {
            {x0 + (W - 1) / 2, y0, (W - 1) / 2, first ? 180. : 0., first ? 0. : 180., 0.3},
            {x0 + W - 1, y0 + (H - 1) / 2, (H - 1) / 2, first ? 270. : 90., first ? 90. : 270., 3.0},
            {x0 + (W - 1) / 2, y0 + H - 1, (W - 1) / 2, first ? 0. : 180., first ? 180. : 0., 0.3},
            {x0, y0 + (H - 1) / 2, (H - 1) / 2, first ? 90. : 270., first ? 270. : 90., 3.0}};
        for (const auto& a : arcs) arc(s, a);
        // The seed is the cell centre, for example (41, 34) for the first cell, and the fill is
        // bounded by the black arcs.
        extFloodFill(s, int(x0 + W / 2), int(y0 + H / 2), kBlack);
    };
    curved(mx, my, true);
    // The second cell starts at x 94, one cell width plus three margins.
    curved(W + 2 * mx + mx, my, false);
    // The tabbed cell starts at x 187 (2 * (61 + 22) + 11 + 10) and y 13.
    const double x0 = 2 * (W + 2 * mx) + mx + 10, y0 = my + 4;
    // Marks the four corners of the tabbed cell, because its arcs are placed relative to those
    // points.
    for (auto [x, y] : {std::pair{x0, y0}, {x0 + W, y0}, {x0, y0 + H}, {x0 + W, y0 + H}}) s.pset(x, y);
    const std::vector<ArcSpec> tabbed = {{x0 + 0.22 * W, y0, 0.22 * W, 180, 15, 0.35},
                                         {x0 + 0.5 * W, y0 - 0.09 * W, 0.115 * W, 290, 250, 1},
                                         {x0 + 0.78 * W, y0, 0.22 * W, 165, 0, 0.35},
                                         {x0, y0 + 0.22 * H, 0.22 * H, 90, 350, 2.85},
                                         {x0 + 0.09 * H, y0 + 0.5 * H, 0.115 * H, 230, 130, 1},
                                         {x0, y0 + 0.78 * H, 0.22 * H, 10, 270, 2.85},
                                         {x0 + W, y0 + 0.22 * H, 0.22 * H, 190, 90, 2.85},
                                         {x0 + W - 0.09 * H, y0 + 0.5 * H, 0.115 * H, 50, 310, 1},
                                         {x0 + W, y0 + 0.78 * H, 0.22 * H, 270, 170, 2.85},
                                         {x0 + 0.22 * W, y0 + H, 0.22 * W, 345, 180, 0.35},
                                         {x0 + 0.5 * W, y0 + H + 0.09 * W, 0.115 * W, 110, 70, 1},
                                         {x0 + 0.78 * W, y0 + H, 0.22 * W, 0, 195, 0.35}};
    for (const auto& a : tabbed) arc(s, a);
    extFloodFill(s, int(x0 + W / 2), int(y0 + H / 2), kBlack);

    // Second row: star outline, star filled, circle and ellipse outlines and masks.
    const double cell = 45, cy = 110 + cell / 2;
    auto star = [&](double cx, bool fill) {
        // With rh = rv = 16 the aspects work out to ah = 2 and av = 0.5, so the horizontal and
        // vertical arc pairs are stretched in opposite directions.
        const double rh = 16, rv = 16, ah = rh / (0.5 * rv), av = (0.5 * rh) / rv;
        for (const ArcSpec& a : {ArcSpec{cx, cy, rh, 30, 150, ah},
                                 {cx, cy, rh, 210, 330, ah},
                                 {cx, cy, rv, 120, 240, av},
                                 {cx, cy, rv, 300, 60, av}})
            arc(s, a);
        if (fill) extFloodFill(s, int(cx), int(cy), kBlack);
    };
    s.box(10, 110, 10 + cell - 1, 110 + cell - 1);
    star(10 + cell / 2, false);
    star(70 + cell / 2, true);
    // Radii 15 and 16 around a half-pixel centre, drawn side by side for comparison.
    s.circle(150.5, cy, 15);
    s.circle(150.5, cy, 16);
    s.circle(200, cy, 21, {}, {}, {}, 14.0 / 21);
    // With the fill style Solid, the next three circles are filled with the black FillColor set at
    // the start: these are the masks.
    s.setFillStyle(FillStyle::Solid);
    s.circle(260.5, cy, 15);
    s.circle(320, cy, 21, {}, {}, {}, 14.0 / 21);
    s.circle(380, cy, 20, {}, {}, {}, 2.0);
    return s;
}

// A diamond of one-pixel diagonals and a circle, each flood-filled from its centre up to the black
// border.
Surface floodFills() {
    Surface s(120, 60);
    s.setFillColor(kGreen);
    s.line(30, 5, 55, 30, kBlack);
    s.lineTo(30, 55, kBlack);
    s.lineTo(5, 30, kBlack);
    s.lineTo(30, 5, kBlack);
    extFloodFill(s, 30, 30, kBlack);  // stays inside the one-pixel diagonals
    s.circle(90, 30, 22.5, kBlack);
    s.setFillColor(kRed);
    extFloodFill(s, 90, 30, kBlack);
    extFloodFill(s, 90, 30, kBlack);  // already red: a second fill changes nothing visible
    return s;
}

// The source's left half is black, its bottom-right quarter is 0x00FFFF and the rest is white.
Surface rasterOps() {
    // Source: vertical halves black / white; destination: horizontal bands.
    const int cell = 40, gap = 10;
    const struct {
        RasterOp rop;
        const char* name;
    } ops[] = {{SRCCOPY, "SRCCOPY"},
               {SRCAND, "SRCAND"},
               {SRCINVERT, "SRCINVERT"},
               {NOTSRCCOPY, "NOTSRC"},
               {DSTANDNOTSRC, "D&~S 22"}};
    Surface src(cell, cell, kWhite);
    src.filledBox(0, 0, cell / 2 - 1, cell - 1, kBlack);
    src.filledBox(cell / 2, cell / 2, cell - 1, cell - 1, 0x00FFFF);
    // Seven cells of 50 pixels: the source, a plain destination, then one destination for each of
    // the five operations.
    Surface s((cell + gap) * 7, cell + 40, 0xC0C0C0);
    s.setFontName("Arial");
    auto dest = [&](int x) {
        // Bands of cell / 3 = 13: red on rows 5 to 18, green on 19 to 31, blue on 32 to 44.
        s.filledBox(x, 5, x + cell - 1, 5 + cell / 3, kRed);
        s.filledBox(x, 5 + cell / 3 + 1, x + cell - 1, 5 + 2 * cell / 3, kGreen);
        s.filledBox(x, 5 + 2 * cell / 3 + 1, x + cell - 1, 4 + cell, kBlue);
    };
    bitBlt(s, 5, 5, cell, cell, src, 0, 0, SRCCOPY);
    caption(s, 5, cell + 8, "S");
    dest(5 + cell + gap);
    caption(s, 5 + cell + gap, cell + 8, "D");
    for (int i = 0; i < 5; ++i) {
        const int x = 5 + (cell + gap) * (i + 2);
        dest(x);
        // Each operation combines the source with a fresh set of bands; the first starts at x 105.
        bitBlt(s, x, 5, cell, cell, src, 0, 0, ops[i].rop);
        // Odd entries drop by 13 pixels, so neighbouring labels such as "SRCINVERT" do not
        // overlap.
        caption(s, x, cell + 8 + (i % 2) * 13, ops[i].name);
    }
    return s;
}

Surface text() {
    Surface s(360, 150, 0xC0FFFF);
    struct Line {
        const char* font;
        double size;
        bool bold, underline, transparent;
        Color color;
        const char* text;
    } lines[] = {
        {"Arial", 8.25, true, false, true, kBlack, "Arial 8.25 bold: Rectángulos 0123456789"},
        {"MS Sans Serif", 9.75, false, false, true, 0x008000, "MS Sans Serif 9.75: 0:01:05  25:03:10"},
        {"Courier New", 8.25, false, false, true, kBlue, "Courier New 8.25: ABCDEFGHIJKLMNÑOPQRSTUVW"},
        {"Arial", 8.25, false, true, true, 0x8000, "más ayuda (underlined)"},
        {"Arial", 12, true, false, false, kRed, "Opaque text on BackColor"},
        {"Verdana", 10, false, false, true, kBlack, "Verdana 10: ¿Desea guardar la partida?"},
    };
    s.filledBox(0, 55, 359, 80, 0xC0C0C0);  // the opaque line paints its cell over this band
    // Only the starting height is set; each line resets x to 4 and takes its height from wherever
    // the previous print left the position.
    s.setCurrentY(4);
    for (const Line& l : lines) {
        s.setFont({l.font, l.size, l.bold, false, l.underline});
        s.setFontTransparent(l.transparent);
        s.setForeColor(l.color);
        s.setCurrentX(4);
        s.print(l.text);
    }
    s.setFont({"Arial", 8.25, false, false, false});
    s.setForeColor(kBlack);
    // Prints the measured width of "99" at 8.25 and at 24 points, so the two sizes can be
    // compared.
    caption(s, 4, 110, "TextWidth(\"99\") at 8.25 pt: " + std::to_string(s.textWidth("99")));
    s.setFontSize(24);
    caption(s, 4, 124, "at 24 pt: " + std::to_string(s.textWidth("99")));
    return s;
}

// The red corner and the arrow show both which way and how far each copy turned.
Surface rotation() {
    const int w = 40, h = 24;
    Surface piece(w, h, kWhite);
    piece.filledBox(0, 0, 9, 9, kRed);            // red top-left corner
    piece.line(10, h / 2, w - 4, h / 2, kBlack);  // arrow pointing right
    piece.line(w - 10, h / 2 - 6, w - 4, h / 2, kBlack);
    piece.line(w - 10, h / 2 + 6, w - 4, h / 2, kBlack);
    // The canvas is w + 20 high, so the 24 x 40 copies from odd turns still fit.
    Surface s(4 * (w + 10) + 10, w + 20, 0xC0C0C0);
    for (int turns = 0; turns < 4; ++turns) {
        Surface copy(w, h);
        bitBlt(copy, 0, 0, w, h, piece, 0, 0, SRCCOPY);
        rotateQuarterTurns(copy, turns);
        // The blit uses the rotated copy's own size, which swaps width and height after one or
        // three turns.
        bitBlt(s, 10 + turns * (w + 10), 10, copy.scaleWidth(), copy.scaleHeight(), copy, 0, 0, SRCCOPY);
    }
    return s;
}

Surface colours() {
    Surface s(290, 40, kWhite);
    s.setFontName("Arial");
    const struct {
        Color c;
        const char* name;
    } swatches[] = {{kRed, "&H0000FF"}, {kGreen, "&H00FF00"}, {kBlue, "&HFF0000"}, {0x4060C0, "&H4060C0"}};
    for (int i = 0; i < 4; ++i) {
        s.filledBox(5 + 70 * i, 5, 64 + 70 * i, 22, swatches[i].c);
        caption(s, 5 + 70 * i, 24, swatches[i].name);
    }
    return s;
}

// Returns true only if both files were written; the short-circuit skips the enlarged file once the
// plain one fails. The printed line names the plain path.
bool write(const Surface& s, const QString& dir, const std::string& name) {
    const std::string path = QDir(dir).filePath(QString::fromStdString(name + ".png")).toStdString();
    Surface zoomed(s.scaleWidth() * kZoom, s.scaleHeight() * kZoom);
    stretchBlt(zoomed, 0, 0, zoomed.scaleWidth(), zoomed.scaleHeight(), s, 0, 0, s.scaleWidth(), s.scaleHeight(),
               SRCCOPY);
    const std::string zoomPath = QDir(dir).filePath(QString::fromStdString(name + "-x3.png")).toStdString();
    const bool ok = savePicture(s, path) && savePicture(zoomed, zoomPath);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
    return ok;
}

int run(const tool::Args& args) {
    // Exit status 2 means a usage error, 1 a folder or file that could not be written, and 0 that
    // every picture was written.
    if (args.empty()) {
        std::fprintf(stderr, "usage: tanif33-tool raster-demo OUTDIR\n");
        return 2;
    }
    const QString dir = QString::fromStdString(args[0]);
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "cannot create %s\n", args[0].c_str());
        return 1;
    }
    const std::vector<std::pair<std::string, std::function<Surface()>>> demos = {
        {"lines", linesAndBoxes}, {"arcs", pieceArcs},    {"floodfill", floodFills}, {"rops", rasterOps},
        {"text", text},           {"rotation", rotation}, {"colours", colours}};
    bool ok = true;
    // Calling write before `&& ok` ensures every demo is still drawn and written after an earlier
    // failure.
    for (const auto& [name, draw] : demos) ok = write(draw(), dir, name) && ok;
    return ok ? 0 : 1;
}

// Registers the command under the name raster-demo, with its usage text and run as the handler.
tool::ToolCommand rasterDemo("raster-demo", "OUTDIR", run);

}  // namespace
