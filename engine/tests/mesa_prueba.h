// What the look, panel and hint tests share: a Qt application for fonts (off
// screen), and sprite sheets whose every pixel names its own column and row,
// so a test can tell from a copied pixel which cell it came from.
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>

#include "platform/raster/picture.h"
#include "platform/raster/surface.h"

namespace tanif::prueba {

class EntornoQt : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char nombre[] = "engine_tests";
        static char* argv[] = {nombre, nullptr};
        app_ = new QGuiApplication(argc, argv);
    }
    void TearDown() override { delete app_; }

private:
    QGuiApplication* app_ = nullptr;
};
inline ::testing::Environment* const kEntornoQt = ::testing::AddGlobalTestEnvironment(new EntornoQt);

inline raster::Color Celda(int x, int y) { return raster::rgb(x & 0xFF, y, 16 + (x >> 8)); }

// Replaces the sheet's picture by the self-describing one, same size.
inline void LlenaHoja(raster::Surface& hoja) {
    raster::Picture p(hoja.scaleWidth(), hoja.scaleHeight());
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) p.setPixel(x, y, Celda(x, y));
    hoja.setPicture(p);
}

// Whether the w x h block at (x, y) of `s` is the sheet's block at (xs, ys).
inline bool EsCopiaDe(const raster::Surface& s, int x, int y, int w, int h, int xs, int ys) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (s.point(x + i, y + j) != Celda(xs + i, ys + j)) return false;
    return true;
}

}  // namespace tanif::prueba
