// Seeded random sources. Every random decision of a battle and of the reward rules draws from one IRandom, and the
// backend replays it from the same seed: which primitive outputs each operation consumes, and in what order, is part of
// the contract, so callers reproduce a sequence only by calling the same operations in the same order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "foundation/math/FixedPoint.h"

namespace Zentor::Commons {

class IRandom {
public:
    virtual ~IRandom() = default;

    /// 0 ... 2147483646.
    virtual std::int32_t Next() = 0;
    /// 0 ... maxValue - 1 (0 when maxValue is 0). ArgumentOutOfRangeException for a negative maxValue.
    virtual std::int32_t Next(std::int32_t maxValue) = 0;
    /// minValue ... maxValue - 1, from one 32-bit output; equal bounds give minValue and still draw.
    /// ArgumentOutOfRangeException when maxValue < minValue.
    virtual std::int32_t Next(std::int32_t minValue, std::int32_t maxValue) = 0;
    /// minValue ... maxValue - 1, from one 64-bit output.
    virtual std::int64_t NextInt64(std::int64_t minValue, std::int64_t maxValue) = 0;
    /// Uniform over the raw steps of minValue ... maxValue, maximum excluded, from one 64-bit output.
    virtual FixedPoint NextFixedPoint(FixedPoint minValue, FixedPoint maxValue) = 0;
    /// Fills the buffer, least significant byte of each output first.
    virtual void NextBytes(std::span<std::uint8_t> buffer) = 0;
    /// 0 ... 1, 1 excluded.
    virtual double NextDouble() = 0;
    /// The seed the generator was created with.
    virtual std::uint32_t Seed() const = 0;
};

class IRandomFactory {
public:
    virtual ~IRandomFactory() = default;

    virtual std::unique_ptr<IRandom> Create(std::uint32_t seed) const = 0;
    /// The same 32 bits as an unsigned seed: -1 and 4294967295 give the same generator.
    std::unique_ptr<IRandom> Create(std::int32_t seed) const { return Create(static_cast<std::uint32_t>(seed)); }
    /// A fresh seed when none is given.
    std::unique_ptr<IRandom> Create(std::optional<std::uint32_t> seed) const { return seed ? Create(*seed) : Create(); }
    std::unique_ptr<IRandom> Create(std::optional<std::int32_t> seed) const {
        return seed ? Create(static_cast<std::uint32_t>(*seed)) : Create();
    }
    /// From a seed drawn from a cryptographic source.
    virtual std::unique_ptr<IRandom> Create() const = 0;
};

class ISeedGenerator {
public:
    virtual ~ISeedGenerator() = default;
    virtual std::int32_t GetSeed() = 0;
};

/// minValue + floor(r * (maxValue - minValue) / 2^32). ArgumentOutOfRangeException when maxValue < minValue.
std::int32_t MapToRange(std::int32_t minValue, std::int32_t maxValue, std::uint32_t r);
/// minValue + r mod (maxValue - minValue), the range taken as unsigned and 1 for equal bounds.
std::int64_t MapToRange64(std::int64_t minValue, std::int64_t maxValue, std::uint64_t r);
constexpr double UInt32ToDouble(std::uint32_t x) noexcept {
    return x * 0x1p-32;
}
constexpr double UInt64ToDouble(std::uint64_t x) noexcept {
    return static_cast<double>(x >> 11) * 0x1p-53;
}

/// The IRandom operations in terms of the primitive outputs. A generator supplies those; tests script them.
class RandomBase : public IRandom {
public:
    std::int32_t Next() override;
    std::int32_t Next(std::int32_t maxValue) override;
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue) override;
    std::int64_t NextInt64(std::int64_t minValue, std::int64_t maxValue) override;
    FixedPoint NextFixedPoint(FixedPoint minValue, FixedPoint maxValue) override;
    void NextBytes(std::span<std::uint8_t> buffer) override { GenerateBytes(buffer); }
    double NextDouble() override { return GenerateDouble(); }

protected:
    virtual std::uint32_t GenerateUInt32() = 0;
    virtual std::uint64_t GenerateUInt64() = 0;
    virtual double GenerateDouble() = 0;
    virtual void GenerateBytes(std::span<std::uint8_t> buffer) = 0;
};

/// For generators whose primitive output is 32 bits: a 64-bit output is two of them, the first as the low half.
class RandomBase32 : public RandomBase {
protected:
    std::uint64_t GenerateUInt64() override;
    double GenerateDouble() override { return UInt32ToDouble(GenerateUInt32()); }
    void GenerateBytes(std::span<std::uint8_t> buffer) override;
};

/// For generators whose primitive output is 64 bits. A 32-bit draw hands out the low half of a fresh output and keeps
/// the high half for the next 32-bit draw; 64-bit, double and byte draws take fresh outputs and leave that half alone.
class RandomBase64 : public RandomBase {
protected:
    std::uint32_t GenerateUInt32() override;
    double GenerateDouble() override { return UInt64ToDouble(GenerateUInt64()); }
    void GenerateBytes(std::span<std::uint8_t> buffer) override;

private:
    bool _pendingHalf = false;
    std::uint32_t _storedHalf = 0;
};

}  // namespace Zentor::Commons
