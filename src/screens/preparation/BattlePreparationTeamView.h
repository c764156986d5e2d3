// The team area of battle preparation: the heroes who go into the battle, in slot order, by their medallions. The
// team's editing (selecting slots, swapping heroes, the collection) is not in the game yet; this view shows the team
// as the screen has fitted it to the level, and tells the screen when its heroes are ready to be shown.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "services/characters/CharacterModel.h"

#include <functional>
#include <vector>

namespace Zentor::Tidereach::Game {

class TeamHeroIcon;

class BattlePreparationTeamView : public Engine::Component {
public:
    /// "_slots" (one hero icon a slot, leader first).
    static void Describe(Engine::Fields<BattlePreparationTeamView>& fields);

    /// isFullyLoaded hears false while heroes are being put up and true once all are shown.
    void Initialize(std::function<void(bool)> isFullyLoaded);
    /// Fills the slots in order; slots past the heroes show empty medallions.
    void SetTeam(const CharacterModelList& heroes);
    void Terminate();

    const CharacterModelList& Heroes() const { return _heroes; }

private:
    std::vector<Engine::Handle<TeamHeroIcon>> _slots;
    std::function<void(bool)> _isFullyLoaded;
    CharacterModelList _heroes;
};

}  // namespace Zentor::Tidereach::Game
