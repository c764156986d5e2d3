/*
 * Tries the abilities that characters hold, first on paper and then in a short battle, and reports
 * what goes wrong at the ability's own place. CheckAbilitiesRun takes the active and landing
 * abilities of each character, resolves each graph through GraphFault and, when that finds
 * nothing, hands the ability to CheckWorld::Try. One CheckWorld serves the whole run: its enemies,
 * dungeon and filler ability are set up once, while the user, the ally and the tried ability are
 * written again under the same ids for each try.
 */
#include "pack/blueprints/AbilityCheck.h"

#include "battle/abilities/AbilityGraph.h"
#include "battle/ai/AiInputStrategy.h"
#include "battle/engine/CombatManager.h"
#include "battle/state/CombatStateFactory.h"
#include "foundation/text/StringExtensions.h"
#include "pack/blueprints/AbilityScript.h"
#include "pack/blueprints/DesignRepositories.h"

#include <fmt/format.h>

#include <array>

namespace Zentor::Tidereach::Pack {

namespace AbilityCheckDetail {

using Commons::AsGuid;
using Commons::FixedPoint;
using Commons::Guid;

/// The ids of what the check adds to the design data; none of them can meet a designer's id.
Guid CheckId(const char* name) {
    // One name has to give one id every time, because the constructor, Try and Play each ask for
    // "filler" or "tried" anew.
    return AsGuid(std::string("tidereach:pack-check:") + name);
}
constexpr const char* DungeonId = "tidereach:pack-check";

/// A fault of the graph itself, before any battle: none when it resolves.
std::optional<std::string> GraphFault(const Ability& ability) {
    // Constants count as nodes too. 99 nodes pass and 100 fail.
    if (ability.Nodes.size() > MaxAbilityNodes) {
        return fmt::format("has {} nodes; the battle walks at most {}", ability.Nodes.size(), MaxAbilityNodes);
    }
    AbilityGraph graph(ability);
    if (graph.StartNode < 0) {
        return std::string("has no node to start from");
    }
    for (const auto& node : graph.Nodes) {
        for (const int32_t input : node.Inputs) {
            if (input == AbilityGraph::UnknownNode) {
                return fmt::format("node {} reads a node that does not exist", node.Blueprint->Id.ToString());
            }
        }
    }
    return std::nullopt;
}

/// The world of the check: the user and an ally of the owner's make, against one enemy of each colour.
class CheckWorld {
public:
    explicit CheckWorld(const DesignData& data) : _repositories(data) {
        Ability filler;
        filler.Id = CheckId("filler");
        filler.Name = "Filler";
        // The filler comes from the same script expander as other abilities. Copying its nodes is
        // enough: a constant amount makes no ability variables.
        auto graph = AbilityScript::Expand({"damage 1 to selected enemy"}, {"tidereach:pack-check:filler"});
        filler.Nodes = graph.Nodes;
        _repositories.Abilities->Put(std::make_shared<const Ability>(filler));

        Character dummy;
        dummy.Id = CheckId("dummy");
        dummy.Name = "Dummy";
        dummy.BaseColor = CharacterColor::Red;
        // Plenty of health against fillers of "damage 1" leaves room for the tried ability to come
        // up and its effects to tick.
        dummy.BaseStats.Health = FixedPoint(400);
        dummy.BaseStats.Attack = FixedPoint(1);
        dummy.BaseStats.Spirit = FixedPoint(1);
        dummy.BaseStats.Speed = FixedPoint(1);
        dummy.ActiveAbilityIds = {CheckId("filler")};
        dummy.NpcAttributes = NpcAttributes{};
        _repositories.Characters->Put(std::make_shared<const Character>(dummy));

        Dungeon dungeon;
        dungeon.Id = DungeonId;
        Wave wave;
        wave.Id = AsGuid("tidereach:pack-check:wave");
        // A damage step splits its targets by colour into five damage nodes, so one enemy of each
        // colour gives every one of them something to hit.
        for (const CharacterColor colour : {CharacterColor::Red, CharacterColor::Blue, CharacterColor::Green,
                                            CharacterColor::Purple, CharacterColor::Yellow}) {
            wave.Enemies.push_back(Enemy{CheckId("dummy"), 1, colour});
        }
        dungeon.Waves = {wave};
        _repositories.Dungeons->Put(std::make_shared<const Dungeon>(dungeon));
    }

    /// Uses the ability a few times; the first failure's message, or none.
    std::optional<std::string> Try(const Character& owner, const Ability& ability) {
        // Works on a copy, so the design data stays as it was. Without an initial cooldown the
        // ability can be picked as soon as the user has a turn.
        Ability tried = ability;
        tried.Id = CheckId("tried");
        tried.InitialCooldown = 0;
        _repositories.Abilities->Put(std::make_shared<const Ability>(tried));
        // A landing ability goes into the landing slot and leaves the filler as the user's only
        // active ability, so the user still has a move on its turns.
        const bool landing = ability.Type == AbilityType::Landing;
        PutCharacter(
            owner, CheckId("user"),
            landing ? std::vector<Guid>{CheckId("filler")} : std::vector<Guid>{CheckId("filler"), CheckId("tried")},
            landing ? CheckId("tried") : Guid::Empty);
        PutCharacter(owner, CheckId("ally"), {CheckId("filler")}, Guid::Empty);
        _repositories.Teams->Combatants = {Hero(owner, CheckId("user")), Hero(owner, CheckId("ally"))};
        // Anything the battle throws becomes the fault's text, so one broken ability does not stop
        // the check of the rest.
        try {
            return Play(landing);
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
    }

private:
    void PutCharacter(const Character& owner, const Guid& id, std::vector<Guid> actives, const Guid& landing) {
        Character character = owner;
        character.Id = id;
        character.ActiveAbilityIds = std::move(actives);
        // Passives are dropped so that a failure in one of them is not blamed on the ability being
        // tried.
        character.PassiveAbilityIds.clear();
        character.LandingAbilityId = landing;
        // An owner without hero attributes is turned into a hero, since it fights here on the
        // player's side.
        if (!character.HeroAttributes) {
            character.HeroAttributes = HeroAttributes{};
            character.NpcAttributes.reset();
        }
        _repositories.Characters->Put(std::make_shared<const Character>(character));
    }

    static std::shared_ptr<const PlayerCombatant> Hero(const Character& owner, const Guid& characterId) {
        auto hero = std::make_shared<PlayerCombatant>();
        hero->Id = AsGuid("tidereach:pack-check:hero:" + characterId.ToString());
        hero->CharacterId = characterId;
        hero->Color = owner.BaseColor;
        hero->Stats = owner.BaseStats;
        return hero;
    }

    std::optional<std::string> Play(bool landing) {
        auto factory = std::make_shared<CombatStateFactory>(_repositories.Teams, _repositories.Dungeons,
                                                            _repositories.Characters, _repositories.Abilities);
        CombatManager manager(factory);
        CombatContext context;
        context.DungeonId = DungeonId;
        context.PlayerTeamId = AsGuid("tidereach:pack-check:team");
        context.Seed = 17;
        manager.Initialize(context);
        CombatState& state = *manager.State();
        AiInputStrategy ai;
        // The loop below picks active abilities only, so a landing ability counts as used from the
        // start and fails only by throwing.
        int32_t uses = landing ? 1 : 0;
        // The twelve actions are shared by everyone in the battle, enemies included; they are not
        // twelve uses of the tried ability.
        for (int32_t action = 0; action < 12; ++action) {
            if (!StartActionTurn(manager)) {
                break;
            }
            CombatantState& current = *state.CurrentTurnOrder->CurrentCombatant;
            // The filler stands first in every list made here, so it is the move whenever the
            // tried ability is absent or not ready.
            const AbilityState* chosen = current.ActiveAbilities.front().get();
            for (const auto& ability : current.ActiveAbilities) {
                if (ability->Ability->Id == CheckId("tried") && ability->IsReady()) {
                    chosen = ability.get();
                    uses += 1;
                }
            }
            CombatAction move;
            move.AbilityId = chosen->Ability->Id;
            move.SelectedCombatantIds = ai.GetTargets(state, *chosen).GetIds();
            manager.Execute(move);
        }
        if (uses == 0) {
            return std::string("was never used in the check battle");
        }
        return std::nullopt;
    }

    // Starts turns until one waits for an action. Turns that end by themselves are passed over, at
    // most 100 in a row, so a battle in which nobody can act still ends. False means there is
    // nothing more to play.
    static bool StartActionTurn(CombatManager& manager) {
        CombatState& state = *manager.State();
        for (int32_t turn = 0; turn < 100; ++turn) {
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

    DesignRepositories _repositories;
};

}  // namespace AbilityCheckDetail

void CheckAbilitiesRun(const DesignData& data, PackReport& report) {
    using namespace AbilityCheckDetail;
    std::map<Guid, const Placed<Ability>*> abilities;
    for (const auto& ability : data.Abilities) {
        // For a repeated id the first ability stays. The map points into data, which must not
        // change while it is in use.
        abilities.emplace(ability.Record.Id, &ability);
    }
    CheckWorld world(data);
    for (const auto& character : data.Characters) {
        std::vector<Guid> ids = character.Record.ActiveAbilityIds;
        if (!character.Record.LandingAbilityId.IsEmpty()) {
            ids.push_back(character.Record.LandingAbilityId);
        }
        for (const Guid& id : ids) {
            auto found = abilities.find(id);
            if (found == abilities.end()) {
                // An id without an ability is passed over here without a report.
                continue;
            }
            const Ability& ability = found->second->Record;
            std::optional<std::string> fault = GraphFault(ability);
            // The battle only gets graphs that resolved. An ability held by several characters is
            // tried with each of them, as their stats and colours differ.
            if (!fault) {
                fault = world.Try(character.Record, ability);
            }
            if (fault) {
                report.Add(found->second->Place, fmt::format("ability '{}' cannot run: {}", ability.Name, *fault));
            }
        }
    }
}

}  // namespace Zentor::Tidereach::Pack
