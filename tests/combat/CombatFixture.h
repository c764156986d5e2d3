// A small battle for the combat client's tests, on the battle tests' world: two heroes (a striker and a healer)
// against one wave of two grunts, the real engine, a hub, and a main thread whose frame queue the test pumps.
#pragma once

#include "battle/BattleFixture.h"
#include "battle/state/StateQueries.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/ServicesFixture.h"
#include "services/globalstate/CombatSettingsModels.h"
#include "shell/messaging/MessengerService.h"

#include <memory>

namespace Zentor::Tidereach::Game::Testing {

class CombatFixture : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Hub = std::make_shared<MessengerService>();
        Commons::ServiceLocator<MessengerService>::SetService(Hub);
    }
    void TearDown() override {
        Manager.reset();
        Commons::ServiceLocator<MessengerService>::SetService(nullptr);
        Hub.reset();
        ServicesFixture::TearDown();
    }

    /// The heroes "Striker" (strike, then mend) and "Healer" (mend, then strike) against two grunts of
    /// gruntHealth. The manager is built and initialised; no turn has started.
    void MakeBattle(int gruntHealth = 60, int waves = 1) {
        using Tidereach::Testing::AbilityBuilder;
        using Tidereach::Testing::MakeStats;
        StrikeId = World.Add(AbilityBuilder::Strike("Strike", "25"));
        MendId = World.Add(AbilityBuilder::Mend("Mend", "10"));
        auto striker = World.AddCharacter("Striker", MakeStats(200, 10, 30), {StrikeId, MendId});
        auto healer = World.AddCharacter("Healer", MakeStats(200, 10, 20), {MendId, StrikeId});
        auto grunt = World.AddCharacter("Grunt", MakeStats(gruntHealth, 5, 10), {StrikeId});
        World.AddHero(striker);
        World.AddHero(healer);
        for (int wave = 0; wave < waves; ++wave) {
            World.AddWave({grunt, grunt});
        }
        Manager = World.Start(7);
    }

    CombatState& State() const { return *Manager->State(); }
    CombatantState& Hero(size_t index) const { return Tidereach::Testing::Player(State(), index); }
    CombatantState& Grunt(size_t index) const { return Tidereach::Testing::Enemy(State(), index); }
    static void Kill(CombatantState& combatant) {
        combatant.CurrentStats->SetStat(nullptr, Stat::Health, FixedPoint::Zero);
    }
    static void Constrain(CombatantState& combatant, TargetConstraint constraint) {
        combatant.CurrentStats->SetStat(nullptr, Stat::TargetConstraint, FixedPoint(static_cast<int32_t>(constraint)));
    }

    Tidereach::Testing::World World;
    Guid StrikeId;
    Guid MendId;
    std::unique_ptr<CombatManager> Manager;
    std::shared_ptr<MessengerService> Hub;
    std::shared_ptr<AutoCombatModel> AutoModel =
        std::make_shared<AutoCombatModel>(PlayerInputMode::Manual, AiBehaviour::Normal);
};

}  // namespace Zentor::Tidereach::Game::Testing
