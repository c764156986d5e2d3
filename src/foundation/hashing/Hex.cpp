/*
 * Turns bytes into hexadecimal text and draws random bytes from OpenSSL; RandomHex chains the two,
 * so a failing source throws before any text is made.
 */
#include "foundation/hashing/Hex.h"

#include "foundation/errors/Exceptions.h"

#include <openssl/rand.h>

#include <climits>
#include <vector>

namespace Zentor::Commons {

std::string Hex(std::span<const std::uint8_t> bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        // High half first: 0xA0 gives index 10, 'a', then index 0, '0'.
        text.push_back(Digits[byte >> 4]);
        text.push_back(Digits[byte & 0x0F]);
    }
    return text;
}

void SecureRandomBytes(std::span<std::uint8_t> bytes) {
    // RAND_bytes takes its count as an int, so a larger size must be refused before the cast
    // below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        throw ArgumentOutOfRangeException("bytes", "Too many random bytes asked for at once.");
    }
    if (bytes.empty()) {
        return;
    }
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw InvalidOperationException("The secure random source failed.");
    }
}

std::string RandomHex(std::size_t byteCount) {
    std::vector<std::uint8_t> bytes(byteCount);
    SecureRandomBytes(bytes);
    return Hex(bytes);
}

}  // namespace Zentor::Commons
