/*
 * Checks the battle state that the tutorial's scripted fights run on, together with the factories
 * that turn blueprints into ability results and directors. The fixture starts an ordinary battle,
 * adds characters the player does not own, and hands both to a FtueBattleState. Each test builds
 * its own state and calls SetCombatants(0) before reading its lists, which hold shared combatants.
 * Lookups go by character id and can match several combatants, while health changes go by
 * combatant id and match one.
 */
#include "combat/CombatFixture.h"
#include "combat/tutorial/FtueAbilityResultFactory.h"
#include "combat/tutorial/FtueBattleState.h"
#include "combat/tutorial/FtueDirectorFactories.h"

#include <gtest/gtest.h>

namespace Zentor::Tidereach::Game::Testing {
namespace {

using Tidereach::Testing::AbilityBuilder;
using Tidereach::Testing::MakeStats;

/// Two heroes against two waves, and two characters the player does not own: "Stranger", with a passive ability,
/// and "Wanderer", with four active abilities. The script forces the first hero and both strangers.
class FtueBattleStateTest : public CombatFixture {
protected:
    // The battle is made before the extra characters are added, so they belong to no party or wave
    // of it. Forced is filled last because it needs both the battle's first hero and the new ids.
    void SetUp() override {
        CombatFixture::SetUp();
        MakeBattle(60, 2);
        const Guid passive = World.Add(AbilityBuilder::Mend("Tide Sense", "5"));
        Stranger = World.AddCharacter("Stranger", MakeStats(150, 12, 10), {StrikeId});
        // Stored characters are const, so the change is made on a copy that is then put back. The
        // copy keeps its id, which is why Stranger still leads to the edited character.
        auto stranger = *World.Characters->Get(Stranger);
        stranger.PassiveAbilityIds = {passive};
        stranger.HeroAttributes = HeroAttributes{HeroRarity::Epic, HeroRole::Damage, "token_stranger"};
        World.Characters->Put(std::make_shared<const Character>(stranger));
        // The plain strike and the three named ones make the four active abilities that the first
        // test counts.
        std::vector<Guid> fourAbilities{StrikeId};
        for (const char* name : {"Lunge", "Feint", "Riposte"}) {
            fourAbilities.push_back(World.Add(AbilityBuilder::Strike(name, "10")));
        }
        Wanderer = World.AddCharacter("Wanderer", MakeStats(120, 9, 10), fourAbilities);
        auto wanderer = *World.Characters->Get(Wanderer);
        wanderer.HeroAttributes = HeroAttributes{HeroRarity::Legendary, HeroRole::Support, "token_wanderer"};
        World.Characters->Put(std::make_shared<const Character>(wanderer));
        // The first hero is already in the party, so forcing it adds nobody: two owned heroes and
        // two strangers make four players, not five.
        Forced = {Hero(0).Character->Id, Stranger, Wanderer};
    }

    // The character lookup captures this, so a state made here must not outlive the fixture. Each
    // call gives a separate state over the same running battle.
    FtueBattleState MakeState() {
        FtueBattleServices services;
        services.Combatants = std::make_shared<const CombatantStateFactory>(World.Characters, World.Abilities);
        services.Characters = [this](const Guid& id) { return World.Characters->Get(id); };
        services.PlayerId = [] { return Commons::AsGuid("player"); };
        return FtueBattleState(Manager->State(), Forced, services);
    }

    Guid Stranger;
    Guid Wanderer;
    std::vector<Guid> Forced;
};

// Goes through wave 0, wave 0 again, wave 1 and an index past the end on one state, so every step
// relies on what the step before left behind.
TEST_F(FtueBattleStateTest, WavesRebuildTheListsAndForcedHeroesJoinWithTheirOwnIds) {
    auto battle = MakeState();
    battle.SetCombatants(0);

    ASSERT_EQ(battle.Players().size(), 4U);  // the two owned heroes, then the two stand-ins
    // An owned hero is the battle's own object and not a copy, until a health change puts another
    // object in its place.
    EXPECT_EQ(battle.Players()[0].get(), &Hero(0));
    EXPECT_EQ(battle.Players()[2]->Character->Id, Stranger);
    EXPECT_EQ(battle.Players()[3]->Character->Id, Wanderer);
    EXPECT_NE(battle.Players()[2]->Id(), Guid::Empty);
    EXPECT_NE(battle.Players()[2]->Id(), battle.Players()[3]->Id());
    EXPECT_EQ(battle.Players()[2]->PassiveAbilities.size(), 1U);
    EXPECT_EQ(battle.Players()[3]->ActiveAbilities.size(), 4U)
        << "a stand-in has no ability levels, so every ability of its character is there to use";
    EXPECT_EQ(battle.Enemies().size(), 2U);
    EXPECT_TRUE(battle.PreviousEnemies().empty());
    EXPECT_EQ(battle.State()->Dungeon->CurrentWaveIndex, 0);
    EXPECT_EQ(battle.State()->Players->Combatants.size(), 4U);

    // Health goes by combatant id: the second stand-in's damage stays on it.
    const Guid wanderer = battle.Players()[3]->Id();
    const auto strangerHealth = Health(*battle.Players()[2]);
    battle.UpdateCombatantHealth(wanderer, FixedPoint(40));
    EXPECT_EQ(Health(*battle.Players()[3]), FixedPoint(40));
    EXPECT_EQ(Health(*battle.Players()[2]), strangerHealth);

    const auto* firstWaveEnemy = battle.Enemies()[0].get();
    battle.SetCombatants(0);  // the same wave again changes nothing
    EXPECT_EQ(battle.Enemies()[0].get(), firstWaveEnemy);

    battle.SetCombatants(1);
    ASSERT_EQ(battle.Players().size(), 4U);
    EXPECT_EQ(Health(*battle.Players()[3]), FixedPoint(40));
    EXPECT_EQ(battle.PreviousEnemies()[0].get(), firstWaveEnemy);
    EXPECT_EQ(battle.Enemies()[0].get(), State().Dungeon->AllWaves[1]->Npcs->Combatants[0].get());
    EXPECT_EQ(battle.State()->Dungeon->CurrentWave, State().Dungeon->AllWaves[1].get());
    // The battle has waves 0 and 1, so 2 is the first index out of range.
    EXPECT_THROW(battle.SetCombatants(2), Commons::ArgumentOutOfRangeException);
}

TEST_F(FtueBattleStateTest, AHealthChangeKeepsOnlyTheNewHealthAndUnknownIdsChangeNothing) {
    auto battle = MakeState();
    battle.SetCombatants(0);
    CombatantState& hero = *battle.Players()[0];
    // Attack is moved away from its initial value so that the check below can tell whether the
    // change survives the replacement.
    hero.CurrentStats->SetStat(nullptr, Stat::Attack, FixedPoint(99));
    const Guid heroId = hero.Id();

    battle.UpdateCombatantHealth(heroId, FixedPoint(55));
    const CombatantState& replaced = *battle.Players()[0];
    // A health change puts a new combatant in the list under the same id. Pointers and references
    // taken earlier keep showing the old object, so callers have to fetch the combatant again.
    EXPECT_NE(&replaced, &hero);
    EXPECT_EQ(replaced.Id(), heroId);
    EXPECT_EQ(Health(replaced), FixedPoint(55));
    // The replacement starts from the initial stats and takes over only the health, so the 99 set
    // on the old object is gone.
    EXPECT_EQ(replaced.CurrentStats->Get(Stat::Attack), replaced.CurrentStats->InitialStats.Attack);
    EXPECT_EQ(replaced.ActiveAbilities.size(), hero.ActiveAbilities.size());
    // This lookup takes the character's id as text, not the combatant's id, and it already finds
    // the replacement.
    EXPECT_EQ(battle.GetCombatant(hero.Character->Id.ToString()), &replaced);

    // This is a copy of the list, and its pointers compare by address. Equality therefore means
    // that no combatant was replaced, not merely that the health values match.
    const auto before = battle.Players();
    battle.UpdateCombatantHealth(Commons::AsGuid("nobody"), FixedPoint(1));
    EXPECT_EQ(battle.Players(), before);
    EXPECT_EQ(battle.GetCombatant("not a guid"), nullptr);
}

TEST_F(FtueBattleStateTest, ScriptedResultsAndLookupsFollowTheBlueprint) {
    auto battle = MakeState();
    battle.SetCombatants(0);
    // The lookups search only the list they are given, so players and enemies are joined to let
    // one blueprint name both sides.
    CombatantList everyone = FtueCombatantList(battle.Players());
    for (auto* enemy : FtueCombatantList(battle.Enemies())) {
        everyone.push_back(enemy);
    }
    const std::string heroText = Hero(0).Character->Id.ToString();
    const std::string gruntText = Grunt(0).Character->Id.ToString();
    FtueAbilityExecutionDirectorBlueprint blueprint;
    blueprint.CurrentCharacterGuid = heroText;
    blueprint.TargetCharacterGuid = {gruntText};
    blueprint.SelectedCharacterGuid = gruntText;
    // An attack shows as the health it took; a speed change only as an effect.
    blueprint.FtueAbilityEffects = {{Stat::Attack, -25, 35, -25, gruntText}, {Stat::Speed, -1, 9, -1, gruntText}};

    auto* current = FtueAbilityExecutionDirectorBlueprintExtension::GetCurrentCombatant(blueprint, everyone);
    auto targets = FtueAbilityExecutionDirectorBlueprintExtension::GetTargetCombatants(blueprint, everyone);
    EXPECT_EQ(current, &Hero(0));
    ASSERT_EQ(targets.size(), 2U);  // both grunts share the character
    FtueAbilityResultFactory results;
    auto result = results.Create(blueprint, current, targets, nullptr);
    // Each of the two effects lands in one list: the attack of -25 becomes a health change ending
    // at 35, and the speed change a status effect. Both grunts match the effect's character, yet
    // only the first target receives it.
    ASSERT_EQ(result->HealthModifications.size(), 1U);
    EXPECT_EQ(result->HealthModifications[0]->CurrentValue, FixedPoint(35));
    EXPECT_EQ(result->HealthModifications[0]->Target, targets[0]);
    EXPECT_EQ(result->StatusEffectsModified.size(), 1U);
    EXPECT_EQ(result->Attacker, current);
    EXPECT_EQ(result->SelectedTarget, targets[0]);

    blueprint.TargetCharacterGuid.clear();
    EXPECT_TRUE(FtueAbilityExecutionDirectorBlueprintExtension::GetTargetCombatants(blueprint, everyone).empty());
    // No target ids is a valid blueprint and gives an empty list. Building the result still fails,
    // because the effects and the selection name a grunt that the empty list cannot supply.
    EXPECT_THROW(results.Create(blueprint, current, {}, nullptr), Commons::ItemNotFoundException);
    blueprint.CurrentCharacterGuid = Commons::AsGuid("nobody").ToString();
    EXPECT_THROW(FtueAbilityExecutionDirectorBlueprintExtension::GetCurrentCombatant(blueprint, everyone),
                 Commons::ItemNotFoundException);
    // As a float, 0.1 is really about 0.1000000015. The conversion has to give the decimal value
    // that was written, or scripted amounts would differ slightly from parsed ones.
    EXPECT_EQ(FtueAuthoredFixedPoint(0.1F), FixedPoint::Parse("0.1"));
}

TEST_F(FtueBattleStateTest, FactoriesRefuseMissingInputsAndTheEndShowsOnlyTheBlueprintsRewards) {
    auto battle = MakeState();
    battle.SetCombatants(0);
    // Only the players are filled in here and in the turn factory below. Create has to refuse such
    // a half-filled factory with an exception.
    FtueCombatInitializedDirectorFactory opening(std::make_shared<const FtueCombatInitializedDirectorBlueprint>());
    opening.PlayerCombatants = battle.Players();
    EXPECT_THROW(opening.Create(), Commons::InvalidOperationException);
    FtueTurnStartedDirectorFactory turn(std::make_shared<const FtueTurnStartedDirectorBlueprint>());
    // This factory takes plain pointers where the one above takes the shared list, so the battle
    // state has to stay alive while the factory uses them.
    turn.PlayerCombatants = FtueCombatantList(battle.Players());
    EXPECT_THROW(turn.Create(), Commons::InvalidOperationException);
    // An unknown character gives null here, whereas the blueprint's lookup of the current
    // combatant throws.
    EXPECT_EQ(turn.FindByCharacter(Commons::AsGuid("nobody")), nullptr);

    auto globalState = std::make_shared<GlobalStateService>();
    globalState->CurrentDungeonRewards = std::vector<ResourceQuantity>{{"currency_soft", 5}};
    CombatEndServices services{.GlobalState = globalState, .HideEnvironment = [] {}};
    auto quiet = std::make_shared<FtueCombatEndedDirectorBlueprint>();
    // Creating the director is enough to settle the rewards; it is never executed. With the reward
    // screen off, the 5 already earned stay as they are.
    FtueCombatEndedDirectorFactory(quiet, services).Create();
    EXPECT_EQ(globalState->CurrentDungeonRewards->front().Quantity, 5);
    auto shown = std::make_shared<FtueCombatEndedDirectorBlueprint>();
    shown->ShowWinRewardScreen = true;
    shown->Rewards = {{"currency_hard", 20}, {"potion_experience", 3}};
    FtueCombatEndedDirectorFactory(shown, services).Create();
    const std::vector<ResourceQuantity> expected{{"currency_hard", 20}, {"potion_experience", 3}};
    // The blueprint's rewards replace the earned ones and are not added to them, so no
    // currency_soft entry is left.
    EXPECT_EQ(globalState->CurrentDungeonRewards, expected);
    EXPECT_THROW(FtueCombatEndedDirectorFactory(shown, CombatEndServices{}).Create(),
                 Commons::InvalidOperationException);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
