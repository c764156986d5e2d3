/*
 * Converts colours between hex text, floats and bytes. The parser strips the '#', decides from the
 * length whether a channel takes one or two digits, and gives up on the first character that
 * HexDigit rejects with -1. ToBytes packs the floats into the bytes that vertices carry.
 */
#include "engine/render/Color.h"

#include <glm/common.hpp>

namespace Zentor::Engine {

namespace ColorDetail {

int HexDigit(char character) {
    if (character >= '0' && character <= '9') {
        return character - '0';
    }
    if (character >= 'a' && character <= 'f') {
        return character - 'a' + 10;
    }
    if (character >= 'A' && character <= 'F') {
        return character - 'A' + 10;
    }
    return -1;
}

}  // namespace ColorDetail

std::optional<Color> ParseHexColor(std::string_view text) {
    if (text.empty() || text.front() != '#') {
        return std::nullopt;
    }
    text.remove_prefix(1);
    bool shortForm = text.size() == 3 || text.size() == 4;
    bool longForm = text.size() == 6 || text.size() == 8;
    if (!shortForm && !longForm) {
        return std::nullopt;
    }
    int digitsPerChannel = shortForm ? 1 : 2;
    // Starts at all ones, so text without alpha digits leaves alpha at 1.
    Color color(1.0f);
    for (std::size_t channel = 0; channel * digitsPerChannel < text.size(); ++channel) {
        int value = 0;
        for (int digit = 0; digit < digitsPerChannel; ++digit) {
            int nibble = ColorDetail::HexDigit(text[channel * digitsPerChannel + digit]);
            if (nibble < 0) {
                return std::nullopt;
            }
            value = value * 16 + nibble;
        }
        // A single digit stands for itself repeated: "f" is "ff".
        color[static_cast<int>(channel)] = shortForm ? static_cast<float>(value * 17) / 255.0f : value / 255.0f;
    }
    return color;
}

glm::u8vec4 ToBytes(const Color& color) {
    // Adding 0.5 makes the truncating cast round to nearest: 0.5 becomes 127.5, then 128, while
    // 1.0 becomes 255.5 and still fits as 255.
    glm::vec4 clamped = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
    return glm::u8vec4(clamped);
}

}  // namespace Zentor::Engine
