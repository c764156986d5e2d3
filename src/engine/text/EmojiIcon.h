// Small colour icons drawn from the system's colour emoji font.
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/image/Image.h"

namespace Zentor::Engine {

/// Where Debian's fonts-noto-color-emoji puts its font.
inline constexpr const char* DefaultEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

/// Draws one emoji (a UTF-8 sequence, joined ones included: "🔥", "🛡️") into a square picture of pixelSize with a
/// transparent background, ready for `Texture::FromImage`. Throws IOException when the font can't be read and
/// ArgumentException when it has no picture for the text.
Image RenderEmoji(std::string_view emoji, int pixelSize, const std::filesystem::path& font = DefaultEmojiFont);

}  // namespace Zentor::Engine
