/*
 * Connects the hub's buttons to the screens they open and keeps the header and campaigns up to
 * date. InitializeInternal fetches the UI service and gives each button two callbacks: one that
 * opens its screen and one that floats the reason why it can't. Settings takes a path of its own,
 * because its button is hidden while the dialog is up and has to return afterwards. That return
 * runs from the removal event through a routine that waits for the dialog to disappear.
 */
#include "screens/main/MainScreen.h"

#include "foundation/modules/ServiceLocator.h"
#include "screens/main/MainScreenCampaignsPresenter.h"
#include "screens/main/PlayerProfilePresenter.h"
#include "screens/toolkit/FeatureGatedButton.h"
#include "services/featuregates/FeatureGateService.h"
#include "shell/formatting/ValuePresentation.h"
#include "shell/ui/UiBaseExtensions.h"
#include "shell/ui/UiService.h"

#include <utility>

namespace Zentor::Tidereach::Game {

namespace MainScreenFile {

// Each search resumes behind the inserted value, so a value that contains the key does not loop
// for ever. With key "<A>" and value "x<A>", "<A>!" becomes "x<A>!" and the search goes on at
// index 4, where only "!" is left. The key must not be empty, since an empty one matches at every
// position.
std::string ReplaceAll(std::string text, std::string_view key, const std::string& value) {
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
        text.replace(at, key.size(), value);
    }
    return text;
}

}  // namespace MainScreenFile

void MainScreen::Describe(Engine::Fields<MainScreen>& fields) {
    DescribeBase(fields);
    fields.Add("_playerProfile", &MainScreen::_playerProfile)
        .Add("_playerProfileButton", &MainScreen::_playerProfileButton)
        .Add("_heroCollectionButton", &MainScreen::_heroCollectionButton)
        .Add("_merchantButton", &MainScreen::_merchantButton)
        .Add("_helpButton", &MainScreen::_helpButton)
        .Add("_gachaButton", &MainScreen::_gachaButton)
        .Add("_settingsButton", &MainScreen::_settingsButton)
        .Add("_disabledButtons", &MainScreen::_disabledButtons)
        .Add("_campaignsPresenter", &MainScreen::_campaignsPresenter)
        .Add("_featureLockedText", &MainScreen::_featureLockedText)
        .Add("_featureComingSoonText", &MainScreen::_featureComingSoonText);
}

void MainScreen::InitializeInternal(UiState& /*state*/) {
    _uiService = &Commons::ServiceLocator<UiService>::Service();
    if (auto* profile = _playerProfile.Get()) {
        profile->Initialize();
    }
    if (auto* campaigns = _campaignsPresenter.Get()) {
        campaigns->Initialize();
    }
    InitializeButtons();
}

void MainScreen::InitializeButtons() {
    auto locked = [this](const FeatureGateModel& gate, const glm::vec3& position) { OnNotUnlocked(gate, position); };
    const std::pair<Engine::Handle<FeatureGatedButton>, UiId> screens[] = {
        {_heroCollectionButton, UiId::HeroCollectionScreen},
        {_merchantButton, UiId::MerchantDialog},
        {_playerProfileButton, UiId::PlayerProfileDialog},
        {_helpButton, UiId::HelpDialog},
        {_gachaButton, UiId::GachasMainScreen},
    };
    for (const auto& [button, id] : screens) {
        if (auto* live = button.Get()) {
            // The id is captured by value because the table of buttons is gone once this method
            // returns.
            live->Initialize([this, id] { _uiService->CreateAndShow(id, this); }, locked);
        }
    }
    if (auto* settings = _settingsButton.Get()) {
        settings->Initialize([this] { OpenSettings(); }, locked);
    }
    for (const auto& button : _disabledButtons) {
        if (auto* live = button.Get()) {
            // These buttons have no screen to open, so they get an empty action and only the
            // callback for the floating text.
            live->Initialize({}, locked);
        }
    }
}

// Every state other than Locked gives the coming-soon text unchanged. For a locked gate named
// "Gacha" the default text first becomes "Gacha unlocked at level <REQUIRED_LEVEL>!", and the
// second pass puts in the level.
std::string MainScreen::NotUnlockedText(const FeatureGateModel& gate, std::string_view lockedText,
                                        std::string_view comingSoonText) {
    if (gate.State() != FeatureGateState::Locked) {
        return std::string(comingSoonText);
    }
    auto text = MainScreenFile::ReplaceAll(std::string(lockedText), FEATURE_NAME_KEY, gate.Blueprint().Name);
    return MainScreenFile::ReplaceAll(std::move(text), REQUIRED_LEVEL_KEY,
                                      ValuePresentationExtensions::ToPresentation(gate.Blueprint().PlayerLevel));
}

void MainScreen::OnNotUnlocked(const FeatureGateModel& gate, const glm::vec3& position) {
    UiBaseExtensions::ShowTextMessage(*this, NotUnlockedText(gate, _featureLockedText, _featureComingSoonText),
                                      position);
}

void MainScreen::OpenSettings() {
    auto* settings = _settingsButton.Get();
    if (!settings) {
        return;
    }
    UiBase& dialog = _uiService->CreateAndShow(UiId::SettingsDialog, this);
    // The dialog turns a gear of its own in the button's place.
    settings->GetGameObject().SetActive(false);
    _settingsDialog = &dialog;
    // However the dialog goes (its own buttons, the back key, a screen that closes everything above the root), the
    // button comes back once the dialog's hide has played.
    _settingsRemoved.Unsubscribe();
    _settingsRemoved = _uiService->ElementRemoved.Subscribe(*this, [this](UiBase& element) {
        // The event reports the removal of other elements too, so the listener stays subscribed
        // until the settings dialog itself is the one removed.
        if (&element == _settingsDialog.Get()) {
            _settingsRemoved.Unsubscribe();
            StartRoutine(RestoreSettingsButton(Engine::Handle<UiBase>(element)));
        }
    });
}

// Looks once a frame whether the dialog is gone, destroyed or switched off, and any of these ends
// the wait. The dialog comes as a handle because it may be destroyed between two frames, and the
// button is fetched only after the wait for the same reason.
Commons::Task<> MainScreen::RestoreSettingsButton(Engine::Handle<UiBase> dialog) {
    while (dialog && !dialog->IsDestroyed() && dialog->GetGameObject().IsActiveSelf()) {
        co_await Engine::NextFrame();
    }
    if (auto* settings = _settingsButton.Get()) {
        settings->GetGameObject().SetActive(true);
    }
}

void MainScreen::Show(std::optional<UiTransitionMode> mode, Done onDone) {
    // The caller's onDone moves on to the base class; the header and campaigns below are refreshed
    // without waiting for it.
    UiBaseOf::Show(mode, std::move(onDone));
    if (auto* profile = _playerProfile.Get()) {
        profile->UpdateVisuals();
    }
    if (auto* campaigns = _campaignsPresenter.Get()) {
        campaigns->Refresh();
    }
}

void MainScreen::Terminate() {
    if (auto* profile = _playerProfile.Get()) {
        profile->Terminate();
    }
    // Dropped here so that a settings dialog removed after this point no longer calls into the
    // ended screen.
    _settingsRemoved.Unsubscribe();
    UiBaseOf::Terminate();
}

}  // namespace Zentor::Tidereach::Game
