// Inputs that no design data or client should send, made from arbitrary bytes: they must end in a result or an
// error of the game's family, never in a crash or a hang.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Zentor::Tidereach::Fuzzing {

/// Builds an ability graph (any controllers, inputs, outputs and constants, cycles included) and fights with it.
void FuzzAbilityGraph(const uint8_t* data, size_t size);
/// Replays an action log made from the bytes against the sample dungeon, and reads the bytes as a JSON log.
void FuzzActionLog(const uint8_t* data, size_t size);

}  // namespace Zentor::Tidereach::Fuzzing
