// Whether heroes, a team and a player meet a dungeon's entry requirements, and the unlock window of campaigns and
// gachas.
#pragma once

#include "domain/campaigns/CampaignRepositories.h"
#include "domain/characters/CharacterExtensions.h"
#include "domain/combatants/Combatant.h"
#include "domain/profiles/PlayerProfile.h"
#include "domain/requirements/EntryRequirements.h"
#include "domain/requirements/UnlockRequirement.h"

#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach {

/// The dungeon's entry requirements record with the dungeon's own rules copied over it, or none when the dungeon
/// names no record: its own rules are then ignored too, as design data expects. Each call reads a fresh copy.
std::optional<EntryRequirements> GetEntryRequirements(const IReadOnlyEntryRequirementsRepository& repository,
                                                      const Dungeon& dungeon);
/// Copies the dungeon's `DungeonPlayed`, `MinimumPlayerLevel` and `MinimumTeamPower` over the record where set.
EntryRequirements& SetupRequirements(const Dungeon& dungeon, EntryRequirements& requirements);

/// Every at-least comparison includes equality; an absent or empty list of allowed values allows all.
struct EntryRequirementsExtensions {
    static bool LevelFulfilledFor(const EntryRequirements& requirements, const PlayerCombatant& combatant);
    static bool PowerFulfilledFor(const EntryRequirements& requirements, const PlayerCombatant& combatant);
    static bool StarsFulfilledFor(const EntryRequirements& requirements, const PlayerCombatant& combatant);
    static bool ColorFulfilledFor(const EntryRequirements& requirements, const PlayerCombatant& combatant);
    static bool RoleFulfilledFor(const EntryRequirements& requirements, const Character& character);
    static bool RaceFulfilledFor(const EntryRequirements& requirements, const Character& character);
    static bool LevelFulfilledFor(const EntryRequirements& requirements, const PlayerProfile& player);
    static bool PowerFulfilledFor(const EntryRequirements& requirements,
                                  const Commons::ItemList<PlayerCombatant>& team);
    /// All four tag rules: every hero has all, every hero has any, some hero has all, some hero has any.
    static bool TagsFulfilledFor(const EntryRequirements& requirements, const CharacterList& characters);

    /// The four tag lists concatenated, repeats kept.
    static std::vector<std::string> GetRequiredTags(const EntryRequirements& requirements);
    /// The character's own tags, in its order, that some rule names.
    static std::vector<std::string> FulfilledTagsFor(const EntryRequirements& requirements, const Character& character);
    static std::vector<std::string> FulfilledTagsFor(const EntryRequirements& requirements,
                                                     const CharacterList& characters);
};

class UnlockCalculator {
public:
    /// dungeonFinished is the player's record of the requirement's `DungeonPlayed`, or null; a record of another
    /// dungeon is a caller error (ArgumentException).
    UnlockDetails GetUnlockDetails(const UnlockRequirement& requirement, const DungeonFinished* dungeonFinished) const;
};

}  // namespace Zentor::Tidereach
