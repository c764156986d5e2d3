#include "foundation/math/MersenneTwister.h"

#include <openssl/rand.h>

#include "foundation/errors/Exceptions.h"

namespace Zentor::Commons {

namespace TwisterDetail {

constexpr std::uint32_t MatrixA = 0x9908B0DFU;
constexpr std::uint32_t UpperMask = 0x80000000U;
constexpr std::uint32_t LowerMask = 0x7FFFFFFFU;
constexpr std::uint32_t DefaultSeed = 5489U;

constexpr std::uint32_t Twist(std::uint32_t u, std::uint32_t v) {
    std::uint32_t mixed = (u & UpperMask) | (v & LowerMask);
    return (mixed >> 1) ^ ((v & 1U) != 0 ? MatrixA : 0U);
}

constexpr std::uint64_t MatrixA64 = 0xB5026F5AA96619E9ULL;
constexpr std::uint64_t UpperMask64 = 0xFFFFFFFF80000000ULL;
constexpr std::uint64_t LowerMask64 = 0x7FFFFFFFULL;

constexpr std::uint64_t Twist64(std::uint64_t upper, std::uint64_t lower) {
    std::uint64_t mixed = (upper & UpperMask64) | (lower & LowerMask64);
    return (mixed >> 1) ^ ((mixed & 1U) != 0 ? MatrixA64 : 0U);
}

}  // namespace TwisterDetail

void Twister32::Init(std::uint32_t seed) noexcept {
    _mt[0] = seed;
    for (std::uint32_t index = 1; index < N; ++index) {
        std::uint32_t previous = _mt[index - 1];
        _mt[index] = 1812433253U * (previous ^ (previous >> 30)) + index;
    }
    _left = 1;
    _initialised = true;
}

void Twister32::NextState() noexcept {
    if (!_initialised) {
        Init(TwisterDetail::DefaultSeed);
    }
    _left = N;
    _next = 0;
    int index = 0;
    for (; index < N - M; ++index) {
        _mt[index] = _mt[index + M] ^ TwisterDetail::Twist(_mt[index], _mt[index + 1]);
    }
    for (; index < N - 1; ++index) {
        _mt[index] = _mt[index + M - N] ^ TwisterDetail::Twist(_mt[index], _mt[index + 1]);
    }
    _mt[N - 1] = _mt[M - 1] ^ TwisterDetail::Twist(_mt[N - 1], _mt[0]);
}

std::uint32_t Twister32::Next32() noexcept {
    if (--_left == 0) {
        NextState();
    }
    std::uint32_t y = _mt[_next++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680U;
    y ^= (y << 15) & 0xEFC60000U;
    y ^= y >> 18;
    return y;
}

void Twister64::Init64(std::uint64_t seed) noexcept {
    _mt[0] = seed;
    for (std::uint64_t index = 1; index < NN; ++index) {
        std::uint64_t previous = _mt[index - 1];
        _mt[index] = 6364136223846793005ULL * (previous ^ (previous >> 62)) + index;
    }
    _mti = NN;
}

void Twister64::Regenerate() noexcept {
    if (_mti == NN + 1) {
        Init64(TwisterDetail::DefaultSeed);
    }
    int index = 0;
    for (; index < NN - MM; ++index) {
        _mt[index] = _mt[index + MM] ^ TwisterDetail::Twist64(_mt[index], _mt[index + 1]);
    }
    for (; index < NN - 1; ++index) {
        _mt[index] = _mt[index + MM - NN] ^ TwisterDetail::Twist64(_mt[index], _mt[index + 1]);
    }
    _mt[NN - 1] = _mt[MM - 1] ^ TwisterDetail::Twist64(_mt[NN - 1], _mt[0]);
    _mti = 0;
}

std::uint64_t Twister64::Next64() noexcept {
    if (_mti >= NN) {
        Regenerate();
    }
    std::uint64_t x = _mt[_mti++];
    x ^= (x >> 29) & 0x5555555555555555ULL;
    x ^= (x << 17) & 0x71D67FFFEDA60000ULL;
    x ^= (x << 37) & 0xFFF7EEE000000000ULL;
    x ^= x >> 43;
    return x;
}

SeedGenerator::SeedGenerator()
    : _source([](std::span<std::uint8_t> bytes) {
          if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
              throw InvalidOperationException("The cryptographic random source failed.");
          }
      }) {}

std::int32_t SeedGenerator::GetSeed() {
    std::array<std::uint8_t, 4> bytes{};
    _source(bytes);
    std::uint32_t seed =
        bytes[0] | (std::uint32_t{bytes[1]} << 8) | (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[3]} << 24);
    return static_cast<std::int32_t>(seed);
}

SeedGenerator& SeedGenerator::Instance() {
    static SeedGenerator instance;
    return instance;
}

MT32RandomFactory& MT32RandomFactory::Instance() {
    static MT32RandomFactory instance(SeedGenerator::Instance());
    return instance;
}

MT64RandomFactory& MT64RandomFactory::Instance() {
    static MT64RandomFactory instance(SeedGenerator::Instance());
    return instance;
}

}  // namespace Zentor::Commons
