// The root screen of the hub: the player's header, a button for each campaign, the event carousel and the buttons of
// the other hub screens. A feature button opens its screen only while its gate is unlocked; otherwise it floats a
// text over itself: the level the feature opens at, or that it is coming soon.
#pragma once

#include "engine/core/Fields.h"
#include "engine/routines/Routine.h"
#include "foundation/events/Event.h"
#include "foundation/tasks/Task.h"
#include "shell/ui/UiBase.h"

#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach::Game {

class FeatureGatedButton;
class FeatureGateModel;
class MainScreenCampaignsPresenter;
class PlayerProfilePresenter;
class UiService;

class MainScreen : public UiBaseOf<UiState> {
public:
    static constexpr std::string_view FEATURE_NAME_KEY = "<FEATURE_NAME>";
    static constexpr std::string_view REQUIRED_LEVEL_KEY = "<REQUIRED_LEVEL>";

    /// Those of every element and "_playerProfile", "_playerProfileButton", "_heroCollectionButton",
    /// "_merchantButton", "_helpButton", "_gachaButton", "_settingsButton", "_disabledButtons", "_campaignsPresenter",
    /// "_featureLockedText", "_featureComingSoonText".
    static void Describe(Engine::Fields<MainScreen>& fields);

    /// Shows the screen and reads the header and the campaign buttons afresh: the stack shows it again whenever
    /// whatever was above it closes.
    void Show(std::optional<UiTransitionMode> mode = std::nullopt, Done onDone = {}) override;
    void Terminate() override;

    /// The text floated over a feature button whose gate is not unlocked. The name goes in before the level, so a
    /// name that itself holds the level's key gets it filled in too: no key ever reaches the player.
    static std::string NotUnlockedText(const FeatureGateModel& gate, std::string_view lockedText,
                                       std::string_view comingSoonText);

protected:
    void InitializeInternal(UiState& state) override;

private:
    void InitializeButtons();
    void OnNotUnlocked(const FeatureGateModel& gate, const glm::vec3& position);
    void OpenSettings();
    Commons::Task<> RestoreSettingsButton(Engine::Handle<UiBase> dialog);

    Engine::Handle<PlayerProfilePresenter> _playerProfile;
    Engine::Handle<FeatureGatedButton> _playerProfileButton;
    Engine::Handle<FeatureGatedButton> _heroCollectionButton;
    Engine::Handle<FeatureGatedButton> _merchantButton;
    Engine::Handle<FeatureGatedButton> _helpButton;
    Engine::Handle<FeatureGatedButton> _gachaButton;
    Engine::Handle<FeatureGatedButton> _settingsButton;
    std::vector<Engine::Handle<FeatureGatedButton>> _disabledButtons;
    Engine::Handle<MainScreenCampaignsPresenter> _campaignsPresenter;
    std::string _featureLockedText = "<FEATURE_NAME> unlocked at level <REQUIRED_LEVEL>!";
    std::string _featureComingSoonText = "Coming Soon";
    UiService* _uiService = nullptr;
    Engine::Handle<UiBase> _settingsDialog;
    Commons::Subscription _settingsRemoved;
};

}  // namespace Zentor::Tidereach::Game
