// Rnd and Randomize behind an interface, so that tests can install a
// deterministic generator in place of the game's one.
#pragma once

#include <memory>
#include <vector>

namespace rt {

class Random {
public:
    virtual ~Random() = default;
    // Next number in [0, 1), single precision.
    virtual float next() = 0;
    // Seeds the generator again.
    virtual void randomize(double seed) = 0;
};

// The game's generator: a 24-bit linear congruential sequence, as Rnd draws.
class LcgRandom final : public Random {
public:
    explicit LcgRandom(unsigned seed = 0x50000);
    float next() override;
    void randomize(double seed) override;

private:
    unsigned state_;
};

// Replays a fixed list of values over and over (for tests); randomize
// restarts the list.
class SequenceRandom final : public Random {
public:
    explicit SequenceRandom(std::vector<float> values);
    float next() override;
    void randomize(double seed) override;

private:
    std::vector<float> values_;
    std::size_t pos_ = 0;
};

// The generator the game draws from (an LcgRandom until replaced).
Random& installedRandom();
// Installs another generator; returns the one it replaces.
std::unique_ptr<Random> setRandom(std::unique_ptr<Random> generator);

// Installs a generator for the lifetime of the object (tests).
class ScopedRandom {
public:
    explicit ScopedRandom(std::unique_ptr<Random> generator);
    ~ScopedRandom();
    ScopedRandom(const ScopedRandom&) = delete;
    ScopedRandom& operator=(const ScopedRandom&) = delete;

private:
    std::unique_ptr<Random> previous_;
};

// Shorthands on the installed generator.
float rnd();
void randomize(double seed);
// Int(n x Rnd) + 1, the product in single precision: 1..n for n >= 1.
int randomInt(int n);

}  // namespace rt
