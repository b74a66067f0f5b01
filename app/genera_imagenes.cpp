// Paints the sample pictures installed in "Imagenes/": four colourful scenes
// at 640 x 480 and 800 x 600, drawn from code so anyone can change them.
// Usage: tanif33-imagenes <output folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

using Azar = std::mt19937;

// Draws one uniform double in [a, b) from the shared generator. Each call advances it, so the
// number and order of calls fix every picture drawn after this one.
double Entre(Azar& azar, double a, double b) { return std::uniform_real_distribution<double>(a, b)(azar); }

void Cielo(QPainter& p, const QSize& s, std::initializer_list<std::pair<double, QColor>> paradas) {
    // The gradient runs from the top edge (stop 0) to the bottom edge (stop 1). Below the last
    // stop the colour stays that of the last stop, because Qt pads gradients by default.
    QLinearGradient g(0, 0, 0, s.height());
    for (const auto& [t, c] : paradas) g.setColorAt(t, c);
    p.fillRect(QRect(QPoint(0, 0), s), g);
}

// A ridge of hills from x 0 to the width around height `base`, filled down.
void Cordillera(QPainter& p, const QSize& s, Azar& azar, double base, double altura, const QColor& color) {
    // The path starts at the bottom-left corner, so the closed outline fills everything under the
    // ridge down to the bottom edge.
    QPainterPath camino(QPointF(0, s.height()));
    // sin(t·f·π) makes f half-waves across the width. f1 between 1.5 and 3.5 gives the broad swell
    // and f2 between 5 and 9 the finer bumps. fase shifts the broad wave by up to about 2π.
    const double f1 = Entre(azar, 1.5, 3.5), f2 = Entre(azar, 5, 9), fase = Entre(azar, 0, 6.3);
    for (int x = 0; x <= s.width(); x += 4) {
        const double t = double(x) / s.width();
        // The weights 0.6 and 0.4 add up to 1, so y stays within base ± altura. For the first
        // sunset ridge on 600 rows, base 330 and altura 48 give heights between 282 and 378.
        const double y = base - altura * (0.6 * std::sin(t * f1 * 3.14159 + fase) + 0.4 * std::sin(t * f2 * 3.14159));
        camino.lineTo(x, y);
    }
    // Closes down the right edge to the bottom-right corner. This also covers the last few pixels
    // when the width is not a multiple of the 4-pixel step.
    camino.lineTo(s.width(), s.height());
    camino.closeSubpath();
    p.fillPath(camino, color);
}

QImage Atardecer(QSize s, Azar& azar) {
    // Format_RGB32 has no alpha channel; the sky gradient paints every pixel opaque before
    // anything else is drawn.
    QImage img(s, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Cielo(p, s, {{0, QColor(40, 20, 90)}, {0.45, QColor(230, 90, 80)}, {0.62, QColor(255, 190, 90)}});
    // The sun sits at (496, 348) on 800 x 600. That is below the first ridge's base of 330, so the
    // ridges drawn after it hide its lower part.
    const QPointF sol(s.width() * 0.62, s.height() * 0.58);
    // The glow reaches 0.45 of the height (270 px at 600 rows) and fades to transparent. Filling
    // the whole image blends it over the sky without a hard edge.
    QRadialGradient brillo(sol, s.height() * 0.45);
    brillo.setColorAt(0, QColor(255, 240, 170, 230));
    brillo.setColorAt(1, QColor(255, 150, 80, 0));
    p.fillRect(img.rect(), brillo);
    p.setBrush(QColor(255, 235, 150));
    p.setPen(Qt::NoPen);
    p.drawEllipse(sol, s.height() * 0.09, s.height() * 0.09);
    // The ridges are painted back to front: the paler, higher ridge first, then the darker one
    // lower down that covers its foot.
    Cordillera(p, s, azar, s.height() * 0.55, s.height() * 0.08, QColor(120, 50, 90));
    Cordillera(p, s, azar, s.height() * 0.62, s.height() * 0.06, QColor(80, 30, 70));
    // The sea with the sun's trail on it.
    QLinearGradient mar(0, s.height() * 0.66, 0, s.height());
    mar.setColorAt(0, QColor(200, 90, 90));
    mar.setColorAt(1, QColor(30, 20, 70));
    p.fillRect(QRectF(0, s.height() * 0.66, s.width(), s.height() * 0.34), mar);
    // Draws 60 streaks 2 px high from 67 % of the height down to the bottom. At 600 rows the first
    // is 12–29 px wide and the last about 86–206 px. Each streak's centre is jittered by up to ±8
    // px around the sun's x.
    for (int i = 0; i < 60; ++i) {
        const double y = s.height() * (0.67 + 0.33 * i / 60.0);
        const double ancho = s.height() * (0.04 + 0.25 * i / 60.0) * Entre(azar, 0.5, 1.2);
        p.fillRect(QRectF(sol.x() - ancho / 2 + Entre(azar, -8, 8), y, ancho, 2), QColor(255, 220, 140, 170));
    }
    // Birds.
    p.setPen(QPen(QColor(40, 20, 50), 2));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 7; ++i) {
        const QPointF c(Entre(azar, 0.1, 0.5) * s.width(), Entre(azar, 0.15, 0.4) * s.height());
        const double a = Entre(azar, 6, 14);
        // Each bird is two quadratic curves meeting at c, with the wing tips a/3 above c and the
        // control points a/1.5 above. This gives two arched wings; with no brush they are only
        // stroked.
        QPainterPath ave(c + QPointF(-a, -a / 3));
        ave.quadTo(c + QPointF(-a / 2, -a / 1.5), c);
        ave.quadTo(c + QPointF(a / 2, -a / 1.5), c + QPointF(a, -a / 3));
        p.drawPath(ave);
    }
    return img;
}

void Flor(QPainter& p, QPointF c, double r, const QColor& petalo, const QColor& centro) {
    p.setPen(Qt::NoPen);
    p.setBrush(petalo);
    // The six petals are spaced π/3 apart, each centred r from c with radius 0.75r, so neighbours
    // overlap. The 0.6r centre disc, painted last, covers their inner ends.
    for (int k = 0; k < 6; ++k) {
        const double a = k * 3.14159 / 3;
        p.drawEllipse(c + QPointF(std::cos(a) * r, std::sin(a) * r), r * 0.75, r * 0.75);
    }
    p.setBrush(centro);
    p.drawEllipse(c, r * 0.6, r * 0.6);
}

QImage Jardin(QSize s, Azar& azar) {
    QImage img(s, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Cielo(p, s, {{0, QColor(70, 150, 230)}, {0.5, QColor(180, 225, 255)}});
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {  // clouds
        const QPointF c(Entre(azar, 0, 1) * s.width(), Entre(azar, 0.08, 0.3) * s.height());
        p.setBrush(QColor(255, 255, 255, 220));
        // The clouds use fixed pixel sizes: five 30 x 20 ellipses 18 px apart, odd ones raised 10
        // px. Their centres can fall at the edges, where the clouds are cut off.
        for (int k = 0; k < 5; ++k) p.drawEllipse(c + QPointF(k * 18 - 36, (k % 2) * -10), 30, 20);
    }
    Cordillera(p, s, azar, s.height() * 0.55, s.height() * 0.07, QColor(90, 170, 80));
    Cordillera(p, s, azar, s.height() * 0.68, s.height() * 0.05, QColor(50, 140, 60));
    // A tree.
    p.setBrush(QColor(110, 70, 40));
    // The trunk's centre is at 0.7975 of the width, which matches the crown's 0.797 centre below.
    // The trunk runs from 38 % to 68 % of the height.
    p.drawRect(QRectF(s.width() * 0.78, s.height() * 0.38, s.width() * 0.035, s.height() * 0.3));
    p.setBrush(QColor(30, 110, 45));
    for (int k = 0; k < 7; ++k)
        p.drawEllipse(QPointF(s.width() * 0.797 + Entre(azar, -50, 50), s.height() * 0.34 + Entre(azar, -40, 30)), 48,
                      40);
    const QColor petalos[] = {QColor(240, 60, 90), QColor(250, 200, 40), QColor(170, 80, 220), QColor(255, 130, 40),
                              QColor(255, 255, 255)};
    // Flowers grow with depth: r is 4 at 70 % of the height and 14 at the bottom. Flor sets NoPen,
    // so the stem pen has to be set again on each pass, before the stem is drawn under its flower.
    for (int i = 0; i < 90; ++i) {
        const double y = Entre(azar, 0.7, 1.0) * s.height();
        const double r = 4 + 10 * (y / s.height() - 0.7) / 0.3;
        const QPointF c(Entre(azar, 0, 1) * s.width(), y);
        p.setPen(QPen(QColor(40, 120, 40), 2));
        p.drawLine(c, c + QPointF(0, r * 3));
        Flor(p, c, r, petalos[i % 5], QColor(250, 220, 60));
    }
    return img;
}

// Coloured cells around random points with dark leading between them.
QImage Vitral(QSize s, Azar& azar) {
    struct Punto {
        double x, y;
        QColor color;
    };
    const QColor paleta[] = {QColor(200, 30, 50),  QColor(30, 80, 200),  QColor(250, 190, 30), QColor(30, 150, 80),
                             QColor(140, 40, 160), QColor(240, 120, 30), QColor(40, 170, 200)};
    std::vector<Punto> puntos;
    // The 70 seeds cycle through the seven colours, so each colour has exactly ten cells.
    for (int i = 0; i < 70; ++i)
        puntos.push_back({Entre(azar, 0, s.width()), Entre(azar, 0, s.height()), paleta[i % 7]});
    QImage img(s, QImage::Format_RGB32);
    // celda keeps, row by row, the index of each pixel's nearest seed for the border pass below.
    std::vector<int> celda(std::size_t(s.width() * s.height()));
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            int mejor = 0;
            double distancia = 1e18;
            // Every pixel checks all 70 seeds, about 21.5 million distances at 640 x 480. The
            // strict < keeps the lower index on ties.
            for (std::size_t k = 0; k < puntos.size(); ++k) {
                const double d = std::pow(x - puntos[k].x, 2) + std::pow(y - puntos[k].y, 2);
                if (d < distancia) distancia = d, mejor = int(k);
            }
            celda[std::size_t(y * s.width() + x)] = mejor;
            const QColor c = puntos[std::size_t(mejor)].color;
            // Lighter towards the cell's centre, as light through glass.
            const double luz = std::max(0.55, 1.0 - std::sqrt(distancia) / 140.0);
            img.setPixel(x, y,
                         qRgb(int(c.red() * luz + 60 * (1 - luz)), int(c.green() * luz + 40 * (1 - luz)),
                              int(c.blue() * luz + 40 * (1 - luz))));
        }
    // The outer rows and columns are skipped so that x±1, y±1 and the right and lower neighbours
    // stay inside the image. Any pixel whose cell differs from its right or lower neighbour gets a
    // 3-pixel dark cross, giving lines about 3 px thick.
    for (int y = 1; y < s.height() - 1; ++y)
        for (int x = 1; x < s.width() - 1; ++x) {
            const int c = celda[std::size_t(y * s.width() + x)];
            if (c != celda[std::size_t(y * s.width() + x + 1)] || c != celda[std::size_t((y + 1) * s.width() + x)])
                for (int d = -1; d <= 1; ++d)
                    img.setPixel(x + d, y, qRgb(25, 20, 20)), img.setPixel(x, y + d, qRgb(25, 20, 20));
        }
    return img;
}

QImage Globos(QSize s, Azar& azar) {
    QImage img(s, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Cielo(p, s, {{0, QColor(20, 110, 200)}, {0.7, QColor(150, 210, 250)}, {1, QColor(250, 230, 200)}});
    Cordillera(p, s, azar, s.height() * 0.9, s.height() * 0.05, QColor(60, 120, 90));
    const QColor colores[][2] = {{QColor(230, 40, 40), QColor(250, 220, 40)},
                                 {QColor(40, 80, 220), QColor(250, 250, 250)},
                                 {QColor(40, 170, 70), QColor(250, 140, 30)},
                                 {QColor(160, 50, 190), QColor(60, 210, 220)},
                                 {QColor(250, 120, 170), QColor(250, 250, 120)}};
    // The five balloons are spread at 12, 31, 50, 69 and 88 % of the width; balloon i takes colour
    // pair i.
    for (int i = 0; i < 5; ++i) {
        const double r = s.height() * Entre(azar, 0.07, 0.14);
        const QPointF c((0.12 + 0.19 * i) * s.width(), Entre(azar, 0.2, 0.65) * s.height());
        // Vertical gores in two colours, clipped to the envelope.
        QPainterPath envoltura;
        envoltura.addEllipse(c, r, r * 1.15);
        // A trapezoid from 0.5r to 1.55r below the centre, narrowing from 1.7r to 0.5r wide, is
        // united with the ellipse to form the neck.
        QPainterPath punta(c + QPointF(-r * 0.85, r * 0.5));
        punta.lineTo(c + QPointF(r * 0.85, r * 0.5));
        punta.lineTo(c + QPointF(r * 0.25, r * 1.55));
        punta.lineTo(c + QPointF(-r * 0.25, r * 1.55));
        envoltura = envoltura.united(punta);
        // save and restore bracket the clip, so the ropes and basket drawn afterwards are not
        // clipped to the envelope.
        p.save();
        p.setClipPath(envoltura);
        const int gajos = 8;
        for (int k = 0; k < gajos; ++k)
            p.fillRect(QRectF(c.x() - r + 2 * r * k / gajos, c.y() - r * 1.2, 2 * r / gajos + 1, r * 2.8),
                       colores[i][k % 2]);
        QRadialGradient sombra(c + QPointF(-r * 0.4, -r * 0.4), r * 2);
        sombra.setColorAt(0, QColor(255, 255, 255, 70));
        sombra.setColorAt(1, QColor(0, 0, 0, 90));
        p.fillRect(QRectF(c.x() - r, c.y() - r * 1.2, 2 * r, r * 2.8), sombra);
        p.restore();
        p.setPen(QPen(QColor(70, 50, 30), 1.5));
        // The ropes run from the neck's corners at ±0.25r inward to ±0.18r at 1.85r, where the
        // basket's top edge begins. The basket is outlined with the rope pen.
        p.drawLine(c + QPointF(-r * 0.25, r * 1.55), c + QPointF(-r * 0.18, r * 1.85));
        p.drawLine(c + QPointF(r * 0.25, r * 1.55), c + QPointF(r * 0.18, r * 1.85));
        p.setBrush(QColor(140, 90, 40));
        p.drawRect(QRectF(c.x() - r * 0.2, c.y() + r * 1.85, r * 0.4, r * 0.3));
    }
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    // Set before QGuiApplication exists, so the program needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tanif33-imagenes <output folder>\n");
        return 2;
    }
    const QDir carpeta(QString::fromLocal8Bit(argv[1]));
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(carpeta.path())) return 1;
    // The fixed seed gives the same pictures on every run. The array's elements are built in order
    // and share the generator, so reordering them changes every later picture.
    Azar azar(33);
    const struct {
        const char* nombre;
        QImage imagen;
    } imagenes[] = {
        {"Atardecer.jpg", Atardecer({800, 600}, azar)},
        {"Globos.jpg", Globos({800, 600}, azar)},
        {"Jardin.bmp", Jardin({640, 480}, azar)},
        {"Vitral.jpg", Vitral({640, 480}, azar)},
    };
    for (const auto& i : imagenes)
        if (!i.imagen.save(carpeta.filePath(i.nombre), nullptr, 92)) {
            std::fprintf(stderr, "tanif33-imagenes: cannot write %s\n", i.nombre);
            return 1;
        }
    return 0;
}
