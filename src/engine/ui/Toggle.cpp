/*
 * Switches a toggle through Set, which refuses or applies the change, updates the checkmark, has
 * the group turn the others off and then raises the event. A toggle and its group refer to each
 * other through handles, and the group writes its members' state directly instead of calling Set.
 * Membership follows the toggle's life: it registers on creation or on joining, and unregisters
 * when it leaves or is destroyed.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace Zentor::Engine {

void Toggle::Describe(Fields<Toggle>& fields) {
    DescribeSelectable(fields);
    // Loading raises no events. "IsOn" and "Group" may come in either order, since both setters
    // have the group turn the others off.
    fields.AddSetter<bool>("IsOn", [](Toggle& toggle, bool on) { toggle.SetIsOnWithoutNotify(on); })
        .Add("Checkmark", &Toggle::Checkmark)
        .AddSetter<Handle<ToggleGroup>>(
            "Group", [](Toggle& toggle, const Handle<ToggleGroup>& group) { toggle.SetGroup(group.Get()); });
}

void Toggle::OnCreated() {
    Selectable::OnCreated();
    if (auto* group = _group.Get()) {
        // SetGroup may have registered this toggle already; Register skips duplicates, so
        // repeating it does no harm.
        group->Register(*this);
        if (_isOn) {
            group->NotifyToggleOn(*this, false);
        }
    }
    ShowCheckmark();
}

void Toggle::AfterAnimation() {
    Selectable::AfterAnimation();
    // The checkmark may be set after the toggle was made: show it as the toggle says every frame.
    ShowCheckmark();
}

void Toggle::OnDestroyed() {
    if (auto* group = _group.Get()) {
        group->Unregister(*this);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (auto* previous = _group.Get()) {
        previous->Unregister(*this);
    }
    _group = group;
    if (group) {
        group->Register(*this);
        if (_isOn) {
            group->NotifyToggleOn(*this, false);
        }
    }
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    auto* group = _group.Get();
    // In a group that must keep one on, the one that is on stays on until another comes on.
    if (!on && group && !group->AllowSwitchOff && _isOn && group->ActiveToggles().size() <= 1) {
        // The count includes this toggle, so 1 means it is the last one on. With two on, one may
        // still go off.
        return;
    }
    if (on == _isOn) {
        return;
    }
    // Set before the group is told, so handlers of the toggles being turned off already see this
    // one on. Their events come before this toggle's own.
    _isOn = on;
    ShowCheckmark();
    if (on && group) {
        group->NotifyToggleOn(*this, notify);
    }
    if (notify) {
        ValueChanged.Raise(on);
    }
}

void Toggle::ShowCheckmark() {
    if (auto* checkmark = Checkmark.Get()) {
        checkmark->SetEnabled(_isOn);
    }
}

void Toggle::OnPointerClick(PointerEventData& /*event*/) {
    if (IsInteractable()) {
        SetIsOn(!_isOn);
    }
}

void Toggle::OnSubmit() {
    if (IsInteractable()) {
        SetIsOn(!_isOn);
    }
}

void ToggleGroup::Describe(Fields<ToggleGroup>& fields) {
    fields.Add("AllowSwitchOff", &ToggleGroup::AllowSwitchOff);
}

void ToggleGroup::Register(Toggle& toggle) {
    // Drops handles whose toggle is gone, so the list doesn't grow with dead entries.
    std::erase_if(_toggles, [](const Handle<Toggle>& held) { return !held; });
    if (std::none_of(_toggles.begin(), _toggles.end(), [&](const auto& held) { return held.Get() == &toggle; })) {
        _toggles.emplace_back(toggle);
    }
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(_toggles, [&](const Handle<Toggle>& held) { return !held || held.Get() == &toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> active;
    for (const auto& held : _toggles) {
        if (auto* toggle = held.Get(); toggle && toggle->IsOn()) {
            active.push_back(toggle);
        }
    }
    return active;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Works on a copy, because a ValueChanged handler may join or leave the group and so change
    // _toggles during the loop.
    auto toggles = _toggles;
    for (const auto& held : toggles) {
        auto* other = held.Get();
        if (other && other != &toggle && other->IsOn()) {
            other->_isOn = false;
            other->ShowCheckmark();
            if (notify) {
                other->ValueChanged.Raise(false);
            }
        }
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    auto toggles = _toggles;
    for (const auto& held : toggles) {
        auto* toggle = held.Get();
        if (toggle && toggle->IsOn()) {
            // Written directly because Set would refuse to turn off the last toggle when
            // AllowSwitchOff is false.
            toggle->_isOn = false;
            toggle->ShowCheckmark();
            if (notify) {
                toggle->ValueChanged.Raise(false);
            }
        }
    }
}

}  // namespace Zentor::Engine
