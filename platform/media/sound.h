// Sound output: plays a RIFF WAVE image held in memory, to the end (the call
// blocks for the sound's length and runs no events) or in the background, one
// sound at a time. Without an audio device every call is silent and returns.
// Tests install a RecordingSoundOutput to see what would have played.
#pragma once

#include <QByteArray>
#include <optional>
#include <vector>

namespace media {

enum class Playback { Wait, Background };

// The header fields of a PCM WAVE image.
struct WavInfo {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    qint64 dataOffset = 0;  // first byte of the samples
    qint64 dataBytes = 0;
    double seconds() const;
};
// Empty when the bytes are not a PCM WAVE image this layer can play.
std::optional<WavInfo> parseWav(const QByteArray& wav);

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Starts `wav`, stopping whatever plays; with Wait, returns at its end.
    virtual void play(const QByteArray& wav, Playback how) = 0;
    virtual void stop() = 0;
};

// Keeps every request instead of playing it.
class RecordingSoundOutput final : public SoundOutput {
public:
    struct Request {
        QByteArray wav;
        Playback how;
    };
    std::vector<Request> requests;
    int stops = 0;
    void play(const QByteArray& wav, Playback how) override { requests.push_back({wav, how}); }
    void stop() override { ++stops; }
};

// The output in use: the default device's unless one was installed.
SoundOutput& soundOutput();
// Installs an output (kept by the caller); null goes back to the device.
void setSoundOutput(SoundOutput* output);
// soundOutput().play(wav, how).
void playSound(const QByteArray& wav, Playback how);
// Whether the default device's output played the last sound it was asked
// for: false when there is no device, the format is not supported or the
// bytes are not a sound.
bool deviceSoundPlayed();

}  // namespace media
