/*
 * Turns broken entry rules into readable reasons and refuses a battle with them.
 * CombatRequirementVerifier loads the records, checks who owns the team, then asks
 * DungeonRequirementsDispatcher about the dungeon's entry rules and UnlockRequirementsDispatcher
 * about the campaign's window. The first runs a composite over the list of validators, each of
 * which returns its own errors instead of throwing, so that one exception can carry them all. The
 * validators keep no state between calls; they compare through EntryRequirementsExtensions or read
 * the repositories they refer to.
 */
#include "domain/requirements/RequirementValidators.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/time/DateTimeProvider.h"

#include <fmt/format.h>

namespace Zentor::Tidereach {

namespace RequirementValidatorsFile {

using Extensions = EntryRequirementsExtensions;

/// One error per hero, in team order, for which the predicate fails.
template <typename TPredicate>
ValidationErrors PerHero(const Commons::ItemList<PlayerCombatant>& team, TPredicate fulfilled, const char* format) {
    ValidationErrors errors;
    for (const auto& combatant : team) {
        if (!fulfilled(*combatant)) {
            // The format is checked at run time, not at build time, and gets one argument, the
            // combatant's id. A second placeholder in it would throw when a hero fails the rule.
            errors.push_back({fmt::format(fmt::runtime(format), combatant->Id.ToString())});
        }
    }
    return errors;
}

/// The invariant general date and time form.
std::string GeneralDateTime(const Commons::DateTime& time) {
    // Month comes before day and the parts are padded with zeros: 5 March at 7:04:09 gives 03/05,
    // the year, then 07:04:09.
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", time.Month(), time.Day(), time.Year(), time.Hour(),
                       time.Minute(), time.Second());
}

}  // namespace RequirementValidatorsFile

using RequirementValidatorsFile::Extensions;
using RequirementValidatorsFile::PerHero;

ValidationError ValidationError::Merge(const std::optional<ValidationError>& first, const ValidationError& second) {
    if (!first) {
        return second;
    }
    return ValidationError{first->Reason + "\n" + second.Reason};
}

std::optional<ValidationError> ValidationError::MergeAll(const std::vector<ValidationError>& errors) {
    // Starts absent so that Merge takes the first reason alone; an empty string as the start would
    // put a blank line on top.
    std::optional<ValidationError> merged;
    for (const auto& error : errors) {
        merged = Merge(merged, error);
    }
    return merged;
}

ValidationErrors CompositeRequirementValidator::Verify(const EntryRequirements& requirements,
                                                       const Commons::ItemList<PlayerCombatant>& team,
                                                       const PlayerProfile& player) const {
    ValidationErrors errors;
    // Goes on after a failure, so the player learns every broken rule in one attempt.
    for (const auto& validator : _validators) {
        auto more = validator->Verify(requirements, team, player);
        errors.insert(errors.end(), more.begin(), more.end());
    }
    return errors;
}

ValidationErrors HeroLevelValidator::Verify(const EntryRequirements& requirements,
                                            const Commons::ItemList<PlayerCombatant>& team,
                                            const PlayerProfile& /*player*/) const {
    // The hero argument picks the PlayerCombatant overload, which compares with MinimumHeroLevel.
    // An empty team gives no errors here, as in the other per-hero validators.
    return PerHero(
        team, [&](const PlayerCombatant& hero) { return Extensions::LevelFulfilledFor(requirements, hero); },
        "Combatant level for {} is too low.");
}

ValidationErrors HeroPowerValidator::Verify(const EntryRequirements& requirements,
                                            const Commons::ItemList<PlayerCombatant>& team,
                                            const PlayerProfile& /*player*/) const {
    return PerHero(
        team, [&](const PlayerCombatant& hero) { return Extensions::PowerFulfilledFor(requirements, hero); },
        "Combatant power for {} is too low.");
}

ValidationErrors HeroStarRatingValidator::Verify(const EntryRequirements& requirements,
                                                 const Commons::ItemList<PlayerCombatant>& team,
                                                 const PlayerProfile& /*player*/) const {
    return PerHero(
        team, [&](const PlayerCombatant& hero) { return Extensions::StarsFulfilledFor(requirements, hero); },
        "Combatant star rating for {} is too low.");
}

ValidationErrors HeroColorValidator::Verify(const EntryRequirements& requirements,
                                            const Commons::ItemList<PlayerCombatant>& team,
                                            const PlayerProfile& /*player*/) const {
    return PerHero(
        team, [&](const PlayerCombatant& hero) { return Extensions::ColorFulfilledFor(requirements, hero); },
        "Combatant with id {} does not have the required color.");
}

ValidationErrors MinimumPlayerLevelValidator::Verify(const EntryRequirements& requirements,
                                                     const Commons::ItemList<PlayerCombatant>& /*team*/,
                                                     const PlayerProfile& player) const {
    // Passing the profile picks the overload that compares with MinimumPlayerLevel, not the hero
    // one.
    if (Extensions::LevelFulfilledFor(requirements, player)) {
        return {};
    }
    return {{"Player level is too low."}};
}

ValidationErrors MinimumTeamPowerValidator::Verify(const EntryRequirements& requirements,
                                                   const Commons::ItemList<PlayerCombatant>& team,
                                                   const PlayerProfile& /*player*/) const {
    // The whole team is passed, which picks the overload for MinimumTeamPower; this gives one
    // error for the team instead of one per hero.
    if (Extensions::PowerFulfilledFor(requirements, team)) {
        return {};
    }
    return {{"Team power is too low."}};
}

ValidationErrors DateTimeMustHavePassedValidator::Verify(const EntryRequirements& requirements,
                                                         const Commons::ItemList<PlayerCombatant>& /*team*/,
                                                         const PlayerProfile& /*player*/) const {
    const auto& time = requirements.DateTimeMustHavePassed;
    // The exact moment already counts as passed, and without a date the rule is met.
    if (!time || Commons::DateTimeProvider::UtcNow() >= *time) {
        return {};
    }
    return {{"The requirement needs to pass " + RequirementValidatorsFile::GeneralDateTime(*time) +
             ", which hasn't passed yet"}};
}

ValidationErrors CharacterValidator::Verify(const EntryRequirements& requirements,
                                            const Commons::ItemList<PlayerCombatant>& team,
                                            const PlayerProfile& /*player*/) const {
    // Role, race and tags belong to the character, not to the combatant, so the ids are gathered
    // first and the characters loaded with a single call.
    std::vector<Commons::Guid> characterIds;
    for (const auto& combatant : team) {
        characterIds.push_back(combatant->CharacterId);
    }
    const CharacterList characters = _characterRepository.GetRange(characterIds);
    ValidationErrors errors;
    // Role and race are tested independently, so one character can add two errors. Both name the
    // character's id, whereas the per-hero validators name the combatant's.
    for (const auto& character : characters) {
        if (!Extensions::RoleFulfilledFor(requirements, *character)) {
            errors.push_back({"Character with id " + character->Id.ToString() + " does not have the required role."});
        }
        if (!Extensions::RaceFulfilledFor(requirements, *character)) {
            errors.push_back({"Character with id " + character->Id.ToString() + " does not have the required race."});
        }
    }
    // The tag rules look at the team as a whole, so they add a single error after the
    // per-character ones, without saying which tag is lacking.
    if (!Extensions::TagsFulfilledFor(requirements, characters)) {
        errors.push_back({"Heroes does not have the required tags."});
    }
    return errors;
}

ValidationErrors DungeonFinishedValidator::Verify(const EntryRequirements& requirements,
                                                  const Commons::ItemList<PlayerCombatant>& /*team*/,
                                                  const PlayerProfile& player) const {
    const auto finishedTime = _dungeonFinishedRepository.GetFinishedTime(requirements.DungeonPlayed, player.Id);
    if (requirements.DungeonPlayed.empty()) {
        return {};
    }
    // The latest finish that is still too recent. With a delay of 24 hours and the time now 12:00,
    // a finish at 11:59 yesterday passes, while one at exactly 12:00 yesterday does not. The cast
    // widens the hours to 64 bits before the multiplication.
    const Commons::DateTime threshold =
        Commons::DateTimeProvider::UtcNow() -
        Commons::TimeSpan::FromTicks(static_cast<std::int64_t>(requirements.DungeonPlayedHoursDelay) *
                                     Commons::TimeSpan::TicksPerHour);
    if (finishedTime && *finishedTime < threshold) {
        return {};
    }
    // The same reason covers a dungeon never finished and one finished too recently.
    return {{"Player has not finished the required dungeon " + requirements.DungeonPlayed + "."}};
}

ValidationErrors UnlockRequirementsDispatcher::Verify(const std::optional<UnlockRequirement>& requirement,
                                                      const Commons::ItemPtr<PlayerProfile>& player) const {
    // Checked before the requirement, so a null player throws even when there is nothing to
    // verify.
    if (!player) {
        throw Commons::ArgumentNullException("player");
    }
    if (!requirement) {
        return {};
    }
    auto records =
        _dungeonFinishedRepository.GetByCriteria(PlayerDungeonCriteria{player->Id, requirement->DungeonPlayed});
    // A plain pointer into records, which must therefore stay alive until GetUnlockDetails
    // returns. Null tells the calculator that the player has no record of the dungeon.
    const DungeonFinished* finished = records.empty() ? nullptr : records.front().get();
    switch (_unlockCalculator.GetUnlockDetails(*requirement, finished).CurrentStatus) {
        case UnlockStatus::NotStarted:
            return {{"Requirement has not started"}};
        case UnlockStatus::Active:
            return {};
        case UnlockStatus::Ended:
            return {{"Requirement has ended"}};
    }
    // Reached when the status is none of the three cases above, such as an enumerator added later
    // without a case here.
    throw Commons::NotSupportedException("Unknown unlock status.");
}

ValidationErrors DungeonRequirementsDispatcher::Verify(const Dungeon& dungeon, const PlayerTeam& team,
                                                       const PlayerProfile& player) const {
    auto requirements = GetEntryRequirements(_repository, dungeon);
    // Without a record no validator runs, and the team's combatants are not even loaded.
    if (!requirements) {
        return {};
    }
    const auto combatants = _combatantRepository.GetRange(team.CombatantIds);
    return _validator.Verify(*requirements, combatants, player);
}

void CombatRequirementVerifier::Verify(const CombatContext& context, const Commons::Guid& playerId) const {
    auto dungeon = Commons::GetNonNull<Dungeon, std::string>(_repositories.Dungeons, context.DungeonId);
    auto player = Commons::GetNonNull<PlayerProfile, Commons::Guid>(_repositories.Profiles, playerId);
    auto team = Commons::GetNonNull<PlayerTeam, Commons::Guid>(_repositories.Teams, context.PlayerTeamId);
    // Found through the dungeon, so the dungeon must be loaded first.
    auto campaign = Commons::GetNonNull<Campaign, std::string>(_repositories.Campaigns, dungeon->CampaignId);
    // Another player's team would otherwise be judged, and fought, as if it were the caller's.
    if (team->PlayerId != playerId) {
        throw Commons::ForbiddenException("Player with id " + playerId.ToString() + " does not own the team with id " +
                                          team->Id.ToString() + ".");
    }
    // Both checks finish before anything is thrown, so entry rules and campaign window are
    // reported together, the entry rules first.
    ValidationErrors errors = _dungeonRequirementsDispatcher.Verify(*dungeon, *team, *player);
    auto windowErrors = _unlockRequirementsDispatcher.Verify(campaign->Requirement, player);
    errors.insert(errors.end(), windowErrors.begin(), windowErrors.end());
    // With no errors MergeAll returns nothing and the method returns normally, which is how a
    // permitted battle is signalled.
    if (auto merged = ValidationError::MergeAll(errors)) {
        throw Commons::ForbiddenException(merged->Reason);
    }
}

// The order here is the order of the reasons in the final message. CharacterValidator and
// DungeonFinishedValidator keep references to the two repositories, which must outlive the
// returned validators.
std::vector<std::shared_ptr<const IRequirementValidator>> MakeDefaultValidators(
    const IReadOnlyCharacterRepository& characters, const IDungeonFinishedRepository& finished) {
    return {
        std::make_shared<HeroLevelValidator>(),
        std::make_shared<HeroPowerValidator>(),
        std::make_shared<HeroStarRatingValidator>(),
        std::make_shared<HeroColorValidator>(),
        std::make_shared<CharacterValidator>(characters),
        std::make_shared<MinimumPlayerLevelValidator>(),
        std::make_shared<MinimumTeamPowerValidator>(),
        std::make_shared<DateTimeMustHavePassedValidator>(),
        std::make_shared<DungeonFinishedValidator>(finished),
    };
}

}  // namespace Zentor::Tidereach
