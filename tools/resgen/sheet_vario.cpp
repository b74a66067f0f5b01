// The general sprite sheet, 368 x 83: the recorder remote (off, and a lit
// copy 51 pixels to the right), the eight piece-shape buttons, the text-button
// bars, the hint panel's close box and the history navigation strip. Pure
// red (&H0000FF) fills everything between the cells.
#include <QImage>
#include <QPainter>
#include <cmath>

#include "art.h"

namespace resgen {

QImage drawVario();

namespace {

const QColor kFiller = win(0x0000FF);
const QColor kPanelGrey = win(0xC0C0C0);

// The symbols of the recorder's five buttons.
enum class Spot { Back, Forward, AutoBack, AutoForward, Restore };

void triangle(QPainter& p, QPointF tip, double dir, double size) {
    p.drawPolygon(QPolygonF({tip, tip + QPointF(-dir * size, -size), tip + QPointF(-dir * size, size)}));
}

void spotSymbol(QPainter& p, const QRect& r, Spot spot, QColor ink) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const QPointF c = QRectF(r).center();
    switch (spot) {
    case Spot::Back:  // |<
        p.drawRect(QRectF(c.x() - 4.5, c.y() - 3.5, 1.6, 7));
        triangle(p, {c.x() - 2.5, c.y()}, -1, 3.5);
        break;
    case Spot::Forward:  // >|
        triangle(p, {c.x() + 2.5, c.y()}, 1, 3.5);
        p.drawRect(QRectF(c.x() + 2.9, c.y() - 3.5, 1.6, 7));
        break;
    case Spot::AutoBack:  // <<
        triangle(p, {c.x() - 4.5, c.y()}, -1, 3.5);
        triangle(p, {c.x() + 0.5, c.y()}, -1, 3.5);
        break;
    case Spot::AutoForward:  // >>
        triangle(p, {c.x() - 0.5, c.y()}, 1, 3.5);
        triangle(p, {c.x() + 4.5, c.y()}, 1, 3.5);
        break;
    case Spot::Restore:  // a stop square
        p.drawRect(QRectF(c.x() - 3, c.y() - 3, 6, 6));
        break;
    }
    p.restore();
}

// A small button of the remote, 21 x 13, released or pressed (lit).
void spotButton(QPainter& p, const QRect& r, Spot spot, bool lit) {
    p.fillRect(r, lit ? win(0xC0FFFF) : win(0xD8D8D8));
    bevel(p, r, !lit);
    spotSymbol(p, r.translated(lit ? 1 : 0, lit ? 1 : 0), spot, lit ? win(0x008000) : Qt::black);
}

// The switch: a sunken slot with a lamp and a sliding knob. Its first 39
// columns are the chronometer's switch, so the last three are plain panel.
void switchCell(QPainter& p, QPoint at, bool on) {
    const QRect slot(at.x(), at.y(), 39, 13);
    p.fillRect(QRect(at.x(), at.y(), 42, 13), kPanelGrey);
    p.fillRect(slot, win(0x404040));
    bevel(p, slot, false);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(on ? win(0x00FF00) : win(0x000080));
    p.drawEllipse(QPointF(at.x() + 7.5, at.y() + 6.5), 3.6, 3.6);
    p.restore();
    const QRect knob(at.x() + (on ? 25 : 14), at.y() + 2, 12, 9);
    p.fillRect(knob, win(0xE0E0E0));
    bevel(p, knob, true);
    p.setPen(win(0x808080));
    for (int x = knob.left() + 4; x <= knob.left() + 7; x += 3) p.drawLine(x, knob.top() + 2, x, knob.bottom() - 2);
}

// The remote, 50 x 75: body, switch and five buttons; the lit copy shows the
// switch on and every button pressed.
void remote(QPainter& p, int ox, bool lit) {
    const QRect body(ox, 0, 50, 75);
    p.fillRect(body, kPanelGrey);
    bevel(p, body, true, 2);
    switchCell(p, {ox + 6, 6}, lit);
    p.setPen(win(0x808080));
    p.drawLine(ox + 4, 21, ox + 45, 21);
    p.setPen(Qt::white);
    p.drawLine(ox + 4, 22, ox + 45, 22);
    const struct {
        int x, y;
        Spot spot;
    } kSpots[] = {
        {4, 25, Spot::Back},         {25, 25, Spot::Forward}, {4, 41, Spot::AutoBack},
        {25, 41, Spot::AutoForward}, {14, 57, Spot::Restore},
    };
    for (const auto& s : kSpots) spotButton(p, QRect(ox + s.x, s.y, 21, 13), s.spot, lit);
}

// A piece-shape button, 29 x 29: a small picture cut into 2 x 2 pieces of
// the shape.
void shapeButton(QPainter& p, QPoint at, int shape) {
    const QRect r(at, QSize(29, 29));
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, win(0xF0C080));
    sky.setColorAt(0.55, win(0xFFE8C0));
    sky.setColorAt(0.56, win(0x40B060));
    sky.setColorAt(1, win(0x208040));
    p.fillRect(r, sky);
    p.save();
    p.setClipRect(r.adjusted(1, 1, -1, -1));
    p.setRenderHint(QPainter::Antialiasing, shape != 0 && shape != 3 && shape != 5);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    const double x0 = r.left() + 1, y0 = r.top() + 1, cell = 13.5;
    auto cells = [&](auto&& each) {
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) each(QRectF(x0 + i * cell, y0 + j * cell, cell, cell));
    };
    auto grid = [&] { cells([&](const QRectF& c) { p.drawRect(c.adjusted(0, 0, -0.5, -0.5)); }); };
    switch (shape) {
    case 0: grid(); break;
    case 1:  // curved: each inner edge bulges into the next piece
        grid();
        p.setBrush(Qt::NoBrush);
        for (int j = 0; j < 2; ++j)
            p.drawArc(QRectF(x0 + cell - 3, y0 + j * cell + cell / 2 - 3, 6, 6), 90 * 16, -180 * 16);
        for (int i = 0; i < 2; ++i)
            p.drawArc(QRectF(x0 + i * cell + cell / 2 - 3, y0 + cell - 3, 6, 6), 180 * 16, 180 * 16);
        break;
    case 2: {  // irregular: wavy cuts
        QPainterPath path;
        path.moveTo(x0, y0 + cell);
        path.cubicTo(x0 + 8, y0 + cell - 5, x0 + 18, y0 + cell + 5, x0 + 27, y0 + cell);
        path.moveTo(x0 + cell, y0);
        path.cubicTo(x0 + cell + 5, y0 + 9, x0 + cell - 5, y0 + 18, x0 + cell, y0 + 27);
        p.drawPath(path);
        p.drawRect(QRectF(x0, y0, 26.5, 26.5));
        break;
    }
    case 3:  // triangles: every cell with both diagonals
        grid();
        cells([&](const QRectF& c) {
            p.drawLine(c.topLeft(), c.bottomRight());
            p.drawLine(c.topRight(), c.bottomLeft());
        });
        break;
    case 4:
        grid();
        cells([&](const QRectF& c) { p.drawEllipse(c.center(), 4.5, 4.5); });
        break;
    case 5:
        grid();
        cells([&](const QRectF& c) { p.drawRect(c.adjusted(3.5, 3.5, -3.5, -3.5)); });
        break;
    case 6:
        grid();
        cells([&](const QRectF& c) { p.drawEllipse(c.center(), 5.5, 3.5); });
        break;
    case 7:
        grid();
        cells([&](const QRectF& c) {
            QPolygonF star;
            for (int k = 0; k < 10; ++k) {
                const double a = -3.14159265 / 2 + k * 3.14159265 / 5, rr = k % 2 ? 2.2 : 5.5;
                star << c.center() + QPointF(std::cos(a) * rr, std::sin(a) * rr);
            }
            p.drawPolygon(star);
        });
        break;
    }
    p.restore();
    bevel(p, r, true);
}

// A text-button bar, 131 x 23: black border (columns 102 and 232, top and
// bottom rows), a light left edge, a face graded from top to bottom and the
// same in every column (a column of it is stretched), and a dark right edge.
void textBar(QPainter& p, int top, bool pressed) {
    p.fillRect(QRect(102, top, 131, 23), Qt::black);
    p.fillRect(QRect(103, top + 1, 1, 21), pressed ? win(0xA0A0A0) : Qt::white);
    p.fillRect(QRect(231, top + 1, 1, 21), pressed ? win(0x505050) : win(0x707070));
    for (int row = 0; row < 21; ++row) {
        const double f = row / 20.0;
        const int grey = pressed ? int(150 + 40 * f) : int(245 - 60 * f);
        p.fillRect(QRect(104, top + 1 + row, 127, 1), QColor(grey, grey, grey));
    }
}

void closeBox(QPainter& p) {
    const QRect r(234, 30, 19, 19);
    p.fillRect(r, win(0x2020D0));
    bevel(p, r, true);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(238.5, 34.5), QPointF(248.5, 44.5));
    p.drawLine(QPointF(248.5, 34.5), QPointF(238.5, 44.5));
    p.restore();
}

// The history strip, 113 x 26: first, back, forward, last.
void historyStrip(QPainter& p, int top, bool pressed) {
    const QRect strip(254, top, 113, 26);
    p.fillRect(strip, win(0xE0E0E0));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int k = 0; k < 4; ++k) {
        const QRect b(255 + 29 * k, top + 1, 24, 24);
        p.fillRect(b, pressed ? win(0xC0FFFF) : win(0xD0D0D0));
        bevel(p, b, !pressed);
        const QPointF c = QRectF(b).center() + (pressed ? QPointF(1, 1) : QPointF(0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(pressed ? win(0x008000) : win(0x800000));
        const double dir = k < 2 ? -1 : 1;
        triangle(p, c + QPointF(dir * 5, 0), dir, 6);
        if (k == 0 || k == 3) p.drawRect(QRectF(c.x() + dir * 5.5 - (dir < 0 ? 2 : 0), c.y() - 6, 2, 12));
    }
    p.restore();
}

}  // namespace

QImage drawVario() {
    QImage sheet = blankImage(368, 83, kFiller);
    QPainter p(&sheet);
    remote(p, 0, false);
    remote(p, 51, true);
    for (int i = 0; i < 8; ++i) shapeButton(p, {102 + 30 * i, 0}, i);
    textBar(p, 30, false);
    textBar(p, 54, true);
    closeBox(p);
    historyStrip(p, 30, false);
    historyStrip(p, 56, true);
    return sheet;
}

}  // namespace resgen
