// The tutorial as content writes it: an ordered list of steps, each with the conditions under which it may run and
// the ordered behaviours it runs. Also the record of the steps the player has completed.
#pragma once

#include "foundation/identity/Guid.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach::Game {

enum class FtueCondition : std::int32_t { Location = 0, MinLevel = 1, MaxLevel = 2, FirstTimeInGame = 3 };
BOOST_DESCRIBE_ENUM(FtueCondition, Location, MinLevel, MaxLevel, FirstTimeInGame)

/// The game's playable scenes; each name is also the scene's name.
enum class Locations : std::int32_t { Main = 0, Combat = 1, FtueCombat = 2 };
BOOST_DESCRIBE_ENUM(Locations, Main, Combat, FtueCombat)

/// What a behaviour does; the parties that carry behaviours out each handle their own kinds.
enum class FtueStepBehaviourType : std::int32_t {
    TextDialog = 0,
    ForceCloseTextDialog = 1,
    ForceGoToCombat = 2,
    ForceGoToFtueCombat = 3,
    ForceGoToMain = 4,
    WaitForSelectAbility = 5,
    WaitForSelectAnyAbility = 6,
    HideAbilityButton = 7,
    ShowAbilityButton = 8,
    ShowHighlight = 9,
    HideHighlight = 10,
    Wait = 11,
    BlockUserInteraction = 12,
    AllowUserInteraction = 13,
    AddCombatDirector = 14,
    ShowPointingIndication = 15,
    HidePointingIndication = 16,
    AbilityButtonInteractable = 17,
    AbilityButtonNotInteractable = 18,
    ShowAbilityButtonCooldown = 19,
    WaitForAbilityButtonPress = 20,
    SetCombatantHealth = 21,
    ShowCombatantHealthBar = 22,
    PlayCombatantAnimation = 23,
    ShowUiScreen = 24,
    CloseUiScreen = 25,
    HideCharacter = 26,
    ShowCharacter = 27,
    PlayerStartDungeon = 28,
    PlayerFinishDungeon = 29,
    PlayerLevelUp = 30,
    Dummy = 31,
};
BOOST_DESCRIBE_ENUM(FtueStepBehaviourType, TextDialog, ForceCloseTextDialog, ForceGoToCombat, ForceGoToFtueCombat,
                    ForceGoToMain, WaitForSelectAbility, WaitForSelectAnyAbility, HideAbilityButton, ShowAbilityButton,
                    ShowHighlight, HideHighlight, Wait, BlockUserInteraction, AllowUserInteraction, AddCombatDirector,
                    ShowPointingIndication, HidePointingIndication, AbilityButtonInteractable,
                    AbilityButtonNotInteractable, ShowAbilityButtonCooldown, WaitForAbilityButtonPress,
                    SetCombatantHealth, ShowCombatantHealthBar, PlayCombatantAnimation, ShowUiScreen, CloseUiScreen,
                    HideCharacter, ShowCharacter, PlayerStartDungeon, PlayerFinishDungeon, PlayerLevelUp, Dummy)

/// The analytics label of a behaviour; its names are sent as text, so they never change.
enum class FtueStepBehaviourAnalyticsDescription : std::int32_t {
    None = 0,
    FunnelInitialized = 1,
    TapToDismissInstructions0 = 2,
    TapToDismissInstructions1 = 3,
    UseSkill0 = 4,
    TapToDismissInstructions2 = 5,
    UseSkill1 = 6,
    UseSkill2 = 7,
    TapToDismissInstructions3 = 8,
    FinishTurn1 = 9,
    TapToDismissInstructions4 = 10,
    TapToDismissInstructions5 = 11,
    UseSkill3 = 12,
    UseSkill4 = 13,
    TapToDismissInstructions6 = 14,
    FinishTurn2 = 15,
    TapToDismissInstructions7 = 16,
    UseSkill5 = 17,
    UseSkill6 = 18,
    TapToDismissInstructions8 = 19,
    UseSkill7 = 20,
    TapToDismissInstructions9 = 21,
    TapToDismissInstructions10 = 22,
    UnlockDravo = 23,
    TapToDismissInstructions11 = 24,
    Level0Started = 25,
    Level1Started = 26,
    Level1Finished = 27,
    PlayerLevelUp = 28,
};
BOOST_DESCRIBE_ENUM(FtueStepBehaviourAnalyticsDescription, None, FunnelInitialized, TapToDismissInstructions0,
                    TapToDismissInstructions1, UseSkill0, TapToDismissInstructions2, UseSkill1, UseSkill2,
                    TapToDismissInstructions3, FinishTurn1, TapToDismissInstructions4, TapToDismissInstructions5,
                    UseSkill3, UseSkill4, TapToDismissInstructions6, FinishTurn2, TapToDismissInstructions7, UseSkill5,
                    UseSkill6, TapToDismissInstructions8, UseSkill7, TapToDismissInstructions9,
                    TapToDismissInstructions10, UnlockDravo, TapToDismissInstructions11, Level0Started, Level1Started,
                    Level1Finished, PlayerLevelUp)

enum class FtueTextCharacterSide : std::int32_t { Left = 0, Right = 1 };
BOOST_DESCRIBE_ENUM(FtueTextCharacterSide, Left, Right)

enum class FtueScreenSiblingIndex : std::int32_t { FirstSibling = 0, LastSibling = 1, None = 2 };
BOOST_DESCRIBE_ENUM(FtueScreenSiblingIndex, FirstSibling, LastSibling, None)

struct FtueStepCondition {
    FtueCondition Condition = FtueCondition::Location;
    /// Read per condition: a location name or number, or a player level.
    std::string Value;
};
BOOST_DESCRIBE_STRUCT(FtueStepCondition, (), (Condition, Value))

/// One scripted action. A single record carries the parameters of every kind; each kind reads its own fields.
/// Pictures and directors are asset keys ("bundle:Asset" or a built-in path), resolved by whoever carries the
/// behaviour out.
struct FtueStepBehaviour {
    FtueStepBehaviourType Type = FtueStepBehaviourType::TextDialog;
    std::int32_t FtueStepBehaviourAnalyticsIndex = 0;
    Game::FtueStepBehaviourAnalyticsDescription FtueStepBehaviourAnalyticsDescription =
        Game::FtueStepBehaviourAnalyticsDescription::None;
    std::string FaceSprite;
    std::string Text;
    FtueTextCharacterSide FtueCharacterSide = FtueTextCharacterSide::Left;
    bool ShowBackground = false;
    bool AllowClick = false;
    std::string CampaignId;
    std::string DungeonId;
    /// Character ids of the heroes forced into the team; empty leaves the slot empty.
    std::string Combatant1Id;
    std::string Combatant2Id;
    std::string Combatant3Id;
    std::string Combatant4Id;
    /// The id of the ability waited for, as Guid text.
    std::string AbilityIndex;
    std::string HideShowAbilityTag;
    std::string ObjectTag;
    bool AllowClickOnSelectedArea = false;
    float WaitAmount = 0;
    std::string CombatDirectorBlueprint;
    std::int32_t AbilityButtonCooldown = 0;
    std::int32_t HealthAmount = 0;
    bool ShowHealthBar = false;
    /// The character id of the combatant addressed, as Guid text.
    std::string Combatant;
    /// The name of the character animation to play.
    std::string Animation;
    std::int32_t LevelReached = 0;
    /// A UiId value.
    std::int32_t UiType = 0;
    /// An FtueScreenSiblingIndex value.
    std::int32_t ScreenSiblingIndex = static_cast<std::int32_t>(FtueScreenSiblingIndex::None);
    /// After showing or closing a screen, go on to the next behaviour at once.
    bool ExecuteNextBehaviour = false;

    /// `AbilityIndex` parsed; FormatException when it is not a Guid.
    Commons::Guid AbilityId() const { return Commons::Guid::Parse(AbilityIndex); }
    /// `Combatant` parsed; FormatException when it is not a Guid.
    Commons::Guid CombatantId() const { return Commons::Guid::Parse(Combatant); }
};
BOOST_DESCRIBE_STRUCT(FtueStepBehaviour, (),
                      (Type, FtueStepBehaviourAnalyticsIndex, FtueStepBehaviourAnalyticsDescription, FaceSprite, Text,
                       FtueCharacterSide, ShowBackground, AllowClick, CampaignId, DungeonId, Combatant1Id, Combatant2Id,
                       Combatant3Id, Combatant4Id, AbilityIndex, HideShowAbilityTag, ObjectTag,
                       AllowClickOnSelectedArea, WaitAmount, CombatDirectorBlueprint, AbilityButtonCooldown,
                       HealthAmount, ShowHealthBar, Combatant, Animation, LevelReached, UiType, ScreenSiblingIndex,
                       ExecuteNextBehaviour))

struct FtueStep {
    /// Unique; the progress file stores it.
    std::string Id;
    /// All must hold, in this order, for the behaviours to run.
    std::vector<FtueStepCondition> ConditionList;
    /// At least one.
    std::vector<FtueStepBehaviour> BehaviourList;

    bool HasCondition(FtueCondition condition) const;
};
BOOST_DESCRIBE_STRUCT(FtueStep, (), (Id, ConditionList, BehaviourList))

/// The whole script, in tutorial order.
struct FtueSteps {
    static constexpr std::string_view RecordType = "FtueSteps";
    static constexpr std::string_view ResourcePath = "Ftue/FtueSteps";

    std::vector<FtueStep> Steps;
};
BOOST_DESCRIBE_STRUCT(FtueSteps, (), (Steps))

/// What the progress file holds: the completed step ids in completion order.
struct FtueStepsCompleted {
    std::vector<std::string> StepsCompleted;
};
BOOST_DESCRIBE_STRUCT(FtueStepsCompleted, (), (StepsCompleted))

}  // namespace Zentor::Tidereach::Game
