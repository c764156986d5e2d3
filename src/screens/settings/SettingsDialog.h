// The settings dialog of the hub, opened from the main screen's gear: links to the community channel, the privacy
// page, the open-source notices and the licence terms, and a support mail that carries the player's customer id.
//
// It cannot be closed before its show animation has ended, so it never closes half-opened; a close raises
// OnOutAnimationEnded with the length of the hide animation, so that the opener can bring its own gear back once the
// dialog has gone.
#pragma once

#include "engine/core/Fields.h"
#include "engine/platform/Application.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "foundation/events/Event.h"
#include "shell/ui/UiBase.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace Zentor::Tidereach::Game {

class UiService;

class SettingsDialog : public UiBaseOf<UiState> {
public:
    static constexpr float ROTATION_ANIMATION_TIME = 0.3f;
    static constexpr float GEAR_ROTATION = 90.0f;

    /// Those of every element and "_communityButton", "_privacyButton", "_ossButton", "_eulaButton",
    /// "_gearCloseButton", "_supportButton", "_animationCurve" (an ease), "_ossURL",
    /// "_communityChannelURL", "_eulaURL", "_supportAddress" (the support mail address), "_gameTitle".
    static void Describe(Engine::Fields<SettingsDialog>& fields);

    /// The seconds the hide animation lasts.
    Commons::Event<float> OnOutAnimationEnded;

    /// Hands an address to the system; tests replace it. The default starts the platform's opener with the
    /// address as its one argument.
    static inline std::function<void(const std::string&)> OpenAddress;

    /// What the player is told when no program took the link: the web address to open, or the mailbox to write to.
    static std::string UnopenedLinkMessage(std::string_view address, std::string_view supportAddress);

    /// The support mail link: no blank anywhere, the customer id and the title percent-encoded. An empty customer id
    /// (no cloud player) leaves the label with nothing after it.
    static std::string SupportMailLink(std::string_view supportAddress, std::string_view customerId,
                                       std::string_view gameTitle);

    bool CanClose() const { return _canCloseSettingsDialog; }

    void CloseSettingsDialogAnimation();
    void Terminate() override;

    void GoToCommunity();
    void GoToPrivacy();
    void GoToOss();
    void GoToEula();
    void GoToSupport();

protected:
    void InitializeInternal(UiState& state) override;

private:
    /// The link addresses and the support mailbox that the layout leaves empty come from the remote-service settings.
    void TakeMissingAddressesFromSettings();
    Commons::Task<> AllowClosingAfter(double seconds);
    void TurnGear(float degrees);
    void Open(const std::string& address);
    double TimelineLength(const std::string& timelineName) const;
    static std::string CurrentCustomerId();

    Engine::Handle<Engine::Button> _communityButton;
    Engine::Handle<Engine::Button> _privacyButton;
    Engine::Handle<Engine::Button> _ossButton;
    Engine::Handle<Engine::Button> _eulaButton;
    Engine::Handle<Engine::Button> _gearCloseButton;
    Engine::Handle<Engine::Button> _supportButton;
    // The close button is the element's own "_closeButton", wired here rather than through RegisterCloseButton: this
    // dialog closes only once it may, with its gear turn.
    Engine::Ease _animationCurve = Engine::Ease::OutCubic;
    std::string _ossURL;
    std::string _communityChannelURL;
    std::string _eulaURL;
    std::string _supportAddress;
    /// The game's name as the support mail shows it; the application's name unless a layout sets one.
    std::string _gameTitle = Engine::ApplicationInfo{}.Name;

    UiService* _uiService = nullptr;
    bool _canCloseSettingsDialog = false;
    std::array<Commons::Subscription, 7> _clickSubscriptions;
    Engine::Tween _gearTween;
};

}  // namespace Zentor::Tidereach::Game
