// The testing room's panel: the selected character's picker, colours and play buttons (abilities, landing skills,
// combat animations, stand animations, each group behind a toggle), the environment dropdown, the formation, active
// team and auto-combat toggles with the time offset, the playback speed and Exit. The pieces raise plain events;
// TestRoomUI relays them to the room, which subscribes at start.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "devtools/testroom/TestRoomData.h"
#include "devtools/testroom/TestRoomTeams.h"
#include "engine/core/Fields.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "foundation/events/Event.h"

namespace Zentor::Tidereach::Game {

class TestRoomInteractionController;

/// A labelled button of the panel; a press calls ButtonPressed.
class TestRoomUIButton : public Engine::Component {
public:
    /// "_label".
    static void Describe(Engine::Fields<TestRoomUIButton>& fields) { DescribeButton(fields); }

    void SetText(const std::string& text);
    std::string Text() const;
    void SetEnabled(bool enabled);

protected:
    template <class T>
    static void DescribeButton(Engine::Fields<T>& fields) {
        fields.Add("_label", &TestRoomUIButton::_label);
    }
    void OnCreated() override;
    virtual void ButtonPressed() {}

    Engine::Handle<Engine::Label> _label;
    Engine::Handle<Engine::Button> _button;
};

/// Plays one timeline of the selected character.
class TestRoomAbilityButton : public TestRoomUIButton {
public:
    using Context = TestRoomPlayable;

    static void Describe(Engine::Fields<TestRoomAbilityButton>& fields) { DescribeButton(fields); }

    /// Labelled with the part of the entry's label after its last "_"; a press plays the entry it shows.
    void Setup(const Context& context, int position);
    int Index() const { return _index; }
    int Position() const { return _position; }
    float Duration() const { return _duration; }

    /// The entry's index and its timeline's duration.
    Commons::Event<int, float> OnButtonPressed;

protected:
    void ButtonPressed() override { OnButtonPressed.Raise(_index, _duration); }

private:
    int _index = 0;
    int _position = 0;
    float _duration = 0.0f;
};

class TestRoomAnimationButton : public TestRoomUIButton {
public:
    static void Describe(Engine::Fields<TestRoomAnimationButton>& fields) { DescribeButton(fields); }

    void Setup(const TestRoomAnimationData& animation);
    const std::string& TriggerName() const { return _triggerName; }

    Commons::Event<const std::string&> OnButtonPressed;

protected:
    void ButtonPressed() override { OnButtonPressed.Raise(_triggerName); }

private:
    std::string _triggerName;
};

/// A group of play buttons behind one toggle. Its buttons are live copies of an inactive template child, placed
/// beside it.
class TestRoomButtonGroup : public Engine::Component {
public:
    virtual void SetActive(bool active) { GetGameObject().SetActive(active); }
    virtual void SetCharacter(TestRoomCharacterSlot* slot) { _slot = slot; }
    void SetButtonsEnabled(bool enabled);
    const std::vector<TestRoomUIButton*>& Buttons() const { return _buttons; }

protected:
    /// A new live copy of the template, kept among the group's buttons.
    template <class Button>
    Button& AddButton(const Engine::Handle<Button>& buttonTemplate, const char* what);

    Engine::Handle<TestRoomCharacterSlot> _slot;
    std::vector<TestRoomUIButton*> _buttons;
};

/// Buttons for the selected character's timelines: a fixed number of copies, each showing one entry of the
/// character's list; a press plays the entry the button names.
class TestRoomTimelineButtonGroup : public TestRoomButtonGroup {
public:
    void InitializeButtons();
    /// Shows one button for each of the first entries of the slot's list, as many as there are buttons.
    void SetCharacter(TestRoomCharacterSlot* slot) override;

    /// The duration of the timeline a press started.
    Commons::Event<float> OnButtonPressed;

protected:
    explicit TestRoomTimelineButtonGroup(int buttonCount) : _buttonCount(buttonCount) {}

    /// "_buttonTemplate".
    template <class T>
    static void DescribeGroup(Engine::Fields<T>& fields) {
        fields.Add("_buttonTemplate", &TestRoomTimelineButtonGroup::_buttonTemplate);
    }
    virtual std::vector<TestRoomPlayable> Entries(const TestRoomCharacterSlot& slot) const = 0;
    virtual void Play(TestRoomCharacterSlot& slot, int index) = 0;
    /// Plays the entry of that index on the selected slot, when there is one, and reports the press.
    void Pressed(int index, float duration);

private:
    int _buttonCount;
    Engine::Handle<TestRoomAbilityButton> _buttonTemplate;
    std::vector<TestRoomAbilityButton*> _timelineButtons;
};

class TestRoomAbilityButtonController : public TestRoomTimelineButtonGroup {
public:
    static constexpr int BUTTON_COUNT = 4;

    static void Describe(Engine::Fields<TestRoomAbilityButtonController>& fields) { DescribeGroup(fields); }
    TestRoomAbilityButtonController() : TestRoomTimelineButtonGroup(BUTTON_COUNT) {}

    void PlayAbility(int index, float duration) { Pressed(index, duration); }

protected:
    std::vector<TestRoomPlayable> Entries(const TestRoomCharacterSlot& slot) const override {
        return slot.GetAbilityData();
    }
    void Play(TestRoomCharacterSlot& slot, int index) override { slot.PlayAbility(index); }
};

class TestRoomLandingSkillButtonController : public TestRoomTimelineButtonGroup {
public:
    static constexpr int BUTTON_COUNT = 2;

    static void Describe(Engine::Fields<TestRoomLandingSkillButtonController>& fields) { DescribeGroup(fields); }
    TestRoomLandingSkillButtonController() : TestRoomTimelineButtonGroup(BUTTON_COUNT) {}

    /// version is the entry's index: 0 the landing, above 0 the short landing.
    void PlayLandingSkill(int version, float duration) { Pressed(version, duration); }

protected:
    std::vector<TestRoomPlayable> Entries(const TestRoomCharacterSlot& slot) const override {
        return slot.GetLandingSkillNames();
    }
    void Play(TestRoomCharacterSlot& slot, int index) override { slot.PlayLandingSkill(index > 0); }
};

class TestRoomAnimationButtonController : public TestRoomButtonGroup {
public:
    /// "_buttonTemplate", "_idleMode".
    static void Describe(Engine::Fields<TestRoomAnimationButtonController>& fields);

    void InitializeButtons(const std::vector<TestRoomAnimationData>& animations);
    /// Switching the group on also puts the slot's character into this group's idle pose.
    void SetActive(bool active) override;
    void PlayAnimation(const std::string& trigger);

private:
    Engine::Handle<TestRoomAnimationButton> _buttonTemplate;
    int _idleMode = 0;
};

/// The four play groups, each shown while its toggle is on; disabled while a timeline from them plays.
class TestRoomButtonController : public Engine::Component {
public:
    /// "_abilityButtons", "_combatAnimationButtons", "_standAnimationButtons", "_landingSkillButtons", and their
    /// toggles "_abilityToggle", "_combatAnimationToggle", "_standAnimationToggle", "_landingSkillToggle".
    static void Describe(Engine::Fields<TestRoomButtonController>& fields);

    void Setup(const TestRoomUIContext& context);
    void ToggleChanged();
    void SetCharacter(TestRoomCharacterSlot* slot);
    void DisableButtonsWhilePlaying(float duration);
    void SetButtonsEnabled(bool enabled);

    TestRoomAbilityButtonController* AbilityButtons() const { return _abilityButtons.Get(); }

private:
    struct ToggledGroup {
        TestRoomButtonGroup* Group;
        Engine::Toggle* Toggle;
    };

    /// The live groups with their toggles: abilities, combat animations, stand animations, landing skills.
    std::vector<ToggledGroup> Groups() const;
    Commons::Task<> EnableAfter(float duration);

    Engine::Handle<TestRoomAbilityButtonController> _abilityButtons;
    Engine::Handle<TestRoomAnimationButtonController> _combatAnimationButtons;
    Engine::Handle<TestRoomAnimationButtonController> _standAnimationButtons;
    Engine::Handle<TestRoomLandingSkillButtonController> _landingSkillButtons;
    Engine::Handle<Engine::Toggle> _abilityToggle;
    Engine::Handle<Engine::Toggle> _combatAnimationToggle;
    Engine::Handle<Engine::Toggle> _standAnimationToggle;
    Engine::Handle<Engine::Toggle> _landingSkillToggle;
    Engine::RoutineHandle _enabling;
};

/// One entry of the character picker's window.
class TestRoomCharacterSelectorButton : public Engine::Component {
public:
    /// "_background", "_selectionMarker", "_icon", "_nameLabel", "_button", and the colour presets as two lists of one
    /// length: "_presetCharacterColors" and the background colour of each, "_presetButtonColors".
    static void Describe(Engine::Fields<TestRoomCharacterSelectorButton>& fields);

    void Setup(const std::optional<TestRoomAssetData>& asset);
    void SetSelected(const std::optional<TestRoomAssetData>& selection);
    Engine::Color GetColorByCharacterColor(CharacterColor color) const;
    const std::optional<TestRoomAssetData>& Asset() const { return _asset; }

    Commons::Event<const std::optional<TestRoomAssetData>&> OnClicked;

protected:
    void OnCreated() override;

private:
    Engine::Handle<Engine::UiImage> _background;
    Engine::Handle<Engine::GameObject> _selectionMarker;
    Engine::Handle<Engine::UiImage> _icon;
    Engine::Handle<Engine::Label> _nameLabel;
    Engine::Handle<Engine::Button> _button;
    std::vector<CharacterColor> _presetCharacterColors;
    std::vector<Engine::Color> _presetButtonColors;
    std::optional<TestRoomAssetData> _asset;
};

class TestRoomCharacterSelectorWindow : public Engine::Component {
public:
    /// "_backButton", "_buttonsParent", "_buttonTemplate".
    static void Describe(Engine::Fields<TestRoomCharacterSelectorWindow>& fields);

    void Setup(const TestRoomUIContext& context);
    void Open(const std::optional<TestRoomAssetData>& selected);
    void Close();
    const std::vector<TestRoomCharacterSelectorButton*>& Buttons() const { return _buttons; }

    Commons::Event<const std::optional<TestRoomAssetData>&> OnCharacterSelected;

private:
    void CreateButton(const std::optional<TestRoomAssetData>& asset);

    Engine::Handle<Engine::Button> _backButton;
    Engine::Handle<Engine::GameObject> _buttonsParent;
    Engine::Handle<TestRoomCharacterSelectorButton> _buttonTemplate;
    std::vector<TestRoomCharacterSelectorButton*> _buttons;
};

class TestRoomCharacterSelectorUI : public Engine::Component {
public:
    /// "_openButton", "_reloadButton", "_window", "_nameLabel", "_icon".
    static void Describe(Engine::Fields<TestRoomCharacterSelectorUI>& fields);

    void Setup(const TestRoomUIContext& context);
    void OpenSelectionWindow();
    void Reload();
    void OnCharacterSelected(const std::optional<TestRoomAssetData>& asset);
    void SetSelectedSlot(TestRoomCharacterSlot* slot);
    void DisplayData(const std::optional<TestRoomAssetData>& asset);
    const std::optional<TestRoomAssetData>& CurrentSelection() const { return _currentSelection; }

    Commons::Event<TestRoomCharacterSlot&, const std::optional<TestRoomAssetData>&> OnDropDownPicked;

private:
    Engine::Handle<Engine::Button> _openButton;
    Engine::Handle<Engine::Button> _reloadButton;
    Engine::Handle<TestRoomCharacterSelectorWindow> _window;
    Engine::Handle<Engine::Label> _nameLabel;
    Engine::Handle<Engine::UiImage> _icon;
    std::vector<TestRoomAssetData> _characters;
    std::optional<TestRoomAssetData> _currentSelection;
    Engine::Handle<TestRoomCharacterSlot> _slot;
};

class TestRoomColorButton : public Engine::Component {
public:
    /// "_combatantColor", "_button".
    static void Describe(Engine::Fields<TestRoomColorButton>& fields);

    CharacterColor Color() const { return _combatantColor; }
    Commons::Event<CharacterColor> Clicked;

protected:
    void OnCreated() override;

private:
    CharacterColor _combatantColor = CharacterColor::None;
    Engine::Handle<Engine::Button> _button;
};

class TestRoomColorSelectorUI : public Engine::Component {
public:
    /// "_colorButtons".
    static void Describe(Engine::Fields<TestRoomColorSelectorUI>& fields);

    void InitializeButtons();
    void SetCharacter(TestRoomCharacterSlot* slot) { _slot = slot; }
    void Colorize(CharacterColor color);

private:
    std::vector<Engine::Handle<TestRoomColorButton>> _colorButtons;
    Engine::Handle<TestRoomCharacterSlot> _slot;
};

/// The selected character's side of the panel.
class TestRoomCharacterUI : public Engine::Component {
public:
    /// "_characterSelector", "_colorSelector", "_buttonController".
    static void Describe(Engine::Fields<TestRoomCharacterUI>& fields);

    void Setup(const TestRoomUIContext& context, TestRoomInteractionController& interaction);
    void SetSlotSelected(TestRoomCharacterSlot* slot);
    void HideUI(bool hidden);

    TestRoomCharacterSelectorUI* CharacterSelector() const { return _characterSelector.Get(); }
    TestRoomButtonController* ButtonController() const { return _buttonController.Get(); }

private:
    Engine::Handle<TestRoomCharacterSelectorUI> _characterSelector;
    Engine::Handle<TestRoomColorSelectorUI> _colorSelector;
    Engine::Handle<TestRoomButtonController> _buttonController;
};

class TestRoomEnvironmentSelectorUI : public Engine::Component {
public:
    static constexpr std::string_view TEST_ROOM_ENTRY = "Test Room";

    /// "_dropdown".
    static void Describe(Engine::Fields<TestRoomEnvironmentSelectorUI>& fields);

    void Setup(const std::vector<std::string>& names);
    void OnEnvironmentSelected(int index);

    /// The environment's menu name, or none for the room's own set.
    Commons::Event<const std::optional<std::string>&> OnDropDownPicked;

private:
    Engine::Handle<Engine::Dropdown> _dropdown;
    std::vector<std::string> _names;
    int _currentSelection = -1;
};

/// The bottom row: active team, auto combat with its time offset, and Exit.
class TestRoomUIButtons : public Engine::Component {
public:
    static constexpr std::string_view MAIN_SCENE = "Main";

    /// "_exitButton", "_activeTeamToggle", "_autoCombatToggle", "_timeOffsetSlider", "_maxValue", "_offsetLabel".
    static void Describe(Engine::Fields<TestRoomUIButtons>& fields);

    void Setup(class TestRoomUI& ui);
    void ActiveTeamToggled(bool on);
    void SetAutoCombatOff();
    void AutoCombat(bool on);
    void TimeOffsetChanged(float value);
    void Exit();

    Commons::Event<bool> OnActiveTeamSet;
    Commons::Event<bool> OnAutoCombatSet;
    Commons::Event<float> OnTimeOffsetChanged;

private:
    Engine::Handle<Engine::Button> _exitButton;
    Engine::Handle<Engine::Toggle> _activeTeamToggle;
    Engine::Handle<Engine::Toggle> _autoCombatToggle;
    Engine::Handle<Engine::Slider> _timeOffsetSlider;
    float _maxValue = 1.0f;
    Engine::Handle<Engine::Label> _offsetLabel;
};

/// The playback speed: the slider picks one of the speeds, the time scale eases to it.
class PlayBackSpeedSelectorUI : public Engine::Component {
public:
    /// "_slider", "_label", "_speeds".
    static void Describe(Engine::Fields<PlayBackSpeedSelectorUI>& fields);

    void InitializeSlider();
    void SetTimeScale(float value);
    const std::vector<float>& Speeds() const { return _speeds; }

protected:
    void OnCreated() override { InitializeSlider(); }
    void OnDisabled() override;

private:
    Commons::Task<> SetTimeScaleFlow(float target);

    Engine::Handle<Engine::Slider> _slider;
    Engine::Handle<Engine::Label> _label;
    std::vector<float> _speeds{0.25f, 0.5f, 1.0f, 2.0f};
    Engine::RoutineHandle _ramp;
};

class TestRoomUI : public Engine::Component {
public:
    /// "_characterUI", "_environmentUI", "_buttons", "_formationToggle".
    static void Describe(Engine::Fields<TestRoomUI>& fields);

    void Setup(const TestRoomUIContext& context, TestRoomInteractionController& interaction);
    void SetSlotSelected(TestRoomCharacterSlot* slot);

    TestRoomCharacterUI* CharacterUI() const { return _characterUI.Get(); }
    TestRoomUIButtons* Buttons() const { return _buttons.Get(); }

    Commons::Event<TestRoomCharacterSlot&, const std::optional<TestRoomAssetData>&> OnCharacterSelected;
    Commons::Event<const std::optional<std::string>&> OnEnvironmentSelected;
    Commons::Event<bool> OnTeamChanged;
    Commons::Event<bool> OnAutoCombatSet;
    Commons::Event<float> OnTimeOffsetChanged;
    Commons::Event<bool> OnFormationChanged;

private:
    Engine::Handle<TestRoomCharacterUI> _characterUI;
    Engine::Handle<TestRoomEnvironmentSelectorUI> _environmentUI;
    Engine::Handle<TestRoomUIButtons> _buttons;
    Engine::Handle<Engine::Toggle> _formationToggle;
};

}  // namespace Zentor::Tidereach::Game
