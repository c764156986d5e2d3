// A button that tells a tap from a hold: a press shorter than the hover delay is a click; a longer one raises
// HoverStarted once the delay has passed and HoverEnded on release or when the pointer slides off, and is no click.
// Holding is how combat and the hero screens open their tooltips.
#pragma once

#include "engine/core/Fields.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "foundation/events/Event.h"
#include "foundation/tasks/Task.h"

namespace Zentor::Tidereach::Game {

class HoverableButton : public Engine::Button {
public:
    static constexpr float DefaultHoverDelay = 0.35f;

    /// Those of a button and "_hoverDelay" (seconds of game time).
    static void Describe(Engine::Fields<HoverableButton>& fields);

    Commons::Event<> HoverStarted;
    Commons::Event<> HoverEnded;

    bool IsHovering() const { return _hovering; }

    void OnPointerDown(Engine::PointerEventData& event) override;
    void OnPointerUp(Engine::PointerEventData& event) override;
    void OnPointerExit(Engine::PointerEventData& event) override;
    void OnPointerClick(Engine::PointerEventData& event) override;

protected:
    void OnDisabled() override;

private:
    Commons::Task<> WaitForHover();
    void EndHold();

    float _hoverDelay = DefaultHoverDelay;
    Engine::RoutineHandle _hoverRoutine;
    bool _hovering = false;
    /// The press has become a hold: its release is no click.
    bool _held = false;
};

}  // namespace Zentor::Tidereach::Game
