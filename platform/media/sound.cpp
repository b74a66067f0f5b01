/*
 * Reads PCM WAVE data and plays it through a replaceable SoundOutput, which by default is a single
 * function-local DeviceOutput. parseWav walks the RIFF chunks to find the format and the sample
 * bytes. DeviceOutput::play uses that result to build a QAudioFormat, then either hands a QBuffer
 * to the sink for background playback or writes the bytes itself and sleeps out the sound's
 * length. setSoundOutput stops the current output before it switches to another one.
 */
#include "platform/media/sound.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QThread>
#include <QtEndian>
#include <memory>

namespace media {
namespace {

quint32 le32(const char* p) { return qFromLittleEndian<quint32>(p); }
quint16 le16(const char* p) { return qFromLittleEndian<quint16>(p); }

// Plays through the default audio device. Background sounds are pulled from
// a buffer by the audio system; a sound played to the end is pushed in a
// loop that only waits, so no event runs meanwhile.
class DeviceOutput final : public SoundOutput {
public:
    // Any earlier sound is stopped first. played_ ends up true only once the format is accepted
    // and a sink exists.
    void play(const QByteArray& wav, Playback how) override {
        stop();
        played_ = false;
        const auto info = parseWav(wav);
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (!info || device.isNull()) return;
        QAudioFormat format;
        format.setSampleRate(info->sampleRate);
        format.setChannelCount(info->channels);
        format.setSampleFormat(info->bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) return;
        samples_ = wav.mid(info->dataOffset, info->dataBytes);
        sink_ = std::make_unique<QAudioSink>(device, format);
        played_ = true;
        if (how == Playback::Background) {
            buffer_.setData(samples_);
            buffer_.open(QIODevice::ReadOnly);
            sink_->start(&buffer_);
        } else {
            // This call blocks until the sound's duration has passed, or until the write loop
            // gives up.
            pushToEnd(qint64(info->seconds() * 1000));
        }
    }

    void stop() override {
        // The sink is stopped before it is destroyed, and the buffer is closed so the next
        // background play can set its data and reopen it.
        if (sink_) sink_->stop();
        sink_.reset();
        buffer_.close();
    }

    bool played() const { return played_; }

private:
    void pushToEnd(qint64 lengthMs) {
        QIODevice* io = sink_->start();
        if (!io) return;
        QElapsedTimer clock;
        clock.start();
        // The loop is bounded by the sound's length plus half a second, so a sink that never frees
        // space cannot hang the caller.
        const qint64 giveUpMs = lengthMs + 500;  // a device that takes nothing
        qint64 written = 0;
        while (written < samples_.size() && clock.elapsed() < giveUpMs) {
            const qint64 n = io->write(samples_.constData() + written,
                                       std::min<qint64>(samples_.size() - written, sink_->bytesFree()));
            if (n > 0) written += n;
            else QThread::usleep(500);
        }
        // The rest of the sound plays from the device's buffer: one sleep.
        if (const qint64 left = lengthMs - clock.elapsed(); left > 0) QThread::msleep(static_cast<unsigned long>(left));
    }

    std::unique_ptr<QAudioSink> sink_;
    QBuffer buffer_;
    QByteArray samples_;
    bool played_ = false;
};

SoundOutput* installed = nullptr;

DeviceOutput& deviceOutput() {
    static DeviceOutput device;
    return device;
}

}  // namespace

double WavInfo::seconds() const {
    // Integer division drops a trailing partial frame. For example, 2 channels at 16 bits give 4
    // bytes per frame, and 176400 bytes at 44100 Hz give 1.0 s.
    const int frameBytes = channels * bitsPerSample / 8;
    return frameBytes > 0 && sampleRate > 0 ? double(dataBytes / frameBytes) / sampleRate : 0.0;
}

std::optional<WavInfo> parseWav(const QByteArray& wav) {
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE") return std::nullopt;
    WavInfo info;
    bool haveFormat = false;
    qint64 pos = 12;
    // Each chunk is an id and a little-endian size followed by its body. A "fmt " chunk must come
    // before "data", or the result is empty.
    while (pos + 8 <= wav.size()) {
        const QByteArray id = wav.mid(pos, 4);
        const qint64 size = le32(wav.constData() + pos + 4);
        const qint64 body = pos + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= wav.size()) {
            const char* f = wav.constData() + body;
            if (le16(f) != 1) return std::nullopt;  // PCM only
            info.channels = le16(f + 2);
            info.sampleRate = int(le32(f + 4));
            info.bitsPerSample = le16(f + 14);
            haveFormat = true;
        } else if (id == "data") {
            info.dataOffset = body;
            // This clamps a data size that runs past the end of a truncated file.
            info.dataBytes = std::min<qint64>(size, wav.size() - body);
            const bool usable = haveFormat && info.channels >= 1 && info.sampleRate > 0 &&
                                (info.bitsPerSample == 8 || info.bitsPerSample == 16);
            return usable ? std::optional<WavInfo>(info) : std::nullopt;
        }
        // Chunks are padded to an even length, so a size of 5 moves pos to body + 6.
        pos = body + size + (size & 1);
    }
    return std::nullopt;
}

// The device output is used whenever no output has been installed.
SoundOutput& soundOutput() { return installed ? *installed : deviceOutput(); }

bool deviceSoundPlayed() { return deviceOutput().played(); }

void setSoundOutput(SoundOutput* output) {
    if (installed != output) soundOutput().stop();
    installed = output;
}

void playSound(const QByteArray& wav, Playback how) { soundOutput().play(wav, how); }

}  // namespace media
