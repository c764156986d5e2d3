// Pictures drawn from SVG at the size they are shown at, so that they stay sharp.
#pragma once

#include <filesystem>
#include <string>

namespace Zentor::Tidereach::Pack {

/// PNG bytes of the SVG file drawn into width x height pixels (its own proportions kept, centred). Throws
/// Commons::FormatException with librsvg's reason when the file is not a drawing it can read.
std::string RenderSvg(const std::filesystem::path& file, int width, int height);

}  // namespace Zentor::Tidereach::Pack
