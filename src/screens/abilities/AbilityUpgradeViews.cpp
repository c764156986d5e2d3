/*
 * Shows the levels, locks and selection of abilities in the upgrade dialog, working from the
 * values its callers pass in. The container builds its views once, then finds them by ability id
 * and hands them their lock and selection; a view remembers its levels so that selecting it can
 * mark the next one. The gate and the description rows work on their own. A row needs its level
 * from Initialize before Set can compare it with the hero's, and Set then either applies the final
 * state at once or starts a routine that ends in that same state.
 */
#include "screens/abilities/AbilityUpgradeViews.h"

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/errors/Exceptions.h"

#include <fmt/format.h>

#include <algorithm>

namespace Zentor::Tidereach::Game {

void AbilityUpgradeActiveAbilityView::Describe(Engine::Fields<AbilityUpgradeActiveAbilityView>& fields) {
    DescribeViewBase(fields);
    fields.Add("_heroScreenActiveAbilityLevelView", &AbilityUpgradeActiveAbilityView::_heroScreenActiveAbilityLevelView)
        .Add("_button", &AbilityUpgradeActiveAbilityView::_button)
        .Add("_lockObject", &AbilityUpgradeActiveAbilityView::_lockObject)
        .Add("_selectedColor", &AbilityUpgradeActiveAbilityView::_selectedColor)
        .Add("_nonSelectedColor", &AbilityUpgradeActiveAbilityView::_nonSelectedColor);
}

// Without a button in the layout nothing is bound, and the view still shows its ability and
// levels.
void AbilityUpgradeActiveAbilityView::Initialize() {
    if (auto* button = _button.Get()) {
        BindButton(*button, true);
    }
}

// A view without an ability yields a default Guid, so looking up a default Guid through ViewOf or
// SelectAbilityView would match such a view.
Commons::Guid AbilityUpgradeActiveAbilityView::AbilityId() const {
    const auto* state = ShownAbility();
    return state != nullptr && state->Ability ? state->Ability->Id : Commons::Guid();
}

void AbilityUpgradeActiveAbilityView::SetAbilityLevels(int abilityLevel, int abilityCap, int upgradeCap) {
    // The numbers are kept even when the layout has no level row, because Selected and
    // SetNextActive read them later.
    _currentLevel = abilityLevel;
    _levelCap = abilityCap;
    _upgradeCap = upgradeCap;
    if (auto* levels = _heroScreenActiveAbilityLevelView.Get()) {
        levels->Set(abilityLevel, abilityCap);
    }
}

void AbilityUpgradeActiveAbilityView::SetNextActive(int abilityLevel) {
    // A level beyond the tier is not for sale yet: nothing is marked.
    if (_levelCap < abilityLevel) {
        return;
    }
    if (auto* levels = _heroScreenActiveAbilityLevelView.Get()) {
        levels->SetNextActive(abilityLevel);
    }
}

// Run it after SetAbilityLevels, which stores new levels but does not mark the next one itself.
void AbilityUpgradeActiveAbilityView::Selected() {
    _selected = true;
    // At level 2 with a cap of 3 this marks level 3. At level 3 it asks for 4, which is over the
    // cap, so nothing is marked. Before any SetAbilityLevels both numbers are 0, and the request
    // for level 1 is dropped too.
    SetNextActive(_currentLevel + 1);
    if (auto* button = _button.Get(); button && button->TargetGraphic) {
        button->TargetGraphic->Tint = _selectedColor;
    }
}

// SelectAbilityView calls this on each view that does not match, also on views that were never
// selected, so it has to stay harmless when repeated.
void AbilityUpgradeActiveAbilityView::NotSelected() {
    _selected = false;
    if (auto* levels = _heroScreenActiveAbilityLevelView.Get()) {
        levels->ResetMaterial();
    }
    if (auto* button = _button.Get(); button && button->TargetGraphic) {
        button->TargetGraphic->Tint = _nonSelectedColor;
    }
}

// Switches the lock object and nothing else: the button, the tint and the stored levels stay as
// they are, so a locked view can still be selected.
void AbilityUpgradeActiveAbilityView::SetLocked(bool isLocked) {
    if (auto* lock = _lockObject.Get()) {
        lock->SetActive(isLocked);
    }
}

void AbilityUpgradeActiveAbilityView::ShowAbilityLevels() {
    if (auto* levels = _heroScreenActiveAbilityLevelView.Get()) {
        levels->Show();
    }
}

// Plays the effect without changing _currentLevel or _levelCap; the new level still has to come
// through SetAbilityLevels.
void AbilityUpgradeActiveAbilityView::PlayUpgrade(int abilityLevel) {
    if (auto* levels = _heroScreenActiveAbilityLevelView.Get()) {
        levels->PlayUpgrade(abilityLevel);
    }
}

void AbilityUpgradeActiveAbilityView::OnPulledFromPool() {
    ShowAbilityLevels();
}

void AbilityUpgradeActiveAbilitiesContainer::Describe(Engine::Fields<AbilityUpgradeActiveAbilitiesContainer>& fields) {
    DescribeContainerBase(fields);
    fields.Add("_heroScreenAbilityViewBaseTemplate",
               &AbilityUpgradeActiveAbilitiesContainer::_heroScreenAbilityViewBaseTemplate);
}

// Belongs before the first Set. An empty list is what makes Set build views, so a later call would
// lead to a second row beside the first, whose objects are not destroyed here.
void AbilityUpgradeActiveAbilitiesContainer::Initialize() {
    _abilityViews.clear();
}

void AbilityUpgradeActiveAbilitiesContainer::Set(
    std::span<const AbilityState* const> abilityStates, std::span<const std::shared_ptr<Engine::Sprite>> icons,
    const HeroScreenAbilityViewBase::HoverStartDelegate& hoverStartDelegate,
    const HeroScreenAbilityViewBase::HoverEndDelegate& hoverEndDelegate,
    const HeroScreenAbilityViewBase::OnClickDelegate& onClickDelegate) {
    // Icons and delegates are used only while there are no views yet. Once the row exists, a later
    // Set ignores them and passes on the levels alone.
    if (_abilityViews.empty()) {
        // A view needs both a state and an icon, so the shorter list decides: five states with
        // four icons give four views at most.
        const auto count = std::min(abilityStates.size(), icons.size());
        for (std::size_t index = 0; index < count; ++index) {
            if (abilityStates[index] == nullptr) {
                continue;
            }
            if (auto* view = CreateAbilityView(*abilityStates[index], icons[index], hoverStartDelegate,
                                               hoverEndDelegate, onClickDelegate)) {
                _abilityViews.emplace_back(view);
            }
        }
    }
    SetAbilityLevels(abilityStates);
}

HeroScreenAbilityViewBase* AbilityUpgradeActiveAbilitiesContainer::CreateAbilityView(
    const AbilityState& abilityState, std::shared_ptr<Engine::Sprite> icon,
    const HeroScreenAbilityViewBase::HoverStartDelegate& hoverStartDelegate,
    const HeroScreenAbilityViewBase::HoverEndDelegate& hoverEndDelegate,
    const HeroScreenAbilityViewBase::OnClickDelegate& onClickDelegate) {
    if (!_heroScreenAbilityViewBaseTemplate) {
        throw Commons::InvalidOperationException("The dialog's ability row has no view template.");
    }
    // A layout without a views container puts the views directly under this object.
    auto* parent = _abilityViewsContainer ? _abilityViewsContainer.Get() : &GetGameObject();
    auto& object = _heroScreenAbilityViewBaseTemplate->Instantiate(GetGameObject().GetWorld(), parent);
    auto* view = object.GetComponent<HeroScreenAbilityViewBase>();
    if (view == nullptr) {
        // The instance is already in the world at this point, so it is destroyed before the throw;
        // otherwise it would stay behind in the row with no one holding it.
        Engine::Destroy(object);
        throw Commons::InvalidOperationException("The dialog's ability view template holds no ability view.");
    }
    object.SetActive(true);
    // Initialize is virtual, so an upgrade view binds its own button here, before Set hands it the
    // ability and the delegates.
    view->Initialize();
    view->Set(abilityState, std::move(icon), hoverStartDelegate, hoverEndDelegate, onClickDelegate);
    return view;
}

void AbilityUpgradeActiveAbilitiesContainer::SetAbilityLevels(std::span<const AbilityState* const> abilityStates) {
    const int upgradeCap = static_cast<int>(_abilityViews.size());
    for (std::size_t index = 0; index < abilityStates.size() && index < _abilityViews.size(); ++index) {
        auto* view = dynamic_cast<AbilityUpgradeActiveAbilityView*>(_abilityViews[index].Get());
        if (view != nullptr && abilityStates[index] != nullptr) {
            // LevelCap is read at this moment. Assign it before calling Set or SetAbilityLevels; a
            // change made afterwards reaches the views only with the next call.
            view->SetAbilityLevels(abilityStates[index]->Level, LevelCap, upgradeCap);
        }
    }
}

// Reaches only views that exist: before the first Set the list is empty and the call has no
// effect, so locks must be applied after it.
void AbilityUpgradeActiveAbilitiesContainer::SetAbilitiesAvailable(
    const std::optional<std::map<Commons::Guid, std::int32_t>>& abilityLevels) {
    for (const auto& handle : _abilityViews) {
        if (auto* view = dynamic_cast<AbilityUpgradeActiveAbilityView*>(handle.Get())) {
            view->SetLocked(!HoldsAbility(abilityLevels, view->ShownAbility()));
        }
    }
}

// An id that no view shows leaves the whole row deselected.
void AbilityUpgradeActiveAbilitiesContainer::SelectAbilityView(const Commons::Guid& abilityId) {
    for (const auto& handle : _abilityViews) {
        if (auto* view = dynamic_cast<AbilityUpgradeActiveAbilityView*>(handle.Get())) {
            if (view->AbilityId() == abilityId) {
                view->Selected();
            } else {
                view->NotSelected();
            }
        }
    }
}

AbilityUpgradeActiveAbilityView* AbilityUpgradeActiveAbilitiesContainer::ViewOf(const Commons::Guid& abilityId) const {
    for (const auto& handle : _abilityViews) {
        auto* view = dynamic_cast<AbilityUpgradeActiveAbilityView*>(handle.Get());
        if (view != nullptr && view->AbilityId() == abilityId) {
            return view;
        }
    }
    return nullptr;
}

void AbilityGateView::Describe(Engine::Fields<AbilityGateView>& fields) {
    fields.Add("_requireText", &AbilityGateView::_requireText).Add("_requireFormat", &AbilityGateView::_requireFormat);
}

// The count is taken once, with -1 meaning not yet asked, and siblings added or removed later do
// not change it. A gate beside four rows gives 5; a gate without a parent gives 1.
int AbilityGateView::SiblingCount() {
    if (_siblingCount < 0) {
        auto* parent = GetGameObject().Parent();
        _siblingCount = parent != nullptr ? static_cast<int>(parent->Children().size()) : 1;
    }
    return _siblingCount;
}

void AbilityGateView::Set(int level, int siblingIndex) {
    // Called for its side effect: the count is fixed by the first Set at the latest.
    SiblingCount();
    GetGameObject().SetActive(true);
    if (auto* text = _requireText.Get()) {
        try {
            // The pattern comes from the layout, so it can only be checked at run time. "Requires
            // tier {0}" with level 3 becomes "Requires tier 3", while a pattern that uses {1}
            // throws, as there is a single argument.
            text->Text = fmt::format(fmt::runtime(_requireFormat), level);
        } catch (const fmt::format_error& error) {
            throw Commons::FormatException("The gate's text '" + _requireFormat + "' is no format: " + error.what());
        }
    }
    // A negative index puts the gate first.
    GetGameObject().SetSiblingIndex(std::max(0, siblingIndex));
}

void AbilityLevelDescription::Describe(Engine::Fields<AbilityLevelDescription>& fields) {
    fields.Add("_description", &AbilityLevelDescription::_description)
        .Add("_arrowUp", &AbilityLevelDescription::_arrowUp)
        .Add("_progressionSlider", &AbilityLevelDescription::_progressionSlider)
        .Add("_marker", &AbilityLevelDescription::_marker)
        .Add("_animationDuration", &AbilityLevelDescription::_animationDuration);
}

void AbilityLevelDescription::Initialize(int level) {
    _level = level;
}

void AbilityLevelDescription::Set(const std::string& description, int currentLevel, bool animate) {
    if (auto* label = _description.Get()) {
        label->Text = description;
    }
    // Otherwise the routine of an earlier Set could finish later and put the row back to the older
    // level.
    _animation.Stop();
    // On reaching level 3, row 2 (3 == 2 + 1) and row 3 animate, while the other rows take their
    // state at once. The move starts from what the row last showed.
    if (animate && (currentLevel == _level + 1 || currentLevel == _level)) {
        _animation = StartRoutine(PlayAnimation(currentLevel));
        return;
    }
    SetState(currentLevel);
}

void AbilityLevelDescription::SetState(int currentLevel) {
    if (auto* slider = _progressionSlider.Get()) {
        float value = 0.0f;
        if (_level < currentLevel) {
            value = 1.0f;
        } else if (_level == currentLevel) {
            value = 0.5f;
        }
        slider->SetValueWithoutNotify(value);
    }
    if (auto* marker = _marker.Get()) {
        // The marker stays on for each level already reached: at level 3 rows 1 to 3 show it, but
        // only row 3 shows the arrow.
        marker->SetActive(currentLevel >= _level);
    }
    SetArrowUp(currentLevel);
}

void AbilityLevelDescription::SetArrowUp(int currentLevel) {
    if (auto* arrow = _arrowUp.Get()) {
        arrow->SetActive(currentLevel == _level);
    }
}

Engine::RectTransform* AbilityLevelDescription::GetMarkerTransform() const {
    auto* marker = _marker.Get();
    return marker != nullptr ? marker->GetComponent<Engine::RectTransform>() : nullptr;
}

Commons::Task<> AbilityLevelDescription::PlayAnimation(int currentLevel) {
    if (_level == currentLevel) {
        // Set starts this routine for two rows only, so the other branch is always the row just
        // left.
        co_await PlayCurrentLevelAnimation(currentLevel);
    } else {
        co_await PlayNextLevelAnimation(currentLevel);
    }
    // Whatever the moves showed, the row ends where its state says.
    SetState(currentLevel);
}

Commons::Task<> AbilityLevelDescription::PlayNextLevelAnimation(int currentLevel) {
    // Here currentLevel is one above this row, so the arrow goes out before the track starts to
    // fill.
    SetArrowUp(currentLevel);
    co_await MoveTrack(1.0f);
}

Commons::Task<> AbilityLevelDescription::PlayCurrentLevelAnimation(int currentLevel) {
    // The row below fills its track first; then the marker arrives here.
    co_await Engine::Seconds(_animationDuration);
    if (auto* marker = _marker.Get()) {
        marker->SetActive(true);
    }
    co_await MoveTrack(0.5f);
    SetArrowUp(currentLevel);
}

Commons::Task<> AbilityLevelDescription::MoveTrack(float target) {
    auto* slider = _progressionSlider.Get();
    // Leaving early loses nothing, since PlayAnimation applies the final state afterwards.
    if (slider == nullptr || _animationDuration <= 0.0f) {
        co_return;
    }
    // The tween's callback may run after the slider is gone, so it holds a handle and checks it
    // instead of keeping the raw pointer.
    Engine::Handle<Engine::Slider> handle(*slider);
    Engine::Tweens::Value(slider->Value(), target, _animationDuration, [handle](float value) {
        if (auto* live = handle.Get()) {
            live->SetValueWithoutNotify(value);
        }
    }).SetLink(*this);
    // The tween runs by itself. Without this wait PlayAnimation would go on to SetState at once
    // and jump to the end value.
    co_await Engine::Seconds(_animationDuration);
}

}  // namespace Zentor::Tidereach::Game
