// Mono 16-bit WAV bytes from samples: what the packer's synthesised sounds are stored as.
#pragma once

#include <span>
#include <string>

namespace Zentor::Engine {

/// Samples run from -1 to 1; anything beyond is clamped rather than wrapped.
std::string EncodeWave(std::span<const float> samples, int sampleRate);

}  // namespace Zentor::Engine
