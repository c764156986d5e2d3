/*
 * Binds a list of slot views to the heroes of a team model, with the index in _slotViews serving
 * as the place number. A change in the model first reorders the views so that heroes who moved
 * keep their view, then UpdateCharacters compares each view with its place and sets only those
 * that differ. Taps and load reports come back from the views and are passed on as a place number
 * and as one flag for the whole team. Initialize wires the views and is meant to run before
 * SetTeam, whose first update can already start loads.
 */
#include "screens/preparation/HeroTeamPresenter.h"

#include "engine/ui/RectTransform.h"
#include "services/teams/TeamService.h"
#include "shell/colors/ColorSettings.h"

#include <algorithm>
#include <utility>

namespace Zentor::Tidereach::Game {

void HeroTeamPresenter::Describe(Engine::Fields<HeroTeamPresenter>& fields) {
    fields.Add("_slotViews", &HeroTeamPresenter::_slotViews);
}

void HeroTeamPresenter::Initialize(std::function<void(int)> slotClicked, std::function<void(bool)> isFullyLoaded) {
    _slotClickedHandle = std::move(slotClicked);
    _isFullyLoadedHandle = std::move(isFullyLoaded);
    InitializeSlots();
}

void HeroTeamPresenter::InitializeSlots() {
    auto colors = ColorSettingsLoader::Load();
    for (const auto& view : _slotViews) {
        auto* live = view.Get();
        if (!live) {
            continue;
        }
        // The place is looked up at the time of the tap: views trade places when their heroes swap.
        Engine::Handle<HeroTeamSlotView> handle(*live);
        live->Initialize(
            colors,
            [this, handle] {
                if (auto* clicked = handle.Get()) {
                    OnSlotClicked(*clicked);
                }
            },
            [this](CharacterLoadingState state) { OnSlotViewCharacterLoaded(state); });
    }
}

void HeroTeamPresenter::SetTeam(std::shared_ptr<TeamModel> team) {
    // The old subscription goes first, so the former team can no longer move the views. With a
    // null team the method ends here and the views keep the heroes they last showed.
    _charactersChanged.Unsubscribe();
    _teamModel = std::move(team);
    if (!_teamModel) {
        return;
    }
    _charactersChanged = _teamModel->CharactersChanged.Subscribe(
        *this, [this](const CharacterModelList& previous, const CharacterModelList& current) {
            OnTeamCharactersChanged(previous, current);
        });
    // The subscription tells only of later changes, so the present heroes are applied by hand.
    UpdateCharacters(_teamModel->Characters());
}

void HeroTeamPresenter::OnTeamCharactersChanged(const CharacterModelList& previous, const CharacterModelList& current) {
    // The order matters: views trade places first, so that UpdateCharacters finds moved heroes
    // already in their place and does not set them again.
    HandleSwappedCharacters(previous, current);
    UpdateCharacters(current);
}

void HeroTeamPresenter::HandleSwappedCharacters(const CharacterModelList& previous, const CharacterModelList& current) {
    for (std::size_t slot = 0; slot < current.size() && slot < _slotViews.size(); ++slot) {
        const auto& hero = current[slot];
        const auto* before = slot < previous.size() ? previous[slot].get() : nullptr;
        // An empty place or an unchanged hero needs no view from elsewhere.
        if (!hero || hero.get() == before) {
            continue;
        }
        // The search starts at the current place so that a swap is not undone. From A, B to B, A,
        // place 0 finds B at 1 and the two views trade; place 1 then looks for A from 1 on, finds
        // none and leaves the views alone.
        for (std::size_t found = slot; found < previous.size() && found < _slotViews.size(); ++found) {
            if (previous[found] == hero) {
                std::swap(_slotViews[slot], _slotViews[found]);
                break;
            }
        }
    }
}

void HeroTeamPresenter::UpdateCharacters(const CharacterModelList& heroes) {
    for (std::size_t slot = 0; slot < _slotViews.size(); ++slot) {
        auto* view = _slotViews[slot].Get();
        if (!view) {
            continue;
        }
        // After a trade the order in the hierarchy no longer matches _slotViews, so it is set
        // again from the index.
        view->GetGameObject().SetSiblingIndex(static_cast<int>(slot));
        if (slot >= heroes.size()) {
            continue;
        }
        // A view that already has its hero only loses its overlay. Setting it again would start
        // another portrait load.
        if (view->Character() == heroes[slot]) {
            view->SetSwapVisuals(std::nullopt);
        } else {
            view->Set(heroes[slot]);
            // Also needed after a null hero: Set returns early then, and it is this call that
            // fades the place.
            view->SetSwapVisuals(std::nullopt);
        }
    }
}

void HeroTeamPresenter::SetSelectedSlot(int slot, BattleSelectionType type) {
    for (std::size_t index = 0; index < _slotViews.size(); ++index) {
        // The chosen place itself is left as it is. With slot 1 of four, views 0, 2 and 3 change;
        // a slot outside the list, such as -1, changes all live views.
        if (auto* view = _slotViews[index].Get(); view && static_cast<int>(index) != slot) {
            view->SetSwapVisuals(type);
        }
    }
}

void HeroTeamPresenter::ClearSelection() {
    if (_teamModel) {
        // The heroes have not changed, so views that match them drop their overlays without
        // loading anything.
        UpdateCharacters(_teamModel->Characters());
    }
}

glm::vec3 HeroTeamPresenter::GetItemPosition(int slot) const {
    const auto* view = slot >= 0 && static_cast<std::size_t>(slot) < _slotViews.size()
                           ? _slotViews[static_cast<std::size_t>(slot)].Get()
                           : nullptr;
    // A place outside the list or without a live view falls back to the presenter's own position.
    auto* rect = view ? view->GetComponent<Engine::RectTransform>() : GetComponent<Engine::RectTransform>();
    return rect ? rect->WorldPosition() : GetTransform().Position();
}

bool HeroTeamPresenter::IsFullyLoaded() const {
    // Missing views do not count as loading, so they cannot hold the team back.
    return std::none_of(_slotViews.begin(), _slotViews.end(),
                        [](const auto& view) { return view && view->IsLoading(); });
}

void HeroTeamPresenter::OnSlotClicked(const HeroTeamSlotView& view) {
    // The place is found by the identity of the view, which stays right after views have traded
    // places.
    const auto found =
        std::find_if(_slotViews.begin(), _slotViews.end(), [&view](const auto& entry) { return entry.Get() == &view; });
    if (found != _slotViews.end() && _slotClickedHandle) {
        _slotClickedHandle(static_cast<int>(found - _slotViews.begin()));
    }
}

void HeroTeamPresenter::OnSlotViewCharacterLoaded(CharacterLoadingState /*state*/) {
    if (_isFullyLoadedHandle) {
        // The state reported by one view is not enough, as another may still be loading, so all
        // are asked again on each report.
        _isFullyLoadedHandle(IsFullyLoaded());
    }
}

void HeroTeamPresenter::Terminate() {
    _charactersChanged.Unsubscribe();
    for (const auto& view : _slotViews) {
        if (auto* live = view.Get()) {
            live->Terminate();
        }
    }
    _slotClickedHandle = nullptr;
    _isFullyLoadedHandle = nullptr;
}

}  // namespace Zentor::Tidereach::Game
