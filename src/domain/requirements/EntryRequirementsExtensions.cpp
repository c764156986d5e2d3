/*
 * Answers two questions: which rules a hero, team or player meets, and when an unlock window is
 * open. GetEntryRequirements loads a record and lets SetupRequirements lay the dungeon's own
 * values over it; the predicates of EntryRequirementsExtensions then each compare one rule of that
 * result with the data passed in. UnlockCalculator works apart from them: it derives a start and
 * an end time from an UnlockRequirement and a finished record, then places the current time
 * against both.
 */
#include "domain/requirements/EntryRequirementsExtensions.h"

#include "domain/combatants/PlayerTeam.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/time/DateTimeProvider.h"

#include <algorithm>

namespace Zentor::Tidereach {

namespace EntryRequirementsFile {

template <typename T>
bool Allows(const std::optional<std::vector<T>>& allowed, const T& value) {
    // An empty list counts as no rule; without that test the search would find nothing and refuse
    // every value.
    return !allowed || allowed->empty() || std::find(allowed->begin(), allowed->end(), value) != allowed->end();
}

void Append(std::vector<std::string>& into, const std::vector<std::string>& tags) {
    into.insert(into.end(), tags.begin(), tags.end());
}

}  // namespace EntryRequirementsFile

using EntryRequirementsFile::Allows;

std::optional<EntryRequirements> GetEntryRequirements(const IReadOnlyEntryRequirementsRepository& repository,
                                                      const Dungeon& dungeon) {
    if (!dungeon.Requirements) {
        throw Commons::ArgumentNullException("Requirements");
    }
    if (dungeon.Requirements->EntryRequirementsId.empty()) {
        return std::nullopt;
    }
    // Copied by value, because SetupRequirements writes into it and the repository's own item must
    // keep the record's values.
    EntryRequirements requirements =
        *Commons::GetNonNull<EntryRequirements, std::string>(repository, dungeon.Requirements->EntryRequirementsId);
    SetupRequirements(dungeon, requirements);
    return requirements;
}

EntryRequirements& SetupRequirements(const Dungeon& dungeon, EntryRequirements& requirements) {
    if (!dungeon.Requirements) {
        throw Commons::ArgumentNullException("Requirements");
    }
    const DungeonRequirements& own = *dungeon.Requirements;
    if (!own.DungeonPlayed.empty()) {
        requirements.DungeonPlayed = own.DungeonPlayed;
    }
    // Zero means not set, so a dungeon can replace the record's level but not clear it. With 10 in
    // the record, a dungeon value of 5 gives 5, although that is lower, and a value of 0 leaves
    // 10.
    if (own.MinimumPlayerLevel > 0) {
        requirements.MinimumPlayerLevel = own.MinimumPlayerLevel;
    }
    if (own.MinimumTeamPower > Commons::FixedPoint::Zero) {
        requirements.MinimumTeamPower = own.MinimumTeamPower;
    }
    return requirements;
}

bool EntryRequirementsExtensions::LevelFulfilledFor(const EntryRequirements& requirements,
                                                    const PlayerCombatant& combatant) {
    return combatant.Level >= requirements.MinimumHeroLevel;
}

bool EntryRequirementsExtensions::PowerFulfilledFor(const EntryRequirements& requirements,
                                                    const PlayerCombatant& combatant) {
    return combatant.Power >= requirements.MinimumHeroPower;
}

bool EntryRequirementsExtensions::StarsFulfilledFor(const EntryRequirements& requirements,
                                                    const PlayerCombatant& combatant) {
    return combatant.Stars >= requirements.MinimumHeroStars;
}

bool EntryRequirementsExtensions::ColorFulfilledFor(const EntryRequirements& requirements,
                                                    const PlayerCombatant& combatant) {
    return Allows(requirements.HeroColors, combatant.Color);
}

bool EntryRequirementsExtensions::RoleFulfilledFor(const EntryRequirements& requirements, const Character& character) {
    // Tested before HeroAttributes, so that a character without attributes still passes when there
    // is no role rule. Once roles are listed, such a character fails.
    if (!requirements.HeroRoles || requirements.HeroRoles->empty()) {
        return true;
    }
    return character.HeroAttributes && Allows(requirements.HeroRoles, character.HeroAttributes->Role);
}

bool EntryRequirementsExtensions::RaceFulfilledFor(const EntryRequirements& requirements, const Character& character) {
    return Allows(requirements.HeroRaces, character.Race);
}

bool EntryRequirementsExtensions::LevelFulfilledFor(const EntryRequirements& requirements,
                                                    const PlayerProfile& player) {
    return player.Level >= requirements.MinimumPlayerLevel;
}

bool EntryRequirementsExtensions::PowerFulfilledFor(const EntryRequirements& requirements,
                                                    const Commons::ItemList<PlayerCombatant>& team) {
    return GetTeamPower(team) >= requirements.MinimumTeamPower;
}

bool EntryRequirementsExtensions::TagsFulfilledFor(const EntryRequirements& requirements,
                                                   const CharacterList& characters) {
    // The lists are passed on still optional, so an absent one is left to the helpers. Evaluation
    // stops at the first rule that fails, which is why the result cannot tell which rule it was.
    return CharacterExtensions::AllHasAllTags(characters, requirements.AllRequiredTagsForAllHeroes) &&
           CharacterExtensions::AllHasAnyTag(characters, requirements.AnyRequiredTagsForAllHeroes) &&
           CharacterExtensions::AnyHasAllTags(characters, requirements.AllRequiredTagsForAnyHero) &&
           CharacterExtensions::AnyHasAnyTag(characters, requirements.AnyRequiredTagsForAnyHero);
}

std::vector<std::string> EntryRequirementsExtensions::GetRequiredTags(const EntryRequirements& requirements) {
    std::vector<std::string> tags;
    // Pointers avoid copying the four lists; below, one star gives the optional and two give its
    // vector.
    for (const auto* list : {&requirements.AllRequiredTagsForAllHeroes, &requirements.AnyRequiredTagsForAllHeroes,
                             &requirements.AllRequiredTagsForAnyHero, &requirements.AnyRequiredTagsForAnyHero}) {
        if (*list) {
            EntryRequirementsFile::Append(tags, **list);
        }
    }
    return tags;
}

std::vector<std::string> EntryRequirementsExtensions::FulfilledTagsFor(const EntryRequirements& requirements,
                                                                       const Character& character) {
    std::vector<std::string> fulfilled;
    if (!character.Tags) {
        return fulfilled;
    }
    const auto required = GetRequiredTags(requirements);
    // Walks the character's tags, not the rules, so a tag named by two rules is added once for
    // each time the character has it. With rules naming A, B and again B, C, the tags C, X, B give
    // C, B. A tag listed here does not mean its rule is met: A and B may both be required while
    // the character has B alone.
    for (const auto& tag : *character.Tags) {
        if (std::find(required.begin(), required.end(), tag) != required.end()) {
            fulfilled.push_back(tag);
        }
    }
    return fulfilled;
}

std::vector<std::string> EntryRequirementsExtensions::FulfilledTagsFor(const EntryRequirements& requirements,
                                                                       const CharacterList& characters) {
    using EntryRequirementsFile::Append;
    // Collected rule by rule in the order of TagsFulfilledFor. Nothing removes repeats, so a tag
    // returned for two rules appears twice.
    std::vector<std::string> fulfilled;
    Append(fulfilled,
           CharacterExtensions::GetTagsWhereAllHasAllTags(characters, requirements.AllRequiredTagsForAllHeroes));
    Append(fulfilled,
           CharacterExtensions::GetTagsWhereAllHasAnyTag(characters, requirements.AnyRequiredTagsForAllHeroes));
    Append(fulfilled,
           CharacterExtensions::GetTagsWhereAnyHasAllTags(characters, requirements.AllRequiredTagsForAnyHero));
    Append(fulfilled,
           CharacterExtensions::GetTagsWhereAnyHasAnyTag(characters, requirements.AnyRequiredTagsForAnyHero));
    return fulfilled;
}

UnlockDetails UnlockCalculator::GetUnlockDetails(const UnlockRequirement& requirement,
                                                 const DungeonFinished* dungeonFinished) const {
    const bool hasDungeonRule = !requirement.DungeonPlayed.empty();
    std::optional<Commons::DateTime> finishedTime;
    if (dungeonFinished != nullptr && hasDungeonRule) {
        // Checked just when the requirement names a dungeon; without that rule any record passed
        // in is ignored.
        if (dungeonFinished->DungeonId != requirement.DungeonPlayed) {
            throw Commons::ArgumentException("The finished record is of dungeon " + dungeonFinished->DungeonId +
                                                 ", not of " + requirement.DungeonPlayed + ".",
                                             "dungeonFinished");
        }
        finishedTime = dungeonFinished->CreatedAt;
    }
    UnlockDetails details;
    // A required dungeon without a record leaves both times empty, even when a date is set.
    // Otherwise the date alone could open the window.
    if (!(hasDungeonRule && dungeonFinished == nullptr)) {
        details.StartTime = requirement.DateTimeMustHavePassed;
        if (finishedTime) {
            auto opened = *finishedTime +
                          Commons::TimeSpan::FromTicks(static_cast<std::int64_t>(requirement.DungeonPlayedHoursDelay) *
                                                       Commons::TimeSpan::TicksPerHour);
            // Both conditions must hold, so the later moment wins. With a date at 12:00 and a
            // dungeon finished at 08:00 with a delay of 6 hours, opened is 14:00 and the window
            // starts at 14:00.
            details.StartTime = details.StartTime ? std::max(*details.StartTime, opened) : opened;
        }
    }
    // The active hours count from the start, so without a start there is no end. Absent and zero
    // hours both mean the window never closes. Starting at 14:00 with 3 hours, it ends at 17:00.
    if (requirement.ActiveHours.value_or(0) != 0 && details.StartTime) {
        details.EndTime =
            *details.StartTime + Commons::TimeSpan::FromTicks(static_cast<std::int64_t>(*requirement.ActiveHours) *
                                                              Commons::TimeSpan::TicksPerHour);
    }
    // Read once, so that start and end are compared with the same moment.
    const Commons::DateTime now = Commons::DateTimeProvider::UtcNow();
    // No start time means either that no rule sets one, which is open at once, or that the
    // required dungeon has no record yet, which is not started.
    if (!details.StartTime) {
        details.CurrentStatus =
            (dungeonFinished != nullptr || !hasDungeonRule) ? UnlockStatus::Active : UnlockStatus::NotStarted;
    } else if (now < *details.StartTime) {
        details.CurrentStatus = UnlockStatus::NotStarted;
    } else if (!details.EndTime || now < *details.EndTime) {
        // The start belongs to the window and the end does not: a window from 14:00 to 17:00 is
        // active at exactly 14:00 and ended at exactly 17:00.
        details.CurrentStatus = UnlockStatus::Active;
    } else {
        details.CurrentStatus = UnlockStatus::Ended;
    }
    return details;
}

}  // namespace Zentor::Tidereach
