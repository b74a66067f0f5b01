#include <gtest/gtest.h>
#include <QCursor>
#include <QPixmap>
#include <vector>

#include "platform/forms/pointers.h"
#include "platform/media/sound.h"
#include "platform/raster/surface.h"
#include "platform/runtime/clock.h"
#include "resources/resources.h"
#include "services/estado_servicios.h"
#include "services/mesa.h"
#include "services/sonido.h"

namespace {

using tanif::preferencias;

TEST(Retardar, FactorForEverySpeedOfTheTable) {
    const struct {
        int speed;
        double factor;
    } table[] = {
        {0, 7.9998}, {10, 5.8322}, {20, 4.0962}, {25, 3.3749}, {30, 2.7440}, {40, 1.7279}, {45, 1.3310}, {49, 1.0611},
        {50, 1.0},   {51, 0.9702}, {60, 0.7155}, {70, 0.4648}, {75, 0.3536}, {80, 0.2530}, {90, 0.0894}, {100, 0.0},
    };
    for (const auto& row : table)
        EXPECT_EQ(tanif::FactorRetardo(row.speed), rt::Fixed4::fromDouble(row.factor)) << "speed " << row.speed;
}

// Moves on one millisecond at every reading and counts the readings; starts
// just before the 32-bit wrap.
class RelojContado : public rt::Clock {
public:
    std::uint32_t milliseconds() override {
        ++lecturas;
        return ahora++;
    }
    std::uint32_t ahora = 0xFFFFFFF0u;
    int lecturas = 0;
};

TEST(Retardar, EndsAtTheFirstReadingPastTheScaledWait) {
    const struct {
        int speed, cuantas, readingsAfterStart;
    } cases[] = {
        {0, 6, 48},        // 47.9988 ms: the reading at 48 ends it
        {50, 1500, 1501},  // the first reading more than 1500 ms on
        {100, 30000, 1},   // factor 0: the first reading after the start
        {30, 0, 1},
    };
    const int saved = preferencias.VelocidadJuego;
    for (const auto& c : cases) {
        rt::ScopedClock scoped(std::make_unique<RelojContado>());
        auto& reloj = static_cast<RelojContado&>(scoped.get());
        preferencias.VelocidadJuego = c.speed;
        tanif::Retardar(c.cuantas);
        EXPECT_EQ(reloj.lecturas - 1, c.readingsAfterStart) << "speed " << c.speed;
    }
    preferencias.VelocidadJuego = saved;
}

// Also sleeps: time passes without readings.
class RelojQueDuerme : public RelojContado {
public:
    void sleep(std::uint32_t ms) override { ahora += ms; }
};

// The wait sleeps instead of reading the clock again and again: the start,
// one reading before the sleep and one after it.
TEST(Retardar, SleepsThroughTheWaitInsteadOfReadingTheClock) {
    const int saved = preferencias.VelocidadJuego;
    preferencias.VelocidadJuego = 50;
    rt::ScopedClock scoped(std::make_unique<RelojQueDuerme>());
    auto& reloj = static_cast<RelojQueDuerme&>(scoped.get());
    const std::uint32_t inicio = reloj.ahora;
    tanif::Retardar(1500);
    EXPECT_EQ(reloj.lecturas, 3);
    EXPECT_EQ(rt::elapsedMs(inicio, reloj.ahora), 1503u);  // the last reading was at 1502
    preferencias.VelocidadJuego = saved;
}

class SonidoTest : public ::testing::Test {
protected:
    void SetUp() override { media::setSoundOutput(&grabadora); }
    void TearDown() override {
        media::setSoundOutput(nullptr);
        preferencias.SonidoActivo = true;
    }
    media::RecordingSoundOutput grabadora;
};

TEST_F(SonidoTest, NothingPlaysWithSoundOff) {
    preferencias.SonidoActivo = false;
    tanif::Sonido(tanif::ModoSonido::HastaElFinal, tanif::Son::Resuelto);
    tanif::Sonido(tanif::ModoSonido::DeFondo, tanif::Son::Pulsa);
    EXPECT_TRUE(grabadora.requests.empty());
}

TEST_F(SonidoTest, OnlyTheBackgroundModeGoesOnAtOnce) {
    using tanif::ModoSonido;
    preferencias.SonidoActivo = true;
    const struct {
        ModoSonido modo;
        media::Playback how;
    } cases[] = {{ModoSonido::HastaElFinal, media::Playback::Wait}, {ModoSonido::DeFondo, media::Playback::Background}};
    for (const auto& c : cases) tanif::Sonido(c.modo, tanif::Son::EnSuSitio);
    ASSERT_EQ(grabadora.requests.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(grabadora.requests[i].how, cases[i].how);
        EXPECT_EQ(grabadora.requests[i].wav, resources::sound(51));
    }
    tanif::Sonido(ModoSonido::HastaElFinal, tanif::Son(54));  // there is no sound 54
    EXPECT_EQ(grabadora.requests.size(), 2u);
}

// Every name stands for one of the program's sounds, and every sound has a name.
TEST(Sonidos, EachNameIsOneOfTheProgramSounds) {
    using tanif::Son;
    const Son nombres[] = {Son::Pulsa, Son::Suelta,    Son::Boton,        Son::Aviso,   Son::Resuelto,
                           Son::Coge,  Son::EnSuSitio, Son::FueraDeSitio, Son::Desliza, Son::Tutor};
    std::vector<int> numeros;
    for (Son s : nombres) numeros.push_back(int(s));
    EXPECT_EQ(numeros, resources::soundNumbers());
}

// Every sound the program plays is short mono 8-bit PCM: a sound played to
// its end holds the game up no longer than the solved puzzle's fanfare.
TEST(Sonidos, EachIsShortMono8BitPcm) {
    for (int number : resources::soundNumbers()) {
        const auto info = media::parseWav(resources::sound(number));
        ASSERT_TRUE(info) << number;
        EXPECT_EQ(info->channels, 1) << number;
        EXPECT_EQ(info->bitsPerSample, 8) << number;
        EXPECT_GT(info->seconds(), 0.0) << number;
        EXPECT_LT(info->seconds(), 4.0) << number;
    }
}

TEST(CambiaCursor, NamesInAnyCaseGiveTheSameCursor) {
    raster::Surface a(10, 10), b(10, 10);
    tanif::CambiaCursor(a, "ManoIndice");
    tanif::CambiaCursor(b, "MANOINDICE");
    EXPECT_EQ(a.mousePointer(), 99);
    EXPECT_EQ(a.mouseIcon(), b.mouseIcon());
    const auto ca = forms::cursorFor(a.mousePointer(), a.mouseIcon());
    const auto cb = forms::cursorFor(b.mousePointer(), b.mouseIcon());
    ASSERT_TRUE(ca && cb);
    EXPECT_EQ(ca->hotSpot(), QPoint(13, 1));
    EXPECT_EQ(ca->pixmap().cacheKey(), cb->pixmap().cacheKey());

    tanif::MesaFueraDePantalla mesa;
    tanif::CambiaCursor(mesa, "prohibido");
    EXPECT_EQ(mesa.MousePointer(), 99);
    EXPECT_EQ(mesa.MouseIcon(), "PROHIBIDO");
}

TEST(Cursores, TwelveOf32PixelsWithTheirHotSpots) {
    const struct {
        const char* name;
        QPoint hot;
    } table[] = {
        {"CruzFlechas", {15, 15}}, {"FlechaEst", {2, 16}},   {"FlechaNor", {16, 28}},  {"FlechaOes", {29, 16}},
        {"FlechaSur", {15, 2}},    {"ManoAbierta", {15, 1}}, {"ManoCerrada", {15, 6}}, {"ManoIndice", {13, 1}},
        {"ManoRoja", {12, 1}},     {"ManoVerde", {12, 1}},   {"Prohibido", {15, 15}},  {"PunTutor", {0, 0}},
    };
    for (const auto& c : table) {
        const auto cursor = resources::cursor(c.name);
        ASSERT_TRUE(cursor) << c.name;
        EXPECT_EQ(cursor->image.size(), QSize(32, 32)) << c.name;
        EXPECT_EQ(cursor->hotSpot, c.hot) << c.name;
        // The hot spot lies on the drawing (or touches it), not on empty space.
        const QRect around(c.hot - QPoint(1, 1), QSize(3, 3));
        bool onDrawing = false;
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x)
                if (cursor->image.rect().contains(x, y) && qAlpha(cursor->image.pixel(x, y)) > 0) onDrawing = true;
        EXPECT_TRUE(onDrawing) << c.name;
    }
}

}  // namespace
