// Colours as the renderer takes them: linear 0..1 floats, alpha last.
#pragma once

#include <optional>
#include <string_view>

#include <glm/vec4.hpp>

namespace Zentor::Engine {

using Color = glm::vec4;

/// Reads "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa"; nothing for anything else.
std::optional<Color> ParseHexColor(std::string_view text);

/// A colour as four bytes, each channel clamped to 0..1 first.
glm::u8vec4 ToBytes(const Color& color);

}  // namespace Zentor::Engine
