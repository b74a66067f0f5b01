#include "engine/tablas.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/estado.h"
#include "engine/sugerencias.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/text1252.h"

namespace tanif {
namespace {

class TablasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaEstado();
        InicializaTablas({1024 * 15, 768 * 15, 15, 15});
    }
};

TEST_F(TablasTest, ScreenSizeIsTwipsOverTwipsPerPixelRoundedHalfToEven) {
    EXPECT_EQ(geometria.AnchoPantalla, 1024);
    EXPECT_EQ(geometria.AltoPantalla, 768);
    InicializaTablas({800.5 * 15, 601.5 * 15, 15, 15});
    EXPECT_EQ(geometria.AnchoPantalla, 800);
    EXPECT_EQ(geometria.AltoPantalla, 602);
}

TEST_F(TablasTest, EveryHintIs180CharactersOnThreePanelLines) {
    int conTexto = 0;
    for (int i = 0; i < kNumSugerencias; ++i) {
        const std::string& t = tablas.Sugerencias[i].Texto;
        if (t.empty()) {
            EXPECT_EQ(tablas.Sugerencias[i].TemaAyuda, 0) << i;
            continue;
        }
        ++conTexto;
        ASSERT_EQ(rt::charCount(t), 180u) << i;
        for (std::size_t linea = 1; linea <= 3; ++linea) {
            // The blank after each line separates it from the next one, and
            // a line never starts inside a word nor with a blank, unless the
            // text has ended.
            const std::string separador = rt::midChars(t, 60 * linea, 1);
            const std::string texto = rt::midChars(t, 60 * linea - 59, 59);
            EXPECT_EQ(separador, " ") << "hint " << i << " line " << linea;
            const bool vacia = texto.find_first_not_of(' ') == std::string::npos;
            EXPECT_TRUE(vacia || texto[0] != ' ') << "hint " << i << " line " << linea;
        }
        EXPECT_GT(tablas.Sugerencias[i].TemaAyuda, 2000) << i;
    }
    EXPECT_EQ(conTexto, 26);
}

// A letter tile shows the letter of its number, Ñ coming after N; a board
// with more tiles than letters has none past the last.
TEST_F(TablasTest, TileLettersByNumber) {
    for (const auto& [n, letra] : {std::pair{1, "A"}, {14, "N"}, {15, "Ñ"}, {16, "O"}, {24, "W"}})
        EXPECT_EQ(Letra(n), letra) << n;
    for (int fuera : {0, 25, -1, 1000}) EXPECT_EQ(Letra(fuera), "") << fuera;
}

TEST_F(TablasTest, OptionsMenuCaptions) {
    EXPECT_EQ(tablas.TextosOpciones[4], "Guardar como modelo");
    EXPECT_TRUE(tablas.TextosOpciones[0].empty());
    EXPECT_TRUE(tablas.TextosOpciones[5].empty());
}

TEST_F(TablasTest, RegionsStartEmpty) {
    regiones.RegionActual.setRect(0, 0, 5, 5);
    InicializaTablas({1024 * 15, 768 * 15, 15, 15});
    EXPECT_TRUE(regiones.RegionActual.empty());
    EXPECT_TRUE(regiones.RegionDestino.empty());
}

TEST_F(TablasTest, HintClockCountsTheLastHintAsShown15SecondsAgo) {
    rt::ScopedClock reloj(std::make_unique<rt::FakeClock>(1000));
    InicializaTablas({1024 * 15, 768 * 15, 15, 15});
    EXPECT_EQ(sugerencias.TiempoSugerencia, 1000u - 15000u);  // wraps like the clock
    EXPECT_EQ(rt::elapsedMs(sugerencias.TiempoSugerencia, rt::timeGetTime()), 15000u);
}

}  // namespace
}  // namespace tanif
