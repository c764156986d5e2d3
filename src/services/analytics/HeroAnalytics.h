// The hero events: unlocks, level, rank and ascension upgrades, ability upgrades, and hero tokens spent or received.
#pragma once

#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsServices.h"

#include "backend/blueprints/BlueprintClients.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Zentor::Tidereach::Game {

class IAnalyticsAdapter;

/// Fills a HeroEvent from a hero's model; a part whose data is missing (no blueprint, no player's hero) keeps its
/// default: 0 for numbers, absent for texts.
class HeroEventBuilder {
public:
    explicit HeroEventBuilder(const CharacterModel& model);

    /// "{ability name}_{level}" for each of the hero's abilities, joined by ","; an ability the repository lacks is
    /// named by its id.
    HeroEventBuilder& AddActiveAbilities(const AbilityRepositoryPointer& abilities);
    HeroEventBuilder& AddBlueprintFields();
    HeroEventBuilder& AddCombatantFields();
    /// The ability's name and the hero's level of it; nothing when the repository has no such ability.
    HeroEventBuilder& AddAbilityFields(const AbilityRepositoryPointer& abilities, const Commons::Guid& abilityId);
    HeroEventBuilder& AddSource(AnalyticsEventSource source);
    HeroEvent Build() const { return _event; }

private:
    const CharacterModel& _model;
    HeroEvent _event;
};

class HeroEventFactory {
public:
    /// Ability names come from abilities; null names none.
    explicit HeroEventFactory(AbilityRepositoryPointer abilities);

    /// ArgumentNullException ("model").
    HeroEventBuilder DefaultBuilder(const CharacterModel* model) const;
    HeroEvent Create(const CharacterModel* model) const;
    /// With the upgraded ability's name and level.
    HeroEvent Create(const CharacterModel* model, const Commons::Guid& abilityId) const;
    HeroEvent Create(const CharacterModel* model, AnalyticsEventSource source) const;

private:
    AbilityRepositoryPointer _abilities;
};

struct TokenChangedEventFactory {
    /// ArgumentException ("resourceModel") for a resource that is not a hero token.
    static TokenChangedEvent Create(const ResourceModel& resourceModel, ResourceChangeType changeType,
                                    AnalyticsEventSource source);
};

/// How much a resource's last assignment changed it, as analytics counts it: through a single-precision float, so
/// exact up to 16,777,216 and rounded to the nearest float beyond.
std::int64_t LastChangeMagnitude(const ResourceModel& resourceModel);

/// Where the ability names are read: asked at every event, since the gateway is set up after analytics.
using AbilityRepositorySource = std::function<AbilityRepositoryPointer()>;

class HeroAnalytics final : public IHeroAnalytics {
public:
    /// ArgumentNullException ("analyticsAdapter").
    HeroAnalytics(std::shared_ptr<IAnalyticsAdapter> analyticsAdapter, AbilityRepositorySource abilities);

    /// The registered gateway's ability repository; null while there is no gateway.
    static AbilityRepositoryPointer RegisteredAbilities();

    void LogAbilityUpgrade(const CharacterModel* characterModel, const Commons::Guid& abilityId) override;
    void LogAscensionUpgrade(const CharacterModel* characterModel) override;
    void LogHeroUnlocked(const CharacterModel* characterModel) override;
    void LogLevelUpgrade(const CharacterModel* characterModel) override;
    void LogRankUpgrade(const CharacterModel* characterModel) override;
    void LogHeroTokenConsumed(const CharacterModel* characterModel, const ResourceModel* resourceModel,
                              AnalyticsEventSource source) override;
    void LogHeroTokenReceived(const CharacterModel* characterModel, const ResourceModel* resourceModel,
                              AnalyticsEventSource source) override;

private:
    void LogHeroEvent(std::string_view name, const CharacterModel* characterModel);
    HeroEventFactory Factory() const;

    std::shared_ptr<IAnalyticsAdapter> _analyticsAdapter;
    AbilityRepositorySource _abilities;
};

}  // namespace Zentor::Tidereach::Game
