/*
 * Decides whether a group of heroes, the player or a dungeon's history meets entry requirements. A
 * composite validator looks up an entry's ValidatorId in its table, falls back to a default
 * validator for an unlisted kind, and passes on the requirements, the heroes and a context with
 * the current player and the dungeon service. One composite covers dungeon entry with the full
 * table, the other judges heroes with a reduced one. Results are either written into the
 * requirements model, entry by entry, or returned as a single bool that leaves the model
 * unchanged.
 */
#include "services/requirements/EntryRequirementValidators.h"

#include "domain/characters/CharacterExtensions.h"
#include "domain/combatants/PlayerTeam.h"
#include "domain/requirements/EntryRequirementsExtensions.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/dungeons/DungeonService.h"
#include "services/profiles/PlayerProfileService.h"

#include <algorithm>

namespace Zentor::Tidereach::Game {

namespace EntryRequirementValidatorsFile {

using Extensions = EntryRequirementsExtensions;
using Keys = EntryRequirementKeys;

/// Every hero passes; a hero that is not unlocked can't be judged by its hero record and fails.
template <typename TPredicate>
bool EveryCombatant(const CharacterModelList& heroes, TPredicate predicate) {
    // An empty list passes, as all_of is true for no elements. The null check has to come first,
    // since the predicate receives the dereferenced record.
    return std::all_of(heroes.begin(), heroes.end(), [&](const CharacterModelPointer& hero) {
        return hero->PlayerCombatant() && predicate(*hero->PlayerCombatant());
    });
}

/// Every hero's blueprint passes; a hero without blueprint fails.
template <typename TPredicate>
bool EveryBlueprint(const CharacterModelList& heroes, TPredicate predicate) {
    // Needs only the blueprint, so a hero the player hasn't unlocked can still pass here, unlike
    // in EveryCombatant. An empty list passes too.
    return std::all_of(heroes.begin(), heroes.end(), [&](const CharacterModelPointer& hero) {
        return hero->Blueprint() && predicate(*hero->Blueprint());
    });
}

// Heroes without a blueprint are dropped, not reported, so the result can be shorter than the
// input. That suits a question about any hero; for one about all heroes the missing ones would go
// unnoticed.
CharacterList Blueprints(const CharacterModelList& heroes) {
    CharacterList blueprints;
    for (const auto& hero : heroes) {
        if (hero->Blueprint()) {
            blueprints.push_back(hero->Blueprint());
        }
    }
    return blueprints;
}

bool HeroHasTag(const CharacterModelPointer& hero, const std::string& tag) {
    return hero->Blueprint() && CharacterExtensions::HasTag(*hero->Blueprint(), tag);
}

// The table for dungeon entry, with new validator objects on each call. A kind left out of it
// isn't an error: Validate sends it to the fallback.
EntryValidatorTable EveryKind() {
    return {
        {Keys::Color, std::make_shared<ColorEntryRequirementValidator>()},
        {Keys::DungeonPlayed, std::make_shared<DungeonPlayedEntryRequirementValidator>()},
        {Keys::HeroLevel, std::make_shared<HeroLevelEntryRequirementValidator>()},
        {Keys::HeroPower, std::make_shared<HeroPowerEntryRequirementValidator>()},
        {Keys::PlayerLevel, std::make_shared<PlayerLevelEntryRequirementValidator>()},
        {Keys::Race, std::make_shared<RaceEntryRequirementValidator>()},
        {Keys::Role, std::make_shared<RoleEntryRequirementValidator>()},
        {Keys::Stars, std::make_shared<StarsEntryRequirementValidator>()},
        {Keys::TagsAllHeroes, std::make_shared<TagsAllHeroesEntryRequirementValidator>()},
        {Keys::TagsAnyHero, std::make_shared<TagsAnyHeroEntryRequirementValidator>()},
        {Keys::TeamPower, std::make_shared<TeamPowerEntryRequirementValidator>()},
    };
}

// The table for judging heroes on their own. It leaves out DungeonPlayed, PlayerLevel and
// TeamPower, which depend on the dungeon history, the player or the team as a whole, so those
// entries reach the fallback. Color maps to a different class than in EveryKind: there one
// matching hero is enough, here each hero has to match.
EntryValidatorTable PerHeroKinds() {
    return {
        {Keys::Color, std::make_shared<HeroColorEntryRequirementValidator>()},
        {Keys::HeroLevel, std::make_shared<HeroLevelEntryRequirementValidator>()},
        {Keys::HeroPower, std::make_shared<HeroPowerEntryRequirementValidator>()},
        {Keys::Race, std::make_shared<RaceEntryRequirementValidator>()},
        {Keys::Role, std::make_shared<RoleEntryRequirementValidator>()},
        {Keys::Stars, std::make_shared<StarsEntryRequirementValidator>()},
        {Keys::TagsAllHeroes, std::make_shared<TagsAllHeroesEntryRequirementValidator>()},
        {Keys::TagsAnyHero, std::make_shared<TagsAnyHeroEntryRequirementValidator>()},
    };
}

}  // namespace EntryRequirementValidatorsFile

using EntryRequirementValidatorsFile::Blueprints;
using EntryRequirementValidatorsFile::EveryBlueprint;
using EntryRequirementValidatorsFile::EveryCombatant;
using EntryRequirementValidatorsFile::Extensions;

bool ColorEntryRequirementValidator::Validate(const EntryRequirements& /*requirements*/,
                                              const EntryRequirementModel& entry,
                                              const EntryValidationContext& /*context*/,
                                              const CharacterModelList& heroes) const {
    // The colour comes from the entry, not from the requirements, so each colour entry is judged
    // separately. With one entry for red and one for blue, a red and a blue hero fulfil both,
    // while two red heroes fulfil only the first. An empty team fails, because any_of is false for
    // no elements.
    const auto color = entry.GetValue<CharacterColor>();
    return std::any_of(heroes.begin(), heroes.end(), [&](const CharacterModelPointer& hero) {
        return hero->Blueprint() && hero->Blueprint()->BaseColor == color;
    });
}

bool DungeonPlayedEntryRequirementValidator::Validate(const EntryRequirements& requirements,
                                                      const EntryRequirementModel& /*entry*/,
                                                      const EntryValidationContext& context,
                                                      const CharacterModelList& /*heroes*/) const {
    // No dungeon named means nothing to fulfil, so this passes even when the context has no
    // dungeon service. With a dungeon named, a missing service fails the entry.
    if (requirements.DungeonPlayed.empty()) {
        return true;
    }
    return context.Dungeons != nullptr && context.Dungeons->CreateOrGet(requirements.DungeonPlayed)->HasBeenPlayed();
}

bool HeroLevelEntryRequirementValidator::Validate(const EntryRequirements& requirements,
                                                  const EntryRequirementModel& /*entry*/,
                                                  const EntryValidationContext& /*context*/,
                                                  const CharacterModelList& heroes) const {
    // The limits are read from the requirements, so the entry only selects this validator. One
    // locked hero fails the whole team, whatever the levels of the others.
    return EveryCombatant(heroes, [&](const auto& hero) { return Extensions::LevelFulfilledFor(requirements, hero); });
}

bool HeroPowerEntryRequirementValidator::Validate(const EntryRequirements& requirements,
                                                  const EntryRequirementModel& /*entry*/,
                                                  const EntryValidationContext& /*context*/,
                                                  const CharacterModelList& heroes) const {
    return EveryCombatant(heroes, [&](const auto& hero) { return Extensions::PowerFulfilledFor(requirements, hero); });
}

bool StarsEntryRequirementValidator::Validate(const EntryRequirements& requirements,
                                              const EntryRequirementModel& /*entry*/,
                                              const EntryValidationContext& /*context*/,
                                              const CharacterModelList& heroes) const {
    return EveryCombatant(heroes, [&](const auto& hero) { return Extensions::StarsFulfilledFor(requirements, hero); });
}

bool HeroColorEntryRequirementValidator::Validate(const EntryRequirements& requirements,
                                                  const EntryRequirementModel& /*entry*/,
                                                  const EntryValidationContext& /*context*/,
                                                  const CharacterModelList& heroes) const {
    // Unlike ColorEntryRequirementValidator, this asks each hero, needs an unlocked one, and
    // compares with the requirements as a whole instead of the entry's own colour.
    return EveryCombatant(heroes, [&](const auto& hero) { return Extensions::ColorFulfilledFor(requirements, hero); });
}

bool PlayerLevelEntryRequirementValidator::Validate(const EntryRequirements& requirements,
                                                    const EntryRequirementModel& /*entry*/,
                                                    const EntryValidationContext& context,
                                                    const CharacterModelList& /*heroes*/) const {
    // Fails as long as no profile is loaded, since the context then carries a null player.
    return context.Player != nullptr && Extensions::LevelFulfilledFor(requirements, *context.Player);
}

bool RaceEntryRequirementValidator::Validate(const EntryRequirements& requirements,
                                             const EntryRequirementModel& /*entry*/,
                                             const EntryValidationContext& /*context*/,
                                             const CharacterModelList& heroes) const {
    return EveryBlueprint(heroes,
                          [&](const Character& hero) { return Extensions::RaceFulfilledFor(requirements, hero); });
}

bool RoleEntryRequirementValidator::Validate(const EntryRequirements& requirements,
                                             const EntryRequirementModel& /*entry*/,
                                             const EntryValidationContext& /*context*/,
                                             const CharacterModelList& heroes) const {
    return EveryBlueprint(heroes, [&](const Character& hero) {
        // The attributes are tested first, so a blueprint without them fails before the role is
        // looked at.
        return hero.HeroAttributes && Extensions::RoleFulfilledFor(requirements, hero);
    });
}

bool TagsAllHeroesEntryRequirementValidator::Validate(const EntryRequirements& requirements,
                                                      const EntryRequirementModel& entry,
                                                      const EntryValidationContext& /*context*/,
                                                      const CharacterModelList& heroes) const {
    // An entry stands either for a whole list or for a single tag. As a list of A and B, a hero
    // with A and another with B pass, because each has at least one of the two. As the single tag
    // A, the second hero fails the entry. Heroes without a blueprint fail in both cases.
    if (entry.TagList == EntryTagList::AnyForAllHeroes) {
        return EveryBlueprint(heroes, [&](const Character& hero) {
            return CharacterExtensions::HasAnyTag(hero, requirements.AnyRequiredTagsForAllHeroes);
        });
    }
    const auto& tag = entry.GetValue<std::string>();
    return std::all_of(heroes.begin(), heroes.end(), [&](const CharacterModelPointer& hero) {
        return EntryRequirementValidatorsFile::HeroHasTag(hero, tag);
    });
}

bool TagsAnyHeroEntryRequirementValidator::Validate(const EntryRequirements& requirements,
                                                    const EntryRequirementModel& entry,
                                                    const EntryValidationContext& /*context*/,
                                                    const CharacterModelList& heroes) const {
    // The same two kinds of entry, but one suitable hero is enough. For a list of A and B, a team
    // in which a single hero has B passes; for the single tag A, that team fails. The single-tag
    // case is false for an empty team, where its counterpart for all heroes is true.
    if (entry.TagList == EntryTagList::AnyForAnyHero) {
        return CharacterExtensions::AnyHasAnyTag(Blueprints(heroes), requirements.AnyRequiredTagsForAnyHero);
    }
    const auto& tag = entry.GetValue<std::string>();
    return std::any_of(heroes.begin(), heroes.end(), [&](const CharacterModelPointer& hero) {
        return EntryRequirementValidatorsFile::HeroHasTag(hero, tag);
    });
}

bool TeamPowerEntryRequirementValidator::Validate(const EntryRequirements& requirements,
                                                  const EntryRequirementModel& /*entry*/,
                                                  const EntryValidationContext& /*context*/,
                                                  const CharacterModelList& heroes) const {
    // The power check takes the team as one list, not hero by hero. Locked heroes are skipped here
    // and add nothing, whereas in the per-hero power check one of them fails the entry.
    Commons::ItemList<PlayerCombatant> team;
    for (const auto& hero : heroes) {
        if (hero->PlayerCombatant()) {
            team.push_back(hero->PlayerCombatant());
        }
    }
    return Extensions::PowerFulfilledFor(requirements, team);
}

PlayerProfileSource CurrentPlayerProfile() {
    // Captures nothing and looks the service up on each call, so it can be created before the
    // profile service is registered and later returns the profile as it is then. Until the service
    // exists and has read a profile, the result is empty.
    return []() -> std::optional<PlayerProfile> {
        auto service = Commons::ServiceLocator<IPlayerProfileService>::SharedService();
        if (!service || !service->Model()) {
            return std::nullopt;
        }
        return service->Model()->GetPlayerProfile();
    };
}

// The fallback is built with false here and with true in
// CharacterCompositeEntryRequirementsValidator, so the two composites differ for kinds that their
// tables don't list.
EntryRequirementsValidatorBase::EntryRequirementsValidatorBase(DungeonService* dungeons, PlayerProfileSource profile)
    : EntryRequirementsValidatorBase(dungeons, std::move(profile), EntryRequirementValidatorsFile::EveryKind(),
                                     std::make_shared<DefaultFallbackEntryRequirementValidator>(false)) {}

// The dungeon service is kept as a plain pointer: it may be null, but otherwise has to outlive
// this validator. The fallback and the table's pointers must not be null, because Validate
// dereferences them unchecked.
EntryRequirementsValidatorBase::EntryRequirementsValidatorBase(DungeonService* dungeons, PlayerProfileSource profile,
                                                               EntryValidatorTable validators,
                                                               EntryRequirementValidatorPointer fallback)
    : _dungeons(dungeons),
      _profile(std::move(profile)),
      _validators(std::move(validators)),
      _fallback(std::move(fallback)) {}

bool EntryRequirementsValidatorBase::Validate(const EntryRequirements& requirements, const EntryRequirementModel& entry,
                                              const CharacterModelList& heroes) const {
    auto found = _validators.find(entry.ValidatorId);
    const EntryRequirementValidator& validator = found != _validators.end() ? *found->second : *_fallback;
    // The profile is held in a local for the whole call, because the context only points at it. An
    // empty profile source is allowed and counts as no player.
    const auto player = _profile ? _profile() : std::nullopt;
    const EntryValidationContext context{player ? &*player : nullptr, _dungeons};
    return validator.Validate(requirements, entry, context, ResolvedHeroes(heroes));
}

// Visits each entry even after one has failed, so that each gets its own current flag. Results of
// true, false, true leave exactly the second entry unfulfilled, and the model as a whole
// unfulfilled.
void EntryRequirementsValidatorBase::ValidateRequirements(EntryRequirementsModel& model,
                                                          const CharacterModelList& heroes) const {
    bool all = true;
    for (const auto& entry : model.Entries()) {
        // Without a blueprint there is nothing to judge against, so the entries are marked as not
        // fulfilled.
        entry->SetIsFulfilled(model.Blueprint() && Validate(*model.Blueprint(), *entry, heroes));
        all = all && entry->IsFulfilled();
    }
    // Set after the entries, so the total agrees with their flags. A model with no entries is
    // fulfilled, as all keeps its initial true.
    model.SetIsFulfilled(all);
}

void DungeonCompositeEntryRequirementsValidator::ValidateRequirements(DungeonModel& dungeon,
                                                                      const CharacterModelList& heroes) const {
    // A dungeon without requirements is left as it is: no flag is written that would say it may be
    // entered.
    if (dungeon.Requirements()) {
        ValidateRequirements(*dungeon.Requirements(), heroes);
    }
}

CharacterCompositeEntryRequirementsValidator::CharacterCompositeEntryRequirementsValidator(DungeonService* dungeons,
                                                                                           PlayerProfileSource profile)
    : EntryRequirementsValidatorBase(dungeons, std::move(profile), EntryRequirementValidatorsFile::PerHeroKinds(),
                                     std::make_shared<DefaultFallbackEntryRequirementValidator>(true)) {}

// Answers without touching the IsFulfilled flags, and stops at the first entry that fails. That
// makes it usable for trying out heroes while the model still shows the result of an earlier
// ValidateRequirements.
bool CharacterCompositeEntryRequirementsValidator::FulfillsRequirements(const EntryRequirementsModel& requirements,
                                                                        const CharacterModelList& heroes) const {
    // No blueprint means no restriction here, the opposite of ValidateRequirements, which marks
    // entries without a blueprint as not fulfilled.
    if (!requirements.Blueprint()) {
        return true;
    }
    return std::all_of(
        requirements.Entries().begin(), requirements.Entries().end(),
        [&](const EntryRequirementPointer& entry) { return Validate(*requirements.Blueprint(), *entry, heroes); });
}

}  // namespace Zentor::Tidereach::Game
