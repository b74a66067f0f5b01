// The 404 x 188 splash picture: the title and the three games (moving
// pieces, sliding tiles, Tangram); and the windows' 48 x 48 icon, the
// Tangram square.
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include "art.h"
#include "resgen.h"

namespace resgen {
namespace {

// Four pieces on a 30-pixel grid, each a 28 x 28 square with a circle of radius 5 centred on the
// middle of its right edge, so a knob sticks out into the gap; the fourth (i = 3) is shifted by
// (8, 6) and turned 12 degrees, as if it were being moved.
void movingPieces(QPainter& p, QPointF at) {
    const unsigned kFaces[] = {0x3090E0, 0x40B0F0, 0x2070C0, 0x60C0F0};
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(at + QPointF((i % 2) * 30 + (i == 3 ? 8 : 0), (i / 2) * 30 + (i == 3 ? 6 : 0)));
        p.rotate(i == 3 ? 12 : 0);
        QPainterPath piece;
        piece.addRect(QRectF(0, 0, 28, 28));
        piece.addEllipse(QPointF(28, 14), 5, 5);
        fillOutlined(p, piece.simplified(), win(kFaces[i]), Qt::black, 1.2);
        p.restore();
    }
}

// Tiles 1 to 8 fill a 3 x 3 grid at a 21-pixel pitch and leave the last cell empty; tile 5, for
// example, lands at column 4 % 3 = 1 and row 4 / 3 = 1, so at (21, 21) from the corner.
void slidingTiles(QPainter& p, QPointF at) {
    QFont font("DejaVu Sans");
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    for (int n = 1; n <= 8; ++n) {
        const QRectF tile(at.x() + ((n - 1) % 3) * 21, at.y() + ((n - 1) / 3) * 21, 20, 20);
        drawTile(p, tile, win(0x40A040));
        p.setPen(Qt::white);
        p.drawText(tile, Qt::AlignCenter, QString::number(n));
    }
}

// Each piece is given in a unit square and scaled by s from the corner o, and together the seven
// cover that square exactly; at the default 60 from (300, 76) it spans 300..360 by 76..136.
void tangram(QPainter& p, QPointF o, double s = 60) {
    auto poly = [&](std::initializer_list<QPointF> pts, unsigned colour) {
        QPainterPath path;
        QPolygonF q;
        for (const auto& pt : pts) q << o + pt * s;
        path.addPolygon(q);
        path.closeSubpath();
        fillOutlined(p, path, win(colour), Qt::black, 1.2);
    };
    poly({{0, 0}, {1, 0}, {0.5, 0.5}}, 0x2020D0);
    poly({{0, 0}, {0.5, 0.5}, {0, 1}}, 0x20A0F0);
    poly({{1, 0}, {1, 0.5}, {0.75, 0.25}}, 0x30B030);
    poly({{0.75, 0.25}, {1, 0.5}, {0.75, 0.75}, {0.5, 0.5}}, 0xC04080);
    poly({{0.5, 0.5}, {0.75, 0.75}, {0.25, 0.75}}, 0xC08020);
    poly({{0.25, 0.75}, {0.75, 0.75}, {0.5, 1}, {0, 1}}, 0x40C0C0);
    poly({{1, 0.5}, {1, 1}, {0.5, 1}}, 0x8040C0);
}

}  // namespace

bool writeSplash(const QString& folder) {
    QImage image = blankImage(404, 188, Qt::white);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 188);
    sky.setColorAt(0, win(0x803010));
    sky.setColorAt(1, win(0xE0A060));
    p.fillRect(image.rect(), sky);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    QFont title("DejaVu Sans");
    title.setPixelSize(44);
    title.setBold(true);
    p.setFont(title);
    // This translucent black copy is drawn 3 pixels lower and to the right, before the coloured
    // title, so it shows as the title's shadow.
    p.setPen(QColor(0, 0, 0, 120));
    p.drawText(QRect(3, 9, 404, 56), Qt::AlignCenter, "Tanif33");
    p.setPen(win(0x40E0FF));
    p.drawText(QRect(0, 6, 404, 56), Qt::AlignCenter, "Tanif33");
    movingPieces(p, {30, 76});
    slidingTiles(p, {170, 80});
    tangram(p, {300, 76});
    QFont caption("DejaVu Sans");
    caption.setPixelSize(11);
    caption.setBold(true);
    p.setFont(caption);
    p.setPen(Qt::white);
    // The three caption columns, 135 + 135 + 134, add up to the picture's width of 404.
    p.drawText(QRect(0, 156, 135, 20), Qt::AlignCenter, "Piezas móviles");
    p.drawText(QRect(135, 156, 135, 20), Qt::AlignCenter, "Piezas deslizantes");
    p.drawText(QRect(270, 156, 134, 20), Qt::AlignCenter, "Tangram");
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    // The 2-pixel pen is centred on this rectangle, so the frame covers the picture's outermost
    // pixels and the row and column inside them.
    p.drawRect(QRectF(1, 1, 402, 186));
    p.end();
    // Converted to a format without alpha before saving, whereas the icon keeps its transparent
    // margin.
    return savePng(image.convertToFormat(QImage::Format_RGB32), folder + "/splash.png");
}

bool writeIcon(const QString& folder) {
    QImage image = blankImage(48, 48, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // At size 44 from (2, 2) the square spans 2..46, leaving a 2-pixel transparent margin in the
    // 48 x 48 icon.
    tangram(p, {2, 2}, 44);
    p.end();
    return savePng(image, folder + "/icon.png");
}

}  // namespace resgen
