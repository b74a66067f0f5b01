#include "table/muestra.h"

#include "engine/estado.h"
#include "platform/runtime/numeric.h"
#include "services/mesa.h"
#include "services/sonido.h"

namespace tanif {
namespace {

// A one-pixel unfilled box around the view's place (x, y) on the visible
// table, in the table's drawing mode; drawn twice in inverting mode it
// leaves the table as it was.
void Contorno(int x, int y) {
    Mesa& m = mesa();
    raster::Surface& t = m.Pic_Trabajo;
    const int ancho = m.Pic_Muestra.width(), alto = m.Pic_Muestra.height();
    const int grosor = t.drawWidth();
    const raster::FillStyle relleno = t.fillStyle();
    t.setDrawWidth(1);
    t.setFillStyle(raster::FillStyle::Transparent);
    t.box(x - 1, y - 1, x + ancho + 1, y + alto + 1, juego.ColorContraste);
    t.setFillStyle(relleno);
    t.setDrawWidth(grosor);
}

}  // namespace

void Pic_Muestra_MouseDown(int Button, int Shift, float X, float Y) {
    (void)Shift;
    if (Button != 1) return;
    Mesa& m = mesa();
    m.XArrastre = rt::cintInt(X);
    m.YArrastre = rt::cintInt(Y);
    m.XMuestra = m.Pic_Muestra.left();
    m.YMuestra = m.Pic_Muestra.top();
    m.Pic_Trabajo.setDrawMode(raster::DrawMode::Invert);
    CambiaCursor(m.Pic_Muestra, "CruzFlechas");
}

void Pic_Muestra_MouseMove(int Button, int Shift, float X, float Y) {
    (void)Shift;
    Mesa& m = mesa();
    raster::Surface& muestra = m.Pic_Muestra;
    if (Button == 0) {
        if (muestra.mousePointer() == raster::kPointerDefault) CambiaCursor(muestra, "ManoAbierta");
        return;
    }
    if (Button != 1) return;
    int nx = rt::cintInt(muestra.left() + double(X) - m.XArrastre);
    int ny = rt::cintInt(muestra.top() + double(Y) - m.YArrastre);
    // Outside the visible table the outline keeps its last place on that
    // axis (it does not stop at the edge).
    const int h = m.BarraHor.Value(), v = m.BarraVer.Value();
    if (nx > m.BarraVer.Left - muestra.width() + h || nx < h) nx = m.XMuestra;
    if (ny > m.BarraHor.Top - muestra.height() + v || ny < v) ny = m.YMuestra;
    Contorno(m.XMuestra, m.YMuestra);
    Contorno(nx, ny);
    m.XMuestra = nx;
    m.YMuestra = ny;
}

void Pic_Muestra_MouseUp(int Button, int Shift, float X, float Y) {
    (void)Shift, (void)X, (void)Y;
    if (Button != 1) return;
    Mesa& m = mesa();
    raster::Surface& muestra = m.Pic_Muestra;
    m.Pic_Trabajo.setDrawMode(raster::DrawMode::CopyPen);
    m.LimiteXMuestra = geometria.AnchoPantalla - muestra.width() + m.BarraHor.Value();
    // Beside the button panel the view keeps clear of it.
    if (m.YMuestra < m.BarraVer.Value() + m.Pic_Botonera.height()) m.LimiteXMuestra -= m.Pic_Botonera.width();
    if (m.XMuestra > m.LimiteXMuestra) m.XMuestra = m.LimiteXMuestra;
    muestra.move(m.XMuestra, m.YMuestra);
    muestra.setMousePointer(raster::kPointerDefault);
}

}  // namespace tanif
