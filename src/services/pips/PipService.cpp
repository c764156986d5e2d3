/*
 * Watches the wallet's hero tokens and keeps a list of pending pips that views consume. Each
 * change of a token runs OnTokenChanged, which asks the hero lookup for the price and state of the
 * matching hero and adds a pip when the hero is affordable and still locked. The module builds the
 * service at Initialize and subscribes it at Start, because subscribing walks the resource models
 * present at that moment.
 */
#include "services/pips/PipService.h"

#include "services/pips/CharacterTokenUnlocks.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"

#include <algorithm>

namespace Zentor::Tidereach::Game {

PipService::PipService(std::shared_ptr<IHeroTokenUnlocks> heroes, std::shared_ptr<ResourceService> resources)
    : _heroes(std::move(heroes)), _resources(std::move(resources)) {
    if (!_heroes) {
        throw Commons::ArgumentNullException("characterService");
    }
    if (!_resources) {
        throw Commons::ArgumentNullException("resourceService");
    }
}

void PipService::SubscribeToTokensChanges() {
    // A filled list means the watch is running; subscribing again would run the handler twice for
    // each change.
    if (!_subscriptions.empty()) {
        return;
    }
    for (const auto& model : _resources->GetAll(BlueprintFilter::SkipWithoutBlueprint)) {
        if (!model->IsHeroToken()) {
            continue;
        }
        // The handle is stored because UnsubscribeToTokensChanges needs it to end the watch.
        _subscriptions.push_back(model->PlayerResourceChanged.Subscribe(
            *this, [this](const std::optional<PlayerResource>& /*previous*/,
                          const std::optional<PlayerResource>& current) { OnTokenChanged(current); }));
    }
}

void PipService::UnsubscribeToTokensChanges() {
    for (auto& subscription : _subscriptions) {
        subscription.Unsubscribe();
    }
    // Emptying the list also lifts the guard in SubscribeToTokensChanges, so the watch can be
    // started again.
    _subscriptions.clear();
}

void PipService::AddSimplePipNotification(SimplePipEnum pip) {
    // A pip is pending at most once, and adding it again raises no event.
    if (std::ranges::find(_pending, pip) != _pending.end()) {
        return;
    }
    _pending.push_back(pip);
    SimplePipsNotificationsPendingAdded.Raise(_pending, _pending);
}

bool PipService::ConsumeSimplePipNotification(SimplePipEnum pip) {
    auto found = std::ranges::find(_pending, pip);
    if (found == _pending.end()) {
        return false;
    }
    _pending.erase(found);
    return true;
}

void PipService::OnTokenChanged(const std::optional<PlayerResource>& current) {
    if (!current) {
        return;
    }
    auto hero = _heroes->FindHeroByToken(current->ResourceId);
    // Reaching the price exactly is enough: with 80 tokens needed, 80 raises the pip and 79
    // doesn't. Once a view has consumed the pip, a further token change raises it again while the
    // hero stays locked and affordable.
    if (hero && !hero->IsUnlocked && current->Amount >= hero->TokensToUnlock) {
        AddSimplePipNotification(SimplePipEnum::NewCharacterAvailableToUnlock);
    }
}

void PipModule::Initialize() {
    // The heroes' own answer, unless something else was registered to give it.
    std::shared_ptr<IHeroTokenUnlocks> heroes;
    // A lookup registered earlier takes precedence, so it has to be in the locator before this
    // module initializes.
    if (Commons::ServiceLocator<IHeroTokenUnlocks>::TryService() != nullptr) {
        heroes = Commons::ServiceLocator<IHeroTokenUnlocks>::SharedService();
    } else {
        heroes = std::make_shared<CharacterTokenUnlocks>(Commons::ServiceLocator<CharacterService>::SharedService());
    }
    auto resources = Commons::ServiceLocator<ResourceService>::SharedService();
    Commons::RegisterService<PipService>(std::make_shared<PipService>(heroes, resources));
}

Commons::Task<> PipModule::Start() {
    Commons::ServiceLocator<PipService>::Service().SubscribeToTokensChanges();
    return Commons::CompletedTask();
}

}  // namespace Zentor::Tidereach::Game
