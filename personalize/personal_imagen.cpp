// The picture section of the personalization window: loading and previewing
// the chosen picture, the zoom and its limits, the clipboard picture, the
// drive, folder and file lists; and the piece shape and count sections.
#include <QApplication>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <cstdint>
#include <filesystem>

#include "engine/apariencia.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/reglas.h"
#include "engine/tangram_preparacion.h"
#include "personalize/ajustes.h"
#include "personalize/portapapeles.h"
#include "personalize/ventana_personal.h"
#include "platform/forms/pointers.h"
#include "platform/raster/blit.h"
#include "platform/raster/picture_io.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numeric.h"
#include "services/estado_servicios.h"
#include "services/mensajes.h"
#include "services/mesa.h"
#include "services/sonido.h"
#include "shell/carga.h"
#include "shell/partida.h"

namespace tanif {
namespace {

constexpr const char* kArchivoPortapapeles = "taportap.bmp";
constexpr int kAyudaImagen = 2115;
// The lines each notice of this window takes in the message box.
constexpr int kLineasImagenIlegible = 6, kLineasEleccionNoValida = 9, kLineasEleccionFueraDeLimites = 8,
              kLineasZoomFueraDeLimites = 6, kLineasPortapapelesNoGuardado = 4;

// A folder as the folder list names it: no trailing separator but the root's.
std::string CarpetaNormal(const std::string& carpeta) {
    std::string c = std::filesystem::path(carpeta).lexically_normal().string();
    while (c.size() > 1 && c.back() == '/') c.pop_back();
    return c;
}

std::string Une(const std::string& carpeta, const std::string& archivo) {
    return carpeta.empty() || carpeta.back() == '/' ? carpeta + archivo : carpeta + "/" + archivo;
}

// Why a picture cannot be used, in the player's words.
std::string MotivoCarga(raster::LoadError error) {
    switch (error) {
    case raster::LoadError::NotFound: return "no se encuentra el archivo o no se puede leer";
    case raster::LoadError::Unsupported: return "no es una imagen de un formato conocido";
    case raster::LoadError::Corrupt: return "el archivo está dañado o incompleto";
    case raster::LoadError::TooLarge: return "la imagen es demasiado grande";
    case raster::LoadError::TooManyScans:
        return "la imagen JPEG tiene más de " + std::to_string(raster::kMaxJpegScans) + " pasadas";
    case raster::LoadError::Stopped: return "se ha interrumpido su lectura";
    case raster::LoadError::None: break;
    }
    return "la imagen está vacía";
}

}  // namespace

// --- loading and preview ---------------------------------------------------------

std::string Personal::RutaLista() const {
    const std::string archivo = File1->fileName();
    return archivo.empty() ? std::string() : Une(std::string(rt::trim(Dir1->path())), archivo);
}

// A picture read no larger than the game can show it.
Personal::ImagenLeida Personal::Lee(const std::string& ruta, raster::LoadError& error) const {
    // A moving-pieces picture too large for any zoom is refused by the size
    // its header gives, never decoded: a photograph of hundreds of millions
    // of pixels would keep the player waiting only to be told so. Its place
    // on the surfaces stays blank.
    if (Reglas().ImagenAEscala)
        if (const std::optional<QSize> tamano = raster::pictureHeaderSize(ruta);
            tamano && ImagenDemasiadoGrande(tamano->width(), tamano->height())) {
            error = raster::LoadError::None;
            return {ruta, raster::Picture(), tamano->width(), tamano->height()};
        }
    const TamanoImagen mayor = MayorTamanoMostrado();
    raster::LoadResult leida = raster::loadPicture(ruta, QSize(mayor.ancho, mayor.alto));
    error = leida.error;
    if (!leida || leida.picture->isNull()) {
        if (error == raster::LoadError::None) error = raster::LoadError::Corrupt;
        return {};
    }
    // The zoom is fitted, and the picture refused, by its own size, however
    // large: the saved game finds that size again in the picture's file.
    const QSize real =
        leida.realSize.isEmpty() ? QSize(leida.picture->width(), leida.picture->height()) : leida.realSize;
    return {ruta, std::move(*leida.picture), real.width(), real.height()};
}

const Personal::ImagenLeida* Personal::ImagenDeLista(std::string* error) {
    const std::string ruta = RutaLista();
    if (ruta.empty()) {
        if (error) *error = MotivoCarga(raster::LoadError::NotFound);
        return nullptr;
    }
    // A path the game's state could not hold (a double quote, a line break,
    // a letter Windows-1252 lacks), or would give back as another file,
    // would make the game unsaveable or resume it with another picture.
    if (std::string motivo = ImagenNoGuardable({Dir1->path(), File1->fileName(), ruta}); !motivo.empty()) {
        if (error) *error = std::move(motivo);
        return nullptr;
    }
    if (leidaLista_ && leidaLista_->ruta == ruta) return &*leidaLista_;
    if (leidaElegida_ && leidaElegida_->ruta == ruta) return &*leidaElegida_;
    raster::LoadError fallo = raster::LoadError::None;
    ImagenLeida leida = Lee(ruta, fallo);
    if (leida.ruta.empty()) {
        if (error) *error = MotivoCarga(fallo);
        return nullptr;
    }
    leidaLista_ = std::move(leida);
    return &*leidaLista_;
}

const Personal::ImagenLeida* Personal::ImagenElegida() {
    const std::string& ruta = juego.RutaImagen;
    if (leidaElegida_ && leidaElegida_->ruta == ruta) return &*leidaElegida_;
    if (leidaLista_ && leidaLista_->ruta == ruta) return &*leidaLista_;
    raster::LoadError fallo = raster::LoadError::None;
    ImagenLeida leida = Lee(ruta, fallo);
    if (leida.ruta.empty()) return nullptr;
    leidaElegida_ = std::move(leida);
    return &*leidaElegida_;
}

void Personal::CargaMostrarImagen() {
    Mesa& m = mesa();
    raster::Surface& real = m.Pic_FonTamReal;
    const Geometria& g = geometria;
    real.clearPicture();
    const bool modelo = Reglas().TieneModelos;
    if (modelo) {
        real.resize(2 * g.OrigenX + g.AnchoPuzzle, 2 * g.OrigenY + g.AltoPuzzle);
        DibujaModeloTangram(real);
        geometria.AnchoImagenReal = real.scaleWidth();
        geometria.AltoImagenReal = real.scaleHeight();
    } else {
        real.resize(kAnchoImagenMinimo, kAltoImagenMinimo);
        // The list's picture; with none selected there (another folder), the
        // chosen one. A file that cannot be read leaves the blank surface.
        const ImagenLeida* imagen = File1->fileName().empty() ? nullptr : ImagenDeLista();
        if (!imagen) imagen = ImagenElegida();
        if (imagen && !imagen->imagen.isNull()) real.setPicture(imagen->imagen);
        // The picture's own size, also when it was decoded smaller: the
        // whole surface is always stretched to what it stands for.
        geometria.AnchoImagenReal = imagen ? imagen->anchoReal : real.scaleWidth();
        geometria.AltoImagenReal = imagen ? imagen->altoReal : real.scaleHeight();
    }
    // The preview keeps the picture's proportions inside its box.
    raster::Surface& vista = Pic_MostrarImagen;
    int w = vista.scaleWidth(), h = vista.scaleHeight();
    ProporcionImagen =
        geometria.AltoImagenReal > 0 ? float(geometria.AnchoImagenReal) / float(geometria.AltoImagenReal) : 0;
    const float cuatroTercios = 4.0f / 3.0f;
    if (ProporcionImagen < cuatroTercios) w = int(rt::cint(ProporcionImagen * float(h)));
    else if (ProporcionImagen > cuatroTercios) h = int(rt::cint(float(w) / ProporcionImagen));
    const int x0 = (vista.scaleWidth() - w) / 2, y0 = (vista.scaleHeight() - h) / 2;
    // Sliding tiles with numbers or letters show no picture.
    if (ConImagen()) {
        vista.setBackColor(juego.ColorFondo);
        raster::stretchBlt(vista, x0, y0, w, h, real, 0, 0, real.scaleWidth(), real.scaleHeight(), raster::SRCCOPY);
    }
    // A model's figure is always there to be played.
    if (modelo) shell.ImagenValida = true;
}

void Personal::ImagenCambia() {
    CalculaGeometriaPuzzle();
    CargaMostrarImagen();
    Mesa& m = mesa();
    // A picture just chosen is first drawn at the zoom in force, before its
    // own zoom is fitted. A moving-pieces play size outside the limits is
    // never played, so its picture is not built: at 100 % a photograph would
    // take hundreds of megabytes for nothing. Its size still counts.
    const Geometria& g = geometria;
    const int ancho = int(g.AnchoImagenReal * std::int64_t(juego.ZoomImagen) / 100);
    const int alto = int(g.AltoImagenReal * std::int64_t(juego.ZoomImagen) / 100);
    // The size shown is the picture's at play size, also where the sliding
    // tiles build it smaller for their board.
    tamanoJuego_ = QSize(ancho + g.OrigenX, alto + g.OrigenY);
    if (!Reglas().ImagenAEscala || ImagenDentroDeLimites(ancho, alto)) ImagenATamanoJuego();
    const int pw = tamanoJuego_->width(), ph = tamanoJuego_->height();
    EscribeTextoEnmarcado(
        Pic_InfoTamBmp,
        std::string(rt::trim(rt::format(pw, "###0") + " píxels x " + rt::format(ph, "###0"))) + " píxels", 2);
    // The picture at play size against the screen, with the button panel.
    raster::Surface& rel = Pic_TamRelIma;
    const int bw = rel.scaleWidth(), bh = rel.scaleHeight();
    const int anchoPantalla = std::max(1, geometria.AnchoPantalla);
    const int altoPantalla = std::max(1, geometria.AltoPantalla);
    rel.setBackColor(juego.ColorFondo);
    const raster::Surface& real = m.Pic_FonTamReal;
    raster::stretchBlt(rel, 0, 0, rt::cintInt(double(pw) * bw / anchoPantalla),
                       rt::cintInt(double(ph) * bh / altoPantalla), real, 0, 0, real.scaleWidth(), real.scaleHeight(),
                       raster::SRCCOPY);
    const int qw = rt::cintInt(double(m.Pic_Botonera.width()) * bw / anchoPantalla);
    const int qh = rt::cintInt(double(m.Pic_Botonera.height()) * bh / altoPantalla);
    rel.filledBox(bw - qw, 0, bw, qh, 0x4060C0);
    rel.refresh();
}

// --- choosing a file ----------------------------------------------------------------

void Personal::SeleccionaSinClick(const std::string& archivo) {
    int indice = -1;
    if (CarpetaNormal(juego.CarpetaImagen) == CarpetaNormal(Dir1->path()))
        for (int i = 0; i < File1->listCount(); ++i)
            if (File1->list(i) == archivo) indice = i;
    File1->setListIndexQuietly(indice);
}

// A file that cannot be decoded (or is empty, or too large) is refused at
// once: the previous choice stays, and so does its picture.
void Personal::ImagenIlegible(const std::string& error, const std::string& archivo) {
    Sonido(ModoSonido::HastaElFinal, Son::Aviso);
    MuestraMensaje("Imagen no válida", TextoImagenIlegible(archivo, error), kLineasImagenIlegible, kAviso,
                   kAyudaImagen);
    Repinta();
    // The highlight goes back to the chosen picture; the next key moves on
    // past the refused file, instead of landing on it again.
    File1->passOverByKeys(archivo);
    SeleccionaSinClick(juego.ArchivoImagen);
    CargaMostrarImagen();
}

void Personal::File1_Click() {
    if (File1->listIndex() < 0) return;
    if (!CargandoVentana) Sonido(ModoSonido::HastaElFinal, Son::Pulsa);
    std::string error;
    const ImagenLeida* leida = ImagenDeLista(&error);
    if (!leida) {
        // A read cut short by a stop request says nothing of the file: the
        // program is ending, with the game the table holds.
        if (!raster::pictureReadsStopped()) ImagenIlegible(error, File1->fileName());
        return;
    }
    const int anchoArchivo = leida->anchoReal, altoArchivo = leida->altoReal;
    ImagenCambia();
    // Shapes that do not suit the picture's proportions; the chosen one
    // gives way to the squares.
    const std::array<bool, kNumFormas> permitidas = FormasPermitidas(ProporcionImagen);
    for (int i = 0; i < kNumFormas; ++i) Pic_TipPuz[i].setEnabled(true);
    if (!permitidas[std::size_t(Forma().Forma)]) Pic_TipPuz_MouseDown(0);
    for (int i = 0; i < kNumFormas; ++i)
        if (!permitidas[std::size_t(i)]) Pic_TipPuz[i].setEnabled(false);
    // While the window opens, a usable stored picture keeps its zoom.
    if (!(CargandoVentana && shell.ImagenValida)) {
        juego.RutaImagen = Une(std::string(rt::trim(Dir1->path())), File1->fileName());
        juego.ArchivoImagen = File1->fileName();
        juego.UnidadImagen = Drive1->drive();
        juego.CarpetaImagen = Dir1->path();
        juego.ZoomImagen = 100;
        if (Reglas().ImagenAEscala) {
            PonZoom(100);
            const int W = int(geometria.AnchoImagenReal), H = int(geometria.AltoImagenReal);
            const AjusteZoom ajuste = AjustaZoom(W, H);
            juego.ZoomImagen = ajuste.zoom;
            if (!ajuste.aceptada) {
                EscribeTextoEnmarcado(Pic_InfoTamBmp, " ", 2);
                Sonido(ModoSonido::HastaElFinal, Son::Aviso);
                MuestraMensaje("Imagen no válida", TextoEleccionNoValida(anchoArchivo, altoArchivo),
                               kLineasEleccionNoValida, kAviso, kAyudaImagen);
                Repinta();
                shell.ImagenValida = false;
                juego.ZoomImagen = Anterior.ZoomImagen;
                return;
            }
            if (juego.ZoomImagen != 100) {
                PonZoom(juego.ZoomImagen);
                MuestraMensaje("Imagen fuera de límites", TextoEleccionFueraDeLimites(anchoArchivo, altoArchivo),
                               kLineasEleccionFueraDeLimites, kAviso, kAyudaImagen);
                Repinta();
            }
        }
        shell.ImagenValida = true;
    }
    ImagenCambia();
    CambiandoImagen = true;
    CargaLisNroPiezas();
    CambiandoImagen = false;
}

void Personal::PonZoom(int valor) {
    const QScopedValueRollback<bool> poniendo(poniendoZoom_, true);
    Spin1[1].ponEntero("PValor", valor);
}

// A change of the text while the player types in the box: neither a step
// of an arrow nor a value the window puts.
bool Personal::TecleandoZoom() const {
    return !poniendoZoom_ && EsCajaZoom(QApplication::focusWidget()) && !Spin1[1].booleano("PPulsado");
}

bool Personal::EsCajaZoom(const QWidget* w) const {
    const QWidget* spin = Spin1[1].widget();
    return spin && qobject_cast<const QLineEdit*>(w) && spin->isAncestorOf(w);
}

void Personal::JuzgaZoomTecleado() {
    if (!zoomPorJuzgar_) return;
    const QScopedValueRollback<bool> juzgando(juzgandoZoom_, true);
    Spin1_Click(1);
}

void Personal::Spin1_Click(int Index) {
    // While a zoom out of limits is refused, the box may show its text again
    // (a typed text that is no number becomes the minimum): the value that
    // brings is the one being refused, and is not told twice.
    if (CargandoVentana || Index != 1 || avisandoZoom_) return;
    if (TecleandoZoom() && !juzgandoZoom_) {
        zoomPorJuzgar_ = true;
        pausaZoom_.start();
        return;
    }
    zoomPorJuzgar_ = false;
    pausaZoom_.stop();
    Alojado& spin = Spin1[1];
    const int v = spin.entero("PValor");
    const int W = int(geometria.AnchoImagenReal), H = int(geometria.AltoImagenReal);
    if (ZoomFueraDeLimites(W, H, v)) {
        {
            const QScopedValueRollback<bool> avisando(avisandoZoom_, true);
            // The message takes the mouse: an arrow held down would never see
            // its release and would step past the limit again and again.
            spin.ponBooleano("PPulsado", false);
            Sonido(ModoSonido::HastaElFinal, Son::Aviso);
            MuestraMensaje("Imagen fuera de límites", TextoZoomFueraDeLimites(), kLineasZoomFueraDeLimites, kAviso,
                           kAyudaImagen);
            Repinta();
        }
        PonZoom(juego.ZoomImagen);
    } else {
        juego.ZoomImagen = v;
    }
    if (!spin.booleano("PPulsado")) {
        ImagenCambia();
        CargaLisNroPiezas();
    }
}

// The clipboard's picture becomes "taportap.bmp" in the folder of the list,
// written whole (a temporary file renamed over it, a link replaced), then
// chosen as a file; the player is told when it cannot be written.
void Personal::Pic_BotPortapapeles_MouseDown() {
    raster::Surface& boton = Pic_BotPortapapeles;
    DibujaBoton(boton, true);
    ImprimeTextoRelieve(boton, 9, 5, "Cargar imagen del Portapapeles", true);
    boton.refresh();
    Sonido(ModoSonido::HastaElFinal, Son::Pulsa);
    // Fetched once, measured by its header; decoded only when it is chosen,
    // at the size it is needed.
    if (const std::optional<ImagenPortapapeles> imagen = LeeImagenPortapapeles()) {
        const std::string ruta = Une(Dir1->path(), kArchivoPortapapeles);
        bool escrita = false;
        const bool cabe = PortapapelesCabe(imagen->tamano.width(), imagen->tamano.height());
        raster::LoadError rechazo = raster::LoadError::None;
        const rt::FileStatus fallo = cabe ? GuardaImagenPortapapeles(*imagen, ruta, &rechazo) : rt::FileStatus();
        if (raster::pictureReadsStopped()) {
            // A stop request cut its decoding short: nothing is written,
            // refused or chosen, and the program ends.
        } else if (!cabe || (fallo && fallo->number == rt::err::kTooLarge)) {
            ImagenIlegible(MotivoCarga(raster::LoadError::TooLarge), kArchivoPortapapeles);
        } else if (rechazo != raster::LoadError::None) {
            // Bytes the reader refuses are no picture: said as for a file.
            ImagenIlegible(MotivoCarga(rechazo), kArchivoPortapapeles);
        } else if (fallo) {
            Sonido(ModoSonido::HastaElFinal, Son::Aviso);
            MuestraMensaje("Imagen del Portapapeles", TextoPortapapelesNoGuardado(*fallo),
                           kLineasPortapapelesNoGuardado, kAviso, kAyudaImagen);
            Repinta();
        } else {
            escrita = true;
        }
        if (escrita) {
            if (leidaLista_ && leidaLista_->ruta == ruta) leidaLista_.reset();
            if (leidaElegida_ && leidaElegida_->ruta == ruta) leidaElegida_.reset();
            File1->refreshList();
            for (int i = 0; i < File1->listCount(); ++i)
                if (File1->list(i) == kArchivoPortapapeles) {
                    if (File1->listIndex() == i) File1_Click();
                    else File1->setListIndex(i);
                    break;
                }
        }
    }
    const int velocidad = preferencias.VelocidadJuego;
    preferencias.VelocidadJuego = 50;
    Retardar(200);
    preferencias.VelocidadJuego = velocidad;
    DibujaBoton(boton, false);
    ImprimeTextoRelieve(boton, 9, 4, "Cargar imagen del Portapapeles", true);
    boton.refresh();
    Sonido(ModoSonido::HastaElFinal, Son::Suelta);
}

void Personal::Drive1_Change() {
    Sonido(ModoSonido::HastaElFinal, Son::Pulsa);
    // A drive that cannot be used leaves the folder list where it was.
    Dir1->setPath(Drive1->drive());
}

void Personal::Dir1_Change() {
    if (!CargandoVentana) Sonido(ModoSonido::HastaElFinal, Son::Pulsa);
    File1->setPath(Dir1->path());
    // The pointing hand only over a list that has something to choose.
    forms::applyPointer(*File1, 0);
    if (File1->listCount() > 0) CambiaCursor(*File1, "ManoIndice");
}

// --- shape and count -------------------------------------------------------------------

void Personal::CargaLisNroPiezas() {
    const raster::Surface& modi = mesa().Pic_FonTamModi;
    const QSize tamano = tamanoJuego_.value_or(QSize(modi.width(), modi.height()));
    const ListaPiezas lista = CalculaListaPiezas(juego.JuegoActual, juego.FormaPiezas, Forma().PiezasPorCelda,
                                                 tamano.width(), tamano.height(), juego.PiezasPorLado);
    Lis_NroPiezas->clearItems();
    for (const std::string& elemento : lista.elementos) Lis_NroPiezas->addItem(elemento);
    if (lista.mejor != juego.PiezasPorLado) {
        juego.PiezasPorLado = lista.mejor;
        ImagenCambia();
    }
    if ((shell.ImagenValida || !PideImagen()) && lista.sel >= 0 && Lis_NroPiezas->listIndex() != lista.sel)
        Lis_NroPiezas->setListIndex(lista.sel);
}

void Personal::DibujaFormas() {
    for (int i = 0; i < 8; ++i) {
        raster::bitBlt(Pic_TipPuz[i], 0, 0, 29, 29, mesa().Pic_BmpVario, 102 + 30 * i, 0, raster::SRCCOPY);
        Pic_TipPuz[i].refresh();
    }
}

// The marker is a 3-pixel yellow frame around the chosen shape's picture,
// drawn on the panel that holds the pictures.
void Personal::MarcaForma() {
    raster::Surface& panel = Pic_TipPuzSel;
    panel.cls();
    if (!Rec_MarcaTip.visible) return;
    const int x = Rec_MarcaTip.left, y = Rec_MarcaTip.top;
    for (int i = 0; i < 3; ++i) panel.box(x + i, y + i, x + 34 - i, y + 34 - i, 0x00FFFF);
    panel.refresh();
}

void Personal::Pic_TipPuz_MouseDown(int Index) {
    if (Index < 0 || Index > 7) return;
    if (Index != juego.FormaPiezas && Pic_TipPuz[Index].enabled()) Sonido(ModoSonido::HastaElFinal, Son::Pulsa);
    CambiandoForma = true;
    juego.FormaPiezas = Index;
    DibujaFormas();
    Rec_MarcaTip = {Pic_TipPuz[Index].left() - 3, Pic_TipPuz[Index].top() - 3, true};
    MarcaForma();
    Pic_TipPuz[Index].setMousePointer(raster::kPointerDefault);
    if (!CambiandoNumeroPiezas) CargaLisNroPiezas();
    CambiandoForma = false;
}

void Personal::Lis_NroPiezas_MouseDown() {
    if (!CargandoVentana && !CambiandoImagen && !CambiandoForma) Sonido(ModoSonido::HastaElFinal, Son::Pulsa);
    const int indice = Lis_NroPiezas->listIndex();
    const int n = indice < 0 ? 0 : LadoDeElemento(Lis_NroPiezas->list(indice));
    if (n != juego.PiezasPorLado && n > 2) {
        juego.PiezasPorLado = n;
        ImagenCambia();
        CambiandoNumeroPiezas = true;
        DisponeControles();
        CambiandoNumeroPiezas = false;
    }
}

}  // namespace tanif
