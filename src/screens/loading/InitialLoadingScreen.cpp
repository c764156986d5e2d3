/*
 * Shows a loading message and a progress bar that keeps moving between download reports. Messages
 * from the messenger set the loading text, while OnUpdateLoading stores the real byte count and
 * total. Update then advances that count a little each frame, smooths it through the Kalman filter
 * and paints bar and text. Hide keeps the screen up for a minimum time, measured from the moment
 * ClearValues last ran.
 */
#include "screens/loading/InitialLoadingScreen.h"

#include "engine/core/World.h"
#include "engine/routines/Routine.h"
#include "foundation/modules/ServiceLocator.h"

#include <fmt/format.h>

#include <cmath>

namespace Zentor::Tidereach::Game {

void InitialLoadingScreen::Describe(Engine::Fields<InitialLoadingScreen>& fields) {
    DescribeBase(fields);
    fields.Add("_loadingText", &InitialLoadingScreen::_loadingText)
        .Add("_percentageText", &InitialLoadingScreen::_percentageText)
        .Add("_loadingProgressText", &InitialLoadingScreen::_loadingProgressText)
        .Add("_progressBar", &InitialLoadingScreen::_progressBar)
        .Add("_minimumAmountTimeToShow", &InitialLoadingScreen::_minimumAmountTimeToShow);
}

void InitialLoadingScreen::InitializeInternal(UiState& /*state*/) {
    auto& hub = Commons::ServiceLocator<IMessengerService>::Service();
    _loadingSubscriptionToken = hub.Subscribe<LoadingEventMessage>(
        *this, [this](const LoadingEventMessage& message) { OnLoadingMessageEvent(message); });
    _kalmanFilter = Kalman(0.25, 302.0, 10023.0, 0.0);
    ClearValues();
}

// Handles that resolve to nothing are skipped, so a layout can do without these widgets. The time
// stored at the end is the start point from which Hide measures.
void InitialLoadingScreen::ClearValues() {
    GetGameObject().SetActive(true);
    for (auto* label : {_loadingText.Get(), _percentageText.Get(), _loadingProgressText.Get()}) {
        if (label != nullptr) {
            label->Text.clear();
        }
    }
    if (auto* bar = _progressBar.Get()) {
        bar->FillAmount = 0.0f;
    }
    _time = GetGameObject().GetWorld().Time().Time;
}

void InitialLoadingScreen::OnLoadingMessageEvent(const LoadingEventMessage& message) {
    _loadingMessage = message.LoadingText;
    if (auto* label = _loadingText.Get()) {
        label->Text = _loadingMessage;
    }
}

// The real count overwrites whatever Update had added by estimate, so the guess never drifts
// further than the gap between two reports.
void InitialLoadingScreen::OnUpdateLoading(double progress, double total) {
    _downloadStarted = true;
    // A download tried again after one that ended reports from below its total again: the bar moves on.
    _downloadEnded = progress >= total;
    _previousProgress = static_cast<float>(progress);
    _total = total;
}

void InitialLoadingScreen::Update() {
    if (!_downloadStarted || _downloadEnded) {
        return;
    }
    auto delta = static_cast<float>(GetGameObject().GetWorld().Time().DeltaTime);
    // Scaled by the frame time, so the estimate grows by FAKE_BYTES per second whatever the frame
    // rate.
    _previousProgress += delta * static_cast<float>(FAKE_BYTES);
    auto filtered = static_cast<float>(_kalmanFilter.GetFilteredValue(_previousProgress));
    SetCurrent(filtered);
}

void InitialLoadingScreen::SetCurrent(float progress) {
    if (auto* bar = _progressBar.Get()) {
        bar->FillAmount = static_cast<float>(progress / _total);
    }
    if (_total > 0) {
        UpdateProgressText(progress);
    }
}

float InitialLoadingScreen::ShownProgress() const {
    auto* bar = _progressBar.Get();
    return bar != nullptr ? bar->FillAmount : 0.0f;
}

// For example, 12.3456 megabytes of 80.9 gives "(12.35mb / 80mb)": progress is rounded, the total
// is cut to whole megabytes.
std::string InitialLoadingScreen::ProgressText(float progress, double total) {
    // Two decimals, a half going to the even neighbour (the default rounding mode), written as short as it goes.
    double megabytes = std::nearbyint(BytesToMegaBytes(progress) * 100.0) / 100.0;
    auto wholeTotal = static_cast<long long>(std::trunc(BytesToMegaBytes(total)));
    return fmt::format("({}mb / {}mb)", megabytes, wholeTotal);
}

void InitialLoadingScreen::UpdateProgressText(float progress) {
    if (auto* label = _loadingProgressText.Get()) {
        label->Text = ProgressText(progress, _total);
    }
}

// With a minimum of 2 seconds and 0.5 elapsed, the remaining 1.5 become 1500 whole milliseconds
// and the screen closes after that wait. On both paths onDone runs after the object is
// deactivated.
void InitialLoadingScreen::Hide(std::optional<UiTransitionMode> /*mode*/, Done onDone) {
    double elapsed = GetGameObject().GetWorld().Time().Time - _time;
    if (elapsed > _minimumAmountTimeToShow) {
        GetGameObject().SetActive(false);
        if (onDone) {
            onDone();
        }
        return;
    }
    auto milliseconds = static_cast<int>((_minimumAmountTimeToShow - elapsed) * 1000.0);
    StartRoutine(HideLater(milliseconds / 1000.0, std::move(onDone)));
}

// Takes onDone by value, so the coroutine owns the callback across the wait, after Hide has
// returned.
Commons::Task<> InitialLoadingScreen::HideLater(double seconds, Done onDone) {
    co_await Engine::Seconds(seconds);
    GetGameObject().SetActive(false);
    if (onDone) {
        onDone();
    }
}

void InitialLoadingScreen::OnDestroyed() {
    // The subscribed handler captures this, so the subscription must not outlive the screen.
    _loadingSubscriptionToken.Dispose();
    UiBaseOf::OnDestroyed();
}

void RegisterLoadingScreenComponents(Engine::ComponentTypes& types) {
    types.Register<InitialLoadingScreen>("InitialLoadingScreen");
}

}  // namespace Zentor::Tidereach::Game
