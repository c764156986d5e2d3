#include "screens/preparation/BattlePreparationTeamView.h"

#include "screens/profile/TeamHeroIcon.h"

#include <utility>

namespace Zentor::Tidereach::Game {

void BattlePreparationTeamView::Describe(Engine::Fields<BattlePreparationTeamView>& fields) {
    fields.Add("_slots", &BattlePreparationTeamView::_slots);
}

void BattlePreparationTeamView::Initialize(std::function<void(bool)> isFullyLoaded) {
    _isFullyLoaded = std::move(isFullyLoaded);
}

void BattlePreparationTeamView::SetTeam(const CharacterModelList& heroes) {
    if (_isFullyLoaded) {
        _isFullyLoaded(false);
    }
    _heroes = heroes;
    for (std::size_t index = 0; index < _slots.size(); ++index) {
        if (auto* slot = _slots[index].Get()) {
            slot->Show(index < heroes.size() ? heroes[index].get() : nullptr);
        }
    }
    // The medallions are drawn at once; a hero's portrait that has to load would hold the lock until it has.
    if (_isFullyLoaded) {
        _isFullyLoaded(true);
    }
}

void BattlePreparationTeamView::Terminate() {
    _isFullyLoaded = nullptr;
}

}  // namespace Zentor::Tidereach::Game
