// Notification pips: flags that tell the hub to draw a badge until a view consumes them. The only one is raised when
// the player's hero tokens reach what a still-locked hero needs to be unlocked.
#pragma once

#include "foundation/lifetime/Lifetime.h"
#include "foundation/modules/ModuleBase.h"
#include "services/catalogue/ServiceBase.h"
#include "services/resources/ResourceService.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

enum class SimplePipEnum : std::int32_t { NewCharacterAvailableToUnlock = 0 };

/// What the pips need to know of the heroes: the first hero that a hero-token resource unlocks.
class IHeroTokenUnlocks {
public:
    struct HeroUnlock {
        bool IsUnlocked = false;
        std::int64_t TokensToUnlock = 0;
    };

    virtual ~IHeroTokenUnlocks() = default;
    /// None when no hero is unlocked with that token.
    virtual std::optional<HeroUnlock> FindHeroByToken(const std::string& tokenResourceId) = 0;
};

class PipService {
public:
    PipService(std::shared_ptr<IHeroTokenUnlocks> heroes, std::shared_ptr<ResourceService> resources);
    ~PipService() { _lifetime.End(); }
    PipService(const PipService&) = delete;
    PipService& operator=(const PipService&) = delete;

    Commons::Lifetime& GetLifetime() { return _lifetime; }

    /// Watches every hero-token resource of the wallet; a second call adds nothing.
    void SubscribeToTokensChanges();
    void UnsubscribeToTokensChanges();

    const std::vector<SimplePipEnum>& SimplePipsNotificationsPending() const { return _pending; }
    /// Adds the pip unless it is pending, then raises SimplePipsNotificationsPendingAdded.
    void AddSimplePipNotification(SimplePipEnum pip);
    /// Removes the pip; whether it was pending.
    bool ConsumeSimplePipNotification(SimplePipEnum pip);

    /// Raised with the pending list as both values.
    ValueChangedCallback<std::vector<SimplePipEnum>> SimplePipsNotificationsPendingAdded;

private:
    void OnTokenChanged(const std::optional<PlayerResource>& current);

    std::shared_ptr<IHeroTokenUnlocks> _heroes;
    std::shared_ptr<ResourceService> _resources;
    std::vector<SimplePipEnum> _pending;
    std::vector<Commons::Subscription> _subscriptions;
    Commons::Lifetime _lifetime;
};

class PipModule final : public Commons::ModuleBase {
public:
    /// Registers PipService over the heroes (IHeroTokenUnlocks from the service locator) and the wallet.
    void Initialize() override;
    /// Subscribes the pips to the hero tokens, once heroes and wallet are loaded.
    Commons::Task<> Start() override;
};

}  // namespace Zentor::Tidereach::Game
