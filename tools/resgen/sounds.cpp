// The ten program sounds, synthesised: 8-bit unsigned mono PCM at the rates
// and lengths the game is paced by (synchronous sounds hold the thread).
#include <QSaveFile>
#include <QtEndian>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "resgen.h"

namespace resgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A sound as a function of time (seconds) giving -1..1.
using Wave = std::function<double(double t)>;

struct SoundSpec {
    int number;
    int rate;
    double seconds;
    Wave wave;
};

double sine(double hz, double t) { return std::sin(2 * kPi * hz * t); }
double decay(double t, double tau) { return std::exp(-t / tau); }
// Smooth start and end so no sound clicks at its edges.
double fade(double t, double length, double edge = 0.004) { return std::min({1.0, t / edge, (length - t) / edge}); }

// Deterministic noise, the same on every build.
double noise() {
    static std::minstd_rand gen(33);
    return std::uniform_real_distribution<double>(-1.0, 1.0)(gen);
}

// A bell-like note: a few inharmonic partials, each decaying on its own.
double bell(double hz, double t) {
    return 0.6 * sine(hz, t) * decay(t, 0.35) + 0.25 * sine(hz * 2.76, t) * decay(t, 0.12) +
           0.15 * sine(hz * 5.4, t) * decay(t, 0.05);
}

// A brass-like note from its start time: soft attack, a few harmonics.
double brass(double hz, double t, double start, double length) {
    const double u = t - start;
    if (u < 0 || u > length) return 0;
    const double envelope = std::min(1.0, u / 0.03) * std::min(1.0, (length - u) / 0.12);
    return envelope * (0.55 * sine(hz, u) + 0.25 * sine(2 * hz, u) + 0.12 * sine(3 * hz, u) + 0.05 * sine(4 * hz, u));
}

// The solved-puzzle fanfare: a rising arpeggio, a repeated call and a held
// major chord that fades out.
double fanfare(double t) {
    static const struct {
        double hz, start, length;
    } kNotes[] = {
        {523.25, 0.00, 0.22}, {659.25, 0.20, 0.22}, {783.99, 0.40, 0.22}, {1046.5, 0.60, 0.40}, {783.99, 1.05, 0.16},
        {1046.5, 1.22, 0.55}, {523.25, 1.85, 1.85}, {659.25, 1.85, 1.85}, {783.99, 1.85, 1.85}, {1046.5, 1.85, 1.85},
    };
    double v = 0;
    for (const auto& n : kNotes) v += brass(n.hz, t, n.start, n.length);
    const double tail = t > 1.85 ? decay(t - 1.85, 1.2) : 1.0;
    return 0.42 * v * tail;
}

const std::vector<SoundSpec>& sounds() {
    static const std::vector<SoundSpec> kSounds = {
        // 6: a short dry click.
        {6, 22050, 0.04,
         [](double t) {
             return (0.5 * noise() * decay(t, 0.003) + 0.6 * sine(900, t) * decay(t, 0.008)) * fade(t, 0.04, 0.0005);
         }},
        // 7: a softer, higher click.
        {7, 22050, 0.05, [](double t) { return 0.45 * sine(1500, t) * decay(t, 0.007) * fade(t, 0.05, 0.0005); }},
        // 9: a very short tick.
        {9, 22050, 0.02, [](double t) { return 0.55 * sine(2200, t) * decay(t, 0.003) * fade(t, 0.02, 0.0005); }},
        // 11: a two-tone warning.
        {11, 11025, 0.17, [](double t) { return 0.5 * (t < 0.085 ? sine(660, t) : sine(440, t)) * fade(t, 0.17); }},
        // 14: the fanfare.
        {14, 22050, 3.74, [](double t) { return fanfare(t) * fade(t, 3.74, 0.02); }},
        // 50: a soft pick-up sound, rising.
        {50, 11025, 0.06,
         [](double t) { return 0.55 * std::sin(2 * kPi * (300 * t + 2500 * t * t)) * fade(t, 0.06, 0.006); }},
        // 51: a chime.
        {51, 22050, 0.46,
         [](double t) {
             return (bell(880, t) + 0.6 * bell(1318.5, std::max(0.0, t - 0.06)) * (t > 0.06)) * 0.6 *
                    fade(t, 0.46, 0.002);
         }},
        // 52: a tiny thud.
        {52, 11025, 0.01, [](double t) { return 0.6 * sine(180, t) * fade(t, 0.01, 0.002); }},
        // 53: a wooden scrape.
        {53, 16000, 0.17, [](double t) { return 0.35 * noise() * (0.6 + 0.4 * sine(45, t)) * fade(t, 0.17, 0.02); }},
        // 55: a short beep.
        {55, 11025, 0.08, [](double t) { return 0.45 * sine(1000, t) * fade(t, 0.08, 0.006); }},
    };
    return kSounds;
}

void put16(QByteArray& b, int v) {
    char c[2];
    qToLittleEndian<quint16>(quint16(v), c);
    b.append(c, 2);
}
void put32(QByteArray& b, qint64 v) {
    char c[4];
    qToLittleEndian<quint32>(quint32(v), c);
    b.append(c, 4);
}

// RIFF WAVE, format tag 1 (PCM), one channel, 8 bits per sample.
QByteArray wavImage(const SoundSpec& s) {
    const int frames = int(std::lround(s.rate * s.seconds));
    QByteArray samples;
    samples.reserve(frames + 1);
    for (int i = 0; i < frames; ++i) {
        const double v = std::clamp(s.wave(double(i) / s.rate), -1.0, 1.0);
        samples.append(char(std::lround(128 + 127 * v)));
    }
    const bool pad = frames % 2 != 0;  // chunks are word-aligned
    QByteArray wav("RIFF");
    put32(wav, 4 + 8 + 16 + 8 + frames + (pad ? 1 : 0));
    wav.append("WAVEfmt ");
    put32(wav, 16);
    put16(wav, 1);
    put16(wav, 1);
    put32(wav, s.rate);
    put32(wav, s.rate);  // bytes per second
    put16(wav, 1);       // block align
    put16(wav, 8);
    wav.append("data");
    put32(wav, frames);
    wav.append(samples);
    if (pad) wav.append(char(0x80));
    return wav;
}

}  // namespace

bool writeSounds(const QString& folder) {
    for (const auto& s : sounds()) {
        // Written whole or not at all: a build stopped by a full disk must not
        // leave a truncated sound behind.
        QSaveFile file(QString("%1/sounds/%2.wav").arg(folder).arg(s.number));
        const QByteArray wav = wavImage(s);
        if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size() || !file.commit()) {
            std::fprintf(stderr, "resgen: cannot write %s\n", qPrintable(file.fileName()));
            return false;
        }
    }
    return true;
}

}  // namespace resgen
