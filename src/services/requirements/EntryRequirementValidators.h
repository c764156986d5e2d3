// One validator a kind of entry requirement, and the table that picks the validator of each entry by its key.
//
// Race, role and any-of tag entries are judged against the record's whole list, the way the backend judges a battle's
// start: a record that lists two races is met by a team of either race, not by none. One-value lists judge the same
// either way.
#pragma once

#include "domain/profiles/PlayerProfile.h"
#include "foundation/data/repositories/Repository.h"
#include "services/characters/CharacterModel.h"
#include "services/requirements/EntryRequirementsModel.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Zentor::Tidereach::Game {

class DungeonService;
class DungeonModel;

/// What a validator may consult besides the record and the entry.
struct EntryValidationContext {
    /// The player's profile; null before it has loaded.
    const PlayerProfile* Player = nullptr;
    /// Null where no dungeon can be asked about; a dungeon-played entry then fails.
    DungeonService* Dungeons = nullptr;
};

class EntryRequirementValidator {
public:
    virtual ~EntryRequirementValidator() = default;
    /// heroes holds no null entries.
    virtual bool Validate(const EntryRequirements& requirements, const EntryRequirementModel& entry,
                          const EntryValidationContext& context, const CharacterModelList& heroes) const = 0;
};

using EntryRequirementValidatorPointer = std::shared_ptr<const EntryRequirementValidator>;

#define TIDEREACH_ENTRY_VALIDATOR(Name)                                                                        \
    class Name final : public EntryRequirementValidator {                                                      \
    public:                                                                                                    \
        bool Validate(const EntryRequirements& requirements, const EntryRequirementModel& entry,               \
                      const EntryValidationContext& context, const CharacterModelList& heroes) const override; \
    }

/// Some hero's blueprint colour is the entry's colour.
TIDEREACH_ENTRY_VALIDATOR(ColorEntryRequirementValidator);
/// The record names no dungeon, or the player has finished it.
TIDEREACH_ENTRY_VALIDATOR(DungeonPlayedEntryRequirementValidator);
TIDEREACH_ENTRY_VALIDATOR(HeroLevelEntryRequirementValidator);
TIDEREACH_ENTRY_VALIDATOR(HeroPowerEntryRequirementValidator);
TIDEREACH_ENTRY_VALIDATOR(PlayerLevelEntryRequirementValidator);
/// Every hero's race is one the record lists.
TIDEREACH_ENTRY_VALIDATOR(RaceEntryRequirementValidator);
/// Every hero's role is one the record lists.
TIDEREACH_ENTRY_VALIDATOR(RoleEntryRequirementValidator);
TIDEREACH_ENTRY_VALIDATOR(StarsEntryRequirementValidator);
/// Every hero has the tag, or for an any-of list, one of its tags.
TIDEREACH_ENTRY_VALIDATOR(TagsAllHeroesEntryRequirementValidator);
/// Some hero has the tag, or for an any-of list, one of its tags.
TIDEREACH_ENTRY_VALIDATOR(TagsAnyHeroEntryRequirementValidator);
TIDEREACH_ENTRY_VALIDATOR(TeamPowerEntryRequirementValidator);
/// Each hero alone: its own colour is one the record lists. What the per-hero filter uses, so that a record of two
/// colours still lets heroes of either colour through.
TIDEREACH_ENTRY_VALIDATOR(HeroColorEntryRequirementValidator);

#undef TIDEREACH_ENTRY_VALIDATOR

/// The validator of keys that no table names: a constant answer.
class DefaultFallbackEntryRequirementValidator final : public EntryRequirementValidator {
public:
    static constexpr const char* Id = "DefaultFallback";

    explicit DefaultFallbackEntryRequirementValidator(bool result) : _result(result) {}

    bool Validate(const EntryRequirements& /*requirements*/, const EntryRequirementModel& /*entry*/,
                  const EntryValidationContext& /*context*/, const CharacterModelList& /*heroes*/) const override {
        return _result;
    }

private:
    bool _result;
};

using EntryValidatorTable = std::map<std::string, EntryRequirementValidatorPointer, std::less<>>;
/// The profile to judge player rules by, read at each use; none before it has loaded.
using PlayerProfileSource = std::function<std::optional<PlayerProfile>()>;
/// The profile of the profile service in the service locator, looked up at each use.
PlayerProfileSource CurrentPlayerProfile();

class EntryRequirementsValidatorBase {
public:
    virtual ~EntryRequirementsValidatorBase() = default;
    EntryRequirementsValidatorBase(const EntryRequirementsValidatorBase&) = delete;
    EntryRequirementsValidatorBase& operator=(const EntryRequirementsValidatorBase&) = delete;

    /// The entry's validator (the fallback for an unknown key) applied to the heroes; null heroes are left out.
    bool Validate(const EntryRequirements& requirements, const EntryRequirementModel& entry,
                  const CharacterModelList& heroes) const;
    /// Marks every entry, then the model: fulfilled when every entry is (also when there are none).
    void ValidateRequirements(EntryRequirementsModel& model, const CharacterModelList& heroes) const;

    const EntryRequirementValidator& FallbackValidator() const { return *_fallback; }

protected:
    /// The table of every kind with a fallback that fails.
    EntryRequirementsValidatorBase(DungeonService* dungeons, PlayerProfileSource profile);
    EntryRequirementsValidatorBase(DungeonService* dungeons, PlayerProfileSource profile,
                                   EntryValidatorTable validators, EntryRequirementValidatorPointer fallback);

private:
    DungeonService* _dungeons;
    PlayerProfileSource _profile;
    EntryValidatorTable _validators;
    EntryRequirementValidatorPointer _fallback;
};

/// Judges a dungeon's requirements against a team.
class DungeonCompositeEntryRequirementsValidator final : public EntryRequirementsValidatorBase {
public:
    DungeonCompositeEntryRequirementsValidator(DungeonService* dungeons, PlayerProfileSource profile)
        : EntryRequirementsValidatorBase(dungeons, std::move(profile)) {}

    using EntryRequirementsValidatorBase::ValidateRequirements;
    /// A dungeon without a requirements model is left as it is.
    void ValidateRequirements(DungeonModel& dungeon, const CharacterModelList& heroes) const;
};

/// Judges whether one hero alone may go into a dungeon: only the per-hero kinds count, every other entry passes.
class CharacterCompositeEntryRequirementsValidator final : public EntryRequirementsValidatorBase {
public:
    CharacterCompositeEntryRequirementsValidator(DungeonService* dungeons, PlayerProfileSource profile);

    /// Every entry passes for heroes, stopping at the first that fails; true without entries or without a record.
    bool FulfillsRequirements(const EntryRequirementsModel& requirements, const CharacterModelList& heroes) const;
};

}  // namespace Zentor::Tidereach::Game
