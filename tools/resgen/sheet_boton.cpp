// The button sprite sheet, 588 x 98: the twelve panel commands on the
// panel's colour (&H4060C0) in the top row, the dialog buttons on the dialog
// grey in the row at y 49; white separator lines between the cells.
#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>

#include "art.h"
#include "resgen.h"

namespace resgen {

// Declared here so writeSheets can produce both sheets.
QImage drawVario();

namespace {

// Background of the top row; win turns 0x4060C0 into red 0xC0, green 0x60, blue 0x40.
const QColor kPanel = win(0x4060C0);
const QColor kDialog = win(0xC0C0C0);

using Icon = std::function<void(QPainter&)>;  // draws in a 48 x 48 cell

QPainterPath rectPath(const QRectF& r) {
    QPainterPath path;
    path.addRect(r);
    return path;
}

// The body is a rounded rectangle starting 6*scale below the head's centre, 16*scale wide and
// 20*scale tall; it is filled before the face so the head overlaps it.
void person(QPainter& p, QPointF head, double scale, QColor clothes) {
    QPainterPath body;
    body.addRoundedRect(QRectF(head.x() - 8 * scale, head.y() + 6 * scale, 16 * scale, 20 * scale), 6 * scale,
                        6 * scale);
    fillOutlined(p, body, clothes, Qt::black);
    QPainterPath face;
    face.addEllipse(head, 5.5 * scale, 6 * scale);
    fillOutlined(p, face, win(0xB0D0F8), Qt::black);
}

// The vector's order sets each command's column: icon i goes in the top-row cell at x i*49, so
// reordering moves commands on the sheet.
const std::vector<Icon>& panelIcons() {
    static const std::vector<Icon> kIcons = {
        // 1 Barajar: scattered tiles.
        [](QPainter& p) {
            const struct {
                double x, y, angle;
                unsigned colour;
            } kTiles[] = {{9, 10, -20, 0x00C0FF},
                          {27, 7, 15, 0xFF8040},
                          {14, 27, 30, 0x40C040},
                          {30, 25, -10, 0x4040FF},
                          {22, 17, 5, 0xC040C0}};
            for (const auto& t : kTiles) {
                p.save();
                p.setRenderHint(QPainter::Antialiasing, true);
                // Each tile is drawn as a 13-pixel square around the origin after moving to its
                // centre and rotating by its angle in degrees; save and restore undo the transform
                // before the next tile.
                p.translate(t.x + 6, t.y + 6);
                p.rotate(t.angle);
                fillOutlined(p, rectPath(QRectF(-6.5, -6.5, 13, 13)), win(t.colour), Qt::black);
                p.restore();
            }
        },
        // 2 Personalizar: a person with a check list.
        [](QPainter& p) {
            person(p, {14, 12}, 1.0, win(0x804000));
            fillOutlined(p, rectPath(QRectF(24.5, 10.5, 17, 27)), Qt::white, Qt::black);
            // Three check boxes 8 pixels apart, each with a line to its right.
            for (int i = 0; i < 3; ++i) {
                drawCheck(p, QRectF(26, 13.5 + 8 * i, 5, 5), win(0x00A000));
                p.setPen(Qt::black);
                p.drawLine(QPointF(33, 17 + 8 * i), QPointF(39, 17 + 8 * i));
            }
        },
        // 3 Tutor: a graduate.
        [](QPainter& p) {
            person(p, {24, 21}, 1.0, Qt::black);
            QPainterPath board;
            board.addPolygon(QPolygonF({{24, 5}, {38, 10}, {24, 15}, {10, 10}, {24, 5}}));
            fillOutlined(p, board, win(0x401010), Qt::black);
            p.setPen(QPen(win(0x20C0F0), 1.5));
            p.drawLine(QPointF(24, 10), QPointF(35, 13));
            p.drawLine(QPointF(35, 13), QPointF(35, 20));
        },
        // 4 Estadísticas: rising chart lines.
        [](QPainter& p) {
            // The white area and axes are drawn aliased; antialiasing is switched on only for the
            // two chart lines.
            p.fillRect(QRect(7, 7, 35, 34), Qt::white);
            p.setPen(QPen(Qt::black, 1.5));
            p.drawLine(9, 8, 9, 39);
            p.drawLine(9, 39, 41, 39);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(win(0x0000E0), 2));
            p.drawPolyline(QPolygonF({{10, 34}, {18, 28}, {25, 30}, {32, 19}, {39, 11}}));
            p.setPen(QPen(win(0x008000), 2));
            p.drawPolyline(QPolygonF({{10, 37}, {18, 35}, {26, 25}, {33, 26}, {39, 20}}));
        },
        // 5 Histórico: a filing cabinet.
        [](QPainter& p) {
            fillOutlined(p, rectPath(QRectF(11.5, 5.5, 25, 38)), win(0x909090), Qt::black);
            for (int i = 0; i < 3; ++i) {
                const QRectF drawer(14.5, 8.5 + 12 * i, 19, 10);
                fillOutlined(p, rectPath(drawer), win(0xC8C8C8), Qt::black);
                fillOutlined(p, rectPath(QRectF(21, 12 + 12 * i, 6, 2.5)), win(0x404040), Qt::black, 0.5);
            }
        },
        // 6 Ayuda: a compass.
        [](QPainter& p) {
            drawCompass(p, {24, 24}, 18);
        },
        // 7 Salir: an arrow entering a door.
        [](QPainter& p) { drawDoor(p, QRectF(4, 6, 40, 36), true, win(0x00C0FF)); },
        // 8 Mostrar modelo: a landscape picture.
        [](QPainter& p) {
            const QRectF frame(5.5, 9.5, 37, 29);
            fillOutlined(p, rectPath(frame), win(0x206090), Qt::black, 1.5);
            const QRectF view = frame.adjusted(3, 3, -3, -3);
            p.fillRect(view, win(0xF8D090));
            p.save();
            p.setRenderHint(QPainter::Antialiasing, true);
            // The clip keeps the sun and the mountains inside the picture, within its frame.
            p.setClipRect(view);
            p.setPen(Qt::NoPen);
            p.setBrush(win(0x20E0FF));
            p.drawEllipse(QPointF(view.right() - 7, view.top() + 6), 3.5, 3.5);
            p.setBrush(win(0x607080));
            p.drawPolygon(QPolygonF({{view.left(), view.bottom()},
                                     {view.left() + 10, view.top() + 8},
                                     {view.left() + 19, view.bottom() - 6},
                                     {view.left() + 24, view.top() + 12},
                                     {view.right(), view.bottom()}}));
            p.setBrush(win(0x30A030));
            p.drawRect(QRectF(view.left(), view.bottom() - 5, view.width(), 5));
            p.restore();
        },
        // 9 Piezas ocultas: tiles with an upward arrow.
        [](QPainter& p) {
            for (int i = 0; i < 3; ++i) drawTile(p, QRectF(5 + 13 * i, 33, 12, 11), win(0xC08040));
            fillOutlined(p, arrowPath({24, 31}, {24, 4}, 7, 18, 11), win(0x00E0FF), Qt::black);
        },
        // 10 Piezas colocadas: green and red bricks.
        [](QPainter& p) {
            for (int row = 0; row < 4; ++row)
                for (int col = -1; col < 3; ++col) {
                    // Odd rows shift 7 pixels right. Column -1 only shows on odd rows: on even
                    // rows it spans x -9 to 4, which the intersection with x 5 to 43 makes empty.
                    const double x = 5 + col * 14 + (row % 2) * 7;
                    // C++ keeps the sign of the remainder, so row 0, column -1 gives -1 and a red
                    // brick, while row 1, column -1 gives 2 % 2 == 0 and a green one.
                    const bool green = (row * 3 + col) % 2 == 0;
                    QRectF brick(x, 7 + row * 9, 13, 8);
                    brick = brick.intersected(QRectF(5, 0, 38, 48));
                    drawTile(p, brick, green ? win(0x20B020) : win(0x2020D0));
                }
        },
        // 11 Ordenar: tiles in rows.
        [](QPainter& p) {
            const unsigned kFaces[] = {0x00C0FF, 0xFF8040, 0x40C040};
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col)
                    drawTile(p, QRectF(7 + 12 * col, 7 + 12 * row, 11, 11), win(kFaces[row]));
        },
        // 12 Resolver: a staircase of tiles with an arrow.
        [](QPainter& p) {
            for (int step = 0; step < 3; ++step)
                for (int h = 0; h <= step; ++h) drawTile(p, QRectF(5 + 11 * step, 35 - 11 * h, 10, 10), win(0xC08040));
            fillOutlined(p, arrowPath({10, 20}, {40, 6}, 4, 12, 9), win(0x00E0FF), Qt::black);
        },
    };
    return kIcons;
}

// Dialog buttons by cell number; cells without a picture stay white.
const std::vector<std::pair<int, Icon>>& dialogIcons() {
    // The first of each pair is the column in the second row; cells 5 and 8 to 11 have no entry.
    static const std::vector<std::pair<int, Icon>> kIcons = {
        {0, [](QPainter& p) { drawCheck(p, QRectF(9, 9, 30, 30), win(0x00C000)); }},
        {1, [](QPainter& p) { drawCross(p, QRectF(13, 13, 22, 22), win(0x0000E0), 5); }},
        {2,
         [](QPainter& p) {  // load: folder with an up arrow
             drawFolder(p, QRectF(6, 16, 30, 24));
             fillOutlined(p, arrowPath({36, 34}, {36, 6}, 5, 13, 9), win(0x00C000), Qt::black);
         }},
        {3,
         [](QPainter& p) {  // save: folder with a down arrow
             drawFolder(p, QRectF(6, 16, 30, 24));
             fillOutlined(p, arrowPath({36, 6}, {36, 34}, 5, 13, 9), win(0x0080FF), Qt::black);
         }},
        {4,
         [](QPainter& p) {  // delete: folder with a red cross
             drawFolder(p, QRectF(6, 14, 30, 24));
             drawCross(p, QRectF(26, 24, 14, 14), win(0x0000E0), 4);
         }},
        {6,
         [](QPainter& p) {
             drawCompass(p, {24, 24}, 17);
         }},
        {7, [](QPainter& p) { drawDoor(p, QRectF(5, 7, 38, 34), false, win(0x00C000)); }},
    };
    return kIcons;
}

// Translating to the cell's corner lets every icon draw in 0..47 coordinates. The clip keeps
// overflow out of the neighbouring cells, and the 2-pixel raised bevel is drawn last so it stays
// over the icon.
void drawCell(QPainter& p, QPoint at, QColor back, const Icon& icon) {
    p.save();
    p.translate(at);
    p.fillRect(QRect(0, 0, 48, 48), back);
    p.setClipRect(QRect(0, 0, 48, 48));
    icon(p);
    bevel(p, QRect(0, 0, 48, 48), true, 2);
    p.restore();
}

QImage drawBoton() {
    QImage sheet = blankImage(588, 98, Qt::white);
    QPainter p(&sheet);
    const auto& panel = panelIcons();
    // Cells are 48 wide on a 49-pixel pitch, so the column after each cell keeps the sheet's white
    // and forms the separator; twelve cells fill 12*49 = 588, and the two rows at y 0 and 49 fill
    // the 98-pixel height.
    for (int i = 0; i < int(panel.size()); ++i) drawCell(p, {i * 49, 0}, kPanel, panel[i]);
    for (const auto& [cell, icon] : dialogIcons()) drawCell(p, {cell * 49, 49}, kDialog, icon);
    return sheet;
}

}  // namespace

bool writeSheets(const QString& folder) {
    // Opaque RGB: the sheets are copied pixel for pixel.
    return savePng(drawVario().convertToFormat(QImage::Format_RGB32), folder + "/sprites/BmpVario.png") &&
           savePng(drawBoton().convertToFormat(QImage::Format_RGB32), folder + "/sprites/BmpBoton.png");
}

}  // namespace resgen
