// What a dungeon demands of the chosen team and the player.
#pragma once

#include "domain/characters/Character.h"
#include "foundation/data/repositories/RepositoryItem.h"
#include "foundation/math/FixedPoint.h"
#include "foundation/time/DateTime.h"

#include <boost/describe.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach {

/// An absent list means no rule of that kind; a dungeon's own fields override some of these (see
/// EntryRequirementsRepositoryExtensions).
struct EntryRequirements : Commons::RepositoryItemBase<std::string> {
    std::string Description;
    Commons::FixedPoint MinimumHeroPower;
    std::int32_t MinimumHeroLevel = 0;
    std::int32_t MinimumHeroStars = 0;
    std::optional<std::vector<std::string>> AnyRequiredTagsForAllHeroes;
    std::optional<std::vector<std::string>> AnyRequiredTagsForAnyHero;
    std::optional<std::vector<std::string>> AllRequiredTagsForAllHeroes;
    std::optional<std::vector<std::string>> AllRequiredTagsForAnyHero;
    // A role rule also refuses a character without HeroAttributes, because the role is read from
    // there.
    std::optional<std::vector<HeroRole>> HeroRoles;
    std::optional<std::vector<CharacterRace>> HeroRaces;
    std::optional<std::vector<CharacterColor>> HeroColors;
    // Id of the dungeon to finish first; empty means no such rule.
    std::string DungeonPlayed;
    // Hours that must pass after DungeonPlayed was finished. SetupRequirements leaves this field
    // alone, so a DungeonPlayed taken from the dungeon is still judged with the record's delay.
    std::uint32_t DungeonPlayedHoursDelay = 0;
    std::optional<Commons::DateTime> DateTimeMustHavePassed;
    std::int32_t MinimumPlayerLevel = 0;
    Commons::FixedPoint MinimumTeamPower;
};
// Code that walks the described members sees just the ones named here, so a new field must be
// added to this list as well.
BOOST_DESCRIBE_STRUCT(EntryRequirements, (Commons::RepositoryItemBase<std::string>),
                      (Description, MinimumHeroPower, MinimumHeroLevel, MinimumHeroStars, AnyRequiredTagsForAllHeroes,
                       AnyRequiredTagsForAnyHero, AllRequiredTagsForAllHeroes, AllRequiredTagsForAnyHero, HeroRoles,
                       HeroRaces, HeroColors, DungeonPlayed, DungeonPlayedHoursDelay, DateTimeMustHavePassed,
                       MinimumPlayerLevel, MinimumTeamPower))

}  // namespace Zentor::Tidereach
