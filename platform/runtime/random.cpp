#include "platform/runtime/random.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace rt {
namespace {

std::unique_ptr<Random>& slot() {
    static std::unique_ptr<Random> generator = std::make_unique<LcgRandom>();
    return generator;
}

}  // namespace

LcgRandom::LcgRandom(unsigned seed) : state_(seed & 0xFFFFFF) {}

float LcgRandom::next() {
    state_ = (state_ * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    return static_cast<float>(state_) / 16777216.0f;
}

// The seed's high 32 bits, folded to 16, replace the middle bits of the
// state; the lowest byte of the state stays.
void LcgRandom::randomize(double seed) {
    const auto bits = std::bit_cast<std::uint64_t>(seed);
    auto high = static_cast<std::uint32_t>(bits >> 32);
    high = ((high & 0xFFFFu) ^ (high >> 16)) << 8;
    state_ = (state_ & 0xFFu) | (high & 0xFFFF00u);
}

SequenceRandom::SequenceRandom(std::vector<float> values) : values_(std::move(values)) {}

float SequenceRandom::next() {
    if (values_.empty()) return 0.0f;
    const float value = values_[pos_];
    pos_ = (pos_ + 1) % values_.size();
    return value;
}

void SequenceRandom::randomize(double) { pos_ = 0; }

Random& installedRandom() { return *slot(); }

std::unique_ptr<Random> setRandom(std::unique_ptr<Random> generator) {
    if (!generator) generator = std::make_unique<LcgRandom>();
    slot().swap(generator);
    return generator;
}

ScopedRandom::ScopedRandom(std::unique_ptr<Random> generator) : previous_(setRandom(std::move(generator))) {}

ScopedRandom::~ScopedRandom() { setRandom(std::move(previous_)); }

float rnd() { return installedRandom().next(); }

void randomize(double seed) { installedRandom().randomize(seed); }

int randomInt(int n) {
    const float product = static_cast<float>(n) * rnd();
    const auto drawn = static_cast<int>(std::floor(product)) + 1;
    // A product rounded up to n in single precision must not give n + 1.
    return n >= 1 && drawn > n ? n : drawn;
}

}  // namespace rt
