/*
 * Starts real battles in a World and checks the CombatAction that the AI returns for the combatant
 * whose turn it is. The parameterised cases vary temper, ability order and an ally's health, while
 * speeds fix who acts, so one Execute call on a started turn settles a case. The last test feeds
 * the returned actions back to the manager until the AI has nothing ready. A turn is started
 * before the AI is asked, because it chooses for the current combatant.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/ai/AiInputStrategy.h"

namespace Zentor::Tidereach::Testing {
namespace {

struct TemperCase {
    const char* Name;
    AiBehaviour Temper;
    std::vector<std::string> Ready;  // "hit", "heal" or "buff", in the enemy's ability order
    int32_t AllyHealth;              // of 100
    std::string Expected;
};

class AiTemperTest : public ::testing::TestWithParam<TemperCase> {};

// Ability ids are mapped back to their kind so that the choice can be compared with a word. Speed
// 30 against the hero's 1 puts enemy 0 on turn, and enemy 1 is the ally whose health the case
// sets.
TEST_P(AiTemperTest, ChoosesByTemper) {
    const TemperCase& c = GetParam();
    World world;
    std::vector<Guid> abilities;
    std::map<Guid, std::string> names;
    for (const std::string& kind : c.Ready) {
        AbilityBuilder ability = kind == "hit"    ? AbilityBuilder::Strike("hit", "1")
                                 : kind == "heal" ? AbilityBuilder::Mend("heal", "1")
                                                  : AbilityBuilder("buff", AbilityBehaviour::Buff);
        if (kind == "buff") {
            ability.MainStat(Stat::Attack);
            ability.Value("1");
        }
        abilities.push_back(world.Add(ability));
        names[abilities.back()] = kind;
    }
    // front() needs at least one entry in Ready, so a case can't have an empty list.
    world.AddHero(world.AddCharacter("Hero", MakeStats(100, 1, 1), {abilities.front()}));
    const Guid enemy = world.AddCharacter("Enemy", MakeStats(100, 1, 30), abilities);
    world.AddWave({enemy, enemy});
    auto manager = world.Start();
    CombatState& state = *manager->State();
    Enemy(state, 1).CurrentStats->SetStat(nullptr, Stat::Health, Fp(c.AllyHealth));
    manager->StartTurn();
    ASSERT_EQ(state.CurrentTurnOrder->CurrentCombatant, &Enemy(state, 0));
    AiInputStrategy ai;
    ai.Behaviour = c.Temper;
    const CombatAction action = ai.Execute(state);
    EXPECT_EQ(names[action.AbilityId], c.Expected);
    ASSERT_TRUE(action.SelectedCombatantIds);
    // A heal with the ally below 100 should select enemy 1; otherwise the acting enemy 0 fills the
    // friendly place. The friendly id comes first and the opposing one last.
    const CombatantState& ally =
        names[action.AbilityId] == "heal" && c.AllyHealth < 100 ? Enemy(state, 1) : Enemy(state, 0);
    EXPECT_EQ(*action.SelectedCombatantIds, (std::vector<Guid>{ally.Id(), Player(state, 0).Id()}));
}

// The health values sit on the thresholds: Normal heals at 50 but hits at 51, while Defensive
// already heals at 60. Name becomes part of the test name, so gtest needs it unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, AiTemperTest,
    ::testing::Values(TemperCase{"NormalHitsWhileAlliesAreWell", AiBehaviour::Normal, {"hit", "heal"}, 100, "hit"},
                      TemperCase{"NormalHealsAtHalf", AiBehaviour::Normal, {"hit", "heal"}, 50, "heal"},
                      TemperCase{"NormalWaitsAboveHalf", AiBehaviour::Normal, {"hit", "heal"}, 51, "hit"},
                      TemperCase{"DefensiveHealsAtSixty", AiBehaviour::Defensive, {"hit", "heal"}, 60, "heal"},
                      TemperCase{"DefensiveForcedToHit", AiBehaviour::Defensive, {"hit"}, 100, "hit"},
                      TemperCase{"DefensivePrefersBuffs", AiBehaviour::Defensive, {"buff", "hit"}, 100, "buff"},
                      TemperCase{"AggressiveForcesLastReady", AiBehaviour::Aggressive, {"heal", "buff"}, 10, "buff"},
                      TemperCase{"AggressiveHitsFirst", AiBehaviour::Aggressive, {"hit", "heal"}, 10, "hit"},
                      TemperCase{"NormalTakesTheLastQualifying", AiBehaviour::Normal, {"hit", "buff"}, 100, "buff"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(AiInputStrategyTest, WeakestTieBreaksOnColourAndNoReadyAbilityFails) {
    World world;
    AbilityBuilder coloured = AbilityBuilder::Strike("Flame", "1", "SelectedEnemy", "Red").Cooldown(0, 5);
    coloured.MainStat(Stat::Health, CharacterColor::Red);
    const Guid flame = world.Add(coloured);
    world.AddHero(world.AddCharacter("Hero", MakeStats(100, 1, 30), {flame}));
    // Both enemies have 100 health, so health can't separate them. The expected Green stands
    // second, which shows that colour decided and not the place in the wave.
    world.AddWave({world.AddCharacter("Blue", MakeStats(100), {flame}, {}, CharacterColor::Blue),
                   world.AddCharacter("Green", MakeStats(100), {flame}, {}, CharacterColor::Green)});
    auto manager = world.Start();
    CombatState& state = *manager->State();
    manager->StartTurn();
    AiInputStrategy ai;
    const CombatAction action = ai.Execute(state);
    EXPECT_EQ(action.SelectedCombatantIds->back(), Enemy(state, 1).Id());  // red is strong against green
    // The hero and then both enemies use the same ability id, each on a cooldown of its own. The
    // fourth turn is the hero's again, with Flame still blocked.
    manager->Execute(action);
    manager->StartTurn();
    manager->Execute(ai.Execute(state));
    manager->StartTurn();
    manager->Execute(ai.Execute(state));
    manager->StartTurn();
    EXPECT_THROW(ai.Execute(state), Commons::NoElementsException);  // the hero's only ability cools down
}

}  // namespace
}  // namespace Zentor::Tidereach::Testing
