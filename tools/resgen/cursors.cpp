// The twelve 32 x 32 program cursors; each PNG carries its hot spot in the
// text field "HotSpot" ("x,y").
#include <QImage>
#include <QPainter>
#include <functional>

#include "art.h"
#include "resgen.h"

namespace resgen {
namespace {

// Fill and outline colours shared by the four direction arrows.
const QColor kArrowGreen(0x10, 0xB0, 0x20);
const QColor kDarkGreen(0x05, 0x50, 0x10);

// name becomes the file name under cursors/, hotSpot is written into the PNG's text, and draw
// paints on a transparent 32 x 32 image.
struct CursorSpec {
    const char* name;
    QPoint hotSpot;
    std::function<void(QPainter&)> draw;
};

void greenArrow(QPainter& p, QPointF tail, QPointF tip) {
    // Shaft 6 wide, head 16 wide and 11 long; for the east arrow, from x 2 to 30.5, the neck falls
    // at x 19.5.
    fillOutlined(p, arrowPath(tail, tip, 6, 16, 11), kArrowGreen, kDarkGreen, 1.2);
}

// Four arrows run 14 pixels out from the centre; simplified() with winding fill merges the
// overlapping shafts, so no outlines are drawn across the middle.
void crossOfArrows(QPainter& p) {
    const QColor blue(0x20, 0x50, 0xE0), dark(0x00, 0x10, 0x60);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const QPointF c(15.5, 15.5);
    for (const QPointF& d : {QPointF(0, -14), QPointF(0, 14), QPointF(-14, 0), QPointF(14, 0)})
        path.addPath(arrowPath(c, c + d, 4, 10, 6));
    fillOutlined(p, path.simplified(), blue, dark, 1.1);
}

void noEntry(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(0x80, 0x30, 0x00), 1.2));
    p.setBrush(QColor(0xFF, 0x8C, 0x00));
    // An orange disc with a white bar across it, centred where its hot spot (15,15) points.
    p.drawEllipse(QPointF(15.5, 15.5), 13.5, 13.5);
    p.setPen(QPen(QColor(0xA0, 0x40, 0x00), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 13, 18, 5));
}

void hand(QPainter& p, HandKind kind, QPointF hot, QColor fill) {
    fillOutlined(p, handPath(kind, hot), fill, Qt::black, 1.1);
}

void tutorPointer(QPainter& p) {
    // The usual arrow pointer with its tip at (0, 0).
    QPainterPath arrow;
    arrow.addPolygon(
        QPolygonF({{0.5, 0.5}, {0.5, 17}, {4.5, 13}, {7.5, 19.5}, {10, 18.3}, {7.2, 12}, {12.5, 12}, {0.5, 0.5}}));
    fillOutlined(p, arrow, Qt::white, Qt::black, 1.0);
    // The graduation cap below and to the right.
    const QColor navy(0x18, 0x18, 0x50);
    QPainterPath board;
    board.addPolygon(QPolygonF({{20, 16}, {31, 20.5}, {20, 25}, {9, 20.5}, {20, 16}}));
    QPainterPath crown;
    crown.addRoundedRect(QRectF(14, 21.5, 12, 7.5), 2, 2);
    // The crown is filled before the board so the board's outline lies over the crown's top edge.
    fillOutlined(p, crown, navy.lighter(130), Qt::black, 1);
    fillOutlined(p, board, navy, Qt::black, 1);
    // The gold tassel runs from the board's centre to its right and hangs down.
    p.setPen(QPen(QColor(0xF0, 0xC0, 0x20), 1.4));
    p.drawLine(QPointF(20, 20.5), QPointF(28.5, 23.5));
    p.drawLine(QPointF(28.5, 23.5), QPointF(28.5, 29));
}

const std::vector<CursorSpec>& cursors() {
    const QColor skin(0xFF, 0xE8, 0xC8);
    // Built once on the first call; skin is copied into the lambdas that use it.
    static const std::vector<CursorSpec> kCursors = {
        {"CRUZFLECHAS", {15, 15}, crossOfArrows},
        {"FLECHAEST",
         {2, 16},
         [](QPainter& p) {
             // The arrow cursors put their hot spot at the tail, not the tip: here (2,16) while
             // the tip reaches x 30.5.
             greenArrow(p, {2, 16.5}, {30.5, 16.5});
         }},
        {"FLECHANOR",
         {16, 28},
         [](QPainter& p) {
             greenArrow(p, {16.5, 28.5}, {16.5, 1});
         }},
        {"FLECHAOES",
         {29, 16},
         [](QPainter& p) {
             greenArrow(p, {29.5, 16.5}, {1, 16.5});
         }},
        {"FLECHASUR",
         {15, 2},
         [](QPainter& p) {
             greenArrow(p, {15.5, 2}, {15.5, 30.5});
         }},
        {"MANOABIERTA",
         {15, 1},
         [skin](QPainter& p) {
             hand(p, HandKind::Open, {15.5, 1}, skin);
         }},
        {"MANOCERRADA",
         {15, 6},
         [skin](QPainter& p) {
             hand(p, HandKind::Fist, {15.5, 6}, skin);
             // The folded fingers and the thumb across them.
             p.setPen(QPen(Qt::black, 1));
             for (double x : {12.5, 17.0, 21.5}) p.drawLine(QPointF(x, 7), QPointF(x, 13));
             p.drawLine(QPointF(8.5, 14.5), QPointF(18.5, 14.5));
         }},
        {"MANOINDICE",
         {13, 1},
         [skin](QPainter& p) {
             hand(p, HandKind::Pointing, {13.5, 1}, skin);
         }},
        {"MANOROJA",
         {12, 1},
         [](QPainter& p) {
             // Each hand's hot spot is the integer part of the point passed to handPath; (12.5,1)
             // records (12,1), so the fingertip is centred on that pixel.
             hand(p, HandKind::Open, {12.5, 1}, QColor(0xE0, 0x10, 0x10));
         }},
        {"MANOVERDE",
         {12, 1},
         [](QPainter& p) {
             hand(p, HandKind::Open, {12.5, 1}, QColor(0x10, 0xC0, 0x10));
         }},
        {"PROHIBIDO", {15, 15}, noEntry},
        {"PUNTUTOR", {0, 0}, tutorPointer},
    };
    return kCursors;
}

}  // namespace

bool writeCursors(const QString& folder) {
    for (const auto& c : cursors()) {
        // Pixels the drawing does not touch stay transparent.
        QImage image = blankImage(32, 32, Qt::transparent);
        {
            // The painter is scoped to this block so it finishes painting before the image gets
            // its text and is saved.
            QPainter p(&image);
            c.draw(p);
        }
        // For example, "15,6" for MANOCERRADA.
        image.setText("HotSpot", QString("%1,%2").arg(c.hotSpot.x()).arg(c.hotSpot.y()));
        // Stops at the first file that cannot be written; cursors already written stay on disk.
        if (!savePng(image, QString("%1/cursors/%2.png").arg(folder, c.name))) return false;
    }
    return true;
}

}  // namespace resgen
