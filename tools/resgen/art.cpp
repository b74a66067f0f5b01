/*
 * Implements the drawing helpers declared in art.h on top of QPainter. Every helper that takes a
 * painter saves and restores it, so pens, brushes, render hints and transforms do not leak into
 * the caller's later drawing. Shapes are built in floating coordinates and either returned as
 * paths (arrowPath, handPath) or filled through fillOutlined, which the folder and door pictograms
 * reuse. bevel and drawTile draw aliased one-pixel lines so their edges land on whole pixels,
 * while the pictograms are antialiased.
 */
#include "art.h"

#include <QPolygonF>
#include <cmath>
#include <cstdio>

namespace resgen {

// The low byte is red, the next green and the third blue; the top byte is ignored. For example,
// 0x4060C0 gives red 0xC0, green 0x60 and blue 0x40.
QColor win(unsigned bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

QImage blankImage(int width, int height, QColor fill) {
    // ARGB32 keeps an alpha channel, so a Qt::transparent fill yields a fully clear canvas, which
    // the cursors rely on.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

// The format is forced to PNG whatever the path's extension; on failure the message goes to stderr
// and false lets the caller stop the whole run.
bool savePng(QImage image, const QString& path) {
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "resgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Pass i shrinks the rectangle by i on every side, so width 2 draws two nested rings. Raised puts
// white on the top and left and grey on the bottom and right; sunken swaps them.
void bevel(QPainter& p, const QRect& r, bool raised, int width) {
    const QColor light = raised ? Qt::white : QColor(0x80, 0x80, 0x80);
    const QColor dark = raised ? QColor(0x80, 0x80, 0x80) : Qt::white;
    p.save();
    // Antialiasing is off so each one-pixel line covers whole pixels of the inclusive rectangle
    // instead of blending into two.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < width; ++i) {
        const QRect e = r.adjusted(i, i, -i, -i);
        p.setPen(light);
        p.drawLine(e.topLeft(), e.topRight());
        p.drawLine(e.topLeft(), e.bottomLeft());
        p.setPen(dark);
        p.drawLine(e.bottomLeft(), e.bottomRight());
        p.drawLine(e.topRight(), e.bottomRight());
    }
    p.restore();
}

void fillOutlined(QPainter& p, const QPainterPath& path, QColor fill, QColor outline, double pen) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(fill);
    // Round joins keep the outline at sharp corners, such as an arrow tip, from spiking out as
    // mitred joins would.
    p.setPen(QPen(outline, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.restore();
}

// u is the unit vector from tail to tip and n its left normal; the shaft runs from the tail to the
// neck, headLength short of the tip, where the head widens to `head`. For tail (0,0), tip (10,0),
// shaft 4, head 10 and headLength 4, the neck is (6,0) and the points are
// (0,2),(6,2),(6,5),(10,0),(6,-5),(6,-2),(0,-2). tail and tip must differ, since len divides d.
QPainterPath arrowPath(QPointF tail, QPointF tip, double shaft, double head, double headLength) {
    const QPointF d = tip - tail;
    const double len = std::hypot(d.x(), d.y());
    const QPointF u = d / len, n(-u.y(), u.x());
    const QPointF neck = tip - u * headLength;
    QPolygonF poly;
    poly << tail + n * shaft / 2 << neck + n * shaft / 2 << neck + n * head / 2 << tip << neck - n * head / 2
         << neck - n * shaft / 2 << tail - n * shaft / 2;
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    return path;
}

namespace {
// A vertical capsule centred on cx: its corner radius is half the width, so both ends are fully
// round.
void addFinger(QPainterPath& path, double cx, double top, double bottom, double width) {
    path.addRoundedRect(QRectF(cx - width / 2, top, width, bottom - top), width / 2, width / 2);
}
}  // namespace

QPainterPath handPath(HandKind kind, QPointF hot) {
    QPainterPath path;
    // The fingers, palm, thumb and wrist are separate overlapping subpaths; winding fill with
    // simplified() below merges them into one outline, so the stroke follows only the hand's outer
    // edge.
    path.setFillRule(Qt::WindingFill);
    // Drawn with the hot point at (15, 1) for the open hand, (15, 6) for the
    // fist and (13, 1) for the pointing hand; then moved to `hot`.
    QPointF designed;
    switch (kind) {
    case HandKind::Open:
        designed = {15.5, 1};
        addFinger(path, 10.5, 4, 18, 4.2);
        addFinger(path, 15.5, 1, 18, 4.2);
        addFinger(path, 20.0, 3, 18, 4.2);
        addFinger(path, 24.2, 7, 19, 3.8);
        path.addRoundedRect(QRectF(8.4, 14, 18, 12), 4, 4);
        path.addPolygon(QPolygonF({{9.5, 23}, {3, 13.5}, {5.8, 11.5}, {12, 18}}));
        path.addRect(QRectF(11, 24, 12, 7));
        break;
    case HandKind::Fist:
        designed = {15.5, 6};
        path.addRoundedRect(QRectF(7.5, 6, 19, 17), 5, 5);
        path.addRoundedRect(QRectF(5, 15, 14, 6), 3, 3);
        path.addRect(QRectF(11, 22, 12, 9));
        break;
    case HandKind::Pointing:
        designed = {13.5, 1};
        addFinger(path, 13.5, 1, 17, 4.6);
        path.addRoundedRect(QRectF(11, 12, 16, 14), 4.5, 4.5);
        path.addPolygon(QPolygonF({{12, 22}, {5.5, 14}, {8.5, 12}, {14, 17}}));
        path.addRect(QRectF(13, 24, 12, 7));
        break;
    }
    // Moves the designed hot point onto `hot`, then shifts everything half a pixel down. An open
    // hand with hot at (12.5, 1) is shifted by (-3, 0.5).
    return path.simplified().translated(hot - designed + QPointF(0, 0.5));
}

// A two-segment tick placed at fractions of r and stroked twice: first a wider, darker pen, then a
// narrower pen in the colour, so the mark gets a dark rim. The widths scale with r, so a 30-pixel
// square gives pens of 6 and 3.9.
void drawCheck(QPainter& p, const QRectF& r, QColor color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path;
    path.moveTo(r.left() + r.width() * 0.08, r.top() + r.height() * 0.55);
    path.lineTo(r.left() + r.width() * 0.38, r.top() + r.height() * 0.85);
    path.lineTo(r.left() + r.width() * 0.92, r.top() + r.height() * 0.15);
    p.setPen(QPen(color.darker(160), r.width() * 0.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(color, r.width() * 0.13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.restore();
}

void drawCross(QPainter& p, const QRectF& r, QColor color, double width) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The darker pen is 1.45 times `width` and goes first; both diagonals are then redrawn at
    // `width` in the colour on top, leaving a dark rim.
    for (const auto& pen : {QPen(color.darker(170), width * 1.45, Qt::SolidLine, Qt::RoundCap),
                            QPen(color, width, Qt::SolidLine, Qt::RoundCap)}) {
        p.setPen(pen);
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
    }
    p.restore();
}

// The back panel, whose tab rises from 25% to 12% of the height, is filled darker. The front
// rectangle then covers the lower 62%, so only the tab and a strip of the back show above it.
void drawFolder(QPainter& p, const QRectF& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor body(0xF0, 0xC8, 0x40), edge(0x80, 0x60, 0x10);
    QPainterPath back;
    back.moveTo(r.left(), r.top() + r.height() * 0.12);
    back.lineTo(r.left() + r.width() * 0.38, r.top() + r.height() * 0.12);
    back.lineTo(r.left() + r.width() * 0.46, r.top() + r.height() * 0.25);
    back.lineTo(r.right(), r.top() + r.height() * 0.25);
    back.lineTo(r.right(), r.bottom());
    back.lineTo(r.left(), r.bottom());
    back.closeSubpath();
    fillOutlined(p, back, body.darker(115), edge);
    QPainterPath front;
    front.addRect(QRectF(r.left(), r.top() + r.height() * 0.38, r.width(), r.height() * 0.62));
    fillOutlined(p, front, body, edge);
    p.restore();
}

void drawCompass(QPainter& p, QPointF c, double radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(0x60, 0x40, 0x10), 1.5));
    p.setBrush(QColor(0xD8, 0xB0, 0x40));
    p.drawEllipse(c, radius, radius);
    p.setBrush(QColor(0xFF, 0xFF, 0xF0));
    p.setPen(QPen(QColor(0x60, 0x40, 0x10), 1));
    p.drawEllipse(c, radius * 0.8, radius * 0.8);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    // Eight ticks at 45-degree steps, each running from 66% to 78% of the radius, inside the inner
    // face at 80%.
    for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159265 / 4;
        const QPointF d(std::cos(a), std::sin(a));
        p.drawLine(c + d * radius * 0.66, c + d * radius * 0.78);
    }
    // The needle: red to the north, dark blue to the south.
    const QPointF n(0, -radius * 0.7), s(0, radius * 0.7), w(-radius * 0.16, 0), e(radius * 0.16, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD0, 0x10, 0x10));
    p.drawPolygon(QPolygonF({c + n, c + e, c + w}));
    p.setBrush(QColor(0x20, 0x30, 0x80));
    p.drawPolygon(QPolygonF({c + s, c + e, c + w}));
    p.setBrush(Qt::black);
    p.drawEllipse(c, 1.5, 1.5);
    p.restore();
}

void drawDoor(QPainter& p, const QRectF& r, bool arrowIn, QColor arrowColor) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The frame takes half of r's width, starting 45% in from the left; the space to its left
    // holds the arrow's tail.
    const QRectF frame(r.left() + r.width() * 0.45, r.top(), r.width() * 0.5, r.height());
    fillOutlined(
        p,
        [&] {
            QPainterPath a;
            a.addRect(frame);
            return a;
        }(),
        QColor(0x30, 0x20, 0x10), QColor(0x40, 0x28, 0x10));
    // The open leaf, seen at an angle.
    QPainterPath leaf;
    leaf.moveTo(frame.left(), frame.top());
    leaf.lineTo(frame.left() + frame.width() * 0.62, frame.top() + frame.height() * 0.1);
    leaf.lineTo(frame.left() + frame.width() * 0.62, frame.bottom() - frame.height() * 0.02);
    leaf.lineTo(frame.left(), frame.bottom());
    leaf.closeSubpath();
    fillOutlined(p, leaf, QColor(0xB0, 0x70, 0x30), QColor(0x50, 0x30, 0x10));
    p.setBrush(QColor(0xF0, 0xD0, 0x40));
    p.setPen(Qt::NoPen);
    // The knob is at the middle of the frame's width, which falls on the leaf since the leaf
    // covers 62% of the frame.
    p.drawEllipse(QPointF(frame.left() + frame.width() * 0.5, frame.center().y()), 1.3, 1.3);
    const double y = r.center().y();
    const QPointF outer(r.left(), y), inner(frame.left() + frame.width() * 0.3, y);
    // At mid-height, the arrow runs from r's left edge to 30% into the frame, pointing in when
    // arrowIn and out otherwise; its head is 20% of r's width long.
    fillOutlined(p,
                 arrowIn ? arrowPath(outer, inner, r.height() * 0.16, r.height() * 0.4, r.width() * 0.2)
                         : arrowPath(inner, outer, r.height() * 0.16, r.height() * 0.4, r.width() * 0.2),
                 arrowColor, arrowColor.darker(180));
    p.restore();
}

void drawTile(QPainter& p, const QRectF& r, QColor face) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, face);
    p.setPen(face.lighter(150));
    // The lines stop one pixel short of the right and bottom edges, keeping the aliased one-pixel
    // edges inside the area fillRect painted: light on top and left, dark on bottom and right.
    p.drawLine(r.topLeft(), r.topRight() - QPointF(1, 0));
    p.drawLine(r.topLeft(), r.bottomLeft() - QPointF(0, 1));
    p.setPen(face.darker(170));
    p.drawLine(r.bottomLeft() - QPointF(0, 1), r.bottomRight() - QPointF(1, 1));
    p.drawLine(r.topRight() - QPointF(1, 0), r.bottomRight() - QPointF(1, 1));
    p.restore();
}

}  // namespace resgen
