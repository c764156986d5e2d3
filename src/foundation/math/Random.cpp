/*
 * Turns a generator's raw outputs into ranged numbers and bytes. The range operations make one
 * draw and hand it to MapToRange, which scales it, or to MapToRange64, which takes a remainder.
 * RandomBase32 and RandomBase64 derive the other output width from the one their generator
 * supplies.
 */
#include "foundation/math/Random.h"

#include <algorithm>

#include "foundation/errors/Exceptions.h"

namespace Zentor::Commons {

namespace RandomRanges {

[[noreturn]] void ThrowBoundsReversed() {
    throw ArgumentOutOfRangeException("", "Specified argument was out of the range of valid values.");
}

// Fills the buffer from outputs of `Width` bytes, least significant first; the last output is cut at the end.
template <typename Output, typename Draw>
void FillBytes(std::span<std::uint8_t> buffer, Draw draw) {
    constexpr std::size_t width = sizeof(Output);
    // An empty buffer draws nothing. Six bytes from 4-byte outputs take two draws, and the upper
    // half of the second is dropped.
    for (std::size_t offset = 0; offset < buffer.size(); offset += width) {
        Output output = draw();
        std::size_t count = std::min(width, buffer.size() - offset);
        for (std::size_t index = 0; index < count; ++index) {
            buffer[offset + index] = static_cast<std::uint8_t>(output >> (8 * index));
        }
    }
}

}  // namespace RandomRanges

std::int32_t MapToRange(std::int32_t minValue, std::int32_t maxValue, std::uint32_t r) {
    if (maxValue < minValue) {
        RandomRanges::ThrowBoundsReversed();
    }
    // Widened first, since the span can reach 4294967295; its product with r still fits 64 bits.
    // For -5 ... 5 and r = 2147483648, range is 10, offset 5 and the result 0.
    auto range = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxValue) - minValue);
    auto offset = static_cast<std::int64_t>((r * range) >> 32);
    return static_cast<std::int32_t>(minValue + offset);
}

std::int64_t MapToRange64(std::int64_t minValue, std::int64_t maxValue, std::uint64_t r) {
    if (maxValue < minValue) {
        RandomRanges::ThrowBoundsReversed();
    }
    // Unsigned arithmetic wraps, so even the widest span comes out right. For -3 ... 4 and r = 10,
    // range is 7, the remainder 3 and the result 0.
    std::uint64_t range = static_cast<std::uint64_t>(maxValue) - static_cast<std::uint64_t>(minValue);
    range = range == 0 ? 1 : range;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(minValue) + r % range);
}

std::int32_t RandomBase::Next() {
    return static_cast<std::int32_t>((static_cast<std::uint64_t>(GenerateUInt32()) * 2147483647U) >> 32);
}

std::int32_t RandomBase::Next(std::int32_t maxValue) {
    // The draw comes before the bounds check, so a call that throws has still advanced the
    // generator.
    return MapToRange(0, maxValue, GenerateUInt32());
}

std::int32_t RandomBase::Next(std::int32_t minValue, std::int32_t maxValue) {
    return MapToRange(minValue, maxValue, GenerateUInt32());
}

std::int64_t RandomBase::NextInt64(std::int64_t minValue, std::int64_t maxValue) {
    return MapToRange64(minValue, maxValue, GenerateUInt64());
}

FixedPoint RandomBase::NextFixedPoint(FixedPoint minValue, FixedPoint maxValue) {
    return FixedPoint::FromRaw(MapToRange64(minValue.RawValue(), maxValue.RawValue(), GenerateUInt64()));
}

std::uint64_t RandomBase32::GenerateUInt64() {
    // Separate statements fix the order of the two draws. Outputs 1, then 2, give 0x200000001.
    std::uint64_t low = GenerateUInt32();
    std::uint64_t high = GenerateUInt32();
    return (high << 32) | low;
}

void RandomBase32::GenerateBytes(std::span<std::uint8_t> buffer) {
    RandomRanges::FillBytes<std::uint32_t>(buffer, [this] { return GenerateUInt32(); });
}

std::uint32_t RandomBase64::GenerateUInt32() {
    if (_pendingHalf) {
        _pendingHalf = false;
        return _storedHalf;
    }
    // An output of 0x1111111122222222 returns 0x22222222 now and 0x11111111 at the next call.
    std::uint64_t output = GenerateUInt64();
    _storedHalf = static_cast<std::uint32_t>(output >> 32);
    _pendingHalf = true;
    return static_cast<std::uint32_t>(output);
}

void RandomBase64::GenerateBytes(std::span<std::uint8_t> buffer) {
    RandomRanges::FillBytes<std::uint64_t>(buffer, [this] { return GenerateUInt64(); });
}

}  // namespace Zentor::Commons
