// The published Mersenne Twisters MT19937 (32-bit outputs) and MT19937-64 (64-bit outputs), the generators over them,
// and their factories. The battle draws from the 64-bit one, MT64RandomFactory::Instance().
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "foundation/math/Random.h"

namespace Zentor::Commons {

static_assert(std::endian::native == std::endian::little, "Big-endian platforms are not supported.");

/// MT19937. Unseeded, it seeds itself with 5489 at the first draw.
class Twister32 {
public:
    static constexpr int N = 624;
    static constexpr int M = 397;

    void Init(std::uint32_t seed) noexcept;
    std::uint32_t Next32() noexcept;

private:
    void NextState() noexcept;

    std::array<std::uint32_t, N> _mt{};
    int _left = 1;
    bool _initialised = false;
    int _next = 0;
};

/// MT19937-64. Unseeded, it seeds itself with 5489 at the first draw.
class Twister64 {
public:
    static constexpr int NN = 312;
    static constexpr int MM = 156;

    void Init64(std::uint64_t seed) noexcept;
    std::uint64_t Next64() noexcept;

private:
    void Regenerate() noexcept;

    std::array<std::uint64_t, NN> _mt{};
    int _mti = NN + 1;
};

class MT32Random final : public RandomBase32 {
public:
    explicit MT32Random(std::uint32_t seed) noexcept : _seed(seed) { _mt.Init(seed); }
    std::uint32_t Seed() const override { return _seed; }

    // A battle makes a generator at its start and drops it at its end: the 2.5 KB of state come from this thread's
    // spares, which allocate only for the first generators of a thread.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

protected:
    std::uint32_t GenerateUInt32() override { return _mt.Next32(); }

private:
    Twister32 _mt;
    std::uint32_t _seed;
};

class MT64Random final : public RandomBase64 {
public:
    explicit MT64Random(std::uint32_t seed) noexcept : _seed(seed) { _mt.Init64(seed); }
    std::uint32_t Seed() const override { return _seed; }

    // Kept per thread like MT32Random's.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

protected:
    std::uint64_t GenerateUInt64() override { return _mt.Next64(); }

private:
    Twister64 _mt;
    std::uint32_t _seed;
};

/// Seeds from a cryptographically strong source; safe to call from any thread.
class SeedGenerator final : public ISeedGenerator {
public:
    /// Fills the bytes it is given, or throws.
    using Source = std::function<void(std::span<std::uint8_t>)>;

    /// The platform's cryptographic source.
    SeedGenerator();
    /// Another source; it must itself be safe to call from any thread.
    explicit SeedGenerator(Source source) : _source(std::move(source)) {}

    /// Four bytes of the source, read little-endian.
    std::int32_t GetSeed() override;
    static SeedGenerator& Instance();

private:
    Source _source;
};

class RandomFactoryBase : public IRandomFactory {
public:
    explicit RandomFactoryBase(ISeedGenerator& seedGenerator) : _seedGenerator(seedGenerator) {}
    using IRandomFactory::Create;
    std::unique_ptr<IRandom> Create() const override {
        return Create(static_cast<std::uint32_t>(_seedGenerator.GetSeed()));
    }

private:
    ISeedGenerator& _seedGenerator;
};

class MT32RandomFactory final : public RandomFactoryBase {
public:
    using RandomFactoryBase::Create;
    using RandomFactoryBase::RandomFactoryBase;
    std::unique_ptr<IRandom> Create(std::uint32_t seed) const override { return std::make_unique<MT32Random>(seed); }
    /// One for the process, seeding from SeedGenerator::Instance().
    static MT32RandomFactory& Instance();
};

class MT64RandomFactory final : public RandomFactoryBase {
public:
    using RandomFactoryBase::Create;
    using RandomFactoryBase::RandomFactoryBase;
    std::unique_ptr<IRandom> Create(std::uint32_t seed) const override { return std::make_unique<MT64Random>(seed); }
    /// One for the process, seeding from SeedGenerator::Instance().
    static MT64RandomFactory& Instance();
};

}  // namespace Zentor::Commons
