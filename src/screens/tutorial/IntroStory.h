// The story the tutorial opens with: a few painted pages that the player turns with the forward and back buttons,
// and, while the downloadable content is still coming, the start-up's text and how much has arrived. A first start
// opens it over the initial loading screen, and it stays up while the hub loads beneath it.
//
// Forward on the last page hands back to the tutorial, once: a second press (a double tap) does nothing, so no
// behaviour after the story is skipped. The story does not close itself; the tutorial's next behaviour does. That
// behaviour may not start at once: it waits for the hub, which start-up loads once the download is in, or it fails
// (the battle it leads to can't be set up). Until it has started, a press offers it again; a failure the story sees
// is also said on screen.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "foundation/events/Event.h"
#include "foundation/tasks/Task.h"
#include "presentation/effects/Kalman.h"
#include "shell/ui/UiBase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

class FtueService;
struct FtueStepBehaviour;
class IAssetsDownloader;

class IntroStory : public UiBaseOf<UiState> {
public:
    /// Bytes a second that the shown size creeps on by between two reports.
    static constexpr double FAKE_BYTES = 100.0;
    /// Shown when what follows the last page could not start; the next press tries it again.
    static constexpr const char* HandOverFailedText = "The harbour can't be reached. Tap Next to try again.";

    /// UiBase's fields and "_moveBackButton", "_moveForwardButton", "panels" (the pages, in order),
    /// "_textContainer", "_loadingText", "_loadingProgressText", "_handOverFailedNotice" and its label
    /// "_handOverFailedLabel".
    static void Describe(Engine::Fields<IntroStory>& fields);

    void MoveBack();
    void MoveForward();
    /// Shown already, the story is left as it is: a screen closing beneath it (the initial loading screen, when the
    /// hub comes up) does not fade it in again.
    void Show(std::optional<UiTransitionMode> mode = std::nullopt, Done onDone = {}) override;
    /// The story is read through, not left: while it is open, over the loading screen or over the hub, the back key
    /// does nothing (it would otherwise close the loading screen above it while the content still comes).
    bool HoldsBackKey() const override { return true; }
    /// A report of the download: bytes so far of bytes in all.
    void OnDownloadProgress(double progress, double total);

    std::int32_t CurrentPanel() const { return _currentPanel; }
    std::size_t PanelCount() const { return _panels.size(); }
    bool HasHandedOver() const { return _handedOver; }

protected:
    void InitializeInternal(UiState& state) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Update() override;

private:
    void ClearValues();
    void ShowLoadingMessage(std::string text);
    void OfferWhatFollows(bool first);
    void ShowPanel(std::int32_t index, bool visible);
    void ShowHandOverFailed(bool shown);
    void CheckMoveBackButtonEnable();
    void OnUpdateLoading(double progress, double total);
    void UpdateProgressText(float progress);
    Commons::Task<> HandleAssetsSyncing();

    Engine::Handle<Engine::Button> _moveBackButton;
    Engine::Handle<Engine::Button> _moveForwardButton;
    std::vector<Engine::Handle<Engine::UiImage>> _panels;
    Engine::Handle<Engine::GameObject> _textContainer;
    Engine::Handle<Engine::Label> _loadingText;
    Engine::Handle<Engine::Label> _loadingProgressText;
    Engine::Handle<Engine::GameObject> _handOverFailedNotice;
    Engine::Handle<Engine::Label> _handOverFailedLabel;

    FtueService* _ftueService = nullptr;
    IAssetsDownloader* _assetsDownloader = nullptr;
    std::optional<Kalman> _kalmanFilter;
    Commons::Subscription _backClicked;
    Commons::Subscription _forwardClicked;
    Commons::Subscription _downloading;
    std::string _loadingMessage;
    std::int32_t _currentPanel = 0;
    double _previousProgress = 0.0;
    double _total = 0.0;
    bool _downloadStarted = false;
    bool _downloadEnded = false;
    bool _isSyncing = false;
    bool _handedOver = false;
    /// The behaviour the story handed over to.
    const FtueStepBehaviour* _handedTo = nullptr;
    /// That behaviour failed to start, or could not start yet: a press offers it again while it is current.
    bool _offerAgain = false;
    bool _shown = false;
};

}  // namespace Zentor::Tidereach::Game
