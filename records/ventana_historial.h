// The history window "Historic": the solved puzzles of the current game kind,
// one record a page in four sort orders. The table opens it; tests and tools
// also reach the page composition, the window's controls, its state and its
// handlers.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "records/archivo_historial.h"
#include "records/informe.h"
#include "records/ventana_informe.h"

namespace tanif {

// The lines of the page that shows the record at position `RegistroActual`
// of the sorted key list, and the height of the white panel that holds them.
// The rows follow the game being played (`JuegoActual`, a game this program
// knows) and its Tangram mode, whatever kind the record names.
struct PaginaHistorico {
    std::vector<LineaInforme> Lineas;
    int Alto = 0;
};
PaginaHistorico ComponePagina(const Historial& h, int RegistroActual, int JuegoActual, ModoTangram modo,
                              int ScaleHeight);

// The window's pointer codes.
constexpr int kCursorNormal = 0, kCursorProhibido = 12, kCursorManoIndice = 23;

// Strip buttons: 1 first, 2 back, 3 forward, 4 last.
enum BotonNavegacion : int { kBotonPrimero = 1, kBotonAtras = 2, kBotonAdelante = 3, kBotonUltimo = 4 };

class Historic : public VentanaInforme {
public:
    // The window reads the history file at `ruta` (the work folder's one by default).
    explicit Historic(std::string ruta = RutaHistorico());

    raster::Surface Pic_Dibujo, Pic_BotAdeAtr;
    Historial historial;

    int TeclaOrden = 0;
    int TeclaX = 30;
    std::array<int, 5> TeclaY{0, 30, 70, 110, 150};  // 1..4
    int RegistroActual = 0;
    int BotonNavegacion = 0;
    int EstadoNavegacion = 0, EstadoNavegacionAnterior = 0;
    // What the last load met (a refused file leaves the page empty).
    ResultadoCarga UltimaCarga;
    // Whether a load sets damaged records aside and tells the player (once
    // per window); false leaves the file as it is and says nothing.
    bool ApartarDanados = true;

    // --- handlers and operations ---------------------------------------------
    void Form_Load();
    void Form_MouseMove(int Button, int Shift, float X, float Y);
    void Form_MouseDown(int Button, int Shift, float X, float Y);
    void Pic_BotAdeAtr_MouseMove(int Button, int Shift, float X, float Y);
    void Pic_BotAdeAtr_MouseDown(int Button, int Shift, float X, float Y);
    void Pic_BotAyuda_Click();
    void Pic_BotSalir_Click();
    void CargaLisOrdenar();
    void DibujaTeclas();
    void MuestraRegistro();

    // Whether strip button `boton` can move from the page shown.
    bool MovimientoPosible(int boton) const;

private:
    void PintaBoton(int boton, bool pulsado);

    std::string ruta_;
    bool danosAvisados_ = false;
};

// Opens the window modally over the table; returns when it closed.
void AbreHistoric();

}  // namespace tanif
