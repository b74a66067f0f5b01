// Text on a surface: fonts mapped to the installed families, glyphs rendered
// by QtGui without antialiasing and copied in the fore colour.
#include <strings.h>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "fonts.h"
#include "internal.h"
#include "surface_draw.h"

namespace raster {
namespace {

// The Windows families the layouts name, and what stands in for them here.
const char* familyFor(const std::string& name) {
    static const struct {
        const char* windows;
        const char* local;
    } kMap[] = {
        {"Arial", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Microsoft Sans Serif", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},
        {"Times New Roman", "Liberation Serif"},
        {"Verdana", "DejaVu Sans"},
    };
    for (const auto& m : kMap)
        if (strcasecmp(name.c_str(), m.windows) == 0) return m.local;
    return nullptr;
}

// The glyphs are drawn as the layouts were made: unsmoothed, fully hinted.
QFont glyphFont(const Font& f) {
    QFont font = qtFont(f);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// A glyph font and its measures, built once for a layout font: a new QFont
// looks up its font engine again, which costs more than the measuring or the
// drawing of a few characters (the chronometer measures and prints every
// second). The few fonts the windows use are kept; they go with the
// application object, which the font engines belong to.
struct GlyphFont {
    Font key;
    QFont font;
    QFontMetrics metrics;
    // The line last rendered in it and its glyphs, and the line last
    // measured and its width: a text measured and printed twice in a row
    // (its shadow, then itself) is measured once and rendered once.
    QString line;
    QImage glyphs;
    QString measured;
    int measuredWidth = 0;

    int advance(const QString& text) {
        if (text != measured || measured.isNull()) {
            measured = text;
            measuredWidth = metrics.horizontalAdvance(text);
        }
        return measuredWidth;
    }
};

class GlyphFonts {
public:
    GlyphFont& of(const Font& f) {
        for (std::size_t i = 0; i < fonts_.size(); ++i)
            if (fonts_[i]->key == f) {
                // The last one used first: a window uses one or two at a time.
                std::rotate(fonts_.begin(), fonts_.begin() + std::ptrdiff_t(i), fonts_.begin() + std::ptrdiff_t(i) + 1);
                return *fonts_.front();
            }
        if (fonts_.empty()) qAddPostRoutine([] { instance().fonts_.clear(); });
        if (fonts_.size() == kKept) fonts_.pop_back();
        QFont font = glyphFont(f);
        QFontMetrics metrics(font);
        fonts_.insert(fonts_.begin(), std::make_unique<GlyphFont>(GlyphFont{f, font, metrics, {}, {}, {}, 0}));
        return *fonts_.front();
    }
    // Never destroyed: the fonts are dropped with the application object.
    static GlyphFonts& instance() {
        static GlyphFonts* fonts = new GlyphFonts;
        return *fonts;
    }

private:
    static constexpr std::size_t kKept = 8;
    std::vector<std::unique_ptr<GlyphFont>> fonts_;
};

// Fonts need the application object; without one text is neither measured
// nor drawn.
bool haveFonts() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

QStringList linesOf(const std::string& text) {
    QString s = QString::fromUtf8(text.c_str(), qsizetype(text.size()));
    s.remove(QLatin1Char('\r'));
    return s.split(QLatin1Char('\n'));
}

}  // namespace

QFont qtFont(const Font& f) {
    const char* local = familyFor(f.name);
    QFont font(QString::fromUtf8(local ? local : f.name.c_str()));
    // Points at 96 pixels per inch, as the layouts were made.
    font.setPixelSize(std::max(1, detail::roundHalfEven(f.size * 96.0 / 72.0)));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

int Surface::textWidth(const std::string& text) const {
    if (!haveFonts()) return 0;
    GlyphFont& kept = GlyphFonts::instance().of(font_);
    int widest = 0;
    for (const QString& line : linesOf(text)) widest = std::max(widest, kept.advance(line));
    return widest;
}

int Surface::textHeight(const std::string& text) const {
    if (!haveFonts()) return 0;
    return int(linesOf(text).size()) * GlyphFonts::instance().of(font_).metrics.height();
}

void Surface::print(const std::string& text, bool newline) {
    if (!haveFonts()) return;
    GlyphFont& kept = GlyphFonts::instance().of(font_);
    const QFont& font = kept.font;
    const QFontMetrics& metrics = kept.metrics;
    const QStringList lines = linesOf(text);
    SurfaceDraw d(*this, false);
    int x = detail::roundHalfEven(currentX_), y = detail::roundHalfEven(currentY_);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            x = 0;
            y += metrics.height();
        }
        const int w = kept.advance(lines[i]), h = metrics.height();
        if (!fontTransparent_)
            for (int row = y; row < y + h; ++row) d.span(x, x + w, row, backColor_);
        if (w <= 0) continue;
        if (kept.glyphs.isNull() || kept.line != lines[i]) {
            kept.line = lines[i];
            kept.glyphs = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
            kept.glyphs.fill(Qt::transparent);
            QPainter painter(&kept.glyphs);
            painter.setFont(font);
            painter.setPen(Qt::white);
            painter.drawText(0, metrics.ascent(), lines[i]);
        }
        const QImage& glyphs = kept.glyphs;
        for (int row = 0; row < h; ++row) {
            const QRgb* src = reinterpret_cast<const QRgb*>(glyphs.constScanLine(row));
            for (int col = 0; col < w; ++col)
                if (qAlpha(src[col]) >= 128) d.plot(x + col, y + row, foreColor_);
        }
        if (i + 1 == lines.size()) x += w;
    }
    if (newline) {
        currentX_ = 0;
        currentY_ = y + metrics.height();
    } else {
        currentX_ = x;
        currentY_ = y;
    }
}

}  // namespace raster
