// The UI workshop: a developer scene for looking at the end-of-battle screens and at button handling without playing
// a battle. Opened on its own (not after the game's start-up), it starts the modules those screens need itself, then
// reacts to keys: 1, 2 and 3 show the victory screen with that many stars and a fixed reward list, 4 the defeat
// screen, Q a one-button and W a two-button generic dialog. Keys wait until the modules have started. Its screen's
// "Shop" button shows a tabbed shop screen over the wallet, through the secondary UI's screens.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "domain/resources/Resource.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "foundation/modules/ModuleBase.h"
#include "foundation/tasks/Task.h"
#include "shell/ui/UiBase.h"

namespace Zentor::Tidereach::Game {

class ButtonEventMessage;
class UiBase;

/// The workshop's own root screen on the UI stack, under the dialogs it asks (a dialog closes only over a root): the
/// keys and what they show.
class WorkshopScreen : public UiBaseOf<UiState> {
public:
    static void Describe(Engine::Fields<WorkshopScreen>& fields) { DescribeBase(fields); }

protected:
    void InitializeInternal(UiState& /*state*/) override {}
};

class WorkshopUiDebugScene : public Engine::Component {
public:
    using ModuleList = std::vector<std::unique_ptr<Commons::IModule>>;
    using ModuleFactory = std::function<ModuleList()>;

    /// SDL's key codes of the keys the workshop reads.
    static constexpr std::int32_t KEY_ONE_STAR = '1';
    static constexpr std::int32_t KEY_TWO_STARS = '2';
    static constexpr std::int32_t KEY_THREE_STARS = '3';
    static constexpr std::int32_t KEY_DEFEAT = '4';
    static constexpr std::int32_t KEY_ONE_BUTTON_DIALOG = 'q';
    static constexpr std::int32_t KEY_TWO_BUTTON_DIALOG = 'w';

    static void Describe(Engine::Fields<WorkshopUiDebugScene>& /*fields*/) {}

    /// The modules the workshop starts, in order; the program sets them (the workshop knows none of them by itself).
    static void SetModuleFactory(ModuleFactory factory);
    /// The rewards every victory shows, in order.
    static std::vector<ResourceQuantity> Rewards();

    bool IsStarted() const { return _started; }
    /// Reacts to the keys pressed in one frame: of 1 to 4 only the first in that order acts (1 and 4 together show
    /// the victory screen alone), Q and W each act. Nothing before start-up has finished.
    void HandleKeys(std::span<const std::int32_t> pressedThisFrame);
    /// The stars of the victory screen shown last; 0 before any.
    int ShownStars() const { return _shownStars; }

protected:
    void OnCreated() override;
    void Update() override;

private:
    Commons::Task<> StartModules();
    /// Puts every secondary-UI screen laid out in the workshop's screen into the registry, by its object's name: the
    /// keys panel and the shop, between which the layout's SetScreen buttons switch.
    void RegisterScreens(Engine::GameObject& root);
    void OnButton(const ButtonEventMessage& message);
    void ShowVictory(int stars);
    void ShowDefeat();
    /// Closes the end screen the workshop showed last, so that only one is open.
    void CloseEndScreen();
    void AskQuestion(bool twoButtons);

    ModuleList _modules;
    Engine::Handle<UiBase> _endScreen;
    bool _started = false;
    int _shownStars = 0;
};

}  // namespace Zentor::Tidereach::Game
