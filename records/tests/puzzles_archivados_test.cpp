#include "records/puzzles_archivados.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace tanif;
namespace fs = std::filesystem;

class Archivo : public ::testing::Test {
protected:
    void SetUp() override {
        std::string plantilla = (fs::temp_directory_path() / "tanif-archivo-XXXXXX").string();
        raiz_ = ::mkdtemp(plantilla.data());
        fs::create_directories(raiz_ / "Archivo");
        carpeta = (raiz_ / "Archivo").string() + "/";
    }
    void TearDown() override { fs::remove_all(raiz_); }
    void Crea(const fs::path& ruta) { std::ofstream(ruta) << "\"x\"\r\n"; }

    fs::path raiz_;
    std::string carpeta;
};

TEST(NombrePuzzle, OnlyPlainNamesThatTheFilesCanKeep) {
    const char* rechazados[] = {
        "../fuera", "a/b",      "a\\b",    "a..b",      ".oculto",  "a\"b", "a\tb",    "con", "CON.txt", "Lpt1",
        "nul  ",    "com9.puz", "☃ nieve", "\xC2\x85x", "mal \xFF", "a:b",  "¿Dónde?", "*",   "a<b>",    "a|b",
    };
    for (const char* nombre : rechazados) EXPECT_NE(MotivoNombrePuzzle(nombre), "") << nombre;
    // The other device names, and a dot at the end, which the other system
    // drops ("abc." was kept as "abc..puz").
    const char* dispositivos[] = {"CONIN$", "conout$.txt", "LPT¹", "lpt²", "COM³", "com¹.x", "Lpt0", "abc.", "a.b."};
    for (const char* nombre : dispositivos) EXPECT_NE(MotivoNombrePuzzle(nombre), "") << nombre;
    const char* aceptados[] = {"Mi puzzle", "Niño ñandú", "€uro", "consola", "com10", "a.b",
                               "¿Dónde",    "conin",      "lpt½", "COM¹0",   ""};
    for (const char* nombre : aceptados) EXPECT_EQ(MotivoNombrePuzzle(nombre), "") << nombre;
    // The first 64 characters of the text, blanks removed at both ends.
    EXPECT_EQ(NombreDeTexto("  Gato  "), "Gato");
    EXPECT_EQ(NombreDeTexto(std::string(70, 'a')), std::string(64, 'a'));
    EXPECT_EQ(NombreDeTexto(std::string(63, 'n') + "ñ" + "zz"), std::string(63, 'n') + "ñ");
}

// One file per name: a name finds its puzzle whatever the case of either,
// also beyond ASCII.
TEST_F(Archivo, ANameFindsItsPuzzleWhateverTheCase) {
    Crea(carpeta + "Gato.puz");
    Crea(carpeta + "ñandú.PUZ");
    EXPECT_EQ(RutaPuzzle(carpeta, "gato"), carpeta + "Gato.puz");
    EXPECT_EQ(RutaPuzzle(carpeta, "GATO"), carpeta + "Gato.puz");
    EXPECT_EQ(RutaPuzzle(carpeta, "ÑANDÚ"), carpeta + "ñandú.PUZ");
    EXPECT_EQ(RutaPuzzle(carpeta, "Perro"), carpeta + "Perro.puz");
    EXPECT_TRUE(PuzzleSeAbre(carpeta, "gAtO"));
    EXPECT_TRUE(PuzzleSeAbre(carpeta, "Ñandú"));
    EXPECT_FALSE(PuzzleSeAbre(carpeta, "Gatos"));
    EXPECT_FALSE(PuzzleSeAbre(carpeta, ""));
}

// The list: regular ".puz" files in any case, by name ignoring case; what
// the window could not use is left out.
TEST_F(Archivo, TheListHoldsTheUsablePuzzlesInOrder) {
    for (const char* f : {"b.puz", "A.PUZ", "c.txt", ".x.puz", "zz.puz.bak", "con.puz", " blanco.puz"})
        Crea(carpeta + f);
    fs::create_directories(carpeta + "d.puz");
    EXPECT_EQ(ListaPuzzles(carpeta), (std::vector<std::string>{"A", "b"}));
    EXPECT_FALSE(PuzzleSeAbre(carpeta, "d"));
    EXPECT_TRUE(ListaPuzzles(carpeta + "no-existe/").empty());
}

// Deleting reaches only puzzles inside the folder.
TEST_F(Archivo, DeletingStaysInsideTheFolder) {
    Crea(raiz_ / "fuera.puz");
    Crea(carpeta + "Gato.puz");
    EXPECT_NE(BorraPuzzle(carpeta, "../fuera"), 0);
    EXPECT_FALSE(PuzzleSeAbre(carpeta, "../fuera"));
    EXPECT_TRUE(fs::exists(raiz_ / "fuera.puz"));
    EXPECT_EQ(BorraPuzzle(carpeta, "gato"), 0);
    EXPECT_FALSE(fs::exists(carpeta + "Gato.puz"));
    EXPECT_EQ(BorraPuzzle(carpeta, "gato"), 53);
}

}  // namespace
