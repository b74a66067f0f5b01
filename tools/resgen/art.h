// Drawing helpers shared by the cursors, the sprite sheets and the splash:
// colours in the game's &H00BBGGRR form, bevels, arrows, hands and the small
// pictograms the buttons carry.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace resgen {

// A colour given as the game writes it, &H00BBGGRR.
QColor win(unsigned bgr);

QImage blankImage(int width, int height, QColor fill);
bool savePng(QImage image, const QString& path);

// A 3-D edge one or two pixels wide around `r` (inclusive pixel rectangle).
void bevel(QPainter& p, const QRect& r, bool raised, int width = 1);
// An outlined filled path.
void fillOutlined(QPainter& p, const QPainterPath& path, QColor fill, QColor outline, double pen = 1.0);
// A block arrow from tail to tip.
QPainterPath arrowPath(QPointF tail, QPointF tip, double shaft, double head, double headLength);

enum class HandKind { Open, Fist, Pointing };
// A hand in a 32 x 32 frame, its hot point (fingertip, knuckle) at `hot`.
QPainterPath handPath(HandKind kind, QPointF hot);

// Pictograms drawn in the square `r`.
void drawCheck(QPainter& p, const QRectF& r, QColor color);
void drawCross(QPainter& p, const QRectF& r, QColor color, double width);
void drawFolder(QPainter& p, const QRectF& r);
void drawCompass(QPainter& p, QPointF centre, double radius);
void drawDoor(QPainter& p, const QRectF& r, bool arrowIn, QColor arrowColor);
// A tile with a light top-left and a dark bottom-right edge.
void drawTile(QPainter& p, const QRectF& r, QColor face);

}  // namespace resgen
