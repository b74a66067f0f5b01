// The personalization window `Personal`: every setting of the game on one
// borderless modal window, laid out in code for the current game kind, with
// the custom controls hosted through the control registry. Its handlers are
// public so that the tool and the tests can drive it as the player would.
#pragma once

#include <QTimer>
#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/estado.h"
#include "personalize/alojado.h"
#include "platform/forms/controls.h"
#include "platform/forms/file_lists.h"
#include "platform/forms/form.h"
#include "platform/forms/surface_view.h"
#include "platform/raster/picture.h"
#include "platform/raster/picture_io.h"
#include "shell/partida.h"
#include "shell/restauracion.h"

namespace tanif {

// A list box that tells of a press after it has selected the entry under
// the pointer, and of a key that moved the selection to another entry.
class ListaPersonal : public forms::ListBox {
public:
    using forms::ListBox::ListBox;
    std::function<void()> mouseDown, keyMoved;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class Personal : public forms::Form {
public:
    // Loads the window (Form_Load) for juego.JuegoActual, hosting the custom
    // controls registered in `registroControles`. The caller has set
    // JuegoAnterior and cleared CambioPuzzle and CambioAspecto.
    // Only libraries inside the registry's folder are loaded, unless a
    // developer tool asks otherwise for a build tree.
    explicit Personal(const std::string& registroControles, activex::ControlHost::Libraries bibliotecas =
                                                                activex::ControlHost::Libraries::InsideRegistryFolder);
    ~Personal() override;

    // --- controls ---------------------------------------------------------
    raster::Surface Pic_JuegoActual, Pic_ImagenPuzz, Pic_MostrarImagen, Pic_BotPortapapeles;
    raster::Surface Pic_ZoomImagen, Pic_InfoTamBmp, Pic_TamRelIma;
    raster::Surface Pic_TiposPuz, Pic_TipPuzSel;
    std::array<raster::Surface, 8> Pic_TipPuz;
    raster::Surface Pic_NroPiezas;
    raster::Surface Pic_Colorfon, Pic_ColFonSel, Pic_ColFonMue;
    raster::Surface Pic_Colorpza, Pic_ColPzaSel, Pic_ColPzaMue;
    raster::Surface Pic_FactorPegado, Pic_Prueba, Pic_BotPrueba, Pic_PruebaPeq;
    raster::Surface Pic_BotAyuda, Pic_BotSalir;
    forms::DriveList* Drive1 = nullptr;
    forms::FolderList* Dir1 = nullptr;
    forms::FileList* File1 = nullptr;
    ListaPersonal* Lis_Modelos = nullptr;
    ListaPersonal* Lis_NroPiezas = nullptr;
    // The yellow frame of the chosen shape, painted on Pic_TipPuzSel.
    struct Marca {
        int left = 0, top = 0;
        bool visible = false;
    } Rec_MarcaTip;
    // Hosted controls by index: Buleano 1..5 and 21..23, Selector 1..2,
    // Spin1 1, Potenciometro 1..2.
    std::array<Alojado, 24> Buleano;
    std::array<Alojado, 3> Selector;
    std::array<Alojado, 2> Spin1;
    std::array<Alojado, 3> Potenciometro;

    // --- fields -------------------------------------------------------------
    // The settings as the window opened.
    struct Instantanea {
        std::string RutaImagen, ArchivoImagen;
        int PiezasPorLado = 0, FormaPiezas = 0, TipoFondo = 0, ZoomImagen = 0;
        tanif::ModoTangram ModoTangram{};
        int NumeroModelo = 0, FactorAtraccion = 0;
        bool GiroPiezas = false, BordePiezas = false;
        Color ColorFondo = 0, ColorPiezas = 0, ColorContraste = 0;
    } Anterior;
    int IndiceModelo = 0;
    bool CargandoVentana = false, CambiandoFondo = false, CambiandoModo = false;
    bool CambiandoNumeroPiezas = false, CambiandoImagen = false, CambiandoForma = false;
    float ProporcionImagen = 0;

    // --- set-up and layout ----------------------------------------------------
    void Form_Load();
    void DisponeControles();
    void TActSegunModo();
    // --- picture, zoom, lists -------------------------------------------------
    void CargaMostrarImagen();
    void ImagenCambia();
    void File1_Click();
    void Spin1_Click(int Index);
    // A zoom typed into the spin box is judged once the player has finished
    // typing it: Enter, the box losing the focus (Tab, a click elsewhere) or
    // a pause of a second. Judging every keystroke would refuse the "7" of
    // "75" and set the box back under the player's fingers.
    void JuzgaZoomTecleado();
    bool ZoomPorJuzgar() const { return zoomPorJuzgar_; }
    void Pic_BotPortapapeles_MouseDown();
    void Drive1_Change();
    void Dir1_Change();
    void File1_DblClick() {}
    // --- shape and count ------------------------------------------------------
    void CargaLisNroPiezas();
    void Pic_TipPuz_MouseDown(int Index);
    void Lis_NroPiezas_MouseDown();
    // --- switches, colours, dials, selectors ------------------------------------
    void Buleano_Click(int Index);
    void Pic_ColFonSel_MouseDown(float X, float Y);
    void Pic_ColPzaSel_MouseDown(float X, float Y);
    void Potenciometro_Click(int Index);
    void Selector_Click(int Index);
    // --- models and the attraction test ----------------------------------------
    void Lis_Modelos_Click();
    void Lis_Modelos_KeyPress(int& KeyAscii);
    void Pic_BotPrueba_MouseDown();
    // --- help and closing --------------------------------------------------------
    void Pic_BotAyuda_Click();
    void Pic_BotSalir_Click();

    // The picture box showing `surface`.
    forms::SurfaceView* Vista(const raster::Surface& surface) const { return vistas_.find(surface); }
    // The game as the window opened, the one its closing restores.
    const LecturaPartida& CopiaTrabajo() const { return copia_; }
    // Whether a game stood on the table when the window opened (on a first
    // start the window may open before any game has been dealt).
    bool HabiaPartida() const { return habiaPartida_; }

    // Puts the game back as the window found it when the window's loop
    // ended some other way than through its own exits (the program ending).
    void AbandonaSinCambios();

    // The files the hosted controls could not come from (the registry, a
    // library), each once. The window works without those controls; the
    // player is told as it first shows.
    const std::vector<activex::CreateFailure>& ControlesNoDisponibles() const { return fallosControles_; }
    std::string TextoControlesNoDisponibles() const;

protected:
    // The window leaves only through its exit button or a change of kind.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // A huge picture is decoded at the size the game can show at most;
    // `real` keeps its own size, which the zoom fitting works on.
    struct ImagenLeida {
        std::string ruta;
        raster::Picture imagen;
        int anchoReal = 0, altoReal = 0;
    };
    forms::SurfaceView& CreaVista(raster::Surface& surface, QWidget* padre) { return vistas_.add(surface, padre); }
    void CreaControles();
    void GuardaCopiaTrabajo();
    void RestauraCopiaTrabajo();
    void DibujaPaleta(raster::Surface& paleta);
    void DibujaPrueba();
    void ColocaBotonTexto(raster::Surface& boton, const char* texto);
    void DibujaFormas();
    void MarcaForma();
    void SeccionImagen(int y);
    void SeccionModelos(int y);
    // Fills the model list from the models file, each name with its record.
    void LlenaListaModelos();
    void BotonPortapapeles();
    // Whether the puzzle shows a picture: always, but for tiles whose face
    // is a number or a letter.
    bool ConImagen() const;
    // Whether the puzzle needs a picture chosen before the window lets the
    // player go: the Tangram and tiles with numbers or letters never do.
    bool PideImagen() const;
    void ColorElegido(raster::Surface& paleta, raster::Surface& muestra, Color& color, float X, float Y);
    // Saves the game as the window opened under the old kind and the
    // settings naming kind `nuevo`; false when a save failed and the player
    // chose to stay, with the window's game and kind as they were.
    bool GuardaAlCambiarDeJuego(int nuevo);
    // The picture of the file list's selection (or, with none there, of the
    // current choice), decoded once and kept; nullptr with `error` set when
    // it cannot be used.
    const ImagenLeida* ImagenDeLista(std::string* error = nullptr);
    const ImagenLeida* ImagenElegida();
    ImagenLeida Lee(const std::string& ruta, raster::LoadError& error) const;
    void ImagenIlegible(const std::string& error, const std::string& archivo);
    // What the exit finds when no usable picture is chosen: one chosen now,
    // one refused now (its message shown), none but the puzzle's own, none.
    enum class ImagenAlSalir { Elegida, Rechazada, Conservada, Ninguna };
    ImagenAlSalir BuscaImagenParaSalir();
    void SeleccionaSinClick(const std::string& archivo);
    std::string RutaLista() const;
    void MuevePrueba(int x, int y);
    void Repinta();

    void CreaAlojado(Alojado& control, std::string_view progId, QWidget* padre);
    // The window's own puts of the spin box's value, which are judged at once.
    void PonZoom(int valor);
    // Whether `w` is the spin box's text box, where the player types a zoom.
    bool EsCajaZoom(const QWidget* w) const;
    bool TecleandoZoom() const;

    activex::ControlHost anfitrion_;
    std::vector<activex::CreateFailure> fallosControles_;
    bool avisoControles_ = false;
    forms::ViewSet vistas_;
    LecturaPartida copia_;
    bool habiaPartida_ = false;
    // The play-size picture the game had when the window opened.
    std::optional<raster::Picture> imagenJuegoAnterior_;
    // The size of the play-size picture at the last ImagenCambia, also when
    // it was too large to be played and so not built.
    std::optional<QSize> tamanoJuego_;
    // Whether the puzzle's picture was usable as the window opened, and the
    // files the exit tried in vain.
    bool imagenValidaAlAbrir_ = false;
    std::set<std::string> intentadasAlSalir_;
    // Decoded pictures by path: the last one of the list and the chosen one.
    std::optional<ImagenLeida> leidaLista_, leidaElegida_;
    // A typed zoom waiting for the player to finish, and the pause that ends it.
    bool zoomPorJuzgar_ = false, poniendoZoom_ = false, juzgandoZoom_ = false;
    // A zoom out of limits is being refused.
    bool avisandoZoom_ = false;
    QTimer pausaZoom_;
};

}  // namespace tanif
