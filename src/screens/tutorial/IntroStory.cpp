/*
 * Pages through story panels while content downloads, then hands over to the next tutorial
 * behaviour. InitializeInternal goes to the first panel, resets the download state and starts
 * HandleAssetsSyncing, which listens to the downloader until the sync is done. Download events
 * store the latest figures, and Update smooths them into the progress text between events. On the
 * last panel MoveForward calls OfferWhatFollows, whose outcome decides whether a further press may
 * try again.
 */
#include "screens/tutorial/IntroStory.h"

#include "engine/core/World.h"
#include "engine/routines/Routine.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/bundles/AssetsDownloader.h"
#include "screens/loading/InitialLoadingScreen.h"
#include "services/tutorial/FtueService.h"
#include "shell/messaging/MessengerService.h"
#include "shell/ui/UiMessages.h"
#include "shell/ui/UiService.h"

namespace Zentor::Tidereach::Game {

void IntroStory::Describe(Engine::Fields<IntroStory>& fields) {
    DescribeBase(fields);
    fields.Add("_moveBackButton", &IntroStory::_moveBackButton)
        .Add("_moveForwardButton", &IntroStory::_moveForwardButton)
        .Add("panels", &IntroStory::_panels)
        .Add("_textContainer", &IntroStory::_textContainer)
        .Add("_loadingText", &IntroStory::_loadingText)
        .Add("_loadingProgressText", &IntroStory::_loadingProgressText)
        .Add("_handOverFailedNotice", &IntroStory::_handOverFailedNotice)
        .Add("_handOverFailedLabel", &IntroStory::_handOverFailedLabel);
}

void IntroStory::InitializeInternal(UiState& /*state*/) {
    ClearValues();
    // May be null: the panels can still be paged, but a press on the last one then does nothing.
    _ftueService = Commons::ServiceLocator<FtueService>::TryService();
    _currentPanel = 0;
    ShowPanel(0, true);
    CheckMoveBackButtonEnable();
    // Start-up said what it is doing before the story opened; the initial loading screen beneath still shows it.
    if (auto* ui = Commons::ServiceLocator<UiService>::TryService()) {
        if (auto* loading = dynamic_cast<InitialLoadingScreen*>(ui->GetById("InitialLoadingOverlay"))) {
            ShowLoadingMessage(loading->LoadingMessage());
        }
    }
    if (auto* hub = Commons::ServiceLocator<IMessengerService>::TryService()) {
        // Ends with the story.
        hub->Subscribe<LoadingEventMessage>(
            *this, [this](const LoadingEventMessage& message) { ShowLoadingMessage(message.LoadingText); });
    }
    _assetsDownloader = Commons::ServiceLocator<IAssetsDownloader>::TryService();
    // The filter and the flags are set before the routine starts, because the routine subscribes
    // to download events that change the same state.
    _kalmanFilter.emplace(Kalman::PROCESS_NOISE, Kalman::SENSOR_NOISE, Kalman::ESTIMATED_ERROR, Kalman::INITIAL_VALUE);
    _downloadEnded = false;
    _downloadStarted = false;
    _isSyncing = false;
    StartRoutine(HandleAssetsSyncing());
}

void IntroStory::ClearValues() {
    if (auto* label = _loadingProgressText.Get()) {
        label->Text.clear();
    }
}

void IntroStory::ShowLoadingMessage(std::string text) {
    _loadingMessage = std::move(text);
    if (auto* label = _loadingText.Get()) {
        label->Text = _loadingMessage;
    }
}

void IntroStory::Show(std::optional<UiTransitionMode> mode, Done onDone) {
    // A story already up and not on its way out only reports that it is done, without running the
    // base's Show again. The flag is needed besides the active check, as the object can be active
    // before it was ever shown.
    if (_shown && GetGameObject().IsActiveSelf() && !IsHiding()) {
        if (onDone) {
            onDone();
        }
        return;
    }
    _shown = true;
    UiBaseOf<UiState>::Show(mode, std::move(onDone));
}

Commons::Task<> IntroStory::HandleAssetsSyncing() {
    if (_assetsDownloader == nullptr) {
        co_return;
    }
    // A failed last sync counts as still under way, so the story waits for another attempt. When
    // neither holds, the loop below is skipped and the subscription ends at once.
    _isSyncing = _assetsDownloader->IsSyncing() || _assetsDownloader->LastSyncFailed();
    _downloading = _assetsDownloader->OnDownloading.Subscribe(
        *this, [this](double progress, double total) { OnDownloadProgress(progress, total); });
    // A routine of the story: it ends with the story, whether or not the sync has.
    while (_isSyncing) {
        // OnDownloadProgress clears the flag from the event; this loop only polls it.
        co_await Engine::NextFrame();
    }
    _downloading.Unsubscribe();
}

void IntroStory::OnDownloadProgress(double progress, double total) {
    OnUpdateLoading(progress, total);
    // A sync that ended without the content is tried again: the story follows the one after it.
    _isSyncing = progress < total || (_assetsDownloader != nullptr && _assetsDownloader->LastSyncFailed());
}

void IntroStory::OnUpdateLoading(double progress, double total) {
    if (!_downloadStarted) {
        _downloadStarted = true;
        if (auto* container = _textContainer.Get()) {
            container->SetActive(true);
        }
    }
    // The texts are switched only when this changes. 100 of 100 hides them, a new attempt at 10 of
    // 100 brings them back, and 0 of 0 counts as ended.
    const bool ended = progress >= total;
    if (ended != _downloadEnded) {
        _downloadEnded = ended;
        if (auto* container = _textContainer.Get()) {
            container->SetActive(!ended);
        }
    }
    // The reported figure replaces whatever Update had added to the last one.
    _previousProgress = static_cast<float>(progress);
    _total = total;
}

void IntroStory::Update() {
    if (!_downloadStarted || _downloadEnded || !_kalmanFilter) {
        return;
    }
    auto delta = static_cast<float>(GetGameObject().GetWorld().Time().DeltaTime);
    // Moves the figure on between events so that the text does not stand still: a frame of 0.02
    // seconds adds a fiftieth of FAKE_BYTES.
    _previousProgress += delta * static_cast<float>(FAKE_BYTES);
    double filtered = _kalmanFilter->GetFilteredValue(_previousProgress);
    // The filter is fed in any case, but a text needs a total above 0.
    if (_total > 0) {
        UpdateProgressText(static_cast<float>(filtered));
    }
}

void IntroStory::UpdateProgressText(float progress) {
    if (auto* label = _loadingProgressText.Get()) {
        label->Text = InitialLoadingScreen::ProgressText(progress, _total);
    }
}

// Paired with OnDisabled, which drops both subscriptions, so that switching the story off and on
// does not make one tap count twice.
void IntroStory::OnEnabled() {
    if (auto* back = _moveBackButton.Get()) {
        _backClicked = back->Clicked.Subscribe(*this, [this] { MoveBack(); });
    }
    if (auto* forward = _moveForwardButton.Get()) {
        _forwardClicked = forward->Clicked.Subscribe(*this, [this] { MoveForward(); });
    }
}

void IntroStory::OnDisabled() {
    _backClicked.Unsubscribe();
    _forwardClicked.Unsubscribe();
}

// An index outside the list is ignored, which lets InitializeInternal ask for panel 0 even when
// there are no panels.
void IntroStory::ShowPanel(std::int32_t index, bool visible) {
    if (index < 0 || static_cast<std::size_t>(index) >= _panels.size()) {
        return;
    }
    if (auto* panel = _panels[static_cast<std::size_t>(index)].Get()) {
        panel->GetGameObject().SetActive(visible);
    }
}

void IntroStory::MoveBack() {
    if (_currentPanel <= 0) {
        _currentPanel = 0;
        return;
    }
    ShowPanel(_currentPanel, false);
    --_currentPanel;
    ShowPanel(_currentPanel, true);
    CheckMoveBackButtonEnable();
}

void IntroStory::MoveForward() {
    // Adding 1 on the left keeps an empty list from wrapping the unsigned size. With four panels,
    // index 2 moves on to 3, and at 3 the press goes on to the hand-over.
    if (static_cast<std::size_t>(_currentPanel) + 1 < _panels.size()) {
        ShowPanel(_currentPanel, false);
        ++_currentPanel;
        ShowPanel(_currentPanel, true);
        CheckMoveBackButtonEnable();
        return;
    }
    if (_ftueService == nullptr) {
        return;
    }
    // The story hands over once: a second press (a double tap) would skip the behaviours after it. Only what it
    // handed over to, while that has not started, is offered again, so the story is never a dead end.
    if (!_handedOver) {
        // Set before the attempt, so that one that throws does not advance the tutorial a second
        // time on the next press.
        _handedOver = true;
        OfferWhatFollows(true);
    } else if (_offerAgain && _handedTo != nullptr && _ftueService->GetCurrentStepBehaviour() == _handedTo) {
        OfferWhatFollows(false);
    }
}

// The first call advances the tutorial and then runs the behaviour it reached; a repeat only runs
// the current one again.
void IntroStory::OfferWhatFollows(bool first) {
    _offerAgain = false;
    ShowHandOverFailed(false);
    try {
        if (first) {
            _ftueService->GoToNextStepBehaviour();
            // Kept for comparison: once the service stands at another behaviour, further presses
            // here leave it alone.
            _handedTo = _ftueService->GetCurrentStepBehaviour();
        }
        _ftueService->TryExecuteBehaviour("", false);
    } catch (...) {
        // The exception still reaches the caller; it is caught only to allow another press and to
        // put the notice up.
        _offerAgain = true;
        ShowHandOverFailed(true);
        throw;
    }
    // Still current and not runnable here: it waits for its place (the hub, which start-up loads once the download
    // is in), where it may yet fail.
    _offerAgain = _ftueService->GetCurrentStepBehaviour() == _handedTo && !_ftueService->CanRunCurrentBehaviour();
}

void IntroStory::ShowHandOverFailed(bool shown) {
    auto* notice = _handOverFailedNotice.Get();
    // Already in the wanted state: the label and the download texts are left as they are.
    if (notice == nullptr || notice->IsActiveSelf() == shown) {
        return;
    }
    if (auto* label = _handOverFailedLabel.Get()) {
        label->Text = HandOverFailedText;
    }
    notice->SetActive(shown);
    // The notice stands where the download texts do: they give way to it while it is up.
    if (auto* download = _textContainer.Get()) {
        // When the notice goes, the download texts return only if a download has begun and not
        // ended.
        download->SetActive(!shown && _downloadStarted && !_downloadEnded);
    }
}

void IntroStory::CheckMoveBackButtonEnable() {
    auto* back = _moveBackButton.Get();
    if (back == nullptr) {
        return;
    }
    // The first panel has nothing before it, so the button is hidden there.
    bool shown = _currentPanel > 0;
    if (back->GetGameObject().IsActiveSelf() != shown) {
        back->GetGameObject().SetActive(shown);
    }
}

}  // namespace Zentor::Tidereach::Game
