/*
 * Builds the program's constant tables once and sets the start-up state that depends on the
 * screen. CreaTablas fills a Tablas value from literals: the names, the recorder hot spots, the
 * twin table, the tile letters and the hints, the last copied from the sparse kPistas list into
 * their slots. TablasFijas keeps that value in a function-local static, so the first call builds
 * it and every later call, including the header's tablas reference, returns the same object.
 * InicializaTablas does not touch the tables; it writes the shared geometria, regiones and
 * sugerencias state instead.
 */
#include "engine/tablas.h"

#include "engine/estado.h"
#include "engine/sugerencias.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/numeric.h"
#include "platform/runtime/text1252.h"

namespace tanif {

namespace {

// One entry of kPistas: the slot of Sugerencias it fills, its help topic and its text before it is
// passed to rt::fixedField.
struct Pista {
    int indice;
    int tema;
    const char* texto;
};

// The hints, split where the panel breaks its lines (every 60 characters,
// the 60th a blank). The runs of two and three blanks are deliberate: they
// push each word onto the line where it reads best.
constexpr Pista kPistas[] = {
    {0, 2128,
     "Si  cierra esta ventana puede reactivarla  en el conmutador "
     "'Ventana de información'  de la ventana Personalizar."},
    {10, 2112,
     "Puede cambiar de juego en el panel 'Juego Actual' dentro de "
     "la ventana Personalizar"},
    {15, 2111,
     "Para cambiar algún parámetro  o  característica  del  juego "
     "actual, entre en la ventana Personalizar."},
    {21, 3010,
     "Para ampliar información sobre las reglas y características "
     "del juego  de  puzzles  de  piezas móviles, haga clic en el "
     "texto 'más  ayuda' en la parte superior de esta ventana."},
    {22, 3020,
     "Para ampliar información sobre las reglas y características "
     "del juego de puzzles de piezas deslizantes, haga clic en el "
     "texto 'más  ayuda' en la parte superior de esta ventana."},
    {23, 3030,
     "Para ampliar información sobre las reglas y características "
     "del juego del Tangram,  haga clic en el texto  'más  ayuda' "
     "en la parte superior de esta ventana."},
    {25, 2126,
     "Cuando coloque una pieza cerca de su ubicación correcta  en "
     "el puzzle, se sentirá atraída hasta su lugar de destino con "
     "la fuerza que determine en el panel 'Factor de atracción'."},
    {30, 2188,
     "Si algunas de las piezas pendientes de colocar  han quedado "
     "ocultas por el puzzle que está resolviendo,  pulse el botón "
     "'Mostrar piezas ocultas' para subirlas al primer plano."},
    {32, 2186,
     "Si  desea  comprobar  cuales  son  las  piezas que ya están "
     "correctamente colocadas,  pulse  el  botón  'Mostrar piezas "
     "colocadas'."},
    {34, 2184,
     "Para apartar del centro de la mesa de juego las piezas  que "
     "estan pendientes de colocar, ordenándolas en los laterales, "
     "pulse el botón 'Ordenar las piezas'."},
    {36, 2184,
     "Para ordenar manualmente las piezas deslizantes y así poder "
     "configurar una posición de partida predeterminada, pulse el "
     "botón 'Ordenar las piezas'."},
    {40, 2182,
     "Si desea ver una muestra reducida de la imagen de fondo del "
     "puzzle, pulse el botón 'Mostrar modelo'."},
    {42, 2122,
     "Si lo desea, puede eliminar la linea delimitadora del borde "
     "de las piezas  en  el  conmutador  'Dibujar el borde de las "
     "piezas' de la ventana Personalizar."},
    {43, 2122,
     "Si lo desea, se puede dibujar una  linea  delimitadora  del "
     "borde de las piezas en el  conmutador  'Dibujar el borde de "
     "las piezas' de la ventana Personalizar."},
    {45, 2189,
     "Cuando desee resolver el puzzle de forma automática,  pulse "
     "el botón 'Resolver el puzzle'  y  el ordenador colocará las "
     "piezas que faltan para terminar el puzzle."},
    {47, 4040,
     "Para rotar las piezas del puzzle,  haga  clic  con el botón "
     "derecho sobre la pieza que desea girar. Si mantiene pulsado "
     "el botón girará  hasta que lo libere."},
    {50, 2145,
     "Si duda sobre  la  ubicación de una pieza,  pulse el  botón "
     "'Tutor de juego' para que el programa le ayude a colocarla."},
    {52, 2145,
     "Haga clic sobre una pieza para que el  Tutor  le indique el "
     "lugar donde debe colocarla."},
    {60, 2113,
     "Puede elegir entre tres tipos de fondo  para las piezas del "
     "puzzle (Imagen, números o letras).  Puede  elegirlo  en  el "
     "selector 'Fondo del puzzle' de la ventana Personalizar."},
    {63, 2114,
     "Para cambiar entre el modo de diseño de modelos o figuras y "
     "el modo de resolución de modelos archivados,use el selector "
     "'Modo de juego' de la ventana Personalizar."},
    {65, 2119,
     "Puede elegir entre  8  formas distintas para las piezas del "
     "puzzle. Elija la forma que desee en el panel  'Forma de las "
     "piezas' de la ventana Personalizar."},
    {67, 2123,
     "Cuando coloque una pieza cerca de otra,  se sentirá atraída "
     "por ella facilitando así la tarea de formar figuras.  Puede "
     "modificarlo en el conmutador 'Atracción entre las piezas'."},
    {75, 2200,
     "Para retroceder en los movimientos de resolución del puzzle "
     "utilize la Grabadora de movimientos que se encuentra  en la "
     "parte inferior del Panel de Botones."},
    {77, 2500,
     "Para guardar el puzzle actual y volver a restaurar la misma "
     "situación cuando desee,haga clic con el botón derecho sobre "
     "la mesa de juego y se mostrará un panel de opciones."},
    {78, 2540,
     "Puede guardar el diseño actual como modelo y resolverlo con "
     "posterioridad. Para ello, haga clic con el botón derecho en "
     "la mesa de juego y se mostrará un panel de opciones."},
    {80, 4050,
     "No todos los puzzles resueltos se archivan en  el Histórico "
     "de puzzles. Para saber los requisitos necesarios, haga clic "
     "en 'más  ayuda' en la parte superior de esta ventana."},
};

// Three panel lines of 60 characters each, given to rt::fixedField as the field length of every
// hint, so that MuestraSugerencia can cut the text at characters 1, 61 and 121.
constexpr int kLongitudTexto = 180;

// The sliding tiles' alphabet: no X, Y or Z, so letters serve up to 24 tiles.
constexpr const char* kAlfabeto = "ABCDEFGHIJKLMNÑOPQRSTUVW";

// Fills the caption and name tables. TextosOpciones gets only slots 1 to 4 and the rest stay
// empty. NombresPiezasTangram keeps slot 0 empty so that piece numbers 1..7 index it directly,
// while NombresFormas is indexed from 0.
void LlenaNombres(Tablas& tablas) {
    tablas.TextosOpciones[1] = "Guardar este puzzle";
    tablas.TextosOpciones[2] = "Cargar un puzzle";
    tablas.TextosOpciones[3] = "Borrar un puzzle";
    tablas.TextosOpciones[4] = "Guardar como modelo";
    tablas.NombresFormas = {"Rectángulos",
                            "Curvados",
                            "Irregulares",
                            "Triángulos",
                            "Círculos en Rectángulos",
                            "Rectángulos en Rectángulos",
                            "Elipses en Rectángulos",
                            "Estrellas en Rectángulos"};
    tablas.NombresPiezasTangram = {"",
                                   "Triángulo grande",
                                   "Triángulo grande",
                                   "Triángulo mediano",
                                   "Triángulo pequeño",
                                   "Triángulo pequeño",
                                   "Cuadrado",
                                   "Paralelogramo"};
}

// Copies each listed hint into the slot named by its indice. Slots not listed in kPistas, such as
// 1 to 9, keep an empty text and topic 0, which MuestraSugerencia then paints as a blank panel.
// Two entries with the same indice would leave only the later one.
void LlenaSugerencias(Tablas& tablas) {
    for (const Pista& p : kPistas) tablas.Sugerencias[p.indice] = {rt::fixedField(p.texto, kLongitudTexto), p.tema};
}

// Builds the whole table set in one value. Slot 0 of PosBotonesGrabadora, PiezaGemela and Letras
// is a placeholder, since these tables are indexed from 1.
Tablas CreaTablas() {
    Tablas tablas;
    LlenaNombres(tablas);
    // Switch, step back, step forward, automatic back, automatic forward, stop.
    tablas.PosBotonesGrabadora = {{{0, 0}, {6, 6}, {4, 25}, {25, 25}, {4, 41}, {25, 41}, {14, 57}}};
    // The two large and the two small triangles can take each other's place.
    tablas.PiezaGemela = {0, 2, 1, 0, 5, 4, 0, 0};
    // midChars counts characters from 1, so Letras[n] is character n of kAlfabeto: Letras[14] is
    // "N" and Letras[15] is "Ñ". Letras[0] stays empty.
    for (std::size_t n = 1; n < tablas.Letras.size(); ++n) tablas.Letras[n] = rt::midChars(kAlfabeto, n, 1);
    LlenaSugerencias(tablas);
    return tablas;
}

}  // namespace

// The function-local static is built on the first call only and lives for the rest of the run, so
// the returned reference is the same on every call.
const Tablas& TablasFijas() {
    static const Tablas fijas = CreaTablas();
    return fijas;
}

void InicializaTablas(const MedidaPantalla& pantalla) {
    // Pixels are twips divided by twips per pixel, rounded by rt::cint: for example, 19200 twips
    // at 15 twips per pixel gives 1280.
    geometria.AnchoPantalla = int(rt::cint(pantalla.AnchoTwips / pantalla.TwipsPorPixelX));
    geometria.AltoPantalla = int(rt::cint(pantalla.AltoTwips / pantalla.TwipsPorPixelY));
    // Every scratch region goes back to its default-constructed state.
    regiones = {};
    // Counted as shown 15 s ago, so the table's timer may show a hint at once.
    sugerencias.TiempoSugerencia = rt::timeGetTime() - 15000u;
}

// Bounds-checked read of Letras: 0, negatives and anything from 25 upward give an empty string, so
// tiles beyond the alphabet get no letter.
std::string Letra(int n) {
    if (n < 1 || n >= int(tablas.Letras.size())) return {};
    return tablas.Letras[std::size_t(n)];
}

}  // namespace tanif
