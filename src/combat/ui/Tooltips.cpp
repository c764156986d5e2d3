/*
 * Fills the tooltips' labels and places their boxes and arrows. Both presenters hand the text to
 * their info container, then move box and arrow through PlaceInsideParent, so the clamping lives
 * in one place. TooltipPresenter also remembers what it last showed, and ShowTooltip uses that
 * memory to choose between refilling and toggling. AbilityTooltipPresenter keeps no such memory:
 * its Set fills and places, and Show and Hide are left to the caller. A widget handle that yields
 * null skips just its own step.
 */
#include "combat/ui/Tooltips.h"

#include "domain/characters/Ability.h"
#include "engine/scene/GameObject.h"

#include <fmt/format.h>

#include <algorithm>

namespace Zentor::Tidereach::Game {

namespace TooltipsDetail {

/// How far the span [low, high] must move to lie within [parentLow, parentHigh]; a span wider than its parent keeps
/// its low edge inside.
float Overflow(float low, float high, float parentLow, float parentHigh) {
    if (low < parentLow) {
        return parentLow - low;
    }
    // In a parent of 0 to 100, a span of 90 to 120 gives max(-20, -90) = -20 and ends at 70 to
    // 100. A span of 10 to 150 gives max(-50, -10) = -10 and ends at 0 to 140, its low edge on the
    // parent's.
    if (high > parentHigh) {
        return std::max(parentHigh - high, parentLow - low);
    }
    return 0.0f;
}

}  // namespace TooltipsDetail

void PlaceInsideParent(Engine::RectTransform& rect, const glm::vec3& worldPoint) {
    rect.SetWorldPosition(worldPoint);
    auto* parent = rect.ParentRect();
    if (parent == nullptr) {
        return;
    }
    // The corners are read after the move, because the shift is measured from where the rect now
    // lies. Corner 0 is taken as the low one and corner 2 as the high one on both axes.
    const auto corners = rect.WorldCorners();
    const auto bounds = parent->WorldCorners();
    const float shiftX = TooltipsDetail::Overflow(corners[0].x, corners[2].x, bounds[0].x, bounds[2].x);
    const float shiftY = TooltipsDetail::Overflow(corners[0].y, corners[2].y, bounds[0].y, bounds[2].y);
    if (shiftX != 0.0f || shiftY != 0.0f) {
        rect.SetWorldPosition(rect.WorldPosition() + glm::vec3(shiftX, shiftY, 0.0f));
    }
}

void TooltipInfoContainer::Describe(Engine::Fields<TooltipInfoContainer>& fields) {
    fields.Add("_title", &TooltipInfoContainer::_title).Add("_description", &TooltipInfoContainer::_description);
}

void TooltipInfoContainer::Set(const std::string& title, const std::string& description,
                               std::optional<Engine::Color> titleColor) {
    if (auto* label = _title.Get()) {
        label->GetGameObject().SetActive(!title.empty());
        label->Text = title;
        if (titleColor) {
            label->Tint = *titleColor;
        }
    }
    if (auto* label = _description.Get()) {
        label->Text = description;
    }
}

void TooltipPresenter::Describe(Engine::Fields<TooltipPresenter>& fields) {
    fields.Add("_infoContainer", &TooltipPresenter::_infoContainer)
        .Add("_arrowTransform", &TooltipPresenter::_arrowTransform);
}

void TooltipPresenter::Initialize() {
    // With no stored position, HasChanged answers true, so the next ShowTooltip refills and places
    // the box instead of toggling old content.
    _currentPosition.reset();
    _currentTitle.clear();
    _currentDescription.clear();
    Hide();
}

void TooltipPresenter::ShowTooltip(const glm::vec3& position, const std::string& title, const std::string& description,
                                   std::optional<Engine::Color> titleColor) {
    const bool changed = HasChanged(position, title, description);
    if (changed) {
        // Filling and placing come before Show, so the tooltip does not open with the previous
        // text or place.
        Set(position, title, description, titleColor);
        Show();
    } else if (IsShown()) {
        Hide();
    } else {
        Show();
    }
}

bool TooltipPresenter::HasChanged(const glm::vec3& position, const std::string& title,
                                  const std::string& description) const {
    // The empty optional is tested first, which makes the dereference after it valid. The position
    // is compared exactly, so the same text at a widget that has moved counts as a change. The
    // colour takes no part.
    return !_currentPosition || *_currentPosition != position || _currentTitle != title ||
           _currentDescription != description;
}

void TooltipPresenter::Set(const glm::vec3& position, const std::string& title, const std::string& description,
                           std::optional<Engine::Color> titleColor) {
    _currentPosition = position;
    _currentTitle = title;
    _currentDescription = description;
    if (auto* container = _infoContainer.Get()) {
        container->Set(title, description, titleColor);
    }
    Place(position);
}

// The presenter follows the target's height, so that the box and its arrow stay in a band its layout sizes.
void TooltipPresenter::Place(const glm::vec3& position) {
    auto& own = Engine::RectOf(GetGameObject());
    const auto current = own.WorldPosition();
    // The presenter moves before its parts, since moving it afterwards would carry along whatever
    // lies beneath it and undo their placement.
    own.SetWorldPosition({current.x, position.y, current.z});
    if (auto* container = _infoContainer.Get()) {
        // Box and arrow are clamped separately, so near an edge the box gives way while the arrow
        // still points at the target. In a parent of 0 to 100 with the point at 95, a centred box
        // 40 wide spans 75 to 115 and shifts by -15; an arrow 6 wide spans 92 to 98 and stays.
        PlaceInsideParent(Engine::RectOf(container->GetGameObject()), position);
    }
    if (auto* arrow = _arrowTransform.Get()) {
        PlaceInsideParent(*arrow, position);
    }
}

void TooltipPresenter::Show() {
    GetGameObject().SetActive(true);
}

void TooltipPresenter::Hide() {
    GetGameObject().SetActive(false);
}

bool TooltipPresenter::IsShown() const {
    return GetGameObject().IsActiveSelf();
}

void AbilityInfoCooldownView::Describe(Engine::Fields<AbilityInfoCooldownView>& fields) {
    fields.Add("_text", &AbilityInfoCooldownView::_text).Add("_format", &AbilityInfoCooldownView::_format);
}

void AbilityInfoCooldownView::Set(int cooldown) {
    if (auto* label = _text.Get()) {
        // The format is known only at run time, so the compiler cannot check it, and fmt throws on
        // a malformed one. "{0} Turn(s)" with 3 gives "3 Turn(s)".
        label->Text = fmt::format(fmt::runtime(_format), cooldown);
    }
}

void AbilityTooltipInfoContainer::Describe(Engine::Fields<AbilityTooltipInfoContainer>& fields) {
    fields.Add("_title", &AbilityTooltipInfoContainer::_title)
        .Add("_description", &AbilityTooltipInfoContainer::_description)
        .Add("_cooldown", &AbilityTooltipInfoContainer::_cooldown);
}

void AbilityTooltipInfoContainer::Initialize() {
    if (auto* cooldown = _cooldown.Get()) {
        // Replaces the view's own format, and has to run before Set for the text to carry the word
        // beside the number.
        cooldown->SetFormat(CooldownFormat);
    }
}

void AbilityTooltipInfoContainer::Set(const Ability& ability) {
    if (auto* label = _title.Get()) {
        label->Text = ability.Name;
    }
    if (auto* label = _description.Get()) {
        label->Text = ability.Description;
    }
    if (auto* cooldown = _cooldown.Get()) {
        cooldown->GetGameObject().SetActive(ability.Cooldown > 0);
        if (ability.Cooldown > 0) {
            cooldown->Set(ability.Cooldown);
        }
    }
}

void AbilityTooltipPresenter::Describe(Engine::Fields<AbilityTooltipPresenter>& fields) {
    fields.Add("_infoContainer", &AbilityTooltipPresenter::_infoContainer)
        .Add("_arrowTransform", &AbilityTooltipPresenter::_arrowTransform);
}

void AbilityTooltipPresenter::Initialize() {
    if (auto* container = _infoContainer.Get()) {
        container->Initialize();
    }
}

void AbilityTooltipPresenter::Set(const Ability& ability, const glm::vec3& position) {
    auto* container = _infoContainer.Get();
    if (container != nullptr) {
        container->Set(ability);
        // Unlike TooltipPresenter, this presenter stays where it is; box and arrow alone go to the
        // point.
        PlaceInsideParent(Engine::RectOf(container->GetGameObject()), position);
    }
    if (auto* arrow = _arrowTransform.Get()) {
        PlaceInsideParent(*arrow, position);
    }
}

void AbilityTooltipPresenter::Show() {
    GetGameObject().SetActive(true);
}

void AbilityTooltipPresenter::Hide() {
    GetGameObject().SetActive(false);
}

bool AbilityTooltipPresenter::IsShown() const {
    return GetGameObject().IsActiveSelf();
}

}  // namespace Zentor::Tidereach::Game
