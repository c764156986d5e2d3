// What content may name of the game's timelines: the chooser, the player and the cue receivers as components, and
// every clip and track type of the game under its own name.
#pragma once

#include "engine/animation/TimelineAsset.h"
#include "engine/core/Fields.h"

namespace Zentor::Tidereach::Game {

/// Registers the components, and (once per process) the clip, track and animator state types that timelines and
/// controllers name, so that the game and the packer read the same timelines.
void RegisterTimelineComponents(Engine::ComponentTypes& types);

/// The clip and track types alone, into any registry.
void RegisterTimelineTypes(Engine::TimelineTypes& types);

}  // namespace Zentor::Tidereach::Game
