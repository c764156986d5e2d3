// The four places of the team in battle preparation. Places follow their heroes: after a swap the two views trade
// places instead of loading each other's portraits, and only a place whose hero is new loads one.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "foundation/events/Event.h"
#include "screens/preparation/HeroTeamSlotView.h"
#include "services/characters/CharacterModel.h"

#include <functional>
#include <memory>
#include <vector>

namespace Zentor::Tidereach::Game {

class TeamModel;

class HeroTeamPresenter : public Engine::Component {
public:
    /// "_slotViews" (leader first).
    static void Describe(Engine::Fields<HeroTeamPresenter>& fields);

    /// Keeps both callbacks, then InitializeSlots. isFullyLoaded hears whether no place is loading now.
    void Initialize(std::function<void(int)> slotClicked, std::function<void(bool)> isFullyLoaded);
    void InitializeSlots();
    void SetTeam(std::shared_ptr<TeamModel> team);
    void UpdateCharacters(const CharacterModelList& heroes);
    /// Every other place shows what a tap on it would do.
    void SetSelectedSlot(int slot, BattleSelectionType type);
    void ClearSelection();
    /// Where the place's view is, in world space.
    glm::vec3 GetItemPosition(int slot) const;
    void Terminate();

    /// The views in place order.
    const std::vector<Engine::Handle<HeroTeamSlotView>>& SlotViews() const { return _slotViews; }
    bool IsFullyLoaded() const;

private:
    void OnTeamCharactersChanged(const CharacterModelList& previous, const CharacterModelList& current);
    void HandleSwappedCharacters(const CharacterModelList& previous, const CharacterModelList& current);
    void OnSlotClicked(const HeroTeamSlotView& view);
    void OnSlotViewCharacterLoaded(CharacterLoadingState state);

    std::vector<Engine::Handle<HeroTeamSlotView>> _slotViews;
    std::function<void(int)> _slotClickedHandle;
    std::function<void(bool)> _isFullyLoadedHandle;
    std::shared_ptr<TeamModel> _teamModel;
    Commons::Subscription _charactersChanged;
};

}  // namespace Zentor::Tidereach::Game
