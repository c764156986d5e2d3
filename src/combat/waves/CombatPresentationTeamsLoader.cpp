/*
 * Turns combatants into figures on their side's spawn points. Players and enemies both go through
 * LoadTeam, which checks the number of spawn points, replaces an earlier figure, makes the new one
 * through the virtual CreateCharacterPresentation and stores it in the combatant's metadata as
 * well as in the returned list. The players' team is then re-seated by size, once its figures are
 * loaded and can be measured. The battle's loader adds tap and hold handlers to the figure the
 * base makes.
 */
#include "combat/waves/CombatPresentationTeamsLoader.h"

#include "combat/presentation/CharacterPresentation.h"
#include "combat/scene/CombatActionGate.h"
#include "combat/waves/TeamFormation.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/globalstate/GlobalStateService.h"

namespace Zentor::Tidereach::Game {

CharacterPresentations CombatPresentationTeamsLoaderBase::LoadAll(
    const std::vector<std::shared_ptr<CombatantState>>& players, const CombatantList& npcs) {
    CharacterPresentations figures = LoadPlayers(players);
    CharacterPresentations enemies = LoadEnemies(npcs);
    figures.insert(figures.end(), enemies.begin(), enemies.end());
    return figures;
}

CharacterPresentations CombatPresentationTeamsLoaderBase::LoadPlayers(
    const std::vector<std::shared_ptr<CombatantState>>& players) {
    // LoadTeam works on bare pointers; ownership stays with the shared pointers in players.
    CombatantList team;
    for (const auto& player : players) {
        team.push_back(player.get());
    }
    CharacterPresentations figures = LoadTeam(team, _spawns.Players, true);
    // Without the service the hand-over is skipped and the figures are still returned. It comes
    // after LoadTeam, so a team that fails to load does not replace the players held there.
    if (auto* globalState = Commons::ServiceLocator<GlobalStateService>::TryService()) {
        globalState->PlayerCombatants = players;
    }
    return figures;
}

CharacterPresentations CombatPresentationTeamsLoaderBase::LoadEnemies(const CombatantList& npcs) {
    return LoadTeam(npcs, _spawns.Enemies, false);
}

CharacterPresentations CombatPresentationTeamsLoaderBase::LoadTeam(
    const CombatantList& combatants, const std::vector<Engine::Handle<Engine::GameObject>>& spawns, bool isPlayerTeam) {
    // Checked before the loop, so a team that is too big fails before an old figure is terminated
    // or a new one made. Spare spawn points are fine: three combatants may use a side with five.
    if (spawns.size() < combatants.size()) {
        throw Commons::ArgumentOutOfRangeException("spawns", "The team has more combatants than spawn points.");
    }
    CharacterPresentations figures;
    for (std::size_t index = 0; index < combatants.size(); ++index) {
        // A combatant loaded again (a tutorial script that repeats a wave) gets a new figure in place of its old one:
        // one figure a combatant, never a second left standing with nothing to own it.
        if (auto* previous = combatants[index]->Metadata.Get<CharacterPresentation>()) {
            // Terminate comes before Remove, because previous is a bare pointer and the metadata
            // may hold the last reference to the figure.
            previous->Terminate();
            combatants[index]->Metadata.Remove<CharacterPresentation>();
        }
        auto figure = CreateCharacterPresentation(spawns, isPlayerTeam, *combatants[index], index);
        combatants[index]->Metadata.Add<CharacterPresentation>(figure);
        figures.push_back(std::move(figure));
    }
    // Enemies keep the spawn point of their own index.
    if (isPlayerTeam) {
        SetPlayerTeamFormationBySize(figures, spawns);
    }
    return figures;
}

void CombatPresentationTeamsLoaderBase::SetPlayerTeamFormationBySize(
    const CharacterPresentations& figures, const std::vector<Engine::Handle<Engine::GameObject>>& spawns) {
    std::vector<float> sizes;
    for (const auto& figure : figures) {
        sizes.push_back(figure->GetSize());
    }
    std::vector<float> positions;
    for (const auto& spawn : spawns) {
        // An empty spawn handle counts as x = 0 instead of being left out, so that positions and
        // spawns share the same indices.
        positions.push_back(spawn ? spawn->GetTransform().Position().x : 0.0F);
    }
    const std::vector<std::size_t> seats = SeatBySize(sizes, positions);
    for (std::size_t index = 0; index < figures.size(); ++index) {
        // A figure whose seat has no live object stays under the spawn point it was created on.
        if (auto* spawn = spawns[seats[index]].Get()) {
            figures[index]->SetParent(*spawn);
            figures[index]->SetRotation(true, true);
        }
    }
}

std::shared_ptr<CharacterPresentation> CombatPresentationTeamsLoaderBase::CreateCharacterPresentation(
    const std::vector<Engine::Handle<Engine::GameObject>>& spawns, bool isPlayerTeam, CombatantState& combatant,
    std::size_t index) {
    auto figure = std::make_shared<CharacterPresentation>();
    figure->Id = combatant.Id();
    figure->Load(combatant.Character->AssetId);
    if (auto* spawn = spawns.at(index).Get()) {
        figure->SetParent(*spawn);
    }
    figure->SetRotation(true, isPlayerTeam);
    figure->SetColor(combatant.Combatant->Color);
    figure->SetMaxHealth(combatant.CurrentStats->InitialStats.Health.ToDouble(), false);
    figure->ShowHealthBar();
    return figure;
}

std::shared_ptr<CharacterPresentation> CombatPresentationTeamsLoader::CreateCharacterPresentation(
    const std::vector<Engine::Handle<Engine::GameObject>>& spawns, bool isPlayerTeam, CombatantState& combatant,
    std::size_t index) {
    auto figure =
        CombatPresentationTeamsLoaderBase::CreateCharacterPresentation(spawns, isPlayerTeam, combatant, index);
    // The handlers keep this pointer, so the combatant must outlive the figure's subscriptions.
    // The tap handler also uses the loader itself.
    CombatantState* selected = &combatant;
    figure->Selected.Subscribe(*figure, [this, selected](CharacterPresentation&) {
        if (_trySetTarget) {
            _trySetTarget(*selected);
        }
    });
    // The details read the combatant: not while an action changes it on a worker.
    figure->OnHold.Subscribe(*figure, [selected](CharacterPresentation& held) {
        CombatActionGate::RunWhenBattleIdle(held.GetLifetime(), [&held, selected] { held.ShowDetails(*selected); });
    });
    return figure;
}

}  // namespace Zentor::Tidereach::Game
