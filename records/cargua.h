// The archive window "Cargua": loads, archives and deletes named puzzles and
// saves a Tangram figure as a model, as ModoCargua says.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/surface_view.h"

namespace tanif {

// What the window does (shell.ModoCargua).
constexpr int kCarguaCargar = 1;
constexpr int kCarguaGuardar = 2;
constexpr int kCarguaBorrar = 3;
constexpr int kCarguaGuardarModelo = 4;

// Opens the window modally in the mode of shell.ModoCargua.
void AbreCargua();

class Cargua : public forms::Form {
public:
    Cargua();
    ~Cargua() override;

    forms::Label Tex_Titulo, Tex_Mensaje;
    forms::TextBox Tex_CarGua;
    forms::ListBox Lis_CarGua;
    raster::Surface Pic_BotCargar, Pic_BotGuardar, Pic_BotBorrar, Pic_BotAyuda, Pic_BotSalir;

    // The name in the text box (its first 64 characters, trimmed) and
    // whether the overwrite warning was given for it.
    std::string NombrePuzzle;
    bool AvisoDado = false;

    void Form_Load();
    void Form_Activate();
    void Tex_CarGua_Change();
    void Tex_CarGua_KeyPress(int& KeyAscii);
    void Lis_CarGua_Click();
    void Lis_CarGua_DblClick();
    void Pic_BotCargar_Click();
    void Pic_BotGuardar_Click();
    void Pic_BotBorrar_Click();
    void Pic_BotAyuda_MouseDown();
    void Pic_BotSalir_MouseDown();
    // Fills the list with the names of the archived puzzles.
    void RellenaListaPuzzles();

    // A button can be used when its pointer is not the no-drop one.
    static bool Habilitado(const raster::Surface& boton);
    forms::SurfaceView& vista(const raster::Surface& boton) { return vistas_.of(boton); }

private:
    int Modo() const { return modo_; }
    const char* Indicacion() const;
    void Habilita(raster::Surface& boton, bool habilitado);

    int modo_ = kCarguaCargar;
    forms::ViewSet vistas_;
    // The puzzles' names as the file system spells them, by the item data
    // of their entries; and the entry picked last, as shown and as spelt:
    // while the name box shows it, the puzzle is that file.
    std::vector<std::string> nombresLista_;
    struct NombreElegido {
        std::string mostrado, bytes;
    };
    std::optional<NombreElegido> elegido_;
};

}  // namespace tanif
