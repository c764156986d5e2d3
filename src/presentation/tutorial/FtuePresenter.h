// The tutorial's layer over whatever scene shows: the one presenter of the additive tutorial scene. It takes every
// behaviour the tutorial raises, carries out the kinds of the hub and the battle's buttons itself or through a small
// behaviour object, and keeps the four views: the guide's text dialog, the highlight, the pointing arrow and the
// input blocker. Kinds that act on the scripted battle are left to that battle.
//
// A behaviour that finishes runs the next in the same call, which may destroy a view or load another scene, so
// nothing here touches a view after handing over. A behaviour that is offered again while it is still under way (the
// scene that came up runs it, and then the scene's own start offers it once more) is not started twice; only the
// kinds that wait for something outside (a chosen ability, a dungeon, a level) look again at every offer.
//
// While the tutorial points at something (a view is up, or a screen it opened waits for the player), it keeps the
// back key, so that the player can neither close what it points into nor leave the step hanging.
#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Template.h"
#include "foundation/tasks/Task.h"
#include "services/tutorial/FtueStep.h"

#include <string>

namespace Zentor::Tidereach::Game {

class FtueService;
class FtueTextDialogView;
class FtueHighlightView;
class FtuePointingIndicationView;
class FtueInteractionBlockerView;

class FtuePresenter : public Engine::Component {
public:
    /// "_textDialogTemplate", "_highlightTemplate", "_pointingIndicationTemplate", "_interactionBlockerTemplate".
    static void Describe(Engine::Fields<FtuePresenter>& fields);

    /// Carries out one behaviour; kinds of other performers are ignored.
    void ExecuteNewBehaviour(const FtueStepBehaviour& behaviour, const std::string& parameter);

    FtueTextDialogView* CurrentTextDialog() const;
    FtueHighlightView* CurrentHighlight() const;
    FtuePointingIndicationView* CurrentPointingIndication() const;
    FtueInteractionBlockerView* CurrentInteractionBlocker() const;
    /// Whether the back key belongs to the tutorial now.
    bool HoldsBackKey() const;

protected:
    /// Subscribes, then runs the behaviour that brought the scene up, when there still is one and its step holds.
    void Start() override;

private:
    /// Runs the kind's handler.
    void Dispatch(const FtueStepBehaviour& behaviour, const std::string& parameter);
    /// True for a behaviour already started and still current, of a kind that must not run twice.
    bool IsUnderWay(const FtueStepBehaviour& behaviour) const;
    void ExecuteTextDialog(const FtueStepBehaviour& behaviour);
    void ExecuteForceCloseTextDialog();
    void ExecuteShowHighlight(const FtueStepBehaviour& behaviour);
    void ExecuteHideHighlight(const FtueStepBehaviour& behaviour);
    void ExecuteBlockUserInteraction(const FtueStepBehaviour& behaviour);
    void ExecuteAllowUserInteraction(const FtueStepBehaviour& behaviour);
    void ExecuteShowPointingIndication(const FtueStepBehaviour& behaviour);
    void ExecuteHidePointingIndication(const FtueStepBehaviour& behaviour);
    /// A tap on what the arrow pointed at, made before the arrow was ready, goes to the behaviour now waiting on
    /// that object: a tappable highlight of it, or the press of its ability button. Anything else lets it go.
    void PassOnEarlyTap(Engine::GameObject& target);
    void ExecuteWaitForSelectAbility(const FtueStepBehaviour& behaviour, const std::string& parameter);
    void ExecuteWaitBehaviour(const FtueStepBehaviour& behaviour);
    Commons::Task<> WaitThenFinish(double seconds);

    /// A new live copy of the template, stretched over the presenter.
    template <class T>
    T& CreateComponentView(const Engine::AssetRef<Engine::Template>& source);

    Engine::AssetRef<Engine::Template> _textDialogTemplate;
    Engine::AssetRef<Engine::Template> _highlightTemplate;
    Engine::AssetRef<Engine::Template> _pointingIndicationTemplate;
    Engine::AssetRef<Engine::Template> _interactionBlockerTemplate;

    Engine::Handle<FtueTextDialogView> _currentTextDialog;
    Engine::Handle<FtueHighlightView> _currentHighlight;
    Engine::Handle<FtuePointingIndicationView> _currentPointingIndication;
    Engine::Handle<FtueInteractionBlockerView> _currentInteractionBlocker;
    const FtueStepBehaviour* _started = nullptr;
};

}  // namespace Zentor::Tidereach::Game
