// The personalization window over a game of each kind: where every section
// lies, the picture choice with its zoom and messages, what the closing
// hands back, and the faults it must not have (a lost or stale work copy,
// pictures that cannot be read, a half-written clipboard file).
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <functional>

#include <QLineEdit>
#include <QTest>

#include "apoyo.h"
#include "personalize/ajustes.h"
#include "personalize/personal.h"
#include "platform/media/help.h"
#include "platform/raster/picture_io.h"
#include "platform/raster/testing/grey_jpeg.h"
#include "platform/runtime/text1252.h"

namespace tanif::prueba {
namespace {

struct Caja {
    int x, y, w, h;
    bool operator==(const Caja&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Caja& c) {
    return o << "(" << c.x << ", " << c.y << ", " << c.w << ", " << c.h << ")";
}
Caja De(const raster::Surface& s) { return {s.left(), s.top(), s.width(), s.height()}; }
QPoint En(const Alojado& a) { return a.widget() ? a.widget()->pos() : QPoint(-1, -1); }
bool Visible(const Alojado& a) { return a.widget() && !a.widget()->isHidden(); }

class Ventana : public ConVentana {};

TEST_F(Ventana, EachKindLaysItsSectionsOutWhereTheyBelong) {
    Imagen("foto.bmp", 640, 480);
    const Caja oculto{-1, -1, -1, -1};
    const struct {
        int tipo, modo, alto;
        Caja imagenPuzz, zoom, tipos, nroPiezas, colorFon, colorPza, factor;
        QPoint selector, bul2, bul3, bul4, pot1;
        int botones;
    } casos[] = {
        {21,
         1,
         552,
         {14, 76, 256, 370},
         {14, 457, 256, 85},
         {285, 76, 194, 118},
         {285, 205, 194, 155},
         {285, 457, 194, 85},
         oculto,
         {494, 76, 147, 188},
         {-1, -1},
         {285, 376},
         {285, 419},
         {-1, -1},
         {502, 388},
         487},
        {22,
         1,
         511,
         {14, 126, 256, 370},
         oculto,
         oculto,
         {285, 76, 194, 125},
         {285, 311, 194, 85},
         {285, 411, 194, 85},
         oculto,
         {14, 77},
         {-1, -1},
         {285, 243},
         {-1, -1},
         {502, 388},
         446},
        {23,
         2,
         505,
         {14, 126, 256, 365},
         oculto,
         oculto,
         oculto,
         {285, 185, 194, 85},
         {285, 285, 194, 85},
         {494, 76, 147, 188},
         {14, 77},
         {-1, -1},
         {285, 84},
         {285, 132},
         {502, 374},
         440},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        Partida(c.tipo, "foto.bmp", c.modo);
        Personal& v = Abre();
        auto caja = [&](const raster::Surface& s) { return s.visible() ? De(s) : oculto; };
        auto sitio = [&](const Alojado& a) { return Visible(a) ? En(a) : QPoint(-1, -1); };
        EXPECT_EQ(De(v.canvas), (Caja{184, (768 - c.alto) / 2, 656, c.alto}));
        EXPECT_EQ(caja(v.Pic_JuegoActual), (Caja{14, 6, 627, 58}));
        EXPECT_EQ(caja(v.Pic_ImagenPuzz), c.imagenPuzz);
        EXPECT_EQ(caja(v.Pic_ZoomImagen), c.zoom);
        EXPECT_EQ(caja(v.Pic_TiposPuz), c.tipos);
        EXPECT_EQ(caja(v.Pic_NroPiezas), c.nroPiezas);
        EXPECT_EQ(caja(v.Pic_Colorfon), c.colorFon);
        EXPECT_EQ(caja(v.Pic_Colorpza), c.colorPza);
        EXPECT_EQ(caja(v.Pic_FactorPegado), c.factor);
        EXPECT_EQ(sitio(v.Selector[c.tipo == 23 ? 1 : 2]), c.selector);
        EXPECT_EQ(sitio(v.Buleano[2]), c.bul2);
        EXPECT_EQ(sitio(v.Buleano[3]), c.bul3);
        EXPECT_EQ(sitio(v.Buleano[4]), c.bul4);
        EXPECT_EQ(sitio(v.Buleano[5]), QPoint(494, 285));
        EXPECT_EQ(sitio(v.Buleano[1]), QPoint(494, 333));
        EXPECT_EQ(sitio(v.Potenciometro[1]), c.pot1);
        for (int i : {21, 22, 23}) EXPECT_EQ(sitio(v.Buleano[i]), QPoint(30 + 200 * (i - 21), 20));
        EXPECT_EQ(v.Buleano[c.tipo].booleano("PValor"), true);
        EXPECT_EQ(De(v.Pic_BotAyuda), (Caja{499, c.botones, 48, 48}));
        EXPECT_EQ(De(v.Pic_BotSalir), (Caja{588, c.botones, 48, 48}));
        ventana.reset();
    }
}

// The palette's cells, and the section panels the layout fills for game 22
// with numbers (the picture lists off and the preview empty) and letters.
TEST_F(Ventana, ThePaletteAndTheFacesOfTheSlidingTiles) {
    Partida(kPiezasDeslizantes);
    Personal& v = Abre();
    const raster::Surface& paleta = v.Pic_ColFonSel;
    EXPECT_EQ(paleta.point(0, 0), 0xFFFFFFu);
    EXPECT_EQ(paleta.point(179, 29), 0x000000u);
    EXPECT_EQ(paleta.point(30, 0), raster::rgb(255, 255, 204));
    EXPECT_EQ(paleta.point(5, 0), raster::rgb(204, 255, 255));
    EXPECT_FALSE(v.File1->isEnabled());
    EXPECT_FALSE(v.Pic_MostrarImagen.enabled());
    EXPECT_FALSE(v.Pic_BotPortapapeles.visible());
    // 24 tiles end at the letter W; 35 have no letters and a letter face
    // becomes numbers.
    activex::HostedControl* selector = v.Selector[2].control();
    EXPECT_EQ(selector->get("PLista", {activex::Variant::i2(3)}).toText(), "Letras de la  A  a la  W");
    ventana.reset();
    juego.PiezasPorLado = 6;
    juego.TipoFondo = 3;
    PreparaJuego(true);
    Personal& w = Abre();
    EXPECT_EQ(w.Selector[2].control()->get("PLista", {activex::Variant::i2(3)}).toText(), "");
    EXPECT_EQ(w.Selector[2].control()->get("PLista", {activex::Variant::i2(2)}).toText(), "Números del  1  al  35");
    EXPECT_EQ(juego.TipoFondo, 2);
}

TEST_F(Ventana, TheCountListOfThePictureAtPlaySize) {
    Imagen("foto.bmp", 640, 480);
    Partida(kPiezasMoviles, "foto.bmp");
    Personal& v = Abre();
    ASSERT_EQ(v.Lis_NroPiezas->listCount(), 15);
    EXPECT_EQ(v.Lis_NroPiezas->list(0), " 5 x  5 ->  25");
    EXPECT_EQ(v.Lis_NroPiezas->listIndex(), 0);
    // "Triángulos" keeps 5 x 5, now of 100 pieces.
    v.Pic_TipPuz_MouseDown(3);
    ASSERT_EQ(v.Lis_NroPiezas->listCount(), 5);
    EXPECT_EQ(v.Lis_NroPiezas->list(0), " 5 x  5 x 4 -> 100");
    EXPECT_EQ(Sonidos(), std::vector<int>{6});
    // A count chosen re-lays the window and leaves the list as it was.
    v.Lis_NroPiezas->setListIndex(2);
    v.Lis_NroPiezas_MouseDown();
    EXPECT_EQ(juego.PiezasPorLado, 7);
    EXPECT_EQ(v.Lis_NroPiezas->listIndex(), 2);
    EXPECT_EQ(Sonidos(), std::vector<int>{6});
}

// A picture chosen offers only the shapes its proportions suit; a chosen
// shape it does not suit gives way to the squares, and a picture that suits
// every shape offers them all again.
TEST_F(Ventana, APictureOffersTheShapesItsProportionsSuit) {
    Imagen("foto.bmp", 640, 480);
    Imagen("ancha.bmp", 1000, 400);      // 2.5
    Imagen("anchisima.bmp", 1080, 400);  // 2.7
    Imagen("alta.bmp", 320, 768);        // 0.42
    const struct {
        const char* archivo;
        int forma, formaDespues;
        std::array<bool, 8> ofrecidas;
    } casos[] = {
        {"ancha.bmp", 7, 0, {true, false, false, true, true, true, true, false}},
        {"ancha.bmp", 3, 3, {true, false, false, true, true, true, true, false}},
        {"anchisima.bmp", 3, 0, {true, false, false, false, true, true, true, false}},
        {"alta.bmp", 2, 0, {true, true, false, true, true, true, true, true}},
        {"alta.bmp", 1, 1, {true, true, false, true, true, true, true, true}},
    };
    Partida(kPiezasMoviles, "foto.bmp");
    Personal& v = Abre();
    auto elige = [&](const std::string& archivo) {
        for (int i = 0; i < v.File1->listCount(); ++i)
            if (v.File1->list(i) == archivo) v.File1->setListIndex(i);
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.archivo) + " " + std::to_string(c.forma));
        elige("foto.bmp");
        for (int i = 0; i < 8; ++i) EXPECT_TRUE(v.Pic_TipPuz[i].enabled()) << i;
        v.Pic_TipPuz_MouseDown(c.forma);
        respuestas.Pon({});
        elige(c.archivo);
        EXPECT_EQ(juego.ArchivoImagen, c.archivo);
        EXPECT_EQ(juego.FormaPiezas, c.formaDespues);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(v.Pic_TipPuz[i].enabled(), c.ofrecidas[std::size_t(i)]) << i;
    }
}

// 60 % shown, then a 2000 x 1500 picture: first the spin box's message (100 %
// is too large), then the file choice's for the fitted 50 %.
TEST_F(Ventana, APictureChosenOutsideTheLimitsGetsItsZoomFittedWithItsMessages) {
    Imagen("foto.bmp", 640, 480);
    Imagen("grande.bmp", 2000, 1500);
    Imagen("diminuta.bmp", 32, 24);
    Partida(kPiezasMoviles, "foto.bmp");
    Personal& v = Abre();
    v.Spin1[1].ponEntero("PValor", 60);
    EXPECT_EQ(juego.ZoomImagen, 60);
    EXPECT_EQ(mesa().Pic_FonTamModi.width(), 384);

    // While the messages show, the play-size picture is never built larger
    // than a play size can be.
    const raster::Surface& modi = mesa().Pic_FonTamModi;
    int anchoMayor = 0, altoMayor = 0;
    respuestas.alAbrir = [&] {
        anchoMayor = std::max(anchoMayor, modi.scaleWidth());
        altoMayor = std::max(altoMayor, modi.scaleHeight());
    };
    v.File1->setListIndex(2);  // grande.bmp
    EXPECT_LE(anchoMayor, 1024);
    EXPECT_LE(altoMayor, 768);
    EXPECT_EQ(respuestas.titulos, (std::vector<std::string>{"Imagen fuera de límites", "Imagen fuera de límites"}));
    EXPECT_EQ(Sonidos(), (std::vector<int>{6, 11, 9, 9}));  // 9: the message boxes' buttons
    EXPECT_EQ(juego.ZoomImagen, 50);
    EXPECT_EQ(v.Spin1[1].entero("PValor"), 50);
    EXPECT_TRUE(shell.ImagenValida);
    EXPECT_EQ(juego.ArchivoImagen, "grande.bmp");
    EXPECT_EQ(mesa().Pic_FonTamModi.width(), 1000);

    // A picture too large to keep whole is decoded smaller, yet fitted by
    // its own size: 3200 x 2400 at 30 %.
    Imagen("inmensa.bmp", 3200, 2400);
    v.File1->refreshList();
    respuestas.Pon({});
    for (int i = 0; i < v.File1->listCount(); ++i)
        if (v.File1->list(i) == "inmensa.bmp") v.File1->setListIndex(i);
    EXPECT_EQ(juego.ZoomImagen, 30);
    EXPECT_EQ(geometria.AnchoImagenReal, 3200);
    EXPECT_LE(mesa().Pic_FonTamReal.scaleWidth(), 1024);
    EXPECT_EQ(mesa().Pic_FonTamModi.width(), 960);
    EXPECT_EQ(mesa().Pic_FonTamModi.height(), 720);
    // The count list is that of the picture as the steps left it.
    EXPECT_EQ(juego.PiezasPorLado, 7);

    // However many pixels, a picture is fitted, or refused, by its own size:
    // one that fits at 5 % is taken, one that does not is refused; the
    // player is told its size.
    std::vector<std::string> textos;
    respuestas.alAbrir = [&] {
        anchoMayor = std::max(anchoMayor, modi.scaleWidth());
        altoMayor = std::max(altoMayor, modi.scaleHeight());
        textos.push_back(MensajesAbierto()->Tex_Mensaje.caption());
    };
    // The spin box's own message comes first when it showed another zoom
    // than 100 %; after a refusal it shows 100.
    const std::string fuera = "Imagen fuera de límites", noValida = "Imagen no válida";
    const struct {
        int ancho, alto;
        std::vector<std::string> titulos;
        bool aceptada;
        int anchoJuego, altoJuego;  // at 5 %
    } grandes[] = {
        {20000, 15000, {fuera, noValida}, false, 0, 0},
        {10240, 7680, {fuera}, true, 512, 384},
        {12000, 9000, {fuera, fuera}, true, 600, 450},
    };
    for (const auto& g : grandes) {
        SCOPED_TRACE(std::to_string(g.ancho) + " x " + std::to_string(g.alto));
        const std::string archivo = "foto" + std::to_string(g.ancho) + ".jpg";
        {
            std::ofstream foto(shell.CarpetaImagenes + archivo, std::ios::binary);
            const QByteArray bytes = raster::testing::greyJpeg(g.ancho, g.alto);
            foto.write(bytes.constData(), bytes.size());
        }
        v.File1->refreshList();
        respuestas.Pon({});
        textos.clear();
        for (int i = 0; i < v.File1->listCount(); ++i)
            if (v.File1->list(i) == archivo) v.File1->setListIndex(i);
        EXPECT_EQ(respuestas.titulos, g.titulos);
        EXPECT_EQ(shell.ImagenValida, g.aceptada);
        EXPECT_EQ(geometria.AnchoImagenReal, g.ancho);
        EXPECT_EQ(geometria.AltoImagenReal, g.alto);
        ASSERT_EQ(textos.size(), g.titulos.size());
        const std::string tamano = " " + std::to_string(g.ancho) + " x " + std::to_string(g.alto) + " pixels";
        EXPECT_NE(textos.back().find(tamano), std::string::npos) << textos.back();
        if (g.aceptada) {
            EXPECT_EQ(juego.ZoomImagen, 5);
            EXPECT_EQ(modi.width(), g.anchoJuego);
            EXPECT_EQ(modi.height(), g.altoJuego);
        }
    }
    EXPECT_LE(anchoMayor, 1024);
    EXPECT_LE(altoMayor, 768);
    respuestas.alAbrir = nullptr;

    // Too small for any zoom: 100 % is out for the spin box first, then the
    // picture is rejected and the zoom goes back to the one at opening.
    respuestas.Pon({});
    v.File1->setListIndex(0);  // diminuta.bmp
    EXPECT_EQ(respuestas.titulos, (std::vector<std::string>{"Imagen fuera de límites", "Imagen no válida"}));
    EXPECT_FALSE(shell.ImagenValida);
    EXPECT_EQ(juego.ZoomImagen, 100);
    EXPECT_EQ(juego.ArchivoImagen, "diminuta.bmp");
    EXPECT_EQ(v.Spin1[1].entero("PValor"), 100);
}

// A file that cannot be decoded, an empty one, one whose header claims a
// huge picture and one whose name the game's state could not hold are
// refused at once: the previous choice stays, with its picture and the list
// on it.
TEST_F(Ventana, APictureThatCannotBeReadLeavesThePreviousChoice) {
    Imagen("buena.bmp", 480, 360);
    Partida(kPiezasMoviles, "buena.bmp");
    std::ofstream(shell.CarpetaImagenes + "rota.jpg") << "no es una imagen";
    std::ofstream(shell.CarpetaImagenes + "vacia.bmp");
    {
        // BITMAPFILEHEADER + BITMAPINFOHEADER of a 30000 x 30000 24-bit picture, no pixels.
        std::string bmp(54, '\0');
        auto pon32 = [&](int en, std::uint32_t v) {
            for (int i = 0; i < 4; ++i) bmp[std::size_t(en + i)] = char(v >> (8 * i) & 0xFF);
        };
        bmp[0] = 'B', bmp[1] = 'M';
        pon32(2, 54), pon32(10, 54), pon32(14, 40), pon32(18, 30000), pon32(22, 30000);
        bmp[26] = 1, bmp[28] = 24;
        std::ofstream(shell.CarpetaImagenes + "zenorme.bmp", std::ios::binary) << bmp;
    }
    Imagen("con\"comillas.bmp", 480, 360);
    Imagen("con\u753B.bmp", 480, 360);  // a letter Windows-1252 lacks
    // A Latin-1 name whose letters are also the UTF-8 name of another
    // picture there: the game could not tell them apart.
    for (const std::string archivo : {"gemela\xE9.bmp", "gemelaé.bmp"})
        fs::rename(Imagen("a.bmp", 480, 360), shell.CarpetaImagenes + archivo);
    Personal& v = Abre();
    ASSERT_EQ(v.File1->fileName(), "buena.bmp");
    const std::string ruta = juego.RutaImagen;
    for (const char* archivo :
         {"rota.jpg", "vacia.bmp", "zenorme.bmp", "con\"comillas.bmp", "con\u753B.bmp", "gemela\xE9.bmp"}) {
        SCOPED_TRACE(archivo);
        respuestas.Pon({});
        for (int i = 0; i < v.File1->listCount(); ++i)
            if (v.File1->list(i) == archivo) v.File1->setListIndex(i);
        EXPECT_EQ(respuestas.titulos, std::vector<std::string>{"Imagen no válida"});
        EXPECT_EQ(juego.RutaImagen, ruta);
        EXPECT_TRUE(shell.ImagenValida);
        EXPECT_EQ(v.File1->fileName(), "buena.bmp");
        EXPECT_EQ(mesa().Pic_FonTamReal.scaleWidth(), 480);
    }
    respuestas.Pon({});
    v.Pic_BotSalir_Click();
    EXPECT_TRUE(respuestas.titulos.empty()) << "nothing changed, nothing asked";
    EXPECT_FALSE(v.loaded());
}

// A picture whose read a stop request cut short (the program is ending,
// with the table's game) is not refused: no box, the choice and its picture
// stay as they were, and the file is not passed over: read in full, the
// same picture is chosen.
TEST_F(Ventana, APictureReadCutShortByAStopRequestIsNotRefused) {
    Imagen("buena.bmp", 480, 360);
    Imagen("otra.bmp", 640, 480);
    Partida(kPiezasMoviles, "buena.bmp");
    Personal& v = Abre();
    ASSERT_EQ(v.File1->fileName(), "buena.bmp");
    const std::string ruta = juego.RutaImagen;
    respuestas.Pon({});
    raster::stopPictureReads();
    for (int i = 0; i < v.File1->listCount(); ++i)
        if (v.File1->list(i) == "otra.bmp") v.File1->setListIndex(i);
    raster::resumePictureReads();
    EXPECT_TRUE(respuestas.titulos.empty());
    EXPECT_EQ(juego.RutaImagen, ruta);
    EXPECT_TRUE(shell.ImagenValida);
    EXPECT_EQ(mesa().Pic_FonTamReal.scaleWidth(), 480);
    ASSERT_EQ(v.File1->fileName(), "otra.bmp");
    v.File1_Click();
    EXPECT_EQ(juego.ArchivoImagen, "otra.bmp");
    EXPECT_EQ(geometria.AnchoImagenReal, 640);
}

// A refused picture pressed in the list as the player does: once the list has
// handled the press, its highlight is back on the chosen picture.
TEST_F(Ventana, APressOnARefusedPictureLeavesTheHighlightOnTheChosenOne) {
    Imagen("buena.bmp", 480, 360);
    Partida(kPiezasMoviles, "buena.bmp");
    std::ofstream(shell.CarpetaImagenes + "rota.jpg") << "no es una imagen";
    Personal& v = Abre();
    ASSERT_EQ(v.File1->fileName(), "buena.bmp");
    const auto entradas = v.File1->findItems("rota.jpg", Qt::MatchExactly);
    ASSERT_EQ(entradas.size(), 1);
    respuestas.Pon({});
    Pulsa(v.File1->viewport(), v.File1->visualItemRect(entradas[0]).center());
    EXPECT_EQ(respuestas.titulos, std::vector<std::string>{"Imagen no válida"});
    EXPECT_EQ(v.File1->fileName(), "buena.bmp");
    const auto marcadas = v.File1->selectedItems();
    ASSERT_EQ(marcadas.size(), 1);
    EXPECT_EQ(marcadas[0]->text().toStdString(), "buena.bmp");
    EXPECT_EQ(juego.ArchivoImagen, "buena.bmp");
}

// A refused picture reached by a key: the highlight goes back to the chosen
// picture, and the keys pass over the refused file from then on, so that
// every other picture stays within their reach.
TEST_F(Ventana, TheKeysPassOverARefusedPicture) {
    Imagen("a.bmp", 480, 360);
    Imagen("c.bmp", 640, 480);
    std::ofstream(shell.CarpetaImagenes + "b.jpg") << "no es una imagen";
    Partida(kPiezasMoviles, "a.bmp");
    Personal& v = Abre();
    ASSERT_EQ(v.File1->fileName(), "a.bmp");
    v.File1->setFocus();
    auto marcada = [&] {
        const auto marcadas = v.File1->selectedItems();
        return marcadas.size() == 1 ? marcadas[0]->text().toStdString() : std::string("?");
    };
    respuestas.Pon({});
    QTest::keyClick(v.File1, Qt::Key_Down);
    EXPECT_EQ(respuestas.titulos, std::vector<std::string>{"Imagen no válida"});
    EXPECT_EQ(v.File1->fileName(), "a.bmp");
    EXPECT_EQ(marcada(), "a.bmp");
    respuestas.Pon({});
    QTest::keyClick(v.File1, Qt::Key_Down);
    EXPECT_TRUE(respuestas.titulos.empty());
    EXPECT_EQ(v.File1->fileName(), "c.bmp");
    EXPECT_EQ(marcada(), "c.bmp");
    EXPECT_EQ(juego.ArchivoImagen, "c.bmp");
    QTest::keyClick(v.File1, Qt::Key_Up);
    EXPECT_TRUE(respuestas.titulos.empty());
    EXPECT_EQ(juego.ArchivoImagen, "a.bmp");
}

// Every format the file list shows opens through the picture loader: here a
// run-length bitmap and a metafile, on sliding tiles with a picture.
TEST_F(Ventana, TheListedFormatsOpenThroughTheLoader) {
    auto word = [](int v) { return std::string{char(v & 0xFF), char(v >> 8 & 0xFF)}; };
    auto dword = [&](int v) { return word(v & 0xFFFF) + word(v >> 16); };
    auto record = [&](int funcion, std::initializer_list<int> parametros) {
        std::string r = dword(3 + int(parametros.size())) + word(funcion);
        for (int p : parametros) r += word(p);
        return r;
    };
    const std::string cuerpo =
        record(0x020B, {0, 0}) + record(0x020C, {300, 400}) + record(0x041B, {200, 300, 10, 20}) + record(0, {});
    const std::string wmf =
        word(1) + word(9) + word(0x300) + dword(int(18 + cuerpo.size()) / 2) + word(0) + dword(6) + word(0) + cuerpo;
    std::ofstream(shell.CarpetaImagenes + "dibujo.wmf", std::ios::binary) << wmf;
    // 4 x 2, 8-bit run-length: two runs of red per line.
    std::string rle = "BM" + std::string(12, '\0');
    rle += dword(40) + dword(4) + dword(2) + word(1) + word(8) + dword(1) + dword(8) + std::string(8, '\0') + dword(2) +
           dword(2);
    rle += dword(0) + dword(0x0000FF00);
    rle += std::string{4, 1, 0, 0, 4, 1, 0, 1};
    rle[2] = char(rle.size());
    rle[10] = char(14 + 40 + 8);
    std::ofstream(shell.CarpetaImagenes + "tira.rle", std::ios::binary) << rle;

    Partida(kPiezasDeslizantes);
    juego.TipoFondo = 1;
    juego.CarpetaImagen = shell.CarpetaImagenes;
    PreparaJuego(true);
    Personal& v = Abre();
    for (const char* archivo : {"tira.rle", "dibujo.wmf"}) {
        SCOPED_TRACE(archivo);
        respuestas.Pon({});
        for (int i = 0; i < v.File1->listCount(); ++i)
            if (v.File1->list(i) == archivo) v.File1->setListIndex(i);
        EXPECT_TRUE(respuestas.titulos.empty());
        EXPECT_EQ(juego.ArchivoImagen, archivo);
        EXPECT_TRUE(shell.ImagenValida);
        EXPECT_TRUE(mesa().Pic_FonTamReal.hasPicture()) << "decoded, not the blank surface";
    }
}

// The clipboard's picture replaces "taportap.bmp" whole and is chosen.
TEST_F(Ventana, TheClipboardPictureIsWrittenWholeAndChosen) {
    Imagen("buena.bmp", 480, 360);
    Imagen("taportap.bmp", 50, 50);
    Partida(kPiezasMoviles, "buena.bmp");
    QGuiApplication::clipboard()->setImage(raster::toQImage(Degradado(400, 300)));
    Personal& v = Abre();
    ASSERT_TRUE(v.Pic_BotPortapapeles.visible());
    v.Pic_BotPortapapeles_MouseDown();
    EXPECT_EQ(juego.ArchivoImagen, "taportap.bmp");
    EXPECT_EQ(juego.ZoomImagen, 100);
    EXPECT_TRUE(shell.ImagenValida);
    const auto leida = raster::loadPicture(shell.CarpetaImagenes + "taportap.bmp");
    ASSERT_TRUE(leida);
    EXPECT_EQ(*leida.picture, Degradado(400, 300));
    std::vector<std::string> archivos;
    for (const auto& e : fs::directory_iterator(shell.CarpetaImagenes))
        archivos.push_back(e.path().filename().string());
    std::sort(archivos.begin(), archivos.end());
    EXPECT_EQ(archivos, (std::vector<std::string>{"buena.bmp", "taportap.bmp"}));
    EXPECT_EQ(Sonidos(), (std::vector<int>{6, 6, 7}));

    // A clipboard bitmap outside 33..20480 x 25..15360 shows no button.
    ventana.reset();
    QGuiApplication::clipboard()->setImage(QImage(32, 600, QImage::Format_RGB32));
    EXPECT_FALSE(Abre().Pic_BotPortapapeles.visible());
    ventana.reset();
    QGuiApplication::clipboard()->setImage(QImage(33, 25, QImage::Format_RGB32));
    EXPECT_TRUE(Abre().Pic_BotPortapapeles.visible());
    // Up to the largest, whatever its count of pixels: the press writes its
    // file a row at a time and the file is read at the size it is shown at
    // (one-bit bitmaps keep the test small).
    for (const QSize tamano : {QSize(20480, 15360), QSize(20481, 100), QSize(100, 15361)}) {
        ventana.reset();
        QGuiApplication::clipboard()->setImage(QImage(tamano, QImage::Format_Mono));
        EXPECT_EQ(Abre().Pic_BotPortapapeles.visible(), tamano.width() <= 20480 && tamano.height() <= 15360)
            << tamano.width() << " x " << tamano.height();
    }
}

// The closing, case by case: what was changed, the questions asked and
// their answers, the flags handed back and what the game holds afterwards.
TEST_F(Ventana, TheClosingHandsBackWhatChanged) {
    Imagen("buena.bmp", 480, 360);
    Imagen("otra.bmp", 640, 480);
    const std::vector<std::string> parametros{"Parámetros del puzzle"};
    const std::vector<std::string> modelo{"Nuevo modelo de Tangram"};
    const std::vector<std::string> ninguna;
    auto elige = [](Personal& v, const std::string& archivo) {
        for (int i = 0; i < v.File1->listCount(); ++i)
            if (v.File1->list(i) == archivo) v.File1->setListIndex(i);
    };
    auto factor = [](Personal& v, int valor) {
        v.Potenciometro[2].ponEntero("PValor", valor);
        v.Potenciometro_Click(2);
    };
    struct Caso {
        const char* nombre;
        int tipo, modo;
        std::function<void(Personal&)> cambia;
        std::vector<bool> respuestas;
        std::vector<std::string> preguntas;
        bool cambioPuzzle, cambioAspecto;
        std::function<void()> comprueba;
    };
    const Caso casos[] = {
        {"only a colour",
         21,
         1,
         [](Personal& v) { v.Pic_ColFonSel_MouseDown(0, 0); },
         {},
         ninguna,
         false,
         true,
         [] { EXPECT_EQ(juego.ColorFondo, 0xFFFFFFu); }},
        {"a new picture refused, a colour and the sound changed",
         21,
         1,
         [&](Personal& v) {
             elige(v, "otra.bmp");
             v.Pic_ColPzaSel_MouseDown(0, 0);
             v.Pic_ColFonSel_MouseDown(179, 29);
             Pulsa(v.Buleano[1].widget());
         },
         {false},
         parametros,
         false,
         true,
         [] {
             EXPECT_EQ(juego.ArchivoImagen, "buena.bmp");
             EXPECT_EQ(juego.ColorFondo, 0x000000u);
             EXPECT_FALSE(preferencias.SonidoActivo);
         }},
        {"a new picture accepted",
         21,
         1,
         [&](Personal& v) { elige(v, "otra.bmp"); },
         {true},
         parametros,
         true,
         false,
         [] { EXPECT_EQ(juego.ArchivoImagen, "otra.bmp"); }},
        {"the rotation switch alone",
         21,
         1,
         [](Personal& v) { Pulsa(v.Buleano[2].widget()); },
         {false},
         parametros,
         false,
         false,
         [] { EXPECT_TRUE(juego.GiroPiezas); }},
        {"the attraction factor 20 to 30",
         21,
         1,
         [&](Personal& v) { factor(v, 30); },
         {},
         ninguna,
         false,
         true,
         [] {
             EXPECT_EQ(juego.FactorAtraccion, 30);
             EXPECT_FALSE(progreso.PasaraHistorico);
         }},
        {"the attraction factor 20 to 30 and back",
         21,
         1,
         [&](Personal& v) {
             factor(v, 30);
             factor(v, 20);
         },
         {},
         ninguna,
         false,
         false,
         [] { EXPECT_TRUE(progreso.PasaraHistorico); }},
        {"only the Tangram attraction switch",
         23,
         1,
         [](Personal& v) { Pulsa(v.Buleano[4].widget()); },
         {},
         ninguna,
         false,
         false,
         [] { EXPECT_FALSE(juego.AtraccionPiezas); }},
        {"another model refused",
         23,
         2,
         [](Personal& v) { v.Lis_Modelos->setListIndex(0); },
         {false},
         modelo,
         false,
         false,
         [] { EXPECT_EQ(juego.NumeroModelo, 2); }},
        {"design to solve with a model: both questions",
         23,
         1,
         [](Personal& v) {
             Pulsa(v.Selector[1].widget(), {15, 20});
             v.Lis_Modelos->setListIndex(2);
         },
         {false, true},
         {"Parámetros del puzzle", "Nuevo modelo de Tangram"},
         true,
         false,
         [] { EXPECT_EQ(juego.NumeroModelo, 3); }},
        {"a model chosen, then back to design",
         23,
         1,
         [](Personal& v) {
             Pulsa(v.Selector[1].widget(), {15, 20});
             v.Lis_Modelos->setListIndex(3);
             Pulsa(v.Selector[1].widget(), {15, 20});
         },
         {},
         ninguna,
         false,
         false,
         [] { EXPECT_EQ(juego.ModoTangram, ModoTangram::Diseno); }},
        {"a sliding game leaves with zoom 100",
         22,
         1,
         [](Personal&) {},
         {},
         ninguna,
         false,
         false,
         [] { EXPECT_EQ(juego.ZoomImagen, 100); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        preferencias.SonidoActivo = true;
        Partida(c.tipo, "buena.bmp", c.modo);
        juego.GiroPiezas = true;
        juego.AtraccionPiezas = true;
        juego.FactorAtraccion = 20;
        progreso.PasaraHistorico = true;
        if (c.tipo == kPiezasDeslizantes) juego.ZoomImagen = 150;
        const std::vector<Pieza> piezas = puzzle.Piezas;
        Personal& v = Abre();
        EXPECT_TRUE(fs::exists(RutaCopia()));
        respuestas.Pon(c.respuestas);
        c.cambia(v);
        v.Pic_BotSalir_Click();
        EXPECT_FALSE(v.loaded());
        EXPECT_EQ(respuestas.titulos, c.preguntas);
        EXPECT_EQ(shell.CambioPuzzle, c.cambioPuzzle);
        EXPECT_EQ(shell.CambioAspecto, c.cambioAspecto);
        if (!c.cambioPuzzle) {
            EXPECT_EQ(puzzle.Piezas, piezas) << "the game as it was";
        }
        EXPECT_FALSE(fs::exists(RutaCopia()));
        c.comprueba();
        ventana.reset();
    }
}

// Without a usable picture the window stays open until one is chosen.
TEST_F(Ventana, WithoutAUsablePictureTheWindowStaysOpen) {
    Imagen("buena.bmp", 480, 360);
    Imagen("enorme.bmp", 4000, 100);
    Partida(kPiezasMoviles, "buena.bmp");
    juego.ArchivoImagen = "enorme.bmp";
    juego.RutaImagen = shell.CarpetaImagenes + "enorme.bmp";
    shell.ImagenValida = false;
    Personal& v = Abre();
    EXPECT_EQ(respuestas.titulos, std::vector<std::string>{"Imagen no válida"});
    EXPECT_FALSE(shell.ImagenValida);
    // The stored file is tried again: refused again, the window stays.
    respuestas.Pon({});
    v.Pic_BotSalir_Click();
    EXPECT_EQ(respuestas.titulos, std::vector<std::string>{"Imagen no válida"});
    EXPECT_TRUE(v.loaded());
    // Once refused at the exit it is not offered again: the player is told
    // that no picture can be used, and the window stays (the puzzle had no
    // usable picture of its own to go on with).
    const std::vector<std::string> sinImagen{"Sin imagen para el puzzle"};
    respuestas.Pon({});
    v.Pic_BotSalir_Click();
    EXPECT_EQ(respuestas.titulos, sinImagen);
    EXPECT_TRUE(v.loaded());
    // An empty folder: nothing to try, and the player is told so.
    fs::create_directories(carpeta_ / "vacia");
    ASSERT_TRUE(v.Dir1->setPath((carpeta_ / "vacia").string()));
    respuestas.Pon({});
    Sonidos();
    v.Pic_BotSalir_Click();
    EXPECT_EQ(respuestas.titulos, sinImagen);
    EXPECT_EQ(Sonidos(), (std::vector<int>{11, 9}));
    EXPECT_TRUE(v.loaded());
    // Another folder, nothing selected: its first file is tried and taken;
    // the table had no game with a usable picture to go on with, so the new
    // puzzle is made without a question.
    ASSERT_TRUE(v.Dir1->setPath(shell.CarpetaImagenes));
    ASSERT_EQ(v.File1->listIndex(), -1);
    respuestas.Pon({});
    v.Pic_BotSalir_Click();
    EXPECT_TRUE(respuestas.titulos.empty());
    EXPECT_FALSE(v.loaded());
    EXPECT_TRUE(shell.CambioPuzzle);
    EXPECT_EQ(juego.ArchivoImagen, "buena.bmp");
}

// A first start: no game was dealt yet. The picture chosen in the list, or
// taken at the exit, makes the new puzzle without a question about going on
// with one that never was (Cancelar there would keep nothing).
TEST_F(Ventana, AFirstStartIsLeftWithoutAQuestion) {
    for (const bool enLaLista : {true, false}) {
        SCOPED_TRACE(enLaLista ? "chosen in the list" : "taken at the exit");
        Imagen("buena.bmp", 480, 360);
        juego.JuegoActual = kPiezasMoviles;
        EstableceValoresDefecto();
        juego.UnidadImagen = std::string(kUnidadImagen);
        juego.CarpetaImagen = shell.CarpetaImagenes;
        juego.ArchivoImagen.clear();
        juego.RutaImagen = " ";  // a game waiting for its picture
        shell.ImagenValida = false;
        Personal& v = Abre();
        respuestas.Pon({false, false});
        if (enLaLista) v.File1->setListIndex(0);
        v.Pic_BotSalir_Click();
        EXPECT_TRUE(respuestas.titulos.empty());
        EXPECT_FALSE(v.loaded());
        EXPECT_TRUE(shell.CambioPuzzle);
        EXPECT_TRUE(shell.ImagenValida);
        EXPECT_EQ(juego.ArchivoImagen, "buena.bmp");
        ventana.reset();
    }
}

// F1 on every hosted control opens that control's own topic, wherever a
// click put the focus: the spin box's box and body, its arrows, the dial,
// the selector and the switch.
TEST_F(Ventana, F1OnAHostedControlOpensItsOwnTopic) {
    Imagen("foto.bmp", 640, 480);
    for (int tipo : {kPiezasMoviles, kPiezasDeslizantes}) {
        SCOPED_TRACE(tipo);
        if (tipo == kPiezasMoviles) Partida(tipo, "foto.bmp");
        else Partida(tipo);
        Personal& v = Abre();
        v.activateWindow();
        std::vector<std::pair<QWidget*, int>> casos{{v.Potenciometro[1].widget(), 2134}, {v.Buleano[5].widget(), 2136}};
        if (tipo == kPiezasMoviles) {
            QWidget* spin = v.Spin1[1].widget();
            ASSERT_NE(spin, nullptr);
            casos.push_back({spin, 2152});
            for (QWidget* hija : spin->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                casos.push_back({hija, qobject_cast<QLineEdit*>(hija) ? 2152 : 2129});
            ASSERT_EQ(casos.size(), 6u) << "the spin box's box and two arrows";
        } else {
            casos.push_back({v.Selector[2].widget(), 2136});
        }
        for (auto [control, tema] : casos) {
            ASSERT_NE(control, nullptr);
            SCOPED_TRACE(tema);
            EXPECT_TRUE(control->focusPolicy() & Qt::ClickFocus);
            control->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(control, Qt::Key_F1);
            EXPECT_EQ(media::lastHelpTopic(), tema);
        }
        media::closeHelpWindow();
        ventana.reset();
    }
}

// The lists choose with the left button: a right click on another picture,
// another count or another folder chooses nothing and moves no highlight,
// and the exit has nothing to ask.
TEST_F(Ventana, ARightClickOnTheListsChoosesNothing) {
    Imagen("a.bmp", 400, 300);
    Imagen("b.bmp", 800, 600);
    fs::create_directories(shell.CarpetaImagenes + "sub");
    Partida(kPiezasMoviles, "a.bmp");
    const int lado = juego.PiezasPorLado;
    Personal& v = Abre();
    ASSERT_EQ(v.File1->fileName(), "a.bmp");
    const std::string carpeta = v.Dir1->path();
    const int filaCarpeta = v.Dir1->currentRow(), filaCuenta = v.Lis_NroPiezas->listIndex();
    ASSERT_GE(filaCuenta, 0);
    ASSERT_LT(filaCuenta + 1, v.Lis_NroPiezas->listCount());
    ASSERT_LT(filaCarpeta + 1, v.Dir1->count());
    const auto b = v.File1->findItems("b.bmp", Qt::MatchExactly);
    ASSERT_EQ(b.size(), 1);
    respuestas.Pon({});
    auto clicDerecho = [](QListWidget* lista, QListWidgetItem* fila) {
        QTest::mouseClick(lista->viewport(), Qt::RightButton, {}, lista->visualItemRect(fila).center());
    };
    clicDerecho(v.File1, b[0]);
    clicDerecho(v.Lis_NroPiezas, v.Lis_NroPiezas->item(filaCuenta + 1));
    clicDerecho(v.Dir1, v.Dir1->item(filaCarpeta + 1));
    EXPECT_TRUE(respuestas.titulos.empty());
    EXPECT_EQ(v.File1->fileName(), "a.bmp");
    EXPECT_EQ(juego.ArchivoImagen, "a.bmp");
    EXPECT_EQ(geometria.AnchoImagenReal, 400);
    EXPECT_EQ(v.Lis_NroPiezas->listIndex(), filaCuenta);
    EXPECT_EQ(juego.PiezasPorLado, lado);
    EXPECT_EQ(v.Dir1->currentRow(), filaCarpeta);
    EXPECT_EQ(v.Dir1->path(), carpeta);
    v.Pic_BotSalir_Click();
    EXPECT_TRUE(respuestas.titulos.empty()) << "nothing chosen, nothing asked";
    EXPECT_FALSE(shell.CambioPuzzle);
}

// Up and Down in the count list choose the highlighted count, as a press
// on it does: the exit asks about the new count and hands it back.
TEST_F(Ventana, TheKeysChooseTheCountTheyHighlight) {
    Imagen("foto.bmp", 640, 480);
    Partida(kPiezasMoviles, "foto.bmp");
    ASSERT_EQ(juego.PiezasPorLado, 5);
    Personal& v = Abre();
    const int fila = v.Lis_NroPiezas->listIndex();
    ASSERT_GE(fila, 0);
    v.Lis_NroPiezas->setFocus();
    QTest::keyClick(v.Lis_NroPiezas, Qt::Key_Down);
    QTest::keyClick(v.Lis_NroPiezas, Qt::Key_Down);
    QTest::keyClick(v.Lis_NroPiezas, Qt::Key_Up);
    EXPECT_EQ(v.Lis_NroPiezas->listIndex(), fila + 1);
    EXPECT_EQ(juego.PiezasPorLado, 6);
    respuestas.Pon({true});
    v.Pic_BotSalir_Click();
    EXPECT_EQ(respuestas.titulos, std::vector<std::string>{"Parámetros del puzzle"});
    EXPECT_TRUE(shell.CambioPuzzle);
    EXPECT_EQ(juego.PiezasPorLado, 6);
}

// A zoom typed into the spin box is judged when the player has finished:
// the "7" on the way to "75" is not refused, and Enter takes 75; a value out
// of the limits is refused once the box loses the focus, with its message,
// and the box goes back to the zoom in force; a pause takes a value too.
TEST_F(Ventana, ATypedZoomIsJudgedWhenThePlayerHasFinished) {
    Imagen("foto.bmp", 640, 480);  // 50 % to 160 % fit the limits
    Partida(kPiezasMoviles, "foto.bmp");
    Personal& v = Abre();
    v.activateWindow();
    QLineEdit* caja = v.Spin1[1].widget() ? v.Spin1[1].widget()->findChild<QLineEdit*>() : nullptr;
    ASSERT_NE(caja, nullptr);
    auto teclea = [&](const char* texto) {
        v.activateWindow();  // the window a message box left
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
        caja->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), caja);
        caja->selectAll();
        QTest::keyClicks(caja, texto);
    };
    respuestas.Pon({});
    teclea("7");
    EXPECT_TRUE(respuestas.titulos.empty()) << "judged at the first digit";
    EXPECT_TRUE(v.ZoomPorJuzgar());
    QTest::keyClicks(caja, "5");
    EXPECT_EQ(caja->text().toStdString(), "75");
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_TRUE(respuestas.titulos.empty());
    EXPECT_EQ(juego.ZoomImagen, 75);
    EXPECT_FALSE(v.ZoomPorJuzgar());

    teclea("7");
    v.Lis_NroPiezas->setFocus();
    EXPECT_EQ(respuestas.titulos, std::vector<std::string>{"Imagen fuera de límites"});
    EXPECT_EQ(juego.ZoomImagen, 75);
    EXPECT_EQ(caja->text().toStdString(), "75");

    respuestas.Pon({});
    teclea("120");
    QTest::qWait(1500);
    EXPECT_TRUE(respuestas.titulos.empty());
    EXPECT_EQ(juego.ZoomImagen, 120);
}

// A typed zoom that is no number is told once, whether Enter or a pause
// ends it, and the box shows the zoom in force again.
TEST_F(Ventana, ATypedZoomThatIsNoNumberIsToldOnce) {
    Imagen("foto.bmp", 640, 480);
    Partida(kPiezasMoviles, "foto.bmp");
    Personal& v = Abre();
    QLineEdit* caja = v.Spin1[1].widget() ? v.Spin1[1].widget()->findChild<QLineEdit*>() : nullptr;
    ASSERT_NE(caja, nullptr);
    for (const bool intro : {true, false}) {
        SCOPED_TRACE(intro ? "Enter" : "a pause");
        v.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
        caja->setFocus();
        caja->selectAll();
        respuestas.Pon({});
        QTest::keyClicks(caja, "x");
        if (intro) QTest::keyClick(caja, Qt::Key_Return);
        QTest::qWait(1500);
        EXPECT_EQ(respuestas.titulos, std::vector<std::string>{"Imagen fuera de límites"});
        EXPECT_EQ(juego.ZoomImagen, 100);
        EXPECT_EQ(caja->text().toStdString(), "100");
    }
}

// Tiles with numbers need no picture: with none usable and nothing to
// choose in the folder, the count is still chosen and the exit lets the
// player go without a word about pictures.
TEST_F(Ventana, TilesWithNumbersNeverAskForAPicture) {
    Partida(kPiezasDeslizantes);
    ASSERT_EQ(juego.TipoFondo, 2);
    fs::create_directories(carpeta_ / "vacia");
    juego.CarpetaImagen = (carpeta_ / "vacia").string();
    shell.ImagenValida = false;
    Personal& v = Abre();
    EXPECT_FALSE(v.File1->isEnabled());
    ASSERT_GE(v.Lis_NroPiezas->listIndex(), 0);
    EXPECT_EQ(v.Lis_NroPiezas->list(v.Lis_NroPiezas->listIndex()), " 5 x  5 ->  24");
    respuestas.Pon({});
    v.Pic_BotSalir_Click();
    EXPECT_TRUE(respuestas.titulos.empty());
    EXPECT_FALSE(v.loaded());
    EXPECT_FALSE(shell.CambioPuzzle);
}

// An unreadable first picture is refused once at the exit, not at every
// press; and a puzzle that had a usable picture when the window opened goes
// on with it, unchanged, when the exit finds none to use.
TEST_F(Ventana, TheExitWithoutAUsablePictureTellsThePlayerAndKeepsThePuzzle) {
    Imagen("buena.bmp", 480, 360);
    Imagen("diminuta.bmp", 32, 24);
    Partida(kPiezasMoviles, "buena.bmp");
    const int piezas = juego.PiezasPorLado, zoom = juego.ZoomImagen;
    fs::create_directories(carpeta_ / "rotas");
    std::ofstream((carpeta_ / "rotas" / "a_rota.jpg").string()) << "no es una imagen";
    Imagen("z_buena.bmp", 480, 360);
    fs::rename(shell.CarpetaImagenes + "z_buena.bmp", carpeta_ / "rotas" / "z_buena.bmp");
    Personal& v = Abre();
    respuestas.Pon({});
    for (int i = 0; i < v.File1->listCount(); ++i)
        if (v.File1->list(i) == "diminuta.bmp") v.File1->setListIndex(i);
    ASSERT_FALSE(shell.ImagenValida);

    // A folder whose first picture cannot be read: refused at the first
    // press, never offered again.
    ASSERT_TRUE(v.Dir1->setPath((carpeta_ / "rotas").string()));
    ASSERT_EQ(v.File1->listIndex(), -1);
    respuestas.Pon({});
    v.Pic_BotSalir_Click();
    EXPECT_EQ(respuestas.titulos, std::vector<std::string>{"Imagen no válida"});
    EXPECT_TRUE(v.loaded());
    // The next press keeps the puzzle as it was, with nothing asked.
    respuestas.Pon({});
    v.Pic_BotSalir_Click();
    EXPECT_EQ(respuestas.titulos, std::vector<std::string>{"Sin imagen para el puzzle"});
    EXPECT_FALSE(v.loaded());
    EXPECT_FALSE(shell.CambioPuzzle);
    EXPECT_TRUE(shell.ImagenValida);
    EXPECT_EQ(juego.ArchivoImagen, "buena.bmp");
    EXPECT_EQ(juego.ZoomImagen, zoom);
    EXPECT_EQ(juego.PiezasPorLado, piezas);
    EXPECT_EQ(mesa().Pic_FonTamModi.width(), 480);
}

// The copy the closing restores is the one taken at this opening: a work
// copy that cannot be written does not matter, and the game comes back
// exactly as it was.
TEST_F(Ventana, TheRestoreUsesTheCopyOfThisOpeningEvenWhenTheFileCannotBeWritten) {
    Imagen("buena.bmp", 480, 360);
    Imagen("otra.bmp", 640, 480);
    Partida(kPiezasMoviles, "buena.bmp");
    fs::create_directories(RutaCopia());  // a folder where the file would go
    const PartidaGuardada antes = CapturaPartida();
    Personal& v = Abre();
    for (int i = 0; i < v.File1->listCount(); ++i)
        if (v.File1->list(i) == "otra.bmp") v.File1->setListIndex(i);
    v.Lis_NroPiezas->setListIndex(v.Lis_NroPiezas->listCount() - 1);
    v.Lis_NroPiezas_MouseDown();
    ASSERT_NE(juego.PiezasPorLado, antes.PiezasPorLado);
    respuestas.Pon({false});
    v.Pic_BotSalir_Click();
    EXPECT_FALSE(v.loaded());
    PartidaGuardada despues = CapturaPartida();
    despues.Dificultad = antes.Dificultad;  // rated again on leaving
    std::string motivo;
    const auto lineas = EmpaquetaPartida(despues, motivo);
    ASSERT_TRUE(lineas) << motivo;
    EXPECT_EQ(lineas, EmpaquetaPartida(antes, motivo));
    EXPECT_EQ(int(puzzle.Piezas.size()), geometria.NumPiezas + 1);
}

// The hosted controls come only from the registry beside the program and
// only from libraries inside its folder. Anything else is refused, the
// player is told which file, and the rest of the window works.
TEST_F(Ventana, TheControlsComeOnlyFromTheProgramFolder) {
    Imagen("buena.bmp", 480, 360);
    Partida(kPiezasMoviles, "buena.bmp");
    const fs::path programa = carpeta_ / "programa";
    fs::create_directories(programa / "sub");
    const std::string registro = (programa / "controls.reg").string();
    const fs::path fuera = CarpetaControles() / "libTaOcxBul.so";
    const std::string clase = "{6E1A0B81-3C2D-4F7A-9B10-54414F435350}=TaOcxBul.Buleano|||";
    auto escribe = [&](const std::string& biblioteca) { std::ofstream(registro) << clase << biblioteca << "\n"; };
    const struct {
        const char* caso;
        std::function<void()> prepara;
        activex::CreateFailure::Kind motivo;
        std::string archivo;
    } casos[] = {
        {"no registry beside the program, one above it",
         [&] { fs::copy_file(CarpetaControles() / "controls.reg", carpeta_ / "controls.reg"); },
         activex::CreateFailure::Registry, registro},
        {"an absolute path", [&] { escribe(fuera.string()); }, activex::CreateFailure::Refused, fuera.string()},
        {"a way up", [&] { escribe("sub/../../libTaOcxBul.so"); }, activex::CreateFailure::Refused,
         (programa / "sub/../../libTaOcxBul.so").string()},
        {"a link leading out",
         [&] {
             fs::create_symlink(fuera, programa / "enlace.so");
             escribe("enlace.so");
         },
         activex::CreateFailure::Refused, (programa / "enlace.so").string()},
        {"a folder", [&] { escribe("sub"); }, activex::CreateFailure::Refused, (programa / "sub").string()},
        {"a missing library", [&] { escribe("libTaOcxBul.so"); }, activex::CreateFailure::Library,
         (programa / "libTaOcxBul.so").string()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        c.prepara();
        shell.CarpetaEjecutable = programa.string();
        ASSERT_EQ(RegistroControles(), registro);
        respuestas.Pon({});
        ventana = std::make_unique<Personal>(RegistroControles());
        Personal& v = *ventana;
        EXPECT_FALSE(v.Buleano[23]);
        ASSERT_FALSE(v.ControlesNoDisponibles().empty());
        EXPECT_EQ(v.ControlesNoDisponibles()[0].kind, c.motivo);
        EXPECT_EQ(v.ControlesNoDisponibles()[0].file, c.archivo);
        v.show();
        QApplication::processEvents();
        EXPECT_EQ(respuestas.titulos, std::vector<std::string>{"Controles no disponibles"});
        EXPECT_NE(v.TextoControlesNoDisponibles().find(c.archivo), std::string::npos);
        // The rest of the window works: the picture list shows the choice.
        EXPECT_EQ(v.File1->fileName(), "buena.bmp");
        ventana.reset();
        fs::remove_all(programa);
        fs::remove(carpeta_ / "controls.reg");
        fs::create_directories(programa / "sub");
    }
    // Installed beside the program, every control is there.
    InstalaControles(programa);
    shell.CarpetaEjecutable = programa.string();
    Personal v(RegistroControles());
    EXPECT_TRUE(v.ControlesNoDisponibles().empty());
    EXPECT_TRUE(v.Buleano[23]);
    EXPECT_TRUE(v.Spin1[1]);
}

// The panel's command: a new picture and a 4 x 4 size accepted give a new
// shuffled game of 16 pieces with that picture, on the table and in the
// work folder's state file once saved.
TEST_F(Ventana, ThePanelCommandBuildsTheNewGameTheWindowHandsBack) {
    InstalaControles(carpeta_);
    Imagen("buena.bmp", 640, 480);
    Imagen("otra.bmp", 480, 360);
    Partida(kPiezasMoviles, "buena.bmp");
    respuestas.Pon({true});
    ConLaVentanaPersonal(
        [](Personal& v) {
            for (int i = 0; i < v.File1->listCount(); ++i)
                if (v.File1->list(i) == "otra.bmp") v.File1->setListIndex(i);
            for (int i = 0; i < v.Lis_NroPiezas->listCount(); ++i)
                if (LadoDeElemento(v.Lis_NroPiezas->list(i)) == 4) v.Lis_NroPiezas->setListIndex(i);
            v.Lis_NroPiezas_MouseDown();
            Pulsa(v.Vista(v.Pic_BotSalir), {20, 20});
        },
        [] { ComandoPersonalizar(); });
    EXPECT_EQ(respuestas.titulos, std::vector<std::string>{"Parámetros del puzzle"});
    EXPECT_TRUE(shell.CambioPuzzle);
    EXPECT_EQ(juego.ArchivoImagen, "otra.bmp");
    EXPECT_EQ(geometria.NumPiezas, 16);
    EXPECT_LT(CuentaPiezasBien(), 16) << "shuffled";
    ASSERT_TRUE(GuardaPartidaJuego(shell));
    const LecturaPartida guardada = LeePartida(RutaArchivo(shell.CarpetaPrograma, ArchivoDatos::Estado21));
    ASSERT_EQ(guardada.resultado, ResultadoLectura::Leida);
    EXPECT_EQ(guardada.partida.ArchivoImagen, "otra.bmp");
    EXPECT_EQ(guardada.partida.NumPiezas, 16);
}

// A picture whose name is not UTF-8 (Latin-1 "Ñandú á.bmp") is chosen and
// handed back like any other; the game saved with it names it by its bytes,
// and is read back and played with it.
TEST_F(Ventana, APictureWhoseNameIsNotUtf8IsPlayedAndResumed) {
    InstalaControles(carpeta_);
    Imagen("buena.bmp", 640, 480);
    const std::string nombre = "\xD1\x61nd\xFA \xE1.bmp";  // "Ñandú á.bmp" in Latin-1
    fs::rename(Imagen("a.bmp", 480, 360), shell.CarpetaImagenes + nombre);
    Partida(kPiezasMoviles, "buena.bmp");
    respuestas.Pon({true});
    ConLaVentanaPersonal(
        [&](Personal& v) {
            for (int i = 0; i < v.File1->listCount(); ++i)
                if (v.File1->list(i) == nombre) v.File1->setListIndex(i);
            Pulsa(v.Vista(v.Pic_BotSalir), {20, 20});
        },
        [] { ComandoPersonalizar(); });
    EXPECT_EQ(respuestas.titulos, std::vector<std::string>{"Parámetros del puzzle"});
    EXPECT_EQ(juego.ArchivoImagen, nombre);
    EXPECT_EQ(geometria.AnchoImagenReal, 480);
    ASSERT_TRUE(GuardaPartidaJuego(shell));
    const LecturaPartida guardada = LeePartida(RutaArchivo(shell.CarpetaPrograma, ArchivoDatos::Estado21));
    ASSERT_EQ(guardada.resultado, ResultadoLectura::Leida) << guardada.motivo;
    EXPECT_EQ(guardada.partida.ArchivoImagen, nombre);
    EXPECT_EQ(guardada.partida.RutaImagen, shell.CarpetaImagenes + nombre);

    mesa().Pic_FonTamModi.clearPicture();
    shell.ImagenValida = false;
    ASSERT_TRUE(RestauraPartida(guardada));
    EXPECT_TRUE(shell.ImagenValida);
    EXPECT_TRUE(mesa().Pic_FonTamModi.hasPicture());
}

// Photographs larger than the screen: the sliding tiles build their
// play-size picture no larger than the screen, as it is read. A picture
// wider than the saved game's four digits is kept there divided, and comes
// back at its own size from its file. Either way the game is saved, read
// back and played with it as it was.
TEST_F(Ventana, AGameWithAHugePhotographIsSavedAndPlayedAgain) {
    InstalaControles(carpeta_);
    Imagen("buena.bmp", 640, 480);
    const struct {
        int juego, ancho, alto;
        int anchoGuardado, altoGuardado;  // the picture's size in the saved game
    } casos[] = {
        {kPiezasDeslizantes, 5184, 3456, 5184, 3456},
        {kPiezasMoviles, 12000, 9000, 6000, 4500},
        {kPiezasDeslizantes, 24000, 6000, 8000, 2000},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.juego);
        const std::string archivo = "foto" + std::to_string(caso.ancho) + ".jpg";
        {
            std::ofstream foto(shell.CarpetaImagenes + archivo, std::ios::binary);
            const QByteArray bytes = raster::testing::greyJpeg(caso.ancho, caso.alto);
            foto.write(bytes.constData(), bytes.size());
        }
        if (caso.juego == kPiezasDeslizantes) {
            Partida(kPiezasDeslizantes);
            juego.TipoFondo = 1;
            juego.CarpetaImagen = shell.CarpetaImagenes;
            PreparaJuego(true);
        } else {
            Partida(kPiezasMoviles, "buena.bmp");
        }
        const raster::Surface& modi = mesa().Pic_FonTamModi;
        int anchoMayor = 0, altoMayor = 0;
        respuestas.Pon({true, true, true});
        ConLaVentanaPersonal(
            [&](Personal& v) {
                for (int i = 0; i < v.File1->listCount(); ++i)
                    if (v.File1->list(i) == archivo) v.File1->setListIndex(i);
                anchoMayor = modi.scaleWidth();
                altoMayor = modi.scaleHeight();
                Pulsa(v.Vista(v.Pic_BotSalir), {20, 20});
            },
            [] { ComandoPersonalizar(); });
        EXPECT_EQ(juego.ArchivoImagen, archivo);
        EXPECT_LE(anchoMayor, 1024 + geometria.OrigenX);
        EXPECT_LE(altoMayor, 768 + geometria.OrigenY);
        const QSize jugada(modi.width(), modi.height());
        const int zoom = juego.ZoomImagen, lado = juego.PiezasPorLado;
        ASSERT_TRUE(GuardaPartidaJuego(shell));
        const ArchivoDatos estado = caso.juego == kPiezasMoviles ? ArchivoDatos::Estado21 : ArchivoDatos::Estado22;
        const LecturaPartida guardada = LeePartida(RutaArchivo(shell.CarpetaPrograma, estado));
        ASSERT_EQ(guardada.resultado, ResultadoLectura::Leida) << guardada.motivo;
        char guardados[9];
        std::snprintf(guardados, sizeof guardados, "%04d%04d", caso.anchoGuardado, caso.altoGuardado);
        EXPECT_EQ(rt::midChars(guardada.lineas[4], 80, 8), guardados);
        EXPECT_EQ(guardada.partida.AnchoImagenReal, caso.ancho);
        EXPECT_EQ(guardada.partida.AltoImagenReal, caso.alto);

        // The next start reads it no larger than it is shown, and plays it.
        mesa().Pic_FonTamModi.clearPicture();
        shell.ImagenValida = false;
        ASSERT_TRUE(RestauraPartida(guardada));
        EXPECT_TRUE(shell.ImagenValida);
        EXPECT_TRUE(modi.hasPicture());
        EXPECT_LE(modi.scaleWidth(), 1024 + geometria.OrigenX);
        EXPECT_LE(modi.scaleHeight(), 768 + geometria.OrigenY);
        EXPECT_EQ(geometria.AnchoImagenReal, caso.ancho);
        EXPECT_EQ(geometria.AltoImagenReal, caso.alto);
        EXPECT_EQ(QSize(modi.width(), modi.height()), jugada);
        EXPECT_EQ(juego.ZoomImagen, zoom);
        EXPECT_EQ(juego.PiezasPorLado, lado);
    }
}

}  // namespace
}  // namespace tanif::prueba
