// The services over the development gateway on loopback, with the gateway tests' small world: a signed-in gateway
// client, the profile and the wallet loaded as start-up loads them.
#pragma once

#include "services/WalletFixture.h"

#include "backend/authentication/AppEnvFactory.h"
#include "backend/gateway/ApiGatewayClient.h"
#include "services/profiles/PlayerProfileService.h"
#include "standins/gateway/GatewayWorld.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Zentor::Tidereach::Game::Testing {

class GatewayFixture : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Server = std::make_unique<Gateway::Gateway>(World.Options(true));
        Port = Server->Listen(0);
        Folder = std::filesystem::path(World.DataFolder()) / "client";
        std::filesystem::create_directories(Folder);
        Commons::HttpClientSettings settings;
        settings.BaseAddress = "http://127.0.0.1:" + std::to_string(Port) + "/";
        AppEnvSource source;
        source.DeviceAccountId = "device-services";
        Client = std::make_shared<ApiGatewayClient>(std::make_shared<AppEnvFactory>(source),
                                                    std::make_shared<Commons::JsonClient>(settings), Folder.string());
        auto signIn = Client->AuthAsync();  // resumes on this thread's frame queue
        Pump(signIn);
        signIn.Get();
    }

    void TearDown() override {
        Profiles.reset();
        Wallet.reset();
        Client.reset();
        Server.reset();
        ServicesFixture::TearDown();
    }

    /// The profile and the wallet, read from the gateway as their modules read them.
    void LoadPlayer() {
        Wallet = std::make_shared<ResourceService>(*Client, Analytics);
        Profiles = std::make_shared<PlayerProfileService>(Client->PlayerProfileClient);
        auto handler = Client->ConfigHandler;
        auto leveling = Commons::RunOnWorker([handler] { return handler->Get<PlayerLevelingConfig>(); });
        Pump(leveling);
        auto profile = Profiles->InitializeAsync(Wallet, leveling.Get());
        Pump(profile);
        profile.Get();
        auto resources = Commons::RunOnWorker([handler] { return handler->Get<PlayerResourceConfig>(); });
        Pump(resources);
        Wallet->Initialize(resources.Get(), Client->BalanceUpdater, Profiles->Model());
        auto load = Wallet->CacheAllAsync();
        Pump(load);
        load.Get();
    }

    /// Sets a balance on the gateway through its debug route and applies the answer, as a backend answer would be.
    void SetBalance(const std::string& resourceId, std::int64_t amount) {
        DebugClient debug(Client->HttpClient);
        const auto& held = Wallet->CreateOrGet(resourceId)->GetPlayerResource();
        PlayerResource record;
        if (held) {
            record = *held;
        } else {
            record.ResourceId = resourceId;
        }
        record.Amount = amount;
        auto stored = held ? debug.UpdateResource(record) : debug.CreateResource(record);
        ASSERT_TRUE(stored);
        Wallet->UpdateWithResults({*stored}, AnalyticsEventSource::None);
    }

    Gateway::Testing::GatewayWorld World;
    std::unique_ptr<Gateway::Gateway> Server;
    int Port = 0;
    std::filesystem::path Folder;
    std::shared_ptr<ApiGatewayClient> Client;
    std::shared_ptr<RecordingResourceAnalytics> Analytics = std::make_shared<RecordingResourceAnalytics>();
    std::shared_ptr<ResourceService> Wallet;
    std::shared_ptr<PlayerProfileService> Profiles;
};

}  // namespace Zentor::Tidereach::Game::Testing
