/*
 * Reports wallet changes as analytics events. CompositeResourceAnalytics passes every change to
 * all its members, and each member decides from the model's kind whether the change concerns it.
 * Currency and item changes are built into events by the two static factories and go to the
 * adapter, while hero tokens are first matched to a hero and then go to IHeroAnalytics. Amounts
 * are read from the model at the time of the call, so a change has to be logged before the next
 * one is applied to the same model.
 */
#include "services/analytics/ResourceAnalytics.h"

#include "foundation/modules/ServiceLocator.h"
#include "services/analytics/HeroAnalytics.h"
#include "services/characters/CharacterService.h"
#include "services/resources/ResourceModel.h"
#include "shell/analytics/AnalyticsAdapter.h"

namespace Zentor::Tidereach::Game {

CurrencyChangedEvent CurrencyChangedEventFactory::Create(const ResourceModel& model, ResourceChangeType changeType,
                                                         CurrencyChangedCategory category,
                                                         AnalyticsEventSource source) {
    CurrencyChangedEvent event;
    event.Category = category;
    event.ChangeType = changeType;
    // Needs a model with a blueprint; CurrencyResourceAnalytics calls this only after IsCurrency()
    // has held.
    event.Type = model.RequireBlueprint().Name;
    event.Value = LastChangeMagnitude(model);
    event.Source = source;
    return event;
}

ItemChangedEvent ItemChangedEventFactory::Create(const ResourceModel& model, ResourceChangeType changeType,
                                                 CurrencyChangedCategory category, AnalyticsEventSource source) {
    // The blueprint supplies both name and id; unlike the currency event, an item event carries
    // the id too.
    const auto& blueprint = model.RequireBlueprint();
    ItemChangedEvent event;
    event.Category = category;
    event.ChangeType = changeType;
    event.Value = LastChangeMagnitude(model);
    event.Type = blueprint.Name;
    event.Source = source;
    event.Id = blueprint.Id;
    return event;
}

HeroResourceAnalytics::HeroResourceAnalytics(std::shared_ptr<IHeroAnalytics> heroAnalytics,
                                             std::shared_ptr<CharacterService> characters)
    : _heroAnalytics(std::move(heroAnalytics)), _characters(characters), _charactersGiven(characters != nullptr) {
    if (!_heroAnalytics) {
        throw Commons::ArgumentNullException("heroAnalytics");
    }
}

std::shared_ptr<CharacterService> HeroResourceAnalytics::Characters() {
    // A given service that has since been destroyed yields null and the change goes unreported;
    // the registered service does not take its place.
    if (_charactersGiven) {
        return _characters.lock();
    }
    return Commons::ServiceLocator<CharacterService>::SharedService();
}

// The change type and category are unused: the sign of the amount's change alone decides between
// consumed and received.
void HeroResourceAnalytics::LogResourceChanged(const ResourceModel& model, ResourceChangeType /*changeType*/,
                                               CurrencyChangedCategory /*category*/, AnalyticsEventSource source) {
    if (!model.IsHeroToken()) {
        return;
    }
    auto characters = Characters();
    if (!characters) {
        return;
    }
    auto hero = characters->GetByHeroToken(model.RequireBlueprint().Name);
    if (!hero) {
        return;
    }
    // A change of -5 or 0 is logged as consumed, +3 as received. The hero and model are passed as
    // plain pointers, and the local shared pointer keeps the hero alive during the call.
    if (model.AmountChangedDiff() <= 0) {
        _heroAnalytics->LogHeroTokenConsumed(hero.get(), &model, source);
    } else {
        _heroAnalytics->LogHeroTokenReceived(hero.get(), &model, source);
    }
}

CurrencyResourceAnalytics::CurrencyResourceAnalytics(std::shared_ptr<IAnalyticsAdapter> analyticsAdapter)
    : _analyticsAdapter(std::move(analyticsAdapter)) {
    if (!_analyticsAdapter) {
        throw Commons::ArgumentNullException("analyticsAdapter");
    }
}

void CurrencyResourceAnalytics::LogResourceChanged(const ResourceModel& model, ResourceChangeType changeType,
                                                   CurrencyChangedCategory category, AnalyticsEventSource source) {
    if (model.IsCurrency()) {
        _analyticsAdapter->LogEvent(CurrencyChangedEventFactory::Create(model, changeType, category, source));
    }
}

ItemResourceAnalytics::ItemResourceAnalytics(std::shared_ptr<IAnalyticsAdapter> analyticsAdapter)
    : _analyticsAdapter(std::move(analyticsAdapter)) {
    if (!_analyticsAdapter) {
        throw Commons::ArgumentNullException("analyticsAdapter");
    }
}

void ItemResourceAnalytics::LogResourceChanged(const ResourceModel& model, ResourceChangeType changeType,
                                               CurrencyChangedCategory category, AnalyticsEventSource source) {
    if (model.IsItem()) {
        _analyticsAdapter->LogEvent(ItemChangedEventFactory::Create(model, changeType, category, source));
    }
}

// Members must not be null, since LogResourceChanged calls through each one untested.
CompositeResourceAnalytics::CompositeResourceAnalytics(std::vector<std::shared_ptr<IResourceAnalytics>> members)
    : _members(std::move(members)) {}

std::shared_ptr<CompositeResourceAnalytics> CompositeResourceAnalytics::Create(
    std::shared_ptr<IAnalyticsAdapter> analyticsAdapter, std::shared_ptr<IHeroAnalytics> heroAnalytics) {
    // The adapter is copied because two members share it, while the hero analytics has a single
    // user and is moved. The hero member gets no character service, so it looks up the registered
    // one at each change. A null argument surfaces as the exception of the member's constructor.
    return std::make_shared<CompositeResourceAnalytics>(std::vector<std::shared_ptr<IResourceAnalytics>>{
        std::make_shared<HeroResourceAnalytics>(std::move(heroAnalytics)),
        std::make_shared<CurrencyResourceAnalytics>(analyticsAdapter),
        std::make_shared<ItemResourceAnalytics>(analyticsAdapter)});
}

void CompositeResourceAnalytics::LogResourceChanged(const ResourceModel& model, ResourceChangeType changeType,
                                                    CurrencyChangedCategory category, AnalyticsEventSource source) {
    // Members run one after another on the caller's thread, and an exception from one keeps the
    // later ones from seeing the change.
    for (const auto& member : _members) {
        member->LogResourceChanged(model, changeType, category, source);
    }
}

}  // namespace Zentor::Tidereach::Game
