/*
 * Runs each hero upgrade as a chain of check, request, apply and log. A step compares the wallet
 * with a row of its configured table, sends the request through the shared client, and hands the
 * optional answer to Apply, the one place here that writes the hero and the wallet. Costs checked
 * here are not deducted locally: the wallet changes only by the resources the answer lists. Tables
 * are searched by value, so their rows may stand in any order. A step the wallet can't pay ends
 * differently by kind: levelling logs a warning, unlocking throws, and the others return silently.
 */
#include "services/characters/HeroProgression.h"

#include "foundation/errors/Exceptions.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/resources/ResourceService.h"
#include "shell/logging/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace Zentor::Tidereach::Game {

namespace HeroProgressionFile {

// Which of the two updates Apply makes first. Promotion takes ResourcesFirst, the other steps
// CombatantFirst; code run by the first update still finds the other half in its old state.
enum class ApplyOrder { CombatantFirst, ResourcesFirst };

/// Stores the answer in the hero and applies its resources in the step's order; warns and changes nothing when the
/// backend answered with nothing.
bool Apply(const HeroProgressionServices& services, CharacterModel& hero,
           const std::optional<ProgressionResult>& result, AnalyticsEventSource source, ApplyOrder order,
           std::string_view step) {
    // An empty answer leaves both hero and wallet as they were, and the false result makes the
    // caller skip its analytics event.
    if (!result) {
        Log::Instance().Warning(std::string(step) + " failed on server.");
        return false;
    }
    // The hero gets a new immutable object instead of an edit of the current one, so a reference
    // taken from the old combatant before this call may dangle afterwards.
    auto combatant = std::make_shared<const PlayerCombatant>(result->Combatant);
    if (order == ApplyOrder::ResourcesFirst) {
        services.Resources->UpdateWithResults(result->AffectedResources, source);
        hero.SetPlayerCombatant(std::move(combatant));
    } else {
        hero.SetPlayerCombatant(std::move(combatant));
        services.Resources->UpdateWithResults(result->AffectedResources, source);
    }
    return true;
}

// An exact balance is enough: for a cost of 50, a wallet of 50 passes and 49 does not.
bool Holds(IResourceService& resources, const std::string& resourceId, std::int64_t amount) {
    return resources.CreateOrGet(resourceId)->Amount() >= amount;
}

// Turns a locked hero into an exception, so callers can use the combatant without a null test. The
// reference points into the object the hero holds now and must not be used once Apply has replaced
// it.
const PlayerCombatant& UnlockedHero(const CharacterModel& hero) {
    if (!hero.PlayerCombatant()) {
        throw Commons::InvalidOperationException("The hero is locked.");
    }
    return *hero.PlayerCombatant();
}

// Guarantees that HeroAttributes is set on the blueprint it returns, which lets Promote, CanAscend
// and Unlock dereference it directly.
const Character& HeroBlueprint(const CharacterModel& hero) {
    const Character& blueprint = hero.RequireBlueprint();
    if (!blueprint.HeroAttributes) {
        throw Commons::InvalidOperationException("The character '" + blueprint.Name + "' is not a hero.");
    }
    return blueprint;
}

// Finds the highest key whatever the row order: levels 3, 10 and 7 give 10. An empty table throws,
// because the search starts from the first row and has no sensible maximum to fall back on.
template <typename TRow, typename TKey>
std::int32_t MaximumOf(const std::vector<TRow>& rows, TKey key, const char* table) {
    if (rows.empty()) {
        throw Commons::InvalidOperationException(std::string("The ") + table + " has no rows.");
    }
    std::int32_t maximum = key(rows.front());
    for (const auto& row : rows) {
        maximum = std::max(maximum, key(row));
    }
    return maximum;
}

// Returns a reference into the configured map, valid as long as the step keeps its configuration.
// A missing key is treated as a configuration error and throws, rather than counting as a cost the
// wallet can't pay.
template <typename TKey>
const std::string& ResourceFor(const std::map<TKey, std::string>& resourceIds, TKey key, const char* part) {
    auto found = resourceIds.find(key);
    if (found == resourceIds.end()) {
        throw Commons::KeyNotFoundException(std::string("The ascension's ") + part +
                                            " part names no resource for the hero.");
    }
    return found->second;
}

}  // namespace HeroProgressionFile

using HeroProgressionFile::ApplyOrder;
using HeroProgressionFile::Holds;
using HeroProgressionFile::UnlockedHero;

// The maximum is read from _config, not from the parameter, which has been moved from by then.
// This relies on _config being declared before _maxLevel in the class, since members are
// initialised in declaration order.
LevelingUp::LevelingUp(HeroProgressionServices services, LevelingConfig config)
    : _services(std::move(services)),
      _config(std::move(config)),
      _maxLevel(HeroProgressionFile::MaximumOf(
          _config.LevelingRequirements, [](const LevelRequirements& row) { return row.Level; }, "leveling table")) {}

const LevelRequirements& LevelingUp::GetLevelUpRequirements(std::int32_t level) const {
    const auto& rows = _config.LevelingRequirements;
    auto found =
        std::find_if(rows.begin(), rows.end(), [&](const LevelRequirements& row) { return row.Level == level; });
    if (found == rows.end()) {
        throw Commons::InvalidOperationException(fmt::format("The leveling table has no row of level {}.", level));
    }
    return *found;
}

bool LevelingUp::CanLevelUp(std::int32_t level) const {
    if (IsAtMaxLevel(level)) {
        return false;
    }
    const auto& rows = _config.LevelingRequirements;
    // A gap in the table counts as "can't level up" here, whereas GetLevelUpRequirements throws
    // for the same gap.
    auto next = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.Level == level + 1; });
    return next != rows.end() &&
           Holds(*_services.Resources, _services.Resources->SoftCurrencyResource()->Id(), next->SoftCurrency) &&
           Holds(*_services.Resources, _services.Resources->XpPotionResource()->Id(), next->Potions);
}

void LevelingUp::LevelUp(CharacterModel& hero) {
    const auto& combatant = UnlockedHero(hero);
    // Fetched before the check because the warning below quotes the price. As a result a hero at
    // the top level throws here and does not reach the CanLevelUp test.
    const auto& next = GetLevelUpRequirements(combatant.Level + 1);
    if (!CanLevelUp(combatant.Level)) {
        Log::Instance().Warning(fmt::format("Level up failed. Unable to withdraw {} {} ", next.SoftCurrency,
                                            _services.Resources->SoftCurrencyResource()->Id()) +
                                fmt::format("and {} {} for combatant {}", next.Potions,
                                            _services.Resources->XpPotionResource()->Id(), combatant.Id.ToString()));
        return;
    }
    // The last use of combatant: Apply replaces the object it refers to.
    auto result = _services.Client->LevelUp(combatant.Id);
    if (!HeroProgressionFile::Apply(_services, hero, result, AnalyticsEventSource::HeroLevelUp,
                                    ApplyOrder::CombatantFirst, "Level up")) {
        return;
    }
    // Logged only after Apply has succeeded, so the event is built from a hero that already
    // carries its new level.
    if (_services.Analytics) {
        _services.Analytics->LogLevelUpgrade(&hero);
    }
}

Promotion::Promotion(HeroProgressionServices services, StarRatingConfig config)
    : _services(std::move(services)), _config(std::move(config)) {
    if (_config.StarRatingRequirements.empty()) {
        throw Commons::InvalidOperationException("The star rating table has no rows.");
    }
    for (const auto& rarity : _config.StarRatingRequirements) {
        auto maximum = HeroProgressionFile::MaximumOf(
            rarity.Requirements, [](const StarRatingRequirement& row) { return row.Stars; }, "star rating table");
        // A rarity listed more than once keeps its highest rank: entries topping out at 5 and 7
        // stars leave 7 in the map.
        auto [place, added] = _maxStarMap.emplace(rarity.Rarity, maximum);
        if (!added) {
            place->second = std::max(place->second, maximum);
        }
    }
}

// Looks up the first entry of the rarity, then its row for stars + 1; a hero with 3 stars is
// priced by the row of 4. Null covers both an unknown rarity and a missing row, and each caller
// decides what that means: GetTokensNeededForNextStarRank throws, CanPromote answers false. The
// pointer refers into _config, so it must not outlive this object.
const StarRatingRequirement* Promotion::NextRequirement(HeroRarity rarity, std::int32_t stars) const {
    const auto& table = _config.StarRatingRequirements;
    auto ofRarity = std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.Rarity == rarity; });
    if (ofRarity == table.end()) {
        return nullptr;
    }
    const auto& rows = ofRarity->Requirements;
    auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& entry) { return entry.Stars == stars + 1; });
    return row == rows.end() ? nullptr : &*row;
}

std::int32_t Promotion::GetTokensNeededForNextStarRank(HeroRarity rarity, std::int32_t stars) const {
    const auto* next = NextRequirement(rarity, stars);
    if (next == nullptr) {
        throw Commons::ArgumentException("Can't find the tokens required for next Star rank", "stars");
    }
    return next->TokensToUnlock;
}

bool Promotion::CanPromote(HeroRarity rarity, std::int32_t stars, std::int64_t tokens) const {
    const auto* next = NextRequirement(rarity, stars);
    return next != nullptr && tokens >= next->TokensToUnlock;
}

bool Promotion::IsAtMaxStars(const CharacterModel& hero) const {
    // Both tests must come before the lines below, which dereference the blueprint's hero
    // attributes and the player's combatant.
    if (!hero.IsUnlocked() || !hero.IsHero()) {
        return false;
    }
    auto maximum = _maxStarMap.find(hero.Blueprint()->HeroAttributes->Rarity);
    return maximum != _maxStarMap.end() && hero.PlayerCombatant()->Stars == maximum->second;
}

// Throws for a locked hero or a blueprint that is not a hero, but returns without a word when the
// tokens are short or there is no higher rank.
void Promotion::Promote(CharacterModel& hero) {
    const auto& combatant = UnlockedHero(hero);
    const auto& attributes = *HeroProgressionFile::HeroBlueprint(hero).HeroAttributes;
    const auto tokens = _services.Resources->CreateOrGet(attributes.TokenResourceId)->Amount();
    if (!CanPromote(attributes.Rarity, combatant.Stars, tokens)) {
        return;
    }
    auto result = _services.Client->StarUp(combatant.Id);
    if (!HeroProgressionFile::Apply(_services, hero, result, AnalyticsEventSource::HeroRankUpgrade,
                                    ApplyOrder::ResourcesFirst, "Promotion")) {
        return;
    }
    if (_services.Analytics) {
        _services.Analytics->LogRankUpgrade(&hero);
    }
}

Ascension::Ascension(HeroProgressionServices services, AscensionConfig config)
    : _services(std::move(services)),
      _config(std::move(config)),
      _maxAscensionTier(HeroProgressionFile::MaximumOf(
          _config.AscensionRequirements, [](const AscensionRequirements& row) { return row.Tier; },
          "ascension table")) {}

// Reads the whole table instead of stopping at the first match, as that is how a duplicate tier is
// noticed.
const AscensionRequirements& Ascension::GetNextAscensionRequirements(std::int32_t tier) const {
    const AscensionRequirements* found = nullptr;
    for (const auto& row : _config.AscensionRequirements) {
        if (row.Tier == tier + 1) {
            if (found != nullptr) {
                throw Commons::InvalidOperationException(
                    fmt::format("The ascension table has several rows of tier {}.", tier + 1));
            }
            found = &row;
        }
    }
    if (found == nullptr) {
        throw Commons::InvalidOperationException(fmt::format("The ascension table has no row of tier {}.", tier + 1));
    }
    return *found;
}

bool Ascension::CanAscend(const CharacterModel& hero) const {
    if (!hero.IsUnlocked()) {
        return false;
    }
    const auto& combatant = *hero.PlayerCombatant();
    // Tested before the row lookup, which throws when no next tier exists. A gap below the top
    // still throws: with tiers 1, 2 and 4, a hero of tier 2 is not at the maximum, yet there is no
    // row of tier 3.
    if (IsAtMaxAscensionTier(combatant.AscensionTier)) {
        return false;
    }
    const auto& blueprint = HeroProgressionFile::HeroBlueprint(hero);
    const auto& next = GetNextAscensionRequirements(combatant.AscensionTier);
    auto& resources = *_services.Resources;
    using HeroProgressionFile::ResourceFor;
    // Evaluation stops at the first part the wallet can't cover, so a missing race or role
    // resource throws only when the parts before it are affordable.
    return Holds(resources, ResourceFor(next.Color.ResourceIds, combatant.Color, "colour"), next.Color.Amount) &&
           Holds(resources, ResourceFor(next.Racial.ResourceIds, blueprint.Race, "race"), next.Racial.Amount) &&
           Holds(resources, ResourceFor(next.Role.ResourceIds, blueprint.HeroAttributes->Role, "role"),
                 next.Role.Amount) &&
           Holds(resources, next.Catalyst.ResourceId, next.Catalyst.Amount);
}

void Ascension::Ascend(CharacterModel& hero) {
    if (!CanAscend(hero)) {
        return;
    }
    // The combatant can be dereferenced because CanAscend has already returned false for a locked
    // hero.
    auto result = _services.Client->Ascend(hero.PlayerCombatant()->Id);
    if (!HeroProgressionFile::Apply(_services, hero, result, AnalyticsEventSource::HeroAscend,
                                    ApplyOrder::CombatantFirst, "Ascension")) {
        return;
    }
    if (_services.Analytics) {
        _services.Analytics->LogAscensionUpgrade(&hero);
    }
}

std::int32_t Unlocking::GetTokensToUnlockAmount(HeroRarity rarity) const {
    const auto& thresholds = _config.Thresholds;
    auto found =
        std::find_if(thresholds.begin(), thresholds.end(), [&](const auto& row) { return row.Rarity == rarity; });
    return found == thresholds.end() ? DefaultTokensToUnlockAmount : found->TokensToUnlock;
}

// Unlike the other steps, this one reports missing tokens by throwing, so callers must expect an
// exception and not just an unchanged hero.
void Unlocking::Unlock(CharacterModel& hero) {
    const auto& blueprint = HeroProgressionFile::HeroBlueprint(hero);
    const auto& attributes = *blueprint.HeroAttributes;
    const auto needed = GetTokensToUnlockAmount(attributes.Rarity);
    if (!Holds(*_services.Resources, attributes.TokenResourceId, needed)) {
        throw Commons::ArgumentException(fmt::format("Unlock failed. Unable to withdraw {} {} for character {}", needed,
                                                     attributes.TokenResourceId, blueprint.Id.ToString()),
                                         "hero");
    }
    // Sends the blueprint's id, since a locked hero has no combatant whose id could be sent; the
    // answer's combatant is what unlocks the model.
    auto result = _services.Client->Unlock(blueprint.Id);
    if (!HeroProgressionFile::Apply(_services, hero, result, AnalyticsEventSource::HeroUnlocking,
                                    ApplyOrder::CombatantFirst, "Unlock")) {
        return;
    }
    if (_services.Analytics) {
        _services.Analytics->LogHeroUnlocked(&hero);
    }
}

// At ascension tier 3 an ability of level 2 may rise to 3, but one of level 3 may not rise to 4. A
// locked hero throws, and so do CanUpgrade and Upgrade, which both start from this test.
bool AbilityUpgrade::IsUpgradable(const CharacterModel& hero, const Commons::Guid& abilityId) const {
    const auto& combatant = UnlockedHero(hero);
    return combatant.AscensionTier >= combatant.GetAbilityLevel(abilityId) + 1;
}

// Separates two cases: no row gives null, which CanUpgrade takes as "no further level", while
// several rows of one level throw because the price would be ambiguous.
const AbilityUpgradeRequirements* AbilityUpgrade::FindRow(std::int32_t level) const {
    const AbilityUpgradeRequirements* found = nullptr;
    for (const auto& row : _config.Requirements) {
        if (row.Level == level) {
            if (found != nullptr) {
                throw Commons::InvalidOperationException(
                    fmt::format("The ability upgrade table has several rows of level {}.", level));
            }
            found = &row;
        }
    }
    return found;
}

const AbilityUpgradeRequirements& AbilityUpgrade::GetAbilityUpgradeRequirements(std::int32_t level) const {
    const auto* row = FindRow(level);
    if (row == nullptr) {
        throw Commons::InvalidOperationException(
            fmt::format("The ability upgrade table has no row of level {}.", level));
    }
    return *row;
}

bool AbilityUpgrade::CanUpgrade(const CharacterModel& hero, const Commons::Guid& abilityId) const {
    if (!IsUpgradable(hero, abilityId)) {
        return false;
    }
    const auto* next = FindRow(hero.PlayerCombatant()->GetAbilityLevel(abilityId) + 1);
    if (next == nullptr) {
        return false;
    }
    auto& resources = *_services.Resources;
    // A row that lists no resources passes this loop and is decided by the soft currency alone.
    for (const auto& cost : next->Resources) {
        if (!Holds(resources, cost.ResourceId, cost.Quantity)) {
            return false;
        }
    }
    // The backend charges the soft currency too, so an upgrade the wallet can't pay is not sent.
    return Holds(resources, resources.SoftCurrencyResource()->Id(), next->SoftCurrency);
}

void AbilityUpgrade::Upgrade(CharacterModel& hero, const Commons::Guid& abilityId) {
    if (!CanUpgrade(hero, abilityId)) {
        return;
    }
    // Safe to dereference the combatant here, as CanUpgrade throws for a locked hero before this
    // point.
    auto result = _services.Client->UpgradeAbility(hero.PlayerCombatant()->Id, abilityId);
    if (!HeroProgressionFile::Apply(_services, hero, result, AnalyticsEventSource::AbilityUpgrade,
                                    ApplyOrder::CombatantFirst, "Ability upgrade")) {
        return;
    }
    if (_services.Analytics) {
        _services.Analytics->LogAbilityUpgrade(&hero, abilityId);
    }
}

}  // namespace Zentor::Tidereach::Game
