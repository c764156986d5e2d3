// Sounds made from short recipes (a wave, a pitch or notes, an envelope), and the banks of named events that play
// them. Every sound is scaled to its own peak volume (never above 0.9) with soft edges, so nothing clips or clicks.
#pragma once

#include <string>
#include <vector>

#include "pack/sources/YamlSource.h"

namespace Zentor::Tidereach::Pack {

struct PackedBank {
    std::string Name;
    /// A bank file ("<name>.sounds").
    std::string Bytes;
    /// Downloaded with the bundles rather than built in.
    bool Downloadable = false;
};

/// The bank described by content/sounds/<name>.yaml; PackError at the first fault (a sound an event plays that the
/// bank doesn't make, among others).
PackedBank PackSoundBank(const YamlSource& source, const std::string& name);

/// Samples at SampleRate of one recipe (a map of wave, length, pitch...).
std::vector<float> SynthesiseSound(const YamlSource& source, const YAML::Node& recipe);

inline constexpr int SoundSampleRate = 22050;

}  // namespace Zentor::Tidereach::Pack
