// The overlay that covers the game from early start-up until the hub is built: the current start-up step as a text
// and, while downloadable content arrives, a bar and the downloaded size in megabytes.
//
// The download's reports come in jumps. Between reports the bar creeps on by a few bytes a second, and what it shows
// goes through a Kalman filter, so that it glides rather than jumps. Once a report reaches its total the bar and the
// size text keep what they last showed. Told to hide, the screen stays up until it has been visible for at least
// its minimum time.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "presentation/effects/Kalman.h"
#include "shell/messaging/MessengerService.h"
#include "shell/ui/UiBase.h"
#include "shell/ui/UiMessages.h"

#include <optional>
#include <string>

namespace Zentor::Tidereach::Game {

class InitialLoadingScreen final : public UiBaseOf<UiState> {
public:
    /// Bytes a second of the bar's creep between two reports.
    static constexpr double FAKE_BYTES = 100.0;

    /// Those of every element and "_loadingText", "_percentageText", "_loadingProgressText", "_progressBar" (an
    /// image filled from 0 to 1), "_minimumAmountTimeToShow" (seconds).
    static void Describe(Engine::Fields<InitialLoadingScreen>& fields);

    /// A download report: bytes so far of bytes in all. A report that reaches its total (0 of 0 too) ends the bar's
    /// animation; a later one below its total (a download tried again) starts it again.
    void OnUpdateLoading(double progress, double total);
    /// Stays up for what is left of the minimum time, then switches off and runs onDone. The mode is ignored.
    void Hide(std::optional<UiTransitionMode> mode = std::nullopt, Done onDone = {}) override;

    static double BytesToMegaBytes(double bytes) { return bytes / 1024.0 / 1024.0; }
    /// "(12.34mb / 120mb)": the progress to two decimals, the total cut to whole megabytes.
    static std::string ProgressText(float progress, double total);

    const std::string& LoadingMessage() const { return _loadingMessage; }
    float ShownProgress() const;

protected:
    void InitializeInternal(UiState& state) override;
    void Update() override;
    void OnDestroyed() override;

private:
    void ClearValues();
    void OnLoadingMessageEvent(const LoadingEventMessage& message);
    void SetCurrent(float progress);
    void UpdateProgressText(float progress);
    Commons::Task<> HideLater(double seconds, Done onDone);

    Engine::Handle<Engine::Label> _loadingText;
    Engine::Handle<Engine::Label> _percentageText;
    Engine::Handle<Engine::Label> _loadingProgressText;
    Engine::Handle<Engine::UiImage> _progressBar;
    float _minimumAmountTimeToShow = 0.5f;

    std::string _loadingMessage;
    double _time = 0.0;
    MessageSubscriptionToken _loadingSubscriptionToken;
    double _previousProgress = 0.0;
    double _total = 0.0;
    bool _downloadEnded = false;
    bool _downloadStarted = false;
    Kalman _kalmanFilter{0.25, 302.0, 10023.0, 0.0};
};

/// "InitialLoadingScreen".
void RegisterLoadingScreenComponents(Engine::ComponentTypes& types);

}  // namespace Zentor::Tidereach::Game
