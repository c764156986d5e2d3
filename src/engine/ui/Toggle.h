// Toggle: an on/off control; ToggleGroup: keeps at most one of its toggles on (tabs, radio choices).
#pragma once

#include <vector>

#include "engine/ui/Button.h"

namespace Zentor::Engine {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    /// Selectable's fields and "IsOn", "Checkmark" (a graphic shown while on), "Group".
    static void Describe(Fields<Toggle>& fields);

    /// Whether it is on; SetIsOn changes it and tells ValueChanged (and the group).
    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    /// Changes it without telling ValueChanged (the group still keeps one on).
    void SetIsOnWithoutNotify(bool on);

    /// Shown exactly while on.
    Handle<Graphic> Checkmark;
    Commons::Event<bool> ValueChanged;

    ToggleGroup* Group() const { return _group.Get(); }
    /// Joins group (leaving any other); null leaves.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit() override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void AfterAnimation() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowCheckmark();

    bool _isOn = false;
    Handle<ToggleGroup> _group;
};

class ToggleGroup : public Component {
public:
    /// "AllowSwitchOff".
    static void Describe(Fields<ToggleGroup>& fields);

    /// Off: one toggle is always on once any is, and clicking the one that is on leaves it on.
    bool AllowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    const std::vector<Handle<Toggle>>& Toggles() const { return _toggles; }
    /// Turns every toggle off (each tells its ValueChanged), whatever AllowSwitchOff says.
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    /// Turns the others off after toggle came on.
    void NotifyToggleOn(Toggle& toggle, bool notify);

    std::vector<Handle<Toggle>> _toggles;
};

}  // namespace Zentor::Engine
