#include "engine/tangram.h"

#include <utility>

#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/tablas.h"
#include "platform/runtime/numeric.h"

namespace tanif {
namespace {

struct Punto {
    int x, y;
};

bool esTriangulo(int pieza) { return pieza >= 1 && pieza <= 5; }

void escribeVertices(int pieza, std::initializer_list<Punto> vertices) {
    int v = 1;
    for (const Punto& p : vertices) {
        geometria.VerticeX[pieza][v] = p.x;
        geometria.VerticeY[pieza][v] = p.y;
        ++v;
    }
}

void verticesTriangulo(int pieza, int giro, int W, int H) {
    switch (giro) {
    case 0: escribeVertices(pieza, {{0, H - 1}, {W / 2, 0}, {W - 1, H - 1}}); break;
    case 1: escribeVertices(pieza, {{0, 0}, {W - 1, 0}, {W - 1, H - 1}}); break;
    case 2: escribeVertices(pieza, {{0, 0}, {W - 1, H / 2}, {0, H - 1}}); break;
    case 3: escribeVertices(pieza, {{W - 1, 0}, {W - 1, H - 1}, {0, H - 1}}); break;
    case 4: escribeVertices(pieza, {{0, 0}, {W / 2, H - 1}, {W - 1, 0}}); break;
    case 5: escribeVertices(pieza, {{0, 0}, {W - 1, H - 1}, {0, H - 1}}); break;
    case 6: escribeVertices(pieza, {{W - 1, 0}, {0, H / 2}, {W - 1, H - 1}}); break;
    case 7: escribeVertices(pieza, {{0, 0}, {W - 1, 0}, {0, H - 1}}); break;
    default: break;
    }
}

void verticesCuadrado(int giro, int W, int H) {
    if (giro % 2 == 0) escribeVertices(6, {{0, 0}, {W - 1, 0}, {W - 1, H - 1}, {0, H - 1}});
    else escribeVertices(6, {{W / 2, 0}, {W - 1, H / 2}, {W / 2, H - 1}, {0, H / 2}});
}

void verticesParalelogramo(int giro, int volteo, int W, int H) {
    if (giro < 0 || giro > 7) return;
    const bool volteado = volteo == 1;
    switch (giro % 4) {
    case 0:
        if (!volteado) escribeVertices(7, {{0, 0}, {W - H, 0}, {W - 1, H - 1}, {H - 1, H - 1}});
        else escribeVertices(7, {{H - 1, 0}, {W - 1, 0}, {W - H, H - 1}, {0, H - 1}});
        break;
    case 1:
        if (!volteado) escribeVertices(7, {{0, 0}, {W - 1, (H - 1) / 2}, {W - 1, H - 1}, {0, H / 2}});
        else escribeVertices(7, {{0, 0}, {W / 2, 0}, {W - 1, H - 1}, {W / 2 - 1, H - 1}});
        break;
    case 2:
        if (!volteado) escribeVertices(7, {{0, W - 1}, {W - 1, 0}, {W - 1, H - W}, {0, H - 1}});
        else escribeVertices(7, {{0, 0}, {W - 1, W - 1}, {W - 1, H - 1}, {0, H - W}});
        break;
    default:
        if (!volteado) escribeVertices(7, {{(W - 1) / 2, 0}, {W - 1, 0}, {W / 2, H - 1}, {0, H - 1}});
        else escribeVertices(7, {{W - 1, 0}, {W - 1, H / 2}, {0, H - 1}, {0, H / 2 - 1}});
        break;
    }
}

// Seeds of the triangles by orientation: each coordinate either the middle
// (W + 1) \ 2 or a fraction of the side rounded half to even.
Punto semillaTriangulo(int giro, int W, int H) {
    switch (giro) {
    case 0: return {(W + 1) / 2, rt::cintInt(0.62 * H)};
    case 1: return {rt::cintInt(0.66 * W), rt::cintInt(0.33 * H)};
    case 2: return {rt::cintInt(0.38 * W), (H + 1) / 2};
    case 3: return {rt::cintInt(0.66 * W), rt::cintInt(0.66 * H)};
    case 4: return {(W + 1) / 2, rt::cintInt(0.38 * H)};
    case 5: return {rt::cintInt(0.33 * W), rt::cintInt(0.66 * H)};
    case 6: return {rt::cintInt(0.62 * W), (H + 1) / 2};
    case 7: return {rt::cintInt(0.33 * W), rt::cintInt(0.33 * H)};
    default: return {geometria.SemillaX, geometria.SemillaY};
    }
}

}  // namespace

CajaTangram CajaPiezaTangram(int pieza, int giro, int volteo) {
    const Geometria& g = geometria;
    const int A = g.AnchoTangram[pieza], B = g.AltoTangram[pieza], L = g.LadoTangram[pieza];
    if (esTriangulo(pieza)) {
        if (giro == 0 || giro == 4) return {L, L / 2 + 1};
        if (giro == 2 || giro == 6) return {L / 2 + 1, L};
    } else if (pieza == 6) {
        if (giro % 2 != 0) return {L, L};
    } else {
        const bool volteado = volteo == 1;
        if (giro == 2 || giro == 6) return {B, A};
        if (giro == 1 || giro == 5) return volteado ? CajaTangram{2 * L, L} : CajaTangram{L, 2 * L};
        if (giro == 3 || giro == 7) return volteado ? CajaTangram{L, 2 * L} : CajaTangram{2 * L, L};
    }
    return {A, B};
}

void CalculaCajaPiezaTangram(int pieza, int giro, int volteo) {
    if (pieza < 1 || pieza > 7) return;
    const CajaTangram caja = CajaPiezaTangram(pieza, giro, volteo);
    geometria.AnchoPieza = caja.ancho;
    geometria.AltoPieza = caja.alto;
}

DesplazamientoGiro AnclaGiroTangram(int pieza, int giroNuevo) {
    // Shifts of the triangles by their new rotation, in parts of the base
    // box width.
    static constexpr double kFx[8] = {-0.4, 0, 0.4, -0.4, 0, 0.4, -0.1, 0.1};
    static constexpr double kFy[8] = {-0.1, 0.1, -0.4, 0, 0.4, -0.4, 0, 0.4};
    if (pieza < 1 || pieza > 7) return {};
    if (pieza >= 6) {
        const Pieza& p = puzzle.Piezas[std::size_t(pieza)];
        const CajaTangram antes = CajaPiezaTangram(pieza, p.Giro, p.Volteo);
        const CajaTangram despues = CajaPiezaTangram(pieza, giroNuevo, p.Volteo);
        return {rt::cintInt((antes.ancho - despues.ancho) / 2.0), rt::cintInt((antes.alto - despues.alto) / 2.0)};
    }
    if (giroNuevo < 0 || giroNuevo > 7) return {};
    const int L = geometria.AnchoTangram[pieza];
    return {rt::cintInt(L * kFx[giroNuevo]), rt::cintInt(L * kFy[giroNuevo])};
}

int GiroVolteadoTangram(int giro) {
    if (giro == 1 || giro == 5) return 3;
    if (giro == 3 || giro == 7) return 1;
    return giro;
}

void CalculaVerticesTangram(int pieza, int giro, int volteo) {
    const int W = geometria.AnchoPieza, H = geometria.AltoPieza;
    if (esTriangulo(pieza)) verticesTriangulo(pieza, giro, W, H);
    else if (pieza == 6) verticesCuadrado(giro, W, H);
    else if (pieza == 7) verticesParalelogramo(giro, volteo, W, H);
}

void CalculaSemillaTangram(int pieza, int giro, int volteo) {
    if (pieza < 1 || pieza > 7) return;
    const int W = CalculaAnchoPieza(pieza, giro, volteo);
    const int H = CalculaAltoPieza(pieza, giro, volteo);
    const Punto s = esTriangulo(pieza) ? semillaTriangulo(giro, W, H) : Punto{(W + 1) / 2, (H + 1) / 2};
    geometria.SemillaX = s.x;
    geometria.SemillaY = s.y;
}

void CalculaLimitesFigura(int modo) {
    Geometria& g = geometria;
    g.FiguraMinX = g.FiguraMinY = 9999;
    g.FiguraMaxX = g.FiguraMaxY = 0;
    for (int p = 1; p <= 7 && p < int(puzzle.Piezas.size()); ++p) {
        const Pieza& q = puzzle.Piezas[p];
        const bool actual = modo == 1;
        const int x = actual ? q.X : q.XFinal, y = actual ? q.Y : q.YFinal;
        const int giro = actual ? q.Giro : q.GiroFinal, volteo = actual ? q.Volteo : q.VolteoFinal;
        if (x < g.FiguraMinX) g.FiguraMinX = x;
        if (y < g.FiguraMinY) g.FiguraMinY = y;
        // The sums are 16-bit: one that does not fit is skipped.
        if (auto mx = rt::toInt16((long long)x + CalculaAnchoPieza(p, giro, volteo) + 1))
            if (*mx > g.FiguraMaxX) g.FiguraMaxX = *mx;
        if (auto my = rt::toInt16((long long)y + CalculaAltoPieza(p, giro, volteo) + 1))
            if (*my > g.FiguraMaxY) g.FiguraMaxY = *my;
    }
}

void IntercambiaDestinoGemela(int pieza) {
    auto& piezas = puzzle.Piezas;
    if (pieza < 1 || pieza > 7) return;
    const int gemela = tablas.PiezaGemela[pieza];
    if (gemela < 1 || gemela >= int(piezas.size()) || pieza >= int(piezas.size())) return;
    Pieza& a = piezas[pieza];
    Pieza& b = piezas[gemela];
    std::swap(a.XFinal, b.XFinal);
    std::swap(a.YFinal, b.YFinal);
    std::swap(a.GiroFinal, b.GiroFinal);
    std::swap(a.VolteoFinal, b.VolteoFinal);
}

}  // namespace tanif
