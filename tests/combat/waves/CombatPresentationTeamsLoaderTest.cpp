// The teams' figures on the rig's spawn points: one figure a combatant, also when a combatant is loaded again (a
// tutorial script that plays the same wave twice).
#include "combat/waves/CombatPresentationTeamsLoader.h"

#include <gtest/gtest.h>

#include "combat/FiguredBattleFixture.h"
#include "presentation/characters/CharacterView.h"

namespace Zentor::Tidereach::Game::Testing {
namespace {

using Tidereach::Testing::AbilityBuilder;
using Tidereach::Testing::MakeStats;

class CombatPresentationTeamsLoaderTest : public FiguredBattleFixture {
protected:
    /// A character whose figure is the fixture's small one.
    Guid AddFigured(const std::string& name, const Guid& ability) {
        // The figure is set on a copy of the stored character, which is then put back under the
        // same id, so battles started later use it.
        const Guid id = Battle.AddCharacter(name, MakeStats(100, 10, 30), {ability});
        auto character = std::make_shared<Tidereach::Character>(*Battle.Characters->Get(id));
        character->AssetId = "Hero_A";
        Battle.Characters->Put(character);
        return id;
    }

    TeamSpawnPoints Spawns() {
        TeamSpawnPoints spawns;
        // Four places a side, more than the one hero and two enemies of the test need.
        for (int slot = 0; slot < 4; ++slot) {
            spawns.Players.emplace_back(GameWorld->CreateObject("PlayerSpawn" + std::to_string(slot)));
            spawns.Enemies.emplace_back(GameWorld->CreateObject("EnemySpawn" + std::to_string(slot)));
        }
        return spawns;
    }

    std::size_t FiguresStanding() const { return GameWorld->FindObjectsOfType<CharacterView>().size(); }
};

TEST_F(CombatPresentationTeamsLoaderTest, ATeamLoadedAgainGetsNewFiguresInPlaceOfItsOldOnes) {
    const Guid poke = Battle.Add(AbilityBuilder::Strike("Poke", "25"));
    Battle.AddHero(AddFigured("Hero", poke));
    const Guid grunt = AddFigured("Grunt", poke);
    // The same character twice in one wave makes two combatants, so figures must be kept by
    // combatant and not by character.
    Battle.AddWave({grunt, grunt});
    Manager = Battle.Start();
    CombatState& state = *Manager->State();
    CombatantList enemies;
    for (const auto& enemy : state.Dungeon->AllWaves.front()->Npcs->Combatants) {
        // Plain pointers; the wave keeps the enemies alive, so the manager must outlive this list.
        enemies.push_back(enemy.get());
    }
    FtueCombatPresentationTeamsLoader loader(Spawns());

    loader.LoadAll(state.Players->Combatants, enemies);
    Driver->Step(2);
    // One hero and two grunts.
    ASSERT_EQ(FiguresStanding(), 3U);

    EXPECT_NO_THROW(loader.LoadPlayers(state.Players->Combatants));
    EXPECT_NO_THROW(loader.LoadEnemies(enemies));
    Driver->Step(2);
    // Still three after the second load; six would mean that the old figures stayed beside the new
    // ones.
    EXPECT_EQ(FiguresStanding(), 3U) << "the old figures went with their replacement";
    CombatantList everyone = enemies;
    everyone.push_back(state.Players->Combatants.front().get());
    for (auto* combatant : everyone) {
        // The figure is found through the combatant's metadata, which must now lead to the new
        // figure and not to the removed one.
        auto* figure = combatant->Metadata.Get<CharacterPresentation>();
        ASSERT_NE(figure, nullptr);
        EXPECT_NE(figure->View(), nullptr) << "the new figure is loaded";
    }
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
