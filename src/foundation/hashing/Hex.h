// Bytes as lower-case hexadecimal text, and random identifiers made from the secure random source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace Zentor::Commons {

/// Two lower-case hexadecimal digits a byte, in order: { 0x0F, 0xA0 } is "0fa0".
std::string Hex(std::span<const std::uint8_t> bytes);

/// Fills bytes from the operating system's secure random source. A source that fails raises
/// InvalidOperationException: a caller never goes on with bytes that are not random.
void SecureRandomBytes(std::span<std::uint8_t> bytes);

/// Hex of that many secure random bytes (twice as many digits): for tokens, signatures and names that must not
/// repeat.
std::string RandomHex(std::size_t byteCount);

}  // namespace Zentor::Commons
