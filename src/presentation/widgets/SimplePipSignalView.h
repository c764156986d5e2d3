// A notification badge beside a button: it appears when the pip service reports that a hero can be unlocked, and
// goes when the button is pressed (the button still does its own job). A pip that comes while the view is off stays
// pending in the service and shows its badge when the view is on again.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "foundation/events/Event.h"

namespace Zentor::Tidereach::Game {

class PipService;

class SimplePipSignalView : public Engine::Component {
public:
    /// How long a dismissed badge lingers, switched off, before it is destroyed.
    static constexpr double DESTROY_DELAY = 0.1;

    /// "_pipSignalTemplate" (an inactive badge in the layout, copied under this view), "_button" (the press that
    /// dismisses it).
    static void Describe(Engine::Fields<SimplePipSignalView>& fields);

    /// Takes the pending pip, if any, and shows one badge for it; a pip arriving while a badge shows is taken too.
    void CheckShowPipSignal();
    void HidePipSignal();

    bool IsShowingPip() const { return _pipSignal.IsAlive(); }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void InstantiatePipSignal();

    Engine::Handle<Engine::GameObject> _pipSignalTemplate;
    Engine::Handle<Engine::Button> _button;
    Engine::Handle<Engine::GameObject> _pipSignal;
    PipService* _pipService = nullptr;
    Commons::Subscription _pipAdded;
    Commons::Subscription _buttonClicked;
    Engine::Tween _destroy;
};

}  // namespace Zentor::Tidereach::Game
