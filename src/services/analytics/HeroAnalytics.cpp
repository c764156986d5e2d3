/*
 * Turns hero and resource models into analytics records and hands them to the adapter under an
 * event name. A log call first checks its arguments, then asks the ability source for the current
 * repository, wraps it in a short-lived factory, and lets a builder copy the model's ability,
 * blueprint and combatant data into a HeroEvent. Token changes take a second path that reads the
 * resource model alone. Bad arguments throw before anything is logged, while missing hero data
 * only leaves fields at their defaults.
 */
#include "services/analytics/HeroAnalytics.h"

#include "backend/gateway/ApiGatewayClient.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/characters/CharacterModel.h"
#include "services/resources/ResourceModel.h"
#include "shell/analytics/AnalyticsAdapter.h"

#include <cmath>
#include <limits>

namespace Zentor::Tidereach::Game {
namespace HeroAnalyticsFile {

// The enumerator's name, or the number in decimal when the value isn't a described enumerator, so
// the field is filled either way.
template <class T>
std::string NameOf(T value) {
    const char* name = boost::describe::enum_to_string(value, nullptr);
    return name == nullptr ? std::to_string(static_cast<std::int64_t>(value)) : name;
}

// paramName lets the error name the caller's own parameter: "characterModel" from the log methods,
// "model" from the factory.
const CharacterModel& RequireModel(const CharacterModel* model, const char* paramName) {
    if (model == nullptr) {
        throw Commons::ArgumentNullException(paramName);
    }
    return *model;
}

const ResourceModel& RequireResource(const ResourceModel* model) {
    if (model == nullptr) {
        throw Commons::ArgumentNullException("resourceModel");
    }
    return *model;
}

}  // namespace HeroAnalyticsFile

// Keeps a reference to the model, not a copy, so the model must outlive the builder and the copies
// made of it.
HeroEventBuilder::HeroEventBuilder(const CharacterModel& model) : _model(model) {}

HeroEventBuilder& HeroEventBuilder::AddActiveAbilities(const AbilityRepositoryPointer& abilities) {
    const auto& combatant = _model.PlayerCombatant();
    if (!combatant) {
        return *this;
    }
    std::string joined;
    // A hero without ability levels still sends ActiveAbility, as an empty text; it stays absent
    // only when there is no combatant. Two abilities Slash at 3 and Guard at 1 give
    // "Slash_3,Guard_1", in the container's order.
    if (combatant->AbilityLevels.has_value()) {
        for (const auto& [abilityId, level] : *combatant->AbilityLevels) {
            auto ability = abilities ? abilities->Get(abilityId) : nullptr;
            if (!joined.empty()) {
                joined += ",";
            }
            joined += (ability ? ability->Name : abilityId.ToString()) + "_" + std::to_string(level);
        }
    }
    _event.ActiveAbility = joined;
    return *this;
}

HeroEventBuilder& HeroEventBuilder::AddBlueprintFields() {
    const auto& blueprint = _model.Blueprint();
    if (!blueprint) {
        return *this;
    }
    // Only Category depends on the attributes; the colour, id and race below are filled from a
    // blueprint that lacks them.
    if (blueprint->HeroAttributes.has_value()) {
        _event.Category = HeroAnalyticsFile::NameOf(blueprint->HeroAttributes->Role);
    }
    _event.Details = HeroAnalyticsFile::NameOf(blueprint->BaseColor);
    _event.Id = blueprint->Id.ToString();
    _event.Type = HeroAnalyticsFile::NameOf(blueprint->Race);
    return *this;
}

HeroEventBuilder& HeroEventBuilder::AddCombatantFields() {
    const auto& combatant = _model.PlayerCombatant();
    if (!combatant) {
        return *this;
    }
    _event.HeroLevel = combatant->Level;
    _event.Star = combatant->Stars;
    _event.Tier = combatant->AscensionTier;
    _event.Value = static_cast<std::int32_t>(combatant->Power.ToInt64());
    return *this;
}

HeroEventBuilder& HeroEventBuilder::AddAbilityFields(const AbilityRepositoryPointer& abilities,
                                                     const Commons::Guid& abilityId) {
    auto ability = abilities ? abilities->Get(abilityId) : nullptr;
    // The repository decides first: for an ability it doesn't know, the level is left out as well,
    // even if the hero has one. With a known ability but no combatant, the name goes alone.
    if (!ability) {
        return *this;
    }
    _event.Context = ability->Name;
    const auto& combatant = _model.PlayerCombatant();
    if (combatant) {
        _event.AbilityLevel = combatant->GetAbilityLevel(abilityId);
    }
    return *this;
}

HeroEventBuilder& HeroEventBuilder::AddSource(AnalyticsEventSource source) {
    _event.Source = source;
    return *this;
}

HeroEventFactory::HeroEventFactory(AbilityRepositoryPointer abilities) : _abilities(std::move(abilities)) {}

HeroEventBuilder HeroEventFactory::DefaultBuilder(const CharacterModel* model) const {
    HeroEventBuilder builder(HeroAnalyticsFile::RequireModel(model, "model"));
    // The three parts write separate fields, so their order doesn't matter. Source stays None
    // unless the caller adds one.
    builder.AddActiveAbilities(_abilities).AddBlueprintFields().AddCombatantFields();
    return builder;
}

HeroEvent HeroEventFactory::Create(const CharacterModel* model) const {
    return DefaultBuilder(model).Build();
}

HeroEvent HeroEventFactory::Create(const CharacterModel* model, const Commons::Guid& abilityId) const {
    return DefaultBuilder(model).AddAbilityFields(_abilities, abilityId).Build();
}

HeroEvent HeroEventFactory::Create(const CharacterModel* model, AnalyticsEventSource source) const {
    return DefaultBuilder(model).AddSource(source).Build();
}

// The sign is dropped, so a change of -250 gives 250; the direction travels separately as the
// record's ChangeType. 16,777,217 comes out as 16,777,216, the nearest float.
std::int64_t LastChangeMagnitude(const ResourceModel& resourceModel) {
    const float magnitude = std::fabs(static_cast<float>(resourceModel.AmountChangedDiff()));
    // The largest differences round up to 2^63, one past what the result can hold.
    constexpr auto limit = static_cast<float>(std::numeric_limits<std::int64_t>::max());
    // Converting a float beyond the integer's range is undefined, so such values are capped first.
    // The limit itself becomes 2^63 as a float, which is why equality must be caught too; the next
    // float below it fits.
    if (magnitude >= limit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return static_cast<std::int64_t>(magnitude);
}

TokenChangedEvent TokenChangedEventFactory::Create(const ResourceModel& resourceModel, ResourceChangeType changeType,
                                                   AnalyticsEventSource source) {
    // The id is checked by its prefix and sent whole, prefix included. Type isn't set here and
    // keeps the record's default, "hero_token".
    if (!resourceModel.Id().starts_with(ResourceModel::HeroTokenPrefix)) {
        throw Commons::ArgumentException("The resource '" + resourceModel.Id() + "' is not a hero token.",
                                         "resourceModel");
    }
    TokenChangedEvent event;
    event.Id = resourceModel.Id();
    event.ChangeType = changeType;
    event.Source = source;
    event.Value = LastChangeMagnitude(resourceModel);
    return event;
}

HeroAnalytics::HeroAnalytics(std::shared_ptr<IAnalyticsAdapter> analyticsAdapter, AbilityRepositorySource abilities)
    : _analyticsAdapter(std::move(analyticsAdapter)), _abilities(std::move(abilities)) {
    if (!_analyticsAdapter) {
        throw Commons::ArgumentNullException("analyticsAdapter");
    }
}

// Null both before a gateway is registered and while it has no blueprints. Callers cope with null:
// abilities are then named by their ids.
AbilityRepositoryPointer HeroAnalytics::RegisteredAbilities() {
    auto* gateway = Commons::ServiceLocator<ApiGatewayClient>::TryService();
    if (gateway == nullptr || !gateway->Blueprints) {
        return nullptr;
    }
    return gateway->Blueprints->AbilityRepository;
}

// Made anew for each event, so a repository that appears later is picked up by the next one. An
// empty source function counts as no repository.
HeroEventFactory HeroAnalytics::Factory() const {
    return HeroEventFactory(_abilities ? _abilities() : nullptr);
}

void HeroAnalytics::LogAbilityUpgrade(const CharacterModel* characterModel, const Commons::Guid& abilityId) {
    // A default-made Guid is the empty id. This check comes before the model's, so a call wrong in
    // both respects reports "abilityId".
    if (abilityId == Commons::Guid()) {
        throw Commons::ArgumentException("The upgraded ability needs an id.", "abilityId");
    }
    // Checked here although the factory checks as well, because the factory's error would name
    // "model" instead of this method's parameter.
    HeroAnalyticsFile::RequireModel(characterModel, "characterModel");
    _analyticsAdapter->LogEvent("HeroAbilityUpgrade", Factory().Create(characterModel, abilityId));
}

void HeroAnalytics::LogAscensionUpgrade(const CharacterModel* characterModel) {
    LogHeroEvent("HeroAscensionUpgrade", characterModel);
}

void HeroAnalytics::LogHeroUnlocked(const CharacterModel* characterModel) {
    LogHeroEvent("HeroUnlocked", characterModel);
}

void HeroAnalytics::LogLevelUpgrade(const CharacterModel* characterModel) {
    LogHeroEvent("HeroLevelUpgrade", characterModel);
}

void HeroAnalytics::LogRankUpgrade(const CharacterModel* characterModel) {
    LogHeroEvent("HeroRankUpgrade", characterModel);
}

// The hero is required but adds nothing to the record, which is built from the resource alone.
// Unlike receiving, spending sends no hero event.
void HeroAnalytics::LogHeroTokenConsumed(const CharacterModel* characterModel, const ResourceModel* resourceModel,
                                         AnalyticsEventSource source) {
    HeroAnalyticsFile::RequireModel(characterModel, "characterModel");
    const auto& resource = HeroAnalyticsFile::RequireResource(resourceModel);
    _analyticsAdapter->LogEvent("TokenChanged",
                                TokenChangedEventFactory::Create(resource, ResourceChangeType::Spent, source));
}

void HeroAnalytics::LogHeroTokenReceived(const CharacterModel* characterModel, const ResourceModel* resourceModel,
                                         AnalyticsEventSource source) {
    HeroAnalyticsFile::RequireModel(characterModel, "characterModel");
    const auto& resource = HeroAnalyticsFile::RequireResource(resourceModel);
    // Both are built before either is logged, so that a refused token sends neither.
    auto tokenChanged = TokenChangedEventFactory::Create(resource, ResourceChangeType::Gained, source);
    // The source goes into both records, whereas the unlock and upgrade events leave theirs at
    // None.
    auto received = Factory().Create(characterModel, source);
    _analyticsAdapter->LogEvent("TokenChanged", tokenChanged);
    _analyticsAdapter->LogEvent("HeroTokenReceived", received);
}

// Shared by the unlock, level, rank and ascension events, which differ only in name; their fields
// show the model as it stands at the call, so the caller must have applied the change if the new
// values are to be sent.
void HeroAnalytics::LogHeroEvent(std::string_view name, const CharacterModel* characterModel) {
    HeroAnalyticsFile::RequireModel(characterModel, "characterModel");
    _analyticsAdapter->LogEvent(name, Factory().Create(characterModel));
}

}  // namespace Zentor::Tidereach::Game
