// The rules across records that the game and the gateway rely on and no single record shows: unique ids, references
// that lead somewhere, balancing tables without gaps, abilities that are ready when the battle needs them, and what
// the screens look blueprints up by.
#pragma once

#include "pack/blueprints/DesignData.h"

namespace Zentor::Tidereach::Pack {

/// The highest ascension tier; ability levels and star counts stop there too.
constexpr int32_t HighestTier = 6;
constexpr int32_t HighestStars = 6;
/// Level select shows this many chapter tabs and at most this many level cards a chapter.
constexpr std::size_t ChapterTabs = 6;
constexpr std::size_t LevelCards = 10;
/// The experience of the spare top player level, which no one reaches.
constexpr std::int64_t SpareLevelExperience = 1'000'000'000'000;

void CheckDesign(const DesignData& data, PackReport& report);

}  // namespace Zentor::Tidereach::Pack
