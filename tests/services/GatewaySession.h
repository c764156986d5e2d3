// The heroes and their teams over the development gateway, on the gateway tests' small world: two heroes (Ara owned
// and in the one team, Bex to unlock), one dungeon, and the balancing tables.
#pragma once

#include "services/GatewayFixture.h"
#include "services/HeroesFixture.h"

#include <memory>

namespace Zentor::Tidereach::Game::Testing {

class GatewaySession : public GatewayFixture {
protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        LoadPlayer();
        Heroes =
            std::make_shared<CharacterService>(Client->Blueprints->CharacterRepository, Client->PlayerCombatantsClient);
        const auto& config = *Client->ConfigHandler;
        Heroes->Initialize(Wallet,
                           {config.Get<LevelingConfig>(), config.Get<StarRatingConfig>(), config.Get<UnlockingConfig>(),
                            config.Get<AscensionConfig>(), config.Get<AbilityUpgradeConfig>()},
                           HeroAnalytics);
        Await(Heroes->CacheAllAsync());
        Teams = std::make_shared<TeamService>(Client->PlayerTeamClient, Heroes);
        Await(Teams->CacheAllAsync());
    }

    void TearDown() override {
        Teams.reset();
        Heroes.reset();
        GatewayFixture::TearDown();
    }

    void Await(Commons::Task<> task) {
        Pump(task);
        task.Get();
    }

    std::int64_t Balance(const std::string& resourceId) { return Wallet->CreateOrGet(resourceId)->Amount(); }

    CharacterModel& Ara() { return *Heroes->Get(Gateway::Testing::WorldIds::HeroA()); }
    CharacterModel& Bex() { return *Heroes->Get(Gateway::Testing::WorldIds::HeroB()); }

    std::shared_ptr<RecordingHeroAnalytics> HeroAnalytics = std::make_shared<RecordingHeroAnalytics>();
    std::shared_ptr<CharacterService> Heroes;
    std::shared_ptr<TeamService> Teams;
};

}  // namespace Zentor::Tidereach::Game::Testing
