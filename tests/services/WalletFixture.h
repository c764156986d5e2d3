// A wallet over in-memory design data and balances, with a profile, a recharger and recorded analytics.
#pragma once

#include "services/ServicesFixture.h"

#include "backend/gateway/PlayerClients.h"
#include "services/profiles/PlayerProfileModel.h"
#include "services/resources/ResourceService.h"

#include <string>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {

class FixedPlayerResourcesClient final : public PlayerResourcesClient {
public:
    FixedPlayerResourcesClient() : PlayerResourcesClient(nullptr) {}
    Commons::Task<std::vector<PlayerResource>> GetPlayerResourcesAsync() override {
        // A set Failure wins over Records. It travels inside the returned task instead of being
        // thrown by the call, so it surfaces where the wallet waits for the task. Both answers are
        // already complete when returned.
        if (Failure) {
            return Commons::Task<std::vector<PlayerResource>>::FromException(Failure);
        }
        return Commons::Task<std::vector<PlayerResource>>::FromResult(Records);
    }
    std::vector<PlayerResource> Records;
    std::exception_ptr Failure;
};

struct LoggedChange {
    std::string ResourceId;
    ResourceChangeType ChangeType;
    AnalyticsEventSource Source;
    std::int64_t Amount;
    bool operator==(const LoggedChange&) const = default;
};

class RecordingResourceAnalytics final : public IResourceAnalytics {
public:
    void LogResourceChanged(const ResourceModel& model, ResourceChangeType changeType,
                            CurrencyChangedCategory /*category*/, AnalyticsEventSource source) override {
        // Amount is what the model holds at the moment of the call, not the size of the change.
        // The category is dropped, so a test cannot check it here.
        Changes.push_back({model.Id(), changeType, source, model.Amount()});
    }
    std::vector<LoggedChange> Changes;
};

// Texts come from the id: "xp_potion" is named "xp_potion name" with the icon "icons/xp_potion".
// RechargeAmount is 1 even when the rate is left at 0.
inline Resource MakeResource(const std::string& id, std::int64_t rechargeRate = 0, std::int64_t defaultCap = 0) {
    Resource resource;
    resource.Id = id;
    resource.Name = id + " name";
    resource.IconAssetPath = "icons/" + id;
    resource.RechargeRate = rechargeRate;
    resource.RechargeAmount = 1;
    resource.DefaultCap = defaultCap;
    return resource;
}

// Tests fill Resources, Balances and Profile first and call LoadWallet last, since the wallet is
// built and loaded there.
class WalletFixture : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Profile.Id = Commons::Guid::Parse("00000000-0000-0000-0000-0000000000a1");
        Profile.Level = 2;
    }

    // Just makes the record; the test adds it to Balances->Records itself. The creation time is
    // the virtual clock's present, so the clock must already be installed by SetUp.
    PlayerResource Record(const std::string& resourceId, std::int64_t amount) const {
        PlayerResource record;
        record.PlayerId = Profile.Id;
        record.ResourceId = resourceId;
        record.Amount = amount;
        record.CreatedAt = Commons::DateTime(Clock->UtcTicks());
        return record;
    }

    /// Builds the wallet over the resources and records given so far and loads it, the profile already there.
    void LoadWallet(bool withRecharge = true) {
        ProfileModel->SetPlayerProfile(Profile);
        Wallet = std::make_shared<ResourceService>(Resources, Balances, Analytics);
        PlayerResourceConfig config;
        config.SoftCurrencyResourceId = "currency_soft";
        config.PlayerExperienceResourceId = "player_xp";
        config.XpPotionResourceId = "xp_potion";
        // Without recharge the wallet is given a null updater. UpdaterResources is read here, so a
        // test that wants another list has to replace it before this call.
        auto updater = withRecharge ? std::make_shared<BalanceUpdaterClient>(UpdaterResources) : nullptr;
        // The wallet gets its resource ids, updater and profile before the load begins.
        Wallet->Initialize(config, updater, ProfileModel);
        auto load = Wallet->CacheAllAsync();
        Pump(load);
        load.Get();
    }

    PlayerProfile Profile;
    std::shared_ptr<PlayerProfileModel> ProfileModel = std::make_shared<PlayerProfileModel>();
    // Must stay declared above UpdaterResources, which copies this pointer: members are
    // initialized in declaration order. Both then name one list, so to give the updater less,
    // assign it a repository of its own.
    std::shared_ptr<ListRepository<Resource, std::string>> Resources =
        std::make_shared<ListRepository<Resource, std::string>>();
    /// What the local recharge rule reads; the wallet's own design data unless a test takes something out.
    std::shared_ptr<ListRepository<Resource, std::string>> UpdaterResources = Resources;
    std::shared_ptr<FixedPlayerResourcesClient> Balances = std::make_shared<FixedPlayerResourcesClient>();
    std::shared_ptr<RecordingResourceAnalytics> Analytics = std::make_shared<RecordingResourceAnalytics>();
    // Null until LoadWallet, and replaced by a new wallet at each further call.
    std::shared_ptr<ResourceService> Wallet;
};

}  // namespace Zentor::Tidereach::Game::Testing
