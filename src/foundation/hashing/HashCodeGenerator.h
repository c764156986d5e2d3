// Combines the hashes of several values into one 32-bit code, for equality comparers.
#pragma once

#include "foundation/errors/Guards.h"

#include <cstdint>
#include <ranges>
#include <string>
#include <string_view>

namespace Zentor::Commons {

template <class T>
concept HashedSequence = std::ranges::input_range<T> && !std::same_as<std::remove_cvref_t<T>, std::string> &&
                         !std::same_as<std::remove_cvref_t<T>, std::string_view>;

/// Start with Hash(first), then chain And(next). The code is 17 for the first value plus its hash, and each further
/// value multiplies by a prime and adds its hash, wrapping in 32 bits. A code that lands on 0 restarts at 17 on the
/// next step, because 0 marks a fresh generator.
class HashCodeGenerator {
public:
    constexpr HashCodeGenerator() = default;

    template <class T>
        requires(!HashedSequence<T>)
    static HashCodeGenerator Hash(const T& value) {
        return HashCodeGenerator().And(value);
    }

    template <HashedSequence Sequence>
    static HashCodeGenerator Hash(const Sequence& sequence) {
        return HashCodeGenerator().And(sequence);
    }

    template <class T>
        requires(!HashedSequence<T>)
    HashCodeGenerator& And(const T& value, std::int32_t prime = 23) {
        const auto hash = static_cast<std::uint32_t>(GetHash(value));
        const auto current = static_cast<std::uint32_t>(_value);
        _value = static_cast<std::int32_t>((current == 0 ? 17U : current * static_cast<std::uint32_t>(prime)) + hash);
        return *this;
    }

    /// Each item in order, with the prime 31.
    template <HashedSequence Sequence>
    HashCodeGenerator& And(const Sequence& sequence) {
        for (const auto& item : sequence) {
            And(item, 31);
        }
        return *this;
    }

    constexpr std::int32_t GetHashCode() const { return _value; }
    constexpr explicit operator std::int32_t() const { return _value; }

private:
    std::int32_t _value = 0;
};

}  // namespace Zentor::Commons
