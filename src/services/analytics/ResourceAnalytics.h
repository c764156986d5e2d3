// The wallet's analytics: each applied resource record becomes a currency, item or hero-token event.
//
// A resource that the design data does not know has no blueprint to name it and belongs to no kind: none of these
// report it.
#pragma once

#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsServices.h"

#include <memory>
#include <vector>

namespace Zentor::Tidereach::Game {

class IAnalyticsAdapter;
class CharacterService;

struct CurrencyChangedEventFactory {
    static CurrencyChangedEvent Create(const ResourceModel& model, ResourceChangeType changeType,
                                       CurrencyChangedCategory category, AnalyticsEventSource source);
};

struct ItemChangedEventFactory {
    static ItemChangedEvent Create(const ResourceModel& model, ResourceChangeType changeType,
                                   CurrencyChangedCategory category, AnalyticsEventSource source);
};

/// Hero tokens, for the hero the token's name names: spent when the amount fell or stayed, received when it rose.
class HeroResourceAnalytics final : public IResourceAnalytics {
public:
    /// Without a character service given, the registered one is looked up at each change (a later module registers
    /// it). Either is held weakly: the character service holds the wallet, which holds this.
    /// ArgumentNullException ("heroAnalytics").
    explicit HeroResourceAnalytics(std::shared_ptr<IHeroAnalytics> heroAnalytics,
                                   std::shared_ptr<CharacterService> characters = nullptr);
    void LogResourceChanged(const ResourceModel& model, ResourceChangeType changeType, CurrencyChangedCategory category,
                            AnalyticsEventSource source) override;

private:
    std::shared_ptr<CharacterService> Characters();

    std::shared_ptr<IHeroAnalytics> _heroAnalytics;
    std::weak_ptr<CharacterService> _characters;
    bool _charactersGiven = false;
};

/// "currency_soft" and "currency_hard".
class CurrencyResourceAnalytics final : public IResourceAnalytics {
public:
    /// ArgumentNullException ("analyticsAdapter").
    explicit CurrencyResourceAnalytics(std::shared_ptr<IAnalyticsAdapter> analyticsAdapter);
    void LogResourceChanged(const ResourceModel& model, ResourceChangeType changeType, CurrencyChangedCategory category,
                            AnalyticsEventSource source) override;

private:
    std::shared_ptr<IAnalyticsAdapter> _analyticsAdapter;
};

/// Every known resource that is neither a currency nor a hero token.
class ItemResourceAnalytics final : public IResourceAnalytics {
public:
    /// ArgumentNullException ("analyticsAdapter").
    explicit ItemResourceAnalytics(std::shared_ptr<IAnalyticsAdapter> analyticsAdapter);
    void LogResourceChanged(const ResourceModel& model, ResourceChangeType changeType, CurrencyChangedCategory category,
                            AnalyticsEventSource source) override;

private:
    std::shared_ptr<IAnalyticsAdapter> _analyticsAdapter;
};

/// Hands each change to its members in order: hero, currency and item analytics in the game.
class CompositeResourceAnalytics final : public IResourceAnalytics {
public:
    explicit CompositeResourceAnalytics(std::vector<std::shared_ptr<IResourceAnalytics>> members);
    /// The three members over the adapter and the hero analytics.
    static std::shared_ptr<CompositeResourceAnalytics> Create(std::shared_ptr<IAnalyticsAdapter> analyticsAdapter,
                                                              std::shared_ptr<IHeroAnalytics> heroAnalytics);
    void LogResourceChanged(const ResourceModel& model, ResourceChangeType changeType, CurrencyChangedCategory category,
                            AnalyticsEventSource source) override;

private:
    std::vector<std::shared_ptr<IResourceAnalytics>> _members;
};

}  // namespace Zentor::Tidereach::Game
