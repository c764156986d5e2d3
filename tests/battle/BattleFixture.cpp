/*
 * Assembles small battles for tests from names and numbers. AbilityBuilder gathers the nodes of
 * one ability and links them when built; World stores abilities and characters, collects heroes
 * and waves, and Start turns all this into an initialised CombatManager. Ids are derived from
 * names and counters, so the same calls give the same ids. A character must be added before a hero
 * is made of it, and waves belong before Start.
 */
#include "battle/BattleFixture.h"

namespace Zentor::Tidereach::Testing {

namespace BattleFixtureDetail {
// The same scope and counter give the same id, as in test:hero:1, so names have to be unique
// within a scope.
Guid MakeId(const std::string& scope, int32_t counter) {
    return Commons::AsGuid("test:" + scope + ":" + std::to_string(counter));
}
}  // namespace BattleFixtureDetail

AbilityBuilder::AbilityBuilder(std::string name, AbilityBehaviour behaviour) {
    _ability.Id = BattleFixtureDetail::MakeId("ability:" + name, 0);
    _ability.Name = std::move(name);
    _ability.Behaviour = behaviour;
}

Guid AbilityBuilder::Value(std::string text) {
    Guid id = Node("AssignedVariable");
    _ability.Nodes.back().AssignedValue = AbilityNodeData(std::move(text));
    return id;
}

Guid AbilityBuilder::Node(std::string controller, std::vector<Guid> inputs) {
    AbilityNode node;
    node.Id = BattleFixtureDetail::MakeId(_ability.Name, ++_counter);
    node.Controller = std::move(controller);
    node.InputNodes = std::move(inputs);
    _ability.Nodes.push_back(std::move(node));
    return _ability.Nodes.back().Id;
}

// Has to compute the id the same way as Node does: after three nodes it gives number 4. It
// reserves nothing, and a Value call in between would take that number.
Guid AbilityBuilder::NextNodeId() const {
    return BattleFixtureDetail::MakeId(_ability.Name, _counter + 1);
}

void AbilityBuilder::Outputs(const Guid& node, std::vector<Guid> outputs) {
    for (auto& candidate : _ability.Nodes) {
        if (candidate.Id == node) {
            candidate.OutputNodes = outputs;
            // Recorded even when outputs is empty, so that Build leaves a node without successors
            // alone instead of chaining it.
            _explicitOutputs[node] = true;
        }
    }
}

AbilityBuilder& AbilityBuilder::Cooldown(int32_t initial, int32_t cooldown) {
    _ability.InitialCooldown = initial;
    _ability.Cooldown = cooldown;
    return *this;
}

AbilityBuilder& AbilityBuilder::MainStat(Stat stat, CharacterColor color) {
    _ability.MainAffectedStat = stat;
    _ability.MainAffectedColor = color;
    return *this;
}

AbilityBuilder& AbilityBuilder::BreaksStealth() {
    _ability.ShouldBreakStealth = true;
    return *this;
}

AbilityBuilder& AbilityBuilder::Variable(const Guid& id, std::vector<std::pair<int32_t, std::string>> levels) {
    AbilityVariable variable;
    variable.Id = id;
    for (auto& [level, text] : levels) {
        variable.Levels.push_back(AbilityVariableLevel{level, AbilityNodeData(text)});
    }
    _ability.Variables.push_back(std::move(variable));
    return *this;
}

// Works on a copy, so the builder can be extended and built again. Nodes without explicit outputs
// lead to the next one added: with A, B, C and outputs set on B, A leads to B, B keeps its own and
// C gets none.
std::shared_ptr<const Ability> AbilityBuilder::Build() const {
    Ability ability = _ability;
    for (size_t i = 0; i + 1 < ability.Nodes.size(); ++i) {
        if (!_explicitOutputs.contains(ability.Nodes[i].Id)) {
            ability.Nodes[i].OutputNodes = {ability.Nodes[i + 1].Id};
        }
    }
    return std::make_shared<const Ability>(std::move(ability));
}

// The Value inside the braces is added before its Targets node, so the graph runs as target,
// Targets, amount, colour, piercing, Damage. Damage reads its inputs by position, so their order
// in the list matters.
AbilityBuilder AbilityBuilder::Strike(std::string name, std::string amount, std::string target, std::string color) {
    AbilityBuilder builder(std::move(name));
    Guid targets = builder.Node("Targets", {builder.Value(std::move(target))});
    Guid amountNode = builder.Value(std::move(amount));
    Guid colorNode = builder.Value(std::move(color));
    Guid piercing = builder.Value("0");
    builder.Node("Damage", {targets, amountNode, colorNode, piercing});
    return builder;
}

AbilityBuilder AbilityBuilder::Mend(std::string name, std::string amount, std::string target) {
    AbilityBuilder builder(std::move(name), AbilityBehaviour::Buff);
    builder.MainStat(Stat::Health);
    Guid targets = builder.Node("Targets", {builder.Value(std::move(target))});
    builder.Node("Heal", {targets, builder.Value(std::move(amount))});
    return builder;
}

World::World() {
    _dungeon.Id = "test-dungeon";
    _dungeon.Name = "Test";
}

// Stores a finished copy. A second ability with the same name has the same id and replaces the
// first in the repository.
Guid World::Add(const AbilityBuilder& ability) {
    auto built = ability.Build();
    Abilities->Put(built);
    return built->Id;
}

Guid World::AddCharacter(const std::string& name, const Stats& stats, std::vector<Guid> active, Guid landing,
                         CharacterColor color, std::vector<std::string> tags) {
    auto character = std::make_shared<Tidereach::Character>();
    character->Id = BattleFixtureDetail::MakeId("character:" + name, 0);
    character->Name = name;
    character->BaseStats = stats;
    character->BaseColor = color;
    character->ActiveAbilityIds = std::move(active);
    character->LandingAbilityId = landing;
    if (!tags.empty()) {
        character->Tags = std::move(tags);
    }
    Characters->Put(character);
    return character->Id;
}

// Stats are copied from the character at this moment, so replacing the character later leaves the
// hero as it is. The colour None means the character's own.
void World::AddHero(const Guid& character, CharacterColor color) {
    auto hero = std::make_shared<PlayerCombatant>();
    hero->Id = BattleFixtureDetail::MakeId("hero", ++_counter);
    hero->CharacterId = character;
    hero->Stats = Characters->Get(character)->BaseStats;
    hero->Color = color != CharacterColor::None ? color : Characters->Get(character)->BaseColor;
    Teams->Combatants.push_back(hero);
}

void World::AddWave(std::vector<Guid> enemies, int32_t level) {
    Tidereach::Wave wave;
    wave.Id = BattleFixtureDetail::MakeId("wave", ++_counter);
    wave.Index = static_cast<int32_t>(_dungeon.Waves.size());
    for (const Guid& enemy : enemies) {
        wave.Enemies.push_back(Tidereach::Enemy{enemy, level, std::nullopt});
    }
    _dungeon.Waves.push_back(std::move(wave));
}

// The dungeon is copied into the repository, so waves added later don't reach this battle. Without
// a seed the factory gets the address of Scripted, a member of this World, so keep the World alive
// as long as the battle.
std::unique_ptr<CombatManager> World::Start(std::optional<int32_t> seed) {
    Dungeons->Put(std::make_shared<const Dungeon>(_dungeon));
    const Commons::IRandomFactory* random = seed ? nullptr : &Scripted;
    auto factory = std::make_shared<CombatStateFactory>(Teams, Dungeons, Characters, Abilities, random);
    auto manager = std::make_unique<CombatManager>(factory);
    CombatContext context;
    context.DungeonId = _dungeon.Id;
    context.PlayerTeamId = BattleFixtureDetail::MakeId("team", 0);
    context.Seed = seed;
    manager->Initialize(context);
    return manager;
}

CombatantState& Player(const CombatState& state, size_t index) {
    return *state.Players->Combatants.at(index);
}

// Until a wave is current, the first one stands in, so a test can look at its enemies early. An
// index past the end throws, as at() checks it.
CombatantState& Enemy(const CombatState& state, size_t index) {
    const WaveState* wave =
        state.Dungeon->CurrentWave != nullptr ? state.Dungeon->CurrentWave : state.Dungeon->AllWaves.front().get();
    return *wave->Npcs->Combatants.at(index);
}

// Naming nobody leaves SelectedCombatantIds unset instead of giving an empty list; otherwise the
// ally comes before the enemy.
CombatAction Use(const CombatantState& user, size_t ability, const CombatantState* ally, const CombatantState* enemy) {
    CombatAction action;
    action.AbilityId = user.ActiveAbilities.at(ability)->Ability->Id;
    if (ally != nullptr || enemy != nullptr) {
        std::vector<Guid> ids;
        if (ally != nullptr) {
            ids.push_back(ally->Id());
        }
        if (enemy != nullptr) {
            ids.push_back(enemy->Id());
        }
        action.SelectedCombatantIds = ids;
    }
    return action;
}

}  // namespace Zentor::Tidereach::Testing
