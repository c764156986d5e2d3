/*
 * Wires the testing room's control panel: play buttons, character picker, colours, environments,
 * the bottom row and the playback speed. Data flows two ways. A selected slot comes down from the
 * interaction controller through the character panel to the picker, the colour buttons and the
 * play groups, which keep it and act on it directly. Picks and toggles go up as events, which the
 * top panel raises again as its own. Setup has to run before a slot can be shown, and once only,
 * since it adds buttons and subscriptions without clearing earlier ones. Unset parts are mostly
 * skipped, but an unset button template throws.
 */
#include "devtools/testroom/TestRoomUI.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "devtools/testroom/TestRoomController.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/World.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/bundles/AssetBundleService.h"
#include "shell/logging/Log.h"
#include "shell/scenes/SceneObjectExtensions.h"
#include "shell/scenes/SceneService.h"
#include "shell/sequences/EnumerableExtensions.h"

namespace Zentor::Tidereach::Game {

namespace TestRoomUIFile {

/// A live copy of an inactive template child, placed beside it.
template <class T>
T& CopyBeside(const Engine::Handle<T>& original, const char* what) {
    auto* source = original.Get();
    // Stops setup here instead of leaving a group without buttons; the given words only complete
    // the message.
    if (source == nullptr) {
        throw Commons::InvalidOperationException(std::string("The testing room's panel sets no ") + what + ".");
    }
    auto* copy = InstantiateMultiple(*source, 1, source->GetGameObject().Parent()).front();
    // The template is inactive, so the copy has to be switched on itself.
    copy->GetGameObject().SetActive(true);
    return *copy;
}

// With no asset, an empty icon path or a failed load, the sprite stays null: the picture is
// cleared and its object hidden, so the previous character's portrait cannot linger.
void ShowIcon(Engine::UiImage* image, const std::optional<TestRoomAssetData>& asset) {
    if (image == nullptr) {
        return;
    }
    std::shared_ptr<Engine::Sprite> sprite;
    if (asset && !asset->Icon.empty()) {
        auto key = Engine::AssetKey::Parse(asset->Icon);
        auto* bundles = Commons::ServiceLocator<IAssetBundleService>::TryService();
        // A path that names a bundle still falls back to the lookup by its whole name when no
        // bundle service is registered.
        try {
            // A portrait in a bundle is opened with its bundle; a built-in one is found by its path.
            sprite = key.Bundle.empty() || bundles == nullptr
                         ? Engine::SpriteNamed(asset->Icon)
                         : bundles->GetAssetFromBundle<Engine::Sprite>(key.Bundle, key.Asset);
        } catch (const std::exception&) {
            sprite = nullptr;  // a portrait that is not there shows none
        }
    }
    image->Picture = sprite;
    image->GetGameObject().SetActive(sprite != nullptr);
}

// Also names the picker's empty entry, whose object becomes "Pick None".
std::string NameOf(const std::optional<TestRoomAssetData>& asset) {
    return asset ? asset->MenuName : std::string("None");
}

}  // namespace TestRoomUIFile

using TestRoomUIFile::CopyBeside;

// --- buttons ---

void TestRoomUIButton::OnCreated() {
    // The button is looked up on this component's own object. Without one, no press is reported
    // and SetEnabled has no effect.
    _button = GetGameObject().GetComponent<Engine::Button>();
    if (auto* button = _button.Get()) {
        button->Clicked.Subscribe(*this, [this] { ButtonPressed(); });
    }
}

void TestRoomUIButton::SetText(const std::string& text) {
    if (auto* label = _label.Get()) {
        label->Text = text;
    }
}

std::string TestRoomUIButton::Text() const {
    // A button without a label reads as empty text, so an ability button would then name its
    // object just "Ability ".
    const auto* label = _label.Get();
    return label != nullptr ? label->Text : std::string();
}

void TestRoomUIButton::SetEnabled(bool enabled) {
    if (auto* button = _button.Get()) {
        button->Interactable = enabled;
    }
}

// Shows only what follows the label's last underscore: "Knight_Attack_Slash" becomes "Slash",
// while "Landing Skill" has no underscore and is shown whole.
void TestRoomAbilityButton::Setup(const Context& context, int position) {
    auto underscore = context.Label.rfind('_');
    SetText(underscore == std::string::npos ? context.Label : context.Label.substr(underscore + 1));
    // Index and position are different numbers: the index is the one the timeline chooser knows,
    // the position is the button's place in the group. Entries made with
    // TestRoomPlayable::Labelled all have index 0, so only the position tells them apart.
    _index = context.Index;
    _position = position;
    _duration = context.Data.Duration;
    GetGameObject().Name = "Ability " + Text();
}

void TestRoomAnimationButton::Setup(const TestRoomAnimationData& animation) {
    SetText(animation.ButtonName);
    _triggerName = animation.TriggerName;
    GetGameObject().Name = animation.ButtonName;
}

// --- play groups ---

template <class Button>
Button& TestRoomButtonGroup::AddButton(const Engine::Handle<Button>& buttonTemplate, const char* what) {
    auto& button = CopyBeside(buttonTemplate, what);
    // The group keeps plain pointers, so a copy must not be destroyed while the group can still
    // reach it.
    _buttons.push_back(&button);
    return button;
}

void TestRoomButtonGroup::SetButtonsEnabled(bool enabled) {
    for (auto* button : _buttons) {
        button->SetEnabled(enabled);
    }
}

// Creates a fixed number of buttons once. SetCharacter later fills, shows or hides these same
// buttons, so changing the character creates no objects and adds no subscriptions.
void TestRoomTimelineButtonGroup::InitializeButtons() {
    for (int count = 0; count < _buttonCount; ++count) {
        auto& button = AddButton(_buttonTemplate, "timeline button template");
        button.OnButtonPressed.Subscribe(*this, [this](int index, float duration) { Pressed(index, duration); });
        // Kept a second time under its own type: the base list serves enabling and disabling, this
        // one gives SetCharacter access to the timeline button's Setup.
        _timelineButtons.push_back(&button);
    }
}

// Entries are matched to buttons by position. With 8 buttons and 5 entries, positions 0 to 4 are
// filled and 5 to 7 hidden; with 10 entries the last two get no button. A null slot gives no
// entries and hides every button.
void TestRoomTimelineButtonGroup::SetCharacter(TestRoomCharacterSlot* slot) {
    TestRoomButtonGroup::SetCharacter(slot);
    auto entries = slot != nullptr ? Entries(*slot) : std::vector<TestRoomPlayable>{};
    for (std::size_t position = 0; position < _timelineButtons.size(); ++position) {
        bool shown = position < entries.size();
        auto* button = _timelineButtons[position];
        button->GetGameObject().SetActive(shown);
        if (shown) {
            button->Setup(entries[position], static_cast<int>(position));
        }
    }
}

void TestRoomTimelineButtonGroup::Pressed(int index, float duration) {
    if (auto* slot = _slot.Get()) {
        Play(*slot, index);
    }
    // Raised even when the slot is gone, so the listening controller locks the buttons for the
    // duration in either case.
    OnButtonPressed.Raise(duration);
}

void TestRoomAnimationButtonController::Describe(Engine::Fields<TestRoomAnimationButtonController>& fields) {
    fields.Add("_buttonTemplate", &TestRoomAnimationButtonController::_buttonTemplate)
        .Add("_idleMode", &TestRoomAnimationButtonController::_idleMode);
}

void TestRoomAnimationButtonController::InitializeButtons(const std::vector<TestRoomAnimationData>& animations) {
    for (const auto& animation : animations) {
        // Inactive animations get no button at all, rather than a disabled one.
        if (!animation.Active) {
            continue;
        }
        auto& button = AddButton(_buttonTemplate, "animation button template");
        button.Setup(animation);
        button.OnButtonPressed.Subscribe(*this, [this](const std::string& trigger) { PlayAnimation(trigger); });
    }
}

// Showing the group also puts the character into the group's idle mode. Combat and stand
// animations are two groups of this one class, so switching between them changes the idle as well.
// Hiding a group leaves the mode as it is.
void TestRoomAnimationButtonController::SetActive(bool active) {
    TestRoomButtonGroup::SetActive(active);
    if (auto* slot = _slot.Get(); active && slot != nullptr) {
        slot->SetIdleMode(_idleMode);
    }
}

void TestRoomAnimationButtonController::PlayAnimation(const std::string& trigger) {
    if (auto* slot = _slot.Get()) {
        slot->PlayAnimation(trigger);
    }
}

void TestRoomButtonController::Describe(Engine::Fields<TestRoomButtonController>& fields) {
    fields.Add("_abilityButtons", &TestRoomButtonController::_abilityButtons)
        .Add("_combatAnimationButtons", &TestRoomButtonController::_combatAnimationButtons)
        .Add("_standAnimationButtons", &TestRoomButtonController::_standAnimationButtons)
        .Add("_landingSkillButtons", &TestRoomButtonController::_landingSkillButtons)
        .Add("_abilityToggle", &TestRoomButtonController::_abilityToggle)
        .Add("_combatAnimationToggle", &TestRoomButtonController::_combatAnimationToggle)
        .Add("_standAnimationToggle", &TestRoomButtonController::_standAnimationToggle)
        .Add("_landingSkillToggle", &TestRoomButtonController::_landingSkillToggle);
}

// Built anew on each call from the handles, so a group that is unset or destroyed is left out. A
// group without a toggle stays in the list with a null one: callers may use the group unchecked,
// but must check the toggle.
std::vector<TestRoomButtonController::ToggledGroup> TestRoomButtonController::Groups() const {
    std::vector<ToggledGroup> groups;
    auto add = [&groups](TestRoomButtonGroup* group, Engine::Toggle* toggle) {
        if (group != nullptr) {
            groups.push_back({group, toggle});
        }
    };
    add(_abilityButtons.Get(), _abilityToggle.Get());
    add(_combatAnimationButtons.Get(), _combatAnimationToggle.Get());
    add(_standAnimationButtons.Get(), _standAnimationToggle.Get());
    add(_landingSkillButtons.Get(), _landingSkillToggle.Get());
    return groups;
}

void TestRoomButtonController::Setup(const TestRoomUIContext& context) {
    if (auto* group = _combatAnimationButtons.Get()) {
        group->InitializeButtons(context.CombatAnimations);
    }
    if (auto* group = _standAnimationButtons.Get()) {
        group->InitializeButtons(context.StandAnimations);
    }
    // Only these two groups report a duration, so only they lock the buttons. Pressing an
    // animation button leaves everything enabled.
    auto timelineGroups =
        std::initializer_list<TestRoomTimelineButtonGroup*>{_abilityButtons.Get(), _landingSkillButtons.Get()};
    for (auto* group : timelineGroups) {
        if (group != nullptr) {
            group->InitializeButtons();
            group->OnButtonPressed.Subscribe(*this, [this](float duration) { DisableButtonsWhilePlaying(duration); });
        }
    }
    for (const auto& [group, toggle] : Groups()) {
        if (toggle != nullptr) {
            toggle->ValueChanged.Subscribe(*this, [this](bool) { ToggleChanged(); });
        }
    }
    // Applies the toggles' starting positions, since the subscriptions above only tell of later
    // changes.
    ToggleChanged();
}

// Each group follows its own toggle, and one without a toggle is switched off. Nothing here makes
// the toggles exclude each other; two that are on show two groups.
void TestRoomButtonController::ToggleChanged() {
    for (const auto& [group, toggle] : Groups()) {
        group->SetActive(toggle != nullptr && toggle->IsOn());
    }
}

void TestRoomButtonController::SetCharacter(TestRoomCharacterSlot* slot) {
    for (const auto& entry : Groups()) {
        entry.Group->SetCharacter(slot);
    }
}

// Reaches all groups, shown or not, so a playing timeline also blocks the animation buttons, and
// switching groups does not get round the lock.
void TestRoomButtonController::SetButtonsEnabled(bool enabled) {
    for (const auto& entry : Groups()) {
        entry.Group->SetButtonsEnabled(enabled);
    }
}

void TestRoomButtonController::DisableButtonsWhilePlaying(float duration) {
    // A wait still running must end first, or it would enable the buttons too early. If a 3 second
    // wait began at 0 and a 5 second one begins at 1, the old one would unlock at 3, in the middle
    // of the new timeline; stopped, the unlock comes at 6.
    _enabling.Stop();
    _enabling = StartRoutine(EnableAfter(duration));
}

Commons::Task<> TestRoomButtonController::EnableAfter(float duration) {
    SetButtonsEnabled(false);
    co_await Engine::Seconds(duration);
    // Not reached when the routine is stopped during the wait; the routine that replaces it then
    // does the enabling.
    SetButtonsEnabled(true);
}

// --- character picker ---

void TestRoomCharacterSelectorButton::Describe(Engine::Fields<TestRoomCharacterSelectorButton>& fields) {
    fields.Add("_background", &TestRoomCharacterSelectorButton::_background)
        .Add("_selectionMarker", &TestRoomCharacterSelectorButton::_selectionMarker)
        .Add("_icon", &TestRoomCharacterSelectorButton::_icon)
        .Add("_nameLabel", &TestRoomCharacterSelectorButton::_nameLabel)
        .Add("_button", &TestRoomCharacterSelectorButton::_button)
        .Add("_presetCharacterColors", &TestRoomCharacterSelectorButton::_presetCharacterColors)
        .Add("_presetButtonColors", &TestRoomCharacterSelectorButton::_presetButtonColors);
}

void TestRoomCharacterSelectorButton::OnCreated() {
    if (auto* button = _button.Get()) {
        // The asset is read at the moment of the click, so Setup can still fill it in after this
        // subscription is made.
        button->Clicked.Subscribe(*this, [this] { OnClicked.Raise(_asset); });
    }
}

// The two preset lists belong together by position. A colour that is not listed, or has no partner
// in the second list, takes the first button colour: with three character colours and two button
// colours, the third is found at index 2, fails the size test and falls back. An empty list of
// button colours throws, as there is nothing to fall back to.
Engine::Color TestRoomCharacterSelectorButton::GetColorByCharacterColor(CharacterColor color) const {
    if (_presetButtonColors.empty()) {
        throw Commons::InvalidOperationException("The picker's buttons have no colour presets.");
    }
    int index = IndexOf(_presetCharacterColors, [color](CharacterColor preset) { return preset == color; });
    if (index >= 0 && static_cast<std::size_t>(index) < _presetButtonColors.size()) {
        return _presetButtonColors[static_cast<std::size_t>(index)];
    }
    return _presetButtonColors.front();
}

void TestRoomCharacterSelectorButton::Setup(const std::optional<TestRoomAssetData>& asset) {
    _asset = asset;
    TestRoomUIFile::ShowIcon(_icon.Get(), asset);
    if (auto* label = _nameLabel.Get()) {
        label->Text = TestRoomUIFile::NameOf(asset);
    }
    GetGameObject().Name = "Pick " + TestRoomUIFile::NameOf(asset);
    // The empty entry has no colour of its own and keeps the tint of the template.
    if (auto* background = _background.Get(); background != nullptr && asset) {
        background->Tint = GetColorByCharacterColor(asset->DefaultColor);
    }
}

void TestRoomCharacterSelectorButton::SetSelected(const std::optional<TestRoomAssetData>& selection) {
    // Compares the optionals themselves: two empty ones are equal, so the "None" entry is marked
    // when nothing is selected.
    bool selected = selection == _asset;
    if (auto* marker = _selectionMarker.Get()) {
        marker->SetActive(selected);
    }
    if (auto* label = _nameLabel.Get()) {
        // Black text for the selected entry, white for the others.
        label->Tint = selected ? Engine::Color(0.0f, 0.0f, 0.0f, 1.0f) : Engine::Color(1.0f);
    }
}

void TestRoomCharacterSelectorWindow::Describe(Engine::Fields<TestRoomCharacterSelectorWindow>& fields) {
    fields.Add("_backButton", &TestRoomCharacterSelectorWindow::_backButton)
        .Add("_buttonsParent", &TestRoomCharacterSelectorWindow::_buttonsParent)
        .Add("_buttonTemplate", &TestRoomCharacterSelectorWindow::_buttonTemplate);
}

void TestRoomCharacterSelectorWindow::Setup(const TestRoomUIContext& context) {
    if (auto* back = _backButton.Get()) {
        back->Clicked.Subscribe(*this, [this] { Close(); });
    }
    // The empty entry comes first; picking it sends no asset, where the others send their
    // character.
    CreateButton(std::nullopt);
    for (const auto& character : context.Characters) {
        CreateButton(character);
    }
    Close();
}

void TestRoomCharacterSelectorWindow::CreateButton(const std::optional<TestRoomAssetData>& asset) {
    auto* source = _buttonTemplate.Get();
    auto* parent = _buttonsParent.Get();
    if (source == nullptr) {
        throw Commons::InvalidOperationException("The testing room's picker sets no button template.");
    }
    // The parent is optional: without one, the copies go beside the template.
    auto* button =
        InstantiateMultiple(*source, 1, parent != nullptr ? parent : source->GetGameObject().Parent()).front();
    button->GetGameObject().SetActive(true);
    button->Setup(asset);
    button->OnClicked.Subscribe(*this, [this](const std::optional<TestRoomAssetData>& chosen) {
        // Close first: a listener may rebuild the panel.
        Close();
        OnCharacterSelected.Raise(chosen);
    });
    _buttons.push_back(button);
}

void TestRoomCharacterSelectorWindow::Open(const std::optional<TestRoomAssetData>& selected) {
    GetGameObject().SetActive(true);
    // The buttons do not follow the selection by themselves, so the marks are set afresh on each
    // opening.
    for (auto* button : _buttons) {
        button->SetSelected(selected);
    }
}

void TestRoomCharacterSelectorWindow::Close() {
    GetGameObject().SetActive(false);
}

void TestRoomCharacterSelectorUI::Describe(Engine::Fields<TestRoomCharacterSelectorUI>& fields) {
    fields.Add("_openButton", &TestRoomCharacterSelectorUI::_openButton)
        .Add("_reloadButton", &TestRoomCharacterSelectorUI::_reloadButton)
        .Add("_window", &TestRoomCharacterSelectorUI::_window)
        .Add("_nameLabel", &TestRoomCharacterSelectorUI::_nameLabel)
        .Add("_icon", &TestRoomCharacterSelectorUI::_icon);
}

void TestRoomCharacterSelectorUI::Setup(const TestRoomUIContext& context) {
    if (auto* window = _window.Get()) {
        window->Setup(context);
        window->OnCharacterSelected.Subscribe(
            *this, [this](const std::optional<TestRoomAssetData>& asset) { OnCharacterSelected(asset); });
    }
    // Kept so that SetSelectedSlot can find the list entry belonging to a slot's character.
    _characters = context.Characters;
    if (auto* open = _openButton.Get()) {
        open->Clicked.Subscribe(*this, [this] { OpenSelectionWindow(); });
    }
    if (auto* reload = _reloadButton.Get()) {
        reload->Clicked.Subscribe(*this, [this] { Reload(); });
    }
}

void TestRoomCharacterSelectorUI::OpenSelectionWindow() {
    if (auto* window = _window.Get()) {
        window->Open(_currentSelection);
    }
}

// Takes the same way as a fresh pick, so listeners receive the current asset again, or an empty
// one when nothing is selected.
void TestRoomCharacterSelectorUI::Reload() {
    OnCharacterSelected(_currentSelection);
}

void TestRoomCharacterSelectorUI::OnCharacterSelected(const std::optional<TestRoomAssetData>& asset) {
    // Selection and display are updated before the event, so a listener that selects a slot in
    // turn has the last word. Without a slot the display changes, but nothing is raised.
    _currentSelection = asset;
    DisplayData(asset);
    if (auto* slot = _slot.Get()) {
        OnDropDownPicked.Raise(*slot, asset);
    }
}

// Shows what the slot holds without raising a pick, so selecting a slot does not load its
// character again.
void TestRoomCharacterSelectorUI::SetSelectedSlot(TestRoomCharacterSlot* slot) {
    _slot = slot;
    _currentSelection = std::nullopt;
    const auto* current = slot != nullptr ? &slot->CurrentCharacter() : nullptr;
    if (current != nullptr && *current) {
        const std::string& menuName = (*current)->MenuName;
        // Matched by menu name alone, and the list's own entry is taken. The window compares whole
        // records when it marks a button, so a slot's record that differs in some other field
        // would otherwise leave its button unmarked. A character missing from the list is shown as
        // "None".
        int index = IndexOf(_characters,
                            [&menuName](const TestRoomAssetData& character) { return character.MenuName == menuName; });
        if (index >= 0) {
            _currentSelection = _characters[static_cast<std::size_t>(index)];
        }
    }
    DisplayData(_currentSelection);
}

void TestRoomCharacterSelectorUI::DisplayData(const std::optional<TestRoomAssetData>& asset) {
    TestRoomUIFile::ShowIcon(_icon.Get(), asset);
    if (auto* label = _nameLabel.Get()) {
        label->Text = TestRoomUIFile::NameOf(asset);
    }
}

// --- colours ---

void TestRoomColorButton::Describe(Engine::Fields<TestRoomColorButton>& fields) {
    fields.Add("_combatantColor", &TestRoomColorButton::_combatantColor).Add("_button", &TestRoomColorButton::_button);
}

void TestRoomColorButton::OnCreated() {
    // A button set through the field wins; the one on this object is only the fallback.
    if (!_button) {
        _button = GetGameObject().GetComponent<Engine::Button>();
    }
    if (auto* button = _button.Get()) {
        button->Clicked.Subscribe(*this, [this] { Clicked.Raise(_combatantColor); });
    }
}

void TestRoomColorSelectorUI::Describe(Engine::Fields<TestRoomColorSelectorUI>& fields) {
    fields.Add("_colorButtons", &TestRoomColorSelectorUI::_colorButtons);
}

void TestRoomColorSelectorUI::InitializeButtons() {
    for (const auto& handle : _colorButtons) {
        if (auto* button = handle.Get()) {
            button->Clicked.Subscribe(*this, [this](CharacterColor color) { Colorize(color); });
        }
    }
}

// Goes straight to the slot without an event to the panel; with no slot the press is ignored.
void TestRoomColorSelectorUI::Colorize(CharacterColor color) {
    if (auto* slot = _slot.Get()) {
        slot->SetColor(color);
    }
}

// --- the character panel ---

void TestRoomCharacterUI::Describe(Engine::Fields<TestRoomCharacterUI>& fields) {
    fields.Add("_characterSelector", &TestRoomCharacterUI::_characterSelector)
        .Add("_colorSelector", &TestRoomCharacterUI::_colorSelector)
        .Add("_buttonController", &TestRoomCharacterUI::_buttonController);
}

void TestRoomCharacterUI::Setup(const TestRoomUIContext& context, TestRoomInteractionController& interaction) {
    if (auto* buttons = _buttonController.Get()) {
        buttons->Setup(context);
    }
    if (auto* colors = _colorSelector.Get()) {
        colors->InitializeButtons();
    }
    if (auto* picker = _characterSelector.Get()) {
        picker->Setup(context);
    }
    // Starts hidden until a slot is selected. It comes after the parts' own setup, so their
    // buttons exist before the first slot can arrive.
    SetSlotSelected(nullptr);
    interaction.OnSelectedSlotChanged.Subscribe(*this, [this](TestRoomCharacterSlot* slot) { SetSlotSelected(slot); });
}

// Switches the objects of the three parts, not the one this component sits on.
void TestRoomCharacterUI::HideUI(bool hidden) {
    for (Engine::Component* part : std::initializer_list<Engine::Component*>{
             _characterSelector.Get(), _colorSelector.Get(), _buttonController.Get()}) {
        if (part != nullptr) {
            part->GetGameObject().SetActive(!hidden);
        }
    }
}

// Null only hides the parts; they keep the slot they had until another one is selected. For a real
// slot they are shown first and then filled.
void TestRoomCharacterUI::SetSlotSelected(TestRoomCharacterSlot* slot) {
    HideUI(slot == nullptr);
    if (slot == nullptr) {
        return;
    }
    if (auto* picker = _characterSelector.Get()) {
        picker->SetSelectedSlot(slot);
    }
    if (auto* colors = _colorSelector.Get()) {
        colors->SetCharacter(slot);
    }
    if (auto* buttons = _buttonController.Get()) {
        buttons->SetCharacter(slot);
    }
}

// --- environments ---

void TestRoomEnvironmentSelectorUI::Describe(Engine::Fields<TestRoomEnvironmentSelectorUI>& fields) {
    fields.Add("_dropdown", &TestRoomEnvironmentSelectorUI::_dropdown);
}

void TestRoomEnvironmentSelectorUI::Setup(const std::vector<std::string>& names) {
    _names = names;
    // The room's own entry takes position 0 and moves the names up by one: with "Harbour" and
    // "Cave", index 2 is "Cave".
    _names.insert(_names.begin(), std::string(TEST_ROOM_ENTRY));
    if (auto* dropdown = _dropdown.Get()) {
        dropdown->ClearOptions();
        dropdown->AddOptions(_names);
        // Subscribed after the options are filled, so a change raised while filling is not taken
        // for a pick.
        dropdown->ValueChanged.Subscribe(*this, [this](int index) { OnEnvironmentSelected(index); });
    }
}

void TestRoomEnvironmentSelectorUI::OnEnvironmentSelected(int index) {
    // Choosing the current entry again does nothing, and an index outside the list is dropped
    // before it can reach the names.
    if (index == _currentSelection || index < 0 || static_cast<std::size_t>(index) >= _names.size()) {
        return;
    }
    _currentSelection = index;
    // Position 0 is sent as no name, meaning the testing room itself, so listeners need not know
    // the text of that entry.
    OnDropDownPicked.Raise(index == 0 ? std::nullopt
                                      : std::optional<std::string>(_names[static_cast<std::size_t>(index)]));
}

// --- bottom row ---

void TestRoomUIButtons::Describe(Engine::Fields<TestRoomUIButtons>& fields) {
    fields.Add("_exitButton", &TestRoomUIButtons::_exitButton)
        .Add("_activeTeamToggle", &TestRoomUIButtons::_activeTeamToggle)
        .Add("_autoCombatToggle", &TestRoomUIButtons::_autoCombatToggle)
        .Add("_timeOffsetSlider", &TestRoomUIButtons::_timeOffsetSlider)
        .Add("_maxValue", &TestRoomUIButtons::_maxValue)
        .Add("_offsetLabel", &TestRoomUIButtons::_offsetLabel);
}

void TestRoomUIButtons::Setup(TestRoomUI& ui) {
    // Every character pick made in the panel, reloads included, switches the auto combat toggle
    // off.
    ui.OnCharacterSelected.Subscribe(
        *this, [this](TestRoomCharacterSlot&, const std::optional<TestRoomAssetData>&) { SetAutoCombatOff(); });
    if (auto* exit = _exitButton.Get()) {
        exit->Clicked.Subscribe(*this, [this] { Exit(); });
    }
    if (auto* toggle = _activeTeamToggle.Get()) {
        toggle->ValueChanged.Subscribe(*this, [this](bool on) { ActiveTeamToggled(on); });
    }
    if (auto* toggle = _autoCombatToggle.Get()) {
        toggle->ValueChanged.Subscribe(*this, [this](bool on) { AutoCombat(on); });
    }
    if (auto* slider = _timeOffsetSlider.Get()) {
        slider->ValueChanged.Subscribe(*this, [this](float value) { TimeOffsetChanged(value); });
    }
}

// On stands for the player's team, in the label and in the event alike.
void TestRoomUIButtons::ActiveTeamToggled(bool on) {
    if (auto* toggle = _activeTeamToggle.Get()) {
        if (auto* label = toggle->GetGameObject().GetComponentInChildren<Engine::Label>(true)) {
            label->Text = on ? "Player" : "Enemy";
        }
    }
    OnActiveTeamSet.Raise(on);
}

void TestRoomUIButtons::SetAutoCombatOff() {
    if (auto* toggle = _autoCombatToggle.Get()) {
        toggle->SetIsOn(false);
    }
}

void TestRoomUIButtons::AutoCombat(bool on) {
    OnAutoCombatSet.Raise(on);
}

void TestRoomUIButtons::TimeOffsetChanged(float value) {
    // The slider gives a share from 0 to 1 of the largest offset. With a maximum of 2 and the
    // slider at 0.5, the offset is 1 and the label reads "- 1.00". The minus sign is only in the
    // label; listeners get the positive number.
    float offset = _maxValue * std::clamp(value, 0.0f, 1.0f);
    if (auto* label = _offsetLabel.Get()) {
        label->Text = fmt::format("- {:.2f}", offset);
    }
    OnTimeOffsetChanged.Raise(offset);
}

void TestRoomUIButtons::Exit() {
    Commons::ServiceLocator<ISceneService>::Service().LoadScene(std::string(MAIN_SCENE));
}

// --- playback speed ---

void PlayBackSpeedSelectorUI::Describe(Engine::Fields<PlayBackSpeedSelectorUI>& fields) {
    fields.Add("_slider", &PlayBackSpeedSelectorUI::_slider)
        .Add("_label", &PlayBackSpeedSelectorUI::_label)
        .Add("_speeds", &PlayBackSpeedSelectorUI::_speeds);
}

// The slider runs over positions in the speed list, not over speeds. For 0.25, 0.5, 1 and 2 it
// goes from 0 to 3 and starts at 2, where the speed is 1. If 1 occurs twice, the later one is
// taken; if it does not occur, the slider keeps its value.
void PlayBackSpeedSelectorUI::InitializeSlider() {
    auto* slider = _slider.Get();
    if (slider == nullptr || _speeds.empty()) {
        return;
    }
    slider->WholeNumbers = true;
    slider->MinValue = 0.0f;
    slider->MaxValue = static_cast<float>(_speeds.size() - 1);
    for (std::size_t index = _speeds.size(); index-- > 0;) {
        if (_speeds[index] == 1.0f) {
            // Set without notice, so that placing the handle does not start a ramp.
            slider->SetValueWithoutNotify(static_cast<float>(index));
            break;
        }
    }
    slider->ValueChanged.Subscribe(*this, [this](float value) { SetTimeScale(value); });
}

void PlayBackSpeedSelectorUI::SetTimeScale(float value) {
    if (_speeds.empty()) {
        return;
    }
    // Rounded and then limited to the list, so the lookup stays in range whatever the slider
    // sends. With speeds 0.25, 0.5, 1 and 2, a value of 1 picks 0.5 and the label reads
    // "Timescale: 0.5x".
    auto position = static_cast<std::size_t>(
        std::clamp(static_cast<long>(std::lround(value)), 0L, static_cast<long>(_speeds.size() - 1)));
    float speed = _speeds[position];
    if (auto* label = _label.Get()) {
        label->Text = fmt::format("Timescale: {}x", speed);
    }
    // Two ramps at once would both write the time scale each frame. The new one starts from
    // whatever scale the old one had reached, so there is no jump.
    _ramp.Stop();
    _ramp = StartRoutine(SetTimeScaleFlow(speed));
}

Commons::Task<> PlayBackSpeedSelectorUI::SetTimeScaleFlow(float target) {
    auto& time = GetGameObject().GetWorld().Time();
    double start = time.TimeScale;
    double progress = 0.0;
    while (progress < 1.0) {
        // Advances by a fixed amount per frame, so the ramp's length is counted in frames: a fixed
        // step of 0.02 adds 0.015 each time and takes about 67 frames. The limit of 1 makes the
        // last pass land on the target.
        progress = std::min(1.0, progress + 0.75 * time.FixedDeltaTime);
        // Smoothstep: slow at both ends. A quarter of the way gives about 0.16, halfway exactly
        // 0.5.
        double eased = progress * progress * (3.0 - 2.0 * progress);
        time.TimeScale = start + (target - start) * eased;
        co_await Engine::NextFrame();
    }
}

void PlayBackSpeedSelectorUI::OnDisabled() {
    // The time scale belongs to the whole world and would outlast this control, so it goes back to
    // normal. The ramp is stopped first, or its next frame would overwrite the reset.
    _ramp.Stop();
    GetGameObject().GetWorld().Time().TimeScale = 1.0;
}

// --- the panel ---

void TestRoomUI::Describe(Engine::Fields<TestRoomUI>& fields) {
    fields.Add("_characterUI", &TestRoomUI::_characterUI)
        .Add("_environmentUI", &TestRoomUI::_environmentUI)
        .Add("_buttons", &TestRoomUI::_buttons)
        .Add("_formationToggle", &TestRoomUI::_formationToggle);
}

void TestRoomUI::Setup(const TestRoomUIContext& context, TestRoomInteractionController& interaction) {
    if (auto* character = _characterUI.Get()) {
        character->Setup(context, interaction);
        if (auto* picker = character->CharacterSelector()) {
            // Raised again as the panel's own event, so listeners need only the panel and not the
            // parts inside it.
            picker->OnDropDownPicked.Subscribe(
                *this, [this](TestRoomCharacterSlot& slot, const std::optional<TestRoomAssetData>& asset) {
                    OnCharacterSelected.Raise(slot, asset);
                });
        }
    }
    if (auto* environments = _environmentUI.Get()) {
        environments->Setup(context.EnvironmentNames);
        environments->OnDropDownPicked.Subscribe(
            *this, [this](const std::optional<std::string>& name) { OnEnvironmentSelected.Raise(name); });
    }
    if (auto* buttons = _buttons.Get()) {
        buttons->OnActiveTeamSet.Subscribe(*this, [this](bool on) { OnTeamChanged.Raise(on); });
        buttons->OnAutoCombatSet.Subscribe(*this, [this](bool on) { OnAutoCombatSet.Raise(on); });
        buttons->OnTimeOffsetChanged.Subscribe(*this, [this](float offset) { OnTimeOffsetChanged.Raise(offset); });
        // Comes after the subscriptions above, so they are in place before the row's controls can
        // raise anything. The row gets the panel itself because character picks reach it through
        // the panel's event.
        buttons->Setup(*this);
    }
    if (auto* toggle = _formationToggle.Get()) {
        toggle->ValueChanged.Subscribe(*this, [this](bool on) { OnFormationChanged.Raise(on); });
    }
}

// The same path as the interaction controller's event. Calling it again with the same slot reads
// its character afresh, which brings the picker and the timeline buttons up to date after a change
// of character.
void TestRoomUI::SetSlotSelected(TestRoomCharacterSlot* slot) {
    if (auto* character = _characterUI.Get()) {
        character->SetSlotSelected(slot);
    }
}

}  // namespace Zentor::Tidereach::Game
