// The small rules that each report why a team or player may not enter a dungeon, and the verifier that refuses a
// battle with every reason at once.
#pragma once

#include "domain/campaigns/CampaignRepositories.h"
#include "domain/characters/CharacterRepositories.h"
#include "domain/combat/CombatContext.h"
#include "domain/combatants/CombatantRepositories.h"
#include "domain/profiles/ProfileRepositories.h"
#include "domain/requirements/EntryRequirementsExtensions.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach {

struct ValidationError {
    std::string Reason;

    /// The reasons of both, one per line; second alone when first is absent.
    static ValidationError Merge(const std::optional<ValidationError>& first, const ValidationError& second);
    /// All reasons in order, one per line; none for no errors.
    static std::optional<ValidationError> MergeAll(const std::vector<ValidationError>& errors);
};

using ValidationErrors = std::vector<ValidationError>;

class IRequirementValidator {
public:
    virtual ~IRequirementValidator() = default;
    /// Empty when the rule passes.
    virtual ValidationErrors Verify(const EntryRequirements& requirements,
                                    const Commons::ItemList<PlayerCombatant>& team,
                                    const PlayerProfile& player) const = 0;
};

/// The errors of each validator, in list order.
class CompositeRequirementValidator final : public IRequirementValidator {
public:
    explicit CompositeRequirementValidator(std::vector<std::shared_ptr<const IRequirementValidator>> validators)
        : _validators(std::move(validators)) {}

    ValidationErrors Verify(const EntryRequirements& requirements, const Commons::ItemList<PlayerCombatant>& team,
                            const PlayerProfile& player) const override;

private:
    std::vector<std::shared_ptr<const IRequirementValidator>> _validators;
};

#define TIDEREACH_DECLARE_VALIDATOR(Name)                                                                              \
    class Name final : public IRequirementValidator {                                                                  \
    public:                                                                                                            \
        ValidationErrors Verify(const EntryRequirements& requirements, const Commons::ItemList<PlayerCombatant>& team, \
                                const PlayerProfile& player) const override;                                           \
    }

TIDEREACH_DECLARE_VALIDATOR(HeroLevelValidator);
TIDEREACH_DECLARE_VALIDATOR(HeroPowerValidator);
TIDEREACH_DECLARE_VALIDATOR(HeroStarRatingValidator);
TIDEREACH_DECLARE_VALIDATOR(HeroColorValidator);
TIDEREACH_DECLARE_VALIDATOR(MinimumPlayerLevelValidator);
TIDEREACH_DECLARE_VALIDATOR(MinimumTeamPowerValidator);
TIDEREACH_DECLARE_VALIDATOR(DateTimeMustHavePassedValidator);

#undef TIDEREACH_DECLARE_VALIDATOR

/// Role and race of each hero's character, then the tag rules over all of them.
class CharacterValidator final : public IRequirementValidator {
public:
    explicit CharacterValidator(const IReadOnlyCharacterRepository& characters) : _characterRepository(characters) {}

    ValidationErrors Verify(const EntryRequirements& requirements, const Commons::ItemList<PlayerCombatant>& team,
                            const PlayerProfile& player) const override;

private:
    const IReadOnlyCharacterRepository& _characterRepository;
};

/// The required dungeon, finished more than the delay ago.
class DungeonFinishedValidator final : public IRequirementValidator {
public:
    explicit DungeonFinishedValidator(const IDungeonFinishedRepository& finished)
        : _dungeonFinishedRepository(finished) {}

    ValidationErrors Verify(const EntryRequirements& requirements, const Commons::ItemList<PlayerCombatant>& team,
                            const PlayerProfile& player) const override;

private:
    const IDungeonFinishedRepository& _dungeonFinishedRepository;
};

class UnlockRequirementsDispatcher {
public:
    explicit UnlockRequirementsDispatcher(const IDungeonFinishedRepository& finished)
        : _dungeonFinishedRepository(finished) {}

    /// "Requirement has not started" or "Requirement has ended" outside the window; nothing without a requirement.
    ValidationErrors Verify(const std::optional<UnlockRequirement>& requirement,
                            const Commons::ItemPtr<PlayerProfile>& player) const;

private:
    const IDungeonFinishedRepository& _dungeonFinishedRepository;
    UnlockCalculator _unlockCalculator;
};

class DungeonRequirementsDispatcher {
public:
    DungeonRequirementsDispatcher(std::vector<std::shared_ptr<const IRequirementValidator>> validators,
                                  const IPlayerCombatantRepository& combatants,
                                  const IReadOnlyEntryRequirementsRepository& requirements)
        : _validator(std::move(validators)), _combatantRepository(combatants), _repository(requirements) {}

    ValidationErrors Verify(const Dungeon& dungeon, const PlayerTeam& team, const PlayerProfile& player) const;

private:
    CompositeRequirementValidator _validator;
    const IPlayerCombatantRepository& _combatantRepository;
    const IReadOnlyEntryRequirementsRepository& _repository;
};

/// Whether the player may fight the battle: ItemNotFoundException for a missing dungeon, player, team or campaign,
/// ForbiddenException for a team that is not the player's own, and one ForbiddenException listing every broken rule.
class CombatRequirementVerifier {
public:
    struct Repositories {
        const IReadOnlyDungeonRepository& Dungeons;
        const IPlayerProfileRepository& Profiles;
        const IReadOnlyPlayerTeamRepository& Teams;
        const IReadOnlyCampaignRepository& Campaigns;
    };

    CombatRequirementVerifier(const Repositories& repositories, const UnlockRequirementsDispatcher& unlock,
                              const DungeonRequirementsDispatcher& dungeon)
        : _repositories(repositories), _unlockRequirementsDispatcher(unlock), _dungeonRequirementsDispatcher(dungeon) {}

    void Verify(const CombatContext& context, const Commons::Guid& playerId) const;

private:
    Repositories _repositories;
    const UnlockRequirementsDispatcher& _unlockRequirementsDispatcher;
    const DungeonRequirementsDispatcher& _dungeonRequirementsDispatcher;
};

/// The validators in their usual order: hero rules, characters, player level, team power, date, dungeon finished.
std::vector<std::shared_ptr<const IRequirementValidator>> MakeDefaultValidators(
    const IReadOnlyCharacterRepository& characters, const IDungeonFinishedRepository& finished);

}  // namespace Zentor::Tidereach
