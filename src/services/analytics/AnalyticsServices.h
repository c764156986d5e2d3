// What hero progression, combat, dungeons and the wallet call instead of building analytics events themselves.
#pragma once

#include "services/analytics/AnalyticsEventSource.h"

#include "foundation/identity/Guid.h"

#include <cstdint>
#include <optional>

namespace Zentor::Tidereach::Game {

class CharacterModel;
class ResourceModel;

class IHeroAnalytics {
public:
    virtual ~IHeroAnalytics() = default;

    /// ArgumentException ("abilityId") for the empty id; ArgumentNullException ("characterModel").
    virtual void LogAbilityUpgrade(const CharacterModel* characterModel, const Commons::Guid& abilityId) = 0;
    virtual void LogAscensionUpgrade(const CharacterModel* characterModel) = 0;
    virtual void LogHeroUnlocked(const CharacterModel* characterModel) = 0;
    virtual void LogLevelUpgrade(const CharacterModel* characterModel) = 0;
    virtual void LogRankUpgrade(const CharacterModel* characterModel) = 0;
    /// token_changed, spent. ArgumentNullException for either model.
    virtual void LogHeroTokenConsumed(const CharacterModel* characterModel, const ResourceModel* resourceModel,
                                      AnalyticsEventSource source) = 0;
    /// token_changed, gained, then hero_token_received.
    virtual void LogHeroTokenReceived(const CharacterModel* characterModel, const ResourceModel* resourceModel,
                                      AnalyticsEventSource source) = 0;
};

class ILevelStateAnalytics {
public:
    virtual ~ILevelStateAnalytics() = default;

    virtual void LogLevelStarted(bool autoEnabled) = 0;
    /// heroSurvived: none, or a negative count, is not sent.
    virtual void LogLevelFinished(bool autoEnabled, LevelStateEventOutCome outcome,
                                  std::optional<std::int32_t> heroSurvived) = 0;
};

class IResourceAnalytics {
public:
    virtual ~IResourceAnalytics() = default;

    /// Called once for every player-resource record the wallet applies, after the model holds it.
    virtual void LogResourceChanged(const ResourceModel& model, ResourceChangeType changeType,
                                    CurrencyChangedCategory category, AnalyticsEventSource source) = 0;
};

}  // namespace Zentor::Tidereach::Game
