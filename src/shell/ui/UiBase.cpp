#include "shell/ui/UiBase.h"

#include "engine/animation/AnimationClip.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/ui/UiService.h"

namespace Zentor::Tidereach::Game {

void UiBase::Describe(Engine::Fields<UiBase>& fields) {
    DescribeBase(fields);
}

void UiBase::Initialize(std::shared_ptr<UiState> state) {
    _state = std::move(state);
}

void UiBase::Terminate() {
    StopTransition();
    GetGameObject().GetWorld().Destroy(GetGameObject());
}

void UiBase::Show(std::optional<UiTransitionMode> mode, Done onDone) {
    if (IsHiding()) {
        StopTransition();
    }
    GetGameObject().SetActive(true);
    SetPointerBlocking(true);
    UiTransitionMode chosen = mode.value_or(_state ? _state->InTransition : UiTransitionMode::Animate);
    RunTransition(Transition::Show, chosen, _showTimeline, std::move(onDone));
}

void UiBase::Hide(std::optional<UiTransitionMode> mode, Done onDone) {
    Engine::Handle<Engine::GameObject> self(GetGameObject());
    Done completion = [self, onDone = std::move(onDone)] {
        if (onDone) {
            onDone();
        }
        if (auto* object = self.Get()) {
            object->SetActive(false);
        }
    };
    UiTransitionMode chosen = mode.value_or(_state ? _state->OutTransition : UiTransitionMode::Animate);
    RunTransition(Transition::Hide, chosen, _hideTimeline, std::move(completion));
}

void UiBase::RunTransition(Transition kind, UiTransitionMode mode, const std::string& timelineName, Done completion) {
    std::shared_ptr<const Engine::TimelineAsset> timeline;
    if (mode == UiTransitionMode::Animate && _transitionDirector && !timelineName.empty()) {
        timeline = Engine::AnimationLibrary::Shared().FindTimeline(timelineName);
    }
    if (!timeline) {
        if (kind == Transition::Hide) {
            // A hide that happens at once still ends a show that was playing: nothing shows after it.
            StopTransition();
        } else if (_transition != Transition::Show) {
            // A show already on its way keeps going; otherwise the element is posed as its show ends.
            PoseAsShown(timelineName);
        }
        if (completion) {
            completion();
        }
        return;
    }
    StopTransition();
    _transition = kind;
    if (kind == Transition::Hide) {
        SetPointerBlocking(false);
    }
    _transitionRoutine = StartRoutine(PlayTimeline(std::move(timeline), std::move(completion)));
}

void UiBase::PoseAsShown(const std::string& showTimeline) {
    // A skipped show still undoes what the last hide left: the element takes the last frame of its show at once.
    auto* director = _transitionDirector.Get();
    auto timeline =
        director && !showTimeline.empty() ? Engine::AnimationLibrary::Shared().FindTimeline(showTimeline) : nullptr;
    if (!timeline) {
        return;
    }
    director->Play(timeline);
    director->SetTime(timeline->Duration());
    director->Evaluate();
}

void UiBase::StopTransition() {
    _transitionRoutine.Stop();
    _transitionRoutine = {};
    _transition = Transition::None;
    SetPointerBlocking(true);
}

void UiBase::SetPointerBlocking(bool blocks) {
    auto* group = GetComponent<Engine::CanvasGroup>();
    if (!group) {
        if (blocks) {
            return;
        }
        group = &GetGameObject().AddComponent<Engine::CanvasGroup>();
    }
    group->BlocksRaycasts = blocks;
}

Commons::Task<> UiBase::PlayTimeline(std::shared_ptr<const Engine::TimelineAsset> timeline, Done onDone) {
    auto& director = *_transitionDirector;
    director.Play(std::move(timeline));
    co_await Engine::Seconds(director.Duration());
    // The completion may terminate this element or start another transition: this routine is over by then.
    _transitionRoutine = {};
    _transition = Transition::None;
    SetPointerBlocking(true);
    if (onDone) {
        onDone();
    }
}

void UiBase::RegisterCloseButton(Engine::Button& button) {
    // Dialogs with a cross and an "OK" register both: each keeps its own listener, a button registered again one.
    std::erase_if(_closeSubscriptions, [&](auto& registered) {
        const bool same = registered.first.Get() == &button || !registered.first;
        if (same) {
            registered.second.Unsubscribe();
        }
        return same;
    });
    _closeButton = &button;
    _closeSubscriptions.emplace_back(Engine::Handle<Engine::Button>(button),
                                     button.Clicked.Subscribe(*this, [this] { OnCloseButtonClicked(); }));
}

void UiBase::OnCloseButtonClicked() {
    for (auto& registered : _closeSubscriptions) {
        registered.second.Unsubscribe();
    }
    _closeSubscriptions.clear();
    Commons::ServiceLocator<UiService>::Service().Close(this);
}

void UiBase::RegisterHomeButton(Engine::Button& button) {
    _homeButton = &button;
    _homeSubscription.Unsubscribe();
    _homeSubscription = button.Clicked.Subscribe(*this, [this] {
        _homeSubscription.Unsubscribe();
        Commons::ServiceLocator<UiService>::Service().CloseUntilRoot();
    });
}

}  // namespace Zentor::Tidereach::Game
