/*
 * Connects the settings page's buttons to links, to a support mail and to an animated close.
 * InitializeInternal fills in missing addresses, subscribes the buttons, starts the gear turning
 * and holds back closing until the show timeline has run its length. Most links go through Open,
 * which tells the player where to go when the system can't open an address; the privacy page is
 * left to the Lantern service. Closing turns the gear back, announces the hide timeline's length
 * and asks the UI service to close the dialog.
 */
#include "screens/settings/SettingsDialog.h"

#include "backend/http/UriEscaping.h"
#include "backend/lantern/LanternService.h"
#include "backend/lantern/LanternSettings.h"
#include "cloudsdk/player/Player.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/routines/Routine.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/logging/Log.h"
#include "shell/ui/UiBaseExtensions.h"
#include "shell/ui/UiService.h"

#include <glm/gtc/quaternion.hpp>

namespace Zentor::Tidereach::Game {
namespace SettingsDialogDetail {

/// Percent-encodes everything but the unreserved characters; empty stays empty.
std::string PercentEncode(std::string_view text) {
    // Empty text has nothing to encode, and dots are unreserved characters, so these three come
    // back unchanged without reaching EscapePathSegment.
    if (text.empty() || text == "." || text == "..") {
        return std::string(text);
    }
    return Commons::EscapePathSegment(text, "text");
}

}  // namespace SettingsDialogDetail

void SettingsDialog::Describe(Engine::Fields<SettingsDialog>& fields) {
    DescribeBase(fields);
    fields.Add("_communityButton", &SettingsDialog::_communityButton)
        .Add("_privacyButton", &SettingsDialog::_privacyButton)
        .Add("_ossButton", &SettingsDialog::_ossButton)
        .Add("_eulaButton", &SettingsDialog::_eulaButton)
        .Add("_gearCloseButton", &SettingsDialog::_gearCloseButton)
        .Add("_supportButton", &SettingsDialog::_supportButton)
        .Add("_animationCurve", &SettingsDialog::_animationCurve)
        .Add("_ossURL", &SettingsDialog::_ossURL)
        .Add("_communityChannelURL", &SettingsDialog::_communityChannelURL)
        .Add("_eulaURL", &SettingsDialog::_eulaURL)
        .Add("_supportAddress", &SettingsDialog::_supportAddress)
        .Add("_gameTitle", &SettingsDialog::_gameTitle);
}

// Builds a mail with subject and body filled in. The fixed parts are already encoded (%0A is a
// line break, %20 a space) and must not be encoded again, which would turn "%" into "%25". Title
// and id are encoded because an "&" in them would otherwise start a new field: "Sea & Sand"
// becomes "Sea%20%26%20Sand". The address goes in as it is, and an empty id just leaves its line
// blank.
std::string SettingsDialog::SupportMailLink(std::string_view supportAddress, std::string_view customerId,
                                            std::string_view gameTitle) {
    std::string title = SettingsDialogDetail::PercentEncode(gameTitle);
    std::string link = "mailto:";
    link += supportAddress;
    link += "?subject=" + title;
    link += ":&body=%0A%0A%0A%0A%0A--%20Please%20keep%20this%20information%0ACustomer%20Id:%20";
    link += SettingsDialogDetail::PercentEncode(customerId);
    link += "%0AGame:%20" + title + "%0A--%0A%0A";
    return link;
}

void SettingsDialog::InitializeInternal(UiState& /*state*/) {
    _uiService = &Commons::ServiceLocator<UiService>::Service();
    TakeMissingAddressesFromSettings();
    // Closed to closing before any button is connected; the routine started at the end lifts this.
    _canCloseSettingsDialog = false;
    // Both close buttons lead to the same animated close, so neither can skip the wait or the
    // gear's turn.
    const std::array<std::pair<Engine::Button*, void (SettingsDialog::*)()>, 7> actions = {{
        {_communityButton.Get(), &SettingsDialog::GoToCommunity},
        {_privacyButton.Get(), &SettingsDialog::GoToPrivacy},
        {_ossButton.Get(), &SettingsDialog::GoToOss},
        {_eulaButton.Get(), &SettingsDialog::GoToEula},
        {_supportButton.Get(), &SettingsDialog::GoToSupport},
        {_gearCloseButton.Get(), &SettingsDialog::CloseSettingsDialogAnimation},
        {_closeButton.Get(), &SettingsDialog::CloseSettingsDialogAnimation},
    }};
    for (std::size_t index = 0; index < actions.size(); ++index) {
        auto [button, action] = actions[index];
        if (button) {
            // Each subscription sits at its action's index, and a button missing from the layout
            // leaves its slot unused. The action is captured by value, as the array is gone when
            // the click comes.
            _clickSubscriptions[index] = button->Clicked.Subscribe(*this, [this, action] { (this->*action)(); });
        }
    }
    TurnGear(GEAR_ROTATION);
    // The wait is as long as the show timeline; without one it is 0 seconds.
    StartRoutine(AllowClosingAfter(TimelineLength(_showTimeline)));
}

void SettingsDialog::TakeMissingAddressesFromSettings() {
    auto settings = LanternSettingsLoader::Load();
    if (!settings) {
        return;
    }
    const std::array<std::pair<std::string*, const std::string*>, 4> addresses = {{
        {&_communityChannelURL, &settings->CommunityAddress},
        {&_ossURL, &settings->OpenSourceNoticesAddress},
        {&_eulaURL, &settings->LicenceTermsAddress},
        {&_supportAddress, &settings->SupportMailAddress},
    }};
    for (auto [field, setting] : addresses) {
        // An address given in the layout wins over the settings, which only fill the gaps.
        if (field->empty()) {
            *field = *setting;
        }
    }
}

// A coroutine: it gives up control at the wait and sets the flag when it is resumed, so
// InitializeInternal doesn't block.
Commons::Task<> SettingsDialog::AllowClosingAfter(double seconds) {
    co_await Engine::Seconds(seconds);
    _canCloseSettingsDialog = true;
}

void SettingsDialog::TurnGear(float degrees) {
    if (!_gearCloseButton) {
        return;
    }
    // The running turn is stopped first, or two tweens would drive the same rotation when the
    // player closes while the gear still moves.
    _gearTween.Kill();
    // Turns about the z axis, in the plane of the screen; glm wants radians, so 90 degrees goes in
    // as about 1.571.
    glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
    _gearTween = Engine::Tweens::RotateLocal(_gearCloseButton->GetTransform(), turn, ROTATION_ANIMATION_TIME)
                     .SetEase(_animationCurve);
}

void SettingsDialog::CloseSettingsDialogAnimation() {
    if (!_canCloseSettingsDialog) {
        return;
    }
    // Not quite back to 0 degrees, so that the turn runs the way it came.
    TurnGear(-1.0f);
    // Cleared before the event and the close, so that a second press during the hide animation
    // ends at the check above.
    _canCloseSettingsDialog = false;
    // Raised before the close is requested and carrying the hide timeline's length in seconds, so
    // a listener learns how long the animation takes.
    OnOutAnimationEnded.Raise(static_cast<float>(TimelineLength(_hideTimeline)));
    if (_uiService) {
        _uiService->Close(this);
    }
}

void SettingsDialog::Terminate() {
    for (auto& subscription : _clickSubscriptions) {
        subscription.Unsubscribe();
    }
    UiBaseOf::Terminate();
}

double SettingsDialog::TimelineLength(const std::string& timelineName) const {
    if (timelineName.empty()) {
        return 0.0;
    }
    // A name the library doesn't know gives 0, the same as no name, so callers then don't wait at
    // all.
    auto timeline = Engine::AnimationLibrary::Shared().FindTimeline(timelineName);
    return timeline ? timeline->Duration() : 0.0;
}

// A machine with no browser or mail program to hand the address to still answers the tap: the player is told where
// to go instead. An address the system refuses as malformed is a fault of the settings and goes on as an error.
void SettingsDialog::Open(const std::string& address) {
    // An address left empty by both the layout and the settings makes the tap do nothing, without
    // a message.
    if (address.empty()) {
        return;
    }
    try {
        // A handler set in the OpenAddress member takes the place of the engine's call, and its
        // InvalidOperationException is treated the same way.
        if (OpenAddress) {
            OpenAddress(address);
        } else {
            Engine::OpenAddress(address);
        }
    } catch (const Commons::InvalidOperationException& failure) {
        Log::Instance().Warning(std::string("A link could not be opened: ") + failure.what(), "SettingsDialog");
        UiBaseExtensions::ShowTextMessage(*this, UnopenedLinkMessage(address, _supportAddress));
    }
}

// Short enough for one line of a toast: the scheme is left out of a web address.
std::string SettingsDialog::UnopenedLinkMessage(std::string_view address, std::string_view supportAddress) {
    // A mail link carries the whole encoded subject and body, unreadable in a toast, so the bare
    // support address is shown instead.
    if (address.starts_with("mailto:")) {
        return "Write to " + std::string(supportAddress);
    }
    for (std::string_view scheme : {"https://", "http://"}) {
        if (address.starts_with(scheme)) {
            // Only the view moves; the caller's string keeps its scheme. An address with another
            // scheme is shown whole.
            address.remove_prefix(scheme.size());
        }
    }
    return "Visit " + std::string(address);
}

void SettingsDialog::GoToCommunity() {
    Open(_communityChannelURL);
}

void SettingsDialog::GoToOss() {
    Open(_ossURL);
}

void SettingsDialog::GoToEula() {
    Open(_eulaURL);
}

void SettingsDialog::GoToPrivacy() {
    // Without the service the tap does nothing. The service opens the page itself, so the fallback
    // message in Open doesn't apply here.
    if (auto* lantern = Commons::ServiceLocator<ILanternService>::TryService()) {
        lantern->OpenPrivacyWeb();
    }
}

// Each step may be missing: no service, no session or no player gives an empty id, and the support
// mail can still be written.
std::string SettingsDialog::CurrentCustomerId() {
    auto* lantern = Commons::ServiceLocator<ILanternService>::TryService();
    auto session = lantern ? lantern->LanternSession() : nullptr;
    auto player = session ? session->GetCurrentPlayer() : nullptr;
    return player ? player->GetCustomerId() : std::string();
}

void SettingsDialog::GoToSupport() {
    // The link is built at each press, so it carries the customer id of the player current at that
    // moment.
    Open(SupportMailLink(_supportAddress, CurrentCustomerId(), _gameTitle));
}

}  // namespace Zentor::Tidereach::Game
