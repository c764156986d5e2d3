/*
 * Plays the change from one wave's room to the next as a fixed sequence of awaited steps. The
 * factory captures a record inside the engine's WaveStarted event and publishes a director that
 * works from it. ExecuteAsync runs the exit and the cover for later waves only, then goes through
 * the room switch, the lifting of the cover and the room counter for every wave. Figures are
 * looked up through their combatants at each step, and a combatant without one is skipped.
 */
#include "combat/waves/WaveStartedDirector.h"

#include "battle/engine/CombatManager.h"
#include "battle/state/StateQueries.h"
#include "combat/abilities/AbilityExecutionDirector.h"
#include "combat/presentation/CharacterPresentation.h"
#include "combat/presentation/CombatPresentationContext.h"
#include "combat/ui/CombatOverlays.h"
#include "combat/ui/CombatScreen.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/audio/MiddlewareAudioWrapper.h"
#include "shell/ui/UiService.h"

#include <array>
#include <chrono>

namespace Zentor::Tidereach::Game {

namespace WaveStartedDirectorDetail {

Commons::Task<> WaitSeconds(double seconds) {
    // Converts fractional seconds to whole nanoseconds, so 0.5 becomes 500,000,000 and the
    // fraction is kept.
    return Commons::Delay(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds)));
}

/// The open element that covers the scene: the wave transition overlay, or at the first wave the loading overlay
/// that was open while the battle loaded.
UiBase* FindCover(const UiService& uiService) {
    constexpr std::array covers{UiId::WaveTransitionOverlay, UiId::LoadingOverlay, UiId::InitialLoadingOverlay};
    const auto& items = uiService.Stack().Items();
    // Goes from the end of the stack, so the cover added last is found first. An entry whose
    // element is already gone is passed over.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (std::ranges::find(covers, item->Blueprint.Id) != covers.end() && item->Ui) {
            return item->Ui.Get();
        }
    }
    return nullptr;
}

}  // namespace WaveStartedDirectorDetail

WaveStartedDirector::WaveStartedDirector(WaveStartRecord record, WaveScene scene,
                                         std::shared_ptr<CombatPresentationTeamsLoaderBase> teamsLoader,
                                         std::shared_ptr<CombatPresentationContext> presentationContext)
    : _record(std::move(record)),
      _scene(std::move(scene)),
      _teamsLoader(std::move(teamsLoader)),
      _presentationContext(std::move(presentationContext)) {}

// The waits add up to 1 + 0.5 + 1 = 2.5 seconds before a later wave's room switch and 2 + 1 = 3
// seconds after it. The first wave has only the last 3.
Commons::Task<> WaveStartedDirector::ExecuteAsync() {
    if (_record.CurrentWaveIndex > 0) {
        co_await WaveStartedDirectorDetail::WaitSeconds(1.0);
        co_await WaitRunAsync();
        co_await WaitTransitionOverlayAsync();
        // The turn order and the markers still belong to the old wave; they are cleared after the
        // overlay has had its time to cover the scene.
        auto* screen = _presentationContext ? _presentationContext->Screen() : nullptr;
        if (auto* strip = screen != nullptr ? screen->TurnOrder() : nullptr) {
            strip->Clear();
        }
        if (_scene.HideAllMarkers) {
            _scene.HideAllMarkers();
        }
    }
    SwitchRoom();
    co_await WaitHideTransitionOverlayAsync();
    co_await ShowRoomIndicatorAsync();
}

Commons::Task<> WaveStartedDirector::WaitRunAsync() {
    // Both sides lose their health bars before anyone moves, so no bar is left hanging during the
    // run.
    for (const CombatantList* team : {&_record.PlayerCombatants, &_record.PreviousEnemyCombatants}) {
        for (CombatantState* combatant : *team) {
            if (auto* figure = FigureOf(combatant)) {
                figure->SetHealthBar(false);
            }
        }
    }
    for (CombatantState* hero : _record.PlayerCombatants) {
        if (auto* figure = FigureOf(hero)) {
            // Life is read here, not at capture: a dead hero is taken out of the scene instead of
            // running with the others.
            if (IsAlive(*hero)) {
                figure->PlayRun();
            } else {
                figure->DisableCharacter();
            }
        }
    }
    if (_scene.RunPlayerSpawnPoints) {
        _scene.RunPlayerSpawnPoints();
    }
    co_await WaveStartedDirectorDetail::WaitSeconds(DELAY_TO_SHOW_TRANSITION);
}

Commons::Task<> WaveStartedDirector::WaitTransitionOverlayAsync() {
    // Without the UI service nothing covers the scene, but the wait still runs and the sequence
    // keeps its timing.
    if (auto* uiService = Commons::ServiceLocator<UiService>::TryService()) {
        uiService->CreateAndShow(UiId::WaveTransitionOverlay);
    }
    co_await WaveStartedDirectorDetail::WaitSeconds(WAIT_TRANSITION_TIME);
}

void WaveStartedDirector::SwitchRoom() {
    // The old enemies go before the new ones are loaded, so the two waves do not stand on the
    // spawn points together.
    for (CombatantState* enemy : _record.PreviousEnemyCombatants) {
        if (auto* figure = FigureOf(enemy)) {
            figure->Terminate();
        }
    }
    if (_scene.SetRoom) {
        _scene.SetRoom(_record.EnvironmentId);
    }
    if (_teamsLoader) {
        _teamsLoader->LoadEnemies(_record.EnemyCombatants);
    }
    for (CombatantState* hero : _record.PlayerCombatants) {
        if (auto* figure = FigureOf(hero)) {
            // Hidden heroes lose their bar too. With HideHeroes off they play their arrival here
            // instead of waiting for the landing ability.
            if (_record.HideHeroes) {
                figure->Show(false);
                figure->HideHealthBar();
            } else {
                figure->PlayArrival();
            }
        }
    }
}

Commons::Task<> WaveStartedDirector::WaitHideTransitionOverlayAsync() {
    // The cover itself goes, at once, not whatever is on top: a dialog opened over it (the quit dialog) stays open,
    // and the battle behind it goes on.
    if (auto* uiService = Commons::ServiceLocator<UiService>::TryService()) {
        if (auto* cover = WaveStartedDirectorDetail::FindCover(*uiService)) {
            uiService->CloseAlone(cover);
        }
    }
    co_await WaveStartedDirectorDetail::WaitSeconds(WAIT_TRANSITION_OUT_TIME);
}

Commons::Task<> WaveStartedDirector::ShowRoomIndicatorAsync() {
    if (auto* uiService = Commons::ServiceLocator<UiService>::TryService()) {
        // If the element made is not a RoomIndicator, it stays shown without numbers. The index is
        // zero-based, so index 1 of 3 waves reads as room 2 of 3.
        if (auto* indicator = dynamic_cast<RoomIndicator*>(&uiService->CreateAndShow(UiId::RoomIndicator))) {
            indicator->SetRoom(_record.CurrentWaveIndex + 1, _record.NumWaves);
        }
    }
    if (auto* audio = AudioWrapper::Instance()) {
        audio->PostEvent("UI_Whoosh");
    }
    co_await WaveStartedDirectorDetail::WaitSeconds(1.0);
}

WaveStartedDirectorFactory::WaveStartedDirectorFactory(CombatManager& combatManager,
                                                       std::shared_ptr<CombatPresentationContext> presentationContext,
                                                       std::shared_ptr<CombatPresentationTeamsLoaderBase> teamsLoader,
                                                       WaveScene scene)
    : _presentationContext(std::move(presentationContext)),
      _teamsLoader(std::move(teamsLoader)),
      _scene(std::move(scene)) {
    combatManager.WaveStarted.Subscribe(*this, [this](CombatManager&, const CombatEventArgs& args) {
        // Create runs inside the event, while the dungeon's current wave is still the one that
        // started; Capture throws if there is none.
        if (HasDirectorCreated()) {
            Publish(Create(*args.Combat));
        }
    });
}

WaveStartedDirectorFactory::~WaveStartedDirectorFactory() {
    // The WaveStarted handler captures this, so its lifetime ends before the members it uses are
    // destroyed. After a Terminate this is the second call to End.
    _lifetime.End();
}

std::unique_ptr<WaveStartedDirector> WaveStartedDirectorFactory::Create(const CombatState& state) const {
    // Each director gets its own record and a copy of the scene's functions, but shares the teams
    // loader and the presentation context with the factory.
    return std::make_unique<WaveStartedDirector>(WaveStartRecord::Capture(state), _scene, _teamsLoader,
                                                 _presentationContext);
}

void WaveStartedDirectorFactory::Terminate() {
    _lifetime.End();
    CombatDirectorFactoryBase::Terminate();
}

}  // namespace Zentor::Tidereach::Game
