/*
 * Supplies a full sample battle and the means to play and compare it. The ability functions build
 * node graphs, MakeSampleWorld hands them to heroes and enemies, and a manager started from that
 * world is played by the AI or from a list of actions. Both ways advance through StartActionTurn,
 * so turns without an action are passed over alike. Digest then folds the outcome into one number
 * for comparing two battles.
 */
#include "battle/SampleBattle.h"

namespace Zentor::Tidereach::Testing {

namespace SampleBattleDetail {

/// Damage scaled by the user's attack and the ability's level, with a random spread and the given colour.
AbilityBuilder Bolt(const std::string& name, const std::string& color) {
    AbilityBuilder a(name);
    // The variable's id comes from the ability's name, so Bolt and Frost keep separate factors;
    // the ExternalVariable node below refers to it by its text form.
    const Guid factor = Commons::AsGuid(name + ":factor");
    a.Variable(factor, {{1, "0.5"}, {3, "0.75"}});
    a.MainStat(Stat::Health, CharacterColor::None);
    Guid enemy = a.Node("Targets", {a.Value("SelectedEnemy")});
    Guid self = a.Node("Targets", {a.Value("Self")});
    Guid attack = a.Node("CombatantStat", {self, a.Value("Attack")});
    Guid scaled = a.Node("ArithmeticOperation",
                         {attack, a.Node("ExternalVariable", {a.Value(factor.ToString())}), a.Value("Multiply")});
    Guid spread = a.Node("RandomValue", {a.Value("0"), a.Value("4")});
    // The roll is added after the scaling, so the level's factor doesn't touch it: attack 20 with
    // factor 0.5 gives 10 plus the roll.
    Guid amount = a.Node("ArithmeticOperation", {scaled, spread, a.Value("Add")});
    a.Node("Damage", {enemy, amount, a.Value(color), a.Value("0")});
    return a;
}

/// Hits every living enemy; when two or more stand, also poisons the weakest.
AbilityBuilder Cleave(const std::string& name) {
    AbilityBuilder a(name);
    a.Cooldown(0, 2);
    Guid enemies = a.Node("Targets", {a.Value("AllEnemies")});
    Guid living = a.Node("TargetsFilter", {enemies, a.Value("Alive")});
    Guid count = a.Node("CountTargets", {living});
    a.Node("Damage", {living, a.Value("6"), a.Value("Red"), a.Value("0")});
    // The branch reads only nodes that ran before the condition.
    Guid health = a.Value("Health");
    Guid lowest = a.Value("LowestPercentage");
    Guid poisonArgs[] = {a.Value("3"), a.Value("None"), a.Value("0"), a.Value("2"), a.Value("poison")};
    Guid debuff = a.Value("Debuff");
    // The count was taken before the damage, so it covers those who stood when the blow fell,
    // including enemies it killed.
    Guid test = a.Node("Condition", {count, a.Value("2"), a.Value("GreaterThanOrEqual"), a.Value("Any")});
    Guid weakest = a.Node("TargetExtreme", {living, health, lowest});
    Guid poison =
        a.Node("DamageOverTime", {weakest, poisonArgs[0], poisonArgs[1], poisonArgs[2], poisonArgs[3], poisonArgs[4]});
    Guid done = a.Node("CountStatusEffects", {living, debuff});
    // The first output is taken when the test holds, the second when it fails. The weakest node
    // has no outputs of its own, so Build links it to the poison node, and both paths meet in
    // done.
    a.Outputs(test, {weakest, done});
    a.Outputs(poison, {done});
    a.Outputs(done, {});
    return a;
}

/// Heals the weakest ally and leaves a regeneration on it.
AbilityBuilder Mend(const std::string& name) {
    AbilityBuilder a(name, AbilityBehaviour::Buff);
    a.MainStat(Stat::Health);
    a.Cooldown(1, 2);
    Guid allies = a.Node("Targets", {a.Value("AllAllies")});
    Guid living = a.Node("TargetsFilter", {allies, a.Value("Alive")});
    Guid weakest = a.Node("TargetExtreme", {living, a.Value("Health"), a.Value("LowestPercentage")});
    Guid spirit = a.Node("CombatantStat", {a.Node("Targets", {a.Value("Self")}), a.Value("Spirit")});
    Guid amount = a.Node(
        "Measures", {a.Node("ArithmeticOperation", {spirit, a.Value("1.5"), a.Value("Multiply")}), a.Value("Highest")});
    a.Node("Heal", {weakest, amount});
    // Both effects read the same target node, so the regeneration stays with the ally that was
    // healed even if another is now the weakest.
    a.Node("HealOverTime", {weakest, a.Value("2"), a.Value("2"), a.Value("regen")});
    return a;
}

/// Raises the team's attack and critical chance for a while.
AbilityBuilder Rally(const std::string& name) {
    AbilityBuilder a(name, AbilityBehaviour::Buff);
    a.MainStat(Stat::Attack);
    a.Cooldown(2, 4);
    Guid allies = a.Node("Targets", {a.Value("AllAllies")});
    Guid living = a.Node("TargetsFilter", {allies, a.Value("Dead"), a.Value("true")});
    a.Node("ModifyAttackOverTime", {living, a.Value("4"), a.Value("2"), a.Value("rally"), a.Value("Buff")});
    a.Node("ModifyCriticalOverTime", {living, a.Value("10"), a.Value("2"), a.Value("focus"), a.Value("Buff")});
    a.Node("ModifySpeedOverTime", {living, a.Value("1"), a.Value("1"), a.Value("haste"), a.Value("Buff")});
    a.Node("ModifySpiritOverTime", {living, a.Value("2"), a.Value("1"), a.Value("calm"), a.Value("Buff")});
    a.Node("ModifyHealFactorOverTime", {living, a.Value("0.25"), a.Value("1"), a.Value("care"), a.Value("Buff")});
    return a;
}

/// Puts the selected enemy to sleep and silences it; a random enemy takes a hit.
AbilityBuilder Hex(const std::string& name) {
    AbilityBuilder a(name);
    a.Cooldown(1, 3);
    Guid enemy = a.Node("Targets", {a.Value("SelectedEnemy")});
    a.Node("ModifyExhaustionOverTime", {enemy, a.Value("Sleeping"), a.Value("1"), a.Value("sleep")});
    a.Node("MuteAbilities", {enemy, a.Value("hush"), a.Value("1"), a.Value("true"), a.Value("true"), a.Value("false")});
    Guid other = a.Node("RandomTargets", {a.Node("Targets", {a.Value("AllEnemies")}), a.Value("2"), a.Value("Unique")});
    // The filter runs after the draw, so a dead enemy that was drawn drops out and fewer than two
    // may be hit.
    Guid living = a.Node("TargetsFilter", {other, a.Value("Alive")});
    a.Node("Damage", {living, a.Value("4"), a.Value("Purple"), a.Value("0")});
    return a;
}

/// Taunts, shields itself and cleanses its allies' debuffs.
AbilityBuilder Ward(const std::string& name) {
    AbilityBuilder a(name, AbilityBehaviour::Buff);
    a.MainStat(Stat::Shield);
    a.Cooldown(0, 3);
    Guid self = a.Node("Targets", {a.Value("Self")});
    a.Node("ModifyTargetConstraintOverTime",
           {self, a.Value("MustBeTargeted"), a.Value("2"), a.Value("taunt"), a.Value("Buff")});
    a.Node("ModifyStat", {self, a.Value("8"), a.Value("Shield")});
    Guid allies = a.Node("Targets", {a.Value("AllAllies")});
    Guid others = a.Node("CombineTargets", {allies, self, a.Value("Not")});
    // The empty Guid leaves the third input unconnected and keeps the later ones in their
    // positions.
    a.Node("RemoveActiveEffects", {others, a.Value("Debuff"), {}, a.Value("1"), a.Value("Random")});
    a.Node("CountStatusEffects", {allies});
    return a;
}

/// Orders the selected ally to act at once; hides itself.
AbilityBuilder Rouse(const std::string& name) {
    AbilityBuilder a(name, AbilityBehaviour::Buff);
    a.MainStat(Stat::Speed);
    a.Cooldown(2, 4);
    Guid ally = a.Node("Targets", {a.Value("SelectedAlly")});
    Guid self = a.Node("Targets", {a.Value("Self")});
    // Taking the user out of the selection means that one who selects itself orders nobody.
    Guid others = a.Node("CombineTargets", {ally, self, a.Value("Not")});
    a.Node("TriggerAbility", {others, a.Value("order")});
    a.Node("ModifyTargetConstraintOverTime",
           {self, a.Value("MustNotBeTargeted"), a.Value("1"), a.Value("veil"), a.Value("Buff")});
    a.Node("ModifyStat", {self, a.Value("1"), a.Value("Spirit"), a.Value("Relative"), a.Value("false")});
    return a;
}

// Given to Warden and Blade as their landing ability: 3 Yellow damage to all enemies, built from
// the plain Strike graph.
AbilityBuilder Opening(const std::string& name) {
    AbilityBuilder a = AbilityBuilder::Strike(name, "3", "AllEnemies", "Yellow");
    return a;
}

}  // namespace SampleBattleDetail

// Abilities go in first because characters refer to them by id. Hero health grows with rounds
// while enemies keep theirs: with 2 rounds Warden has 500 health and the team faces 6 waves. Pass
// at least 1, since 0 gives heroes without health and no waves.
void MakeSampleWorld(World& world, int32_t rounds) {
    using namespace SampleBattleDetail;
    const Guid bolt = world.Add(Bolt("Bolt", "Green"));
    const Guid frost = world.Add(Bolt("Frost", "Blue").BreaksStealth());
    const Guid cleave = world.Add(Cleave("Cleave"));
    const Guid mend = world.Add(Mend("Mend"));
    const Guid rally = world.Add(Rally("Rally"));
    const Guid hex = world.Add(Hex("Hex"));
    const Guid ward = world.Add(Ward("Ward"));
    const Guid rouse = world.Add(Rouse("Rouse"));
    const Guid opening = world.Add(Opening("Opening"));
    world.AddHero(world.AddCharacter("Warden", MakeStats(250 * rounds, 20, 9, 5), {bolt, ward, cleave, rally}, opening,
                                     CharacterColor::Red, {"Tank"}));
    world.AddHero(world.AddCharacter("Seer", MakeStats(170 * rounds, 18, 12, 10), {frost, mend, hex, rouse}, {},
                                     CharacterColor::Blue, {"Support"}));
    world.AddHero(world.AddCharacter("Blade", MakeStats(190 * rounds, 24, 11, 20), {bolt, cleave, rouse, hex}, opening,
                                     CharacterColor::Green));
    world.AddHero(world.AddCharacter("Sage", MakeStats(150 * rounds, 16, 10, 5), {frost, mend, rally, ward}, {},
                                     CharacterColor::Purple));
    const Guid grunt = world.AddCharacter("Grunt", MakeStats(60, 9, 10), {bolt, cleave}, {}, CharacterColor::Green);
    const Guid shaman =
        world.AddCharacter("Shaman", MakeStats(50, 8, 12), {frost, mend, hex}, {}, CharacterColor::Yellow);
    const Guid brute =
        world.AddCharacter("Brute", MakeStats(120, 12, 8), {bolt, ward, cleave}, {}, CharacterColor::Blue);
    for (int32_t round = 0; round < rounds; ++round) {
        world.AddWave({grunt, grunt, shaman});
        world.AddWave({brute, shaman, grunt});
        world.AddWave({brute, brute, shaman, shaman}, 2);
    }
}

// Fills the repositories with entries that no hero or wave uses here. Four abilities in a row, one
// of each kind, make one character: a count of 10 gives characters at 3 and 7, and abilities 8 and
// 9 stay without one.
void AddUnusedCatalogue(World& world, int32_t count) {
    using namespace SampleBattleDetail;
    std::vector<Guid> abilities;
    for (int32_t i = 0; i < count; ++i) {
        const std::string name = "Unused" + std::to_string(i);
        switch (i % 4) {
            case 0:
                abilities.push_back(world.Add(Bolt(name, "Red")));
                break;
            case 1:
                abilities.push_back(world.Add(Cleave(name)));
                break;
            case 2:
                abilities.push_back(world.Add(Mend(name)));
                break;
            default:
                abilities.push_back(world.Add(Rally(name)));
                break;
        }
        if (abilities.size() == 4) {
            world.AddCharacter("Unused" + std::to_string(i), MakeStats(100), abilities);
            abilities.clear();
        }
    }
}

AiBattle PlayWithAi(CombatManager& manager, AiBehaviour heroTemper, int32_t maxActions) {
    CombatState& state = *manager.State();
    AiInputStrategy ai;
    AiBattle battle;
    // StartActionTurn comes first in the condition, so even when the limit stops the loop one more
    // turn has been opened. PlayLogged opens the same extra turn, which keeps both ends
    // comparable.
    while (StartActionTurn(manager) && static_cast<int32_t>(battle.Result.Actions.size()) < maxActions) {
        ai.Behaviour = IsPlayer(*state.CurrentTurnOrder->CurrentCombatant) ? heroTemper : AiBehaviour::Normal;
        const CombatAction action = ai.Execute(state);
        manager.Execute(action);
        battle.Result.Actions.push_back(action);
    }
    battle.PlayersDead = state.Players->AllDead();
    // The players' defeat takes precedence over completion; when the action limit ends the battle
    // early, both can be false.
    battle.Completed = !battle.PlayersDead && state.Dungeon->IsCompleted();
    return battle;
}

// Checks for the end before each StartTurn, so that a finished battle isn't advanced. False means
// that the battle is over or that 1000 turns went by without one that needs an action, so callers
// should not read it as victory or defeat.
bool StartActionTurn(CombatManager& manager) {
    CombatState& state = *manager.State();
    for (int32_t turn = 0; turn < 1000; ++turn) {
        if (state.Players->AllDead() || state.Dungeon->IsCompleted()) {
            return false;
        }
        manager.StartTurn();
        if (manager.Controller().TurnInProcess()) {
            return true;
        }
    }
    return false;
}

void PlayLogged(CombatManager& manager, const std::vector<CombatAction>& actions) {
    for (const CombatAction& action : actions) {
        if (!StartActionTurn(manager)) {
            return;
        }
        manager.Execute(action);
    }
    // Matches the turn that PlayWithAi opens after its last action; without it the digests of a
    // recorded and a replayed battle could differ.
    StartActionTurn(manager);
}

namespace SampleBattleDetail {
// Takes the low byte first, by shifts, so the result doesn't depend on the machine's byte order.
// The multiply after each xor makes the order of values count, so swapping two calls gives another
// hash.
void Mix(uint64_t& hash, uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        hash ^= (value >> (8 * i)) & 0xFF;
        hash *= 1099511628211ULL;
    }
}

void MixCombatant(uint64_t& hash, const CombatantState& combatant) {
    // Runs over the enum by number, up to and including HealFactor; a stat added after it would be
    // left out of the digest.
    for (int32_t stat = 0; stat <= static_cast<int32_t>(Stat::HealFactor); ++stat) {
        Mix(hash, static_cast<uint64_t>(combatant.CurrentStats->Get(static_cast<Stat>(stat)).RawValue()));
    }
    for (const auto& effect : combatant.StatusEffects()) {
        Mix(hash, static_cast<uint64_t>(effect->CurrentDuration) * 31 + static_cast<uint64_t>(effect->Duration));
        Mix(hash, effect->IsRemoved ? 1 : 0);
    }
    for (const auto& ability : combatant.ActiveAbilities) {
        // Packs two values into one: cooldown 3 gives 7 when muted and 6 when not.
        Mix(hash, static_cast<uint64_t>(ability->CurrentCooldown) * 2 + (ability->IsMuted ? 1 : 0));
    }
}
}  // namespace SampleBattleDetail

uint64_t Digest(const CombatState& state) {
    uint64_t hash = 14695981039346656037ULL;
    for (const auto& player : state.Players->Combatants) {
        SampleBattleDetail::MixCombatant(hash, *player);
    }
    for (const auto& wave : state.Dungeon->AllWaves) {
        for (const auto& npc : wave->Npcs->Combatants) {
            SampleBattleDetail::MixCombatant(hash, *npc);
        }
    }
    SampleBattleDetail::Mix(hash, static_cast<uint64_t>(state.Dungeon->CurrentWaveIndex));
    // Two battles that look alike but have used their generator differently can be told apart
    // here. The draw also advances the generator, so take the digest once, at the same point of
    // both battles.
    SampleBattleDetail::Mix(hash, state.CurrentTurnOrder->Random.Next(0, 1 << 30));
    return hash;
}

}  // namespace Zentor::Tidereach::Testing
