/*
 * Enters the developer tools' component types in the engine's type table, each under a name
 * string. One call covers the command console, the UI workshop, the testing room with its panel,
 * and the preview scenes. It only fills the table it is given and creates no component itself.
 */
#include "devtools/DevtoolsComponents.h"

#include "devtools/console/CommandConsoleViews.h"
#include "devtools/previewscenes/PreviewSceneComponents.h"
#include "devtools/testroom/TestRoomAutoCombatDirector.h"
#include "devtools/testroom/TestRoomController.h"
#include "devtools/testroom/TestRoomUI.h"
#include "devtools/workshop/WorkshopUiDebugScene.h"

namespace Zentor::Tidereach::Game {

// The strings are written by hand and the compiler does not compare them with the types, so a
// swapped or misspelt name still builds. Renaming a class leaves its registered name as it was
// until the string is changed too.
void RegisterDevtoolsComponents(Engine::ComponentTypes& types) {
    // the command console
    types.Register<CommandConsole>("CommandConsole");
    // CommandConsole clones these four views from templates: a tab and a container for each
    // context, an item for each command group, and rows inside the item.
    types.Register<CommandConsoleTabView>("CommandConsoleTabView");
    types.Register<CommandConsoleContainerView>("CommandConsoleContainerView");
    types.Register<CommandConsoleViewItem>("CommandConsoleViewItem");
    types.Register<CommandConsoleViewItemRow>("CommandConsoleViewItemRow");
    // the UI workshop
    types.Register<WorkshopUiDebugScene>("WorkshopUiDebugScene");
    types.Register<WorkshopScreen>("WorkshopScreen");
    // the testing room: the room, its teams and slots
    types.Register<TestRoomController>("TestRoomController");
    types.Register<TestRoomTargeting>("TestRoomTargeting");
    types.Register<TestRoomCharacterSpawner>("TestRoomCharacterSpawner");
    types.Register<TestRoomEnvironmentSpawner>("TestRoomEnvironmentSpawner");
    types.Register<TestRoomFormationController>("TestRoomFormationController");
    types.Register<TestRoomAutoCombatDirector>("TestRoomAutoCombatDirector");
    types.Register<TestRoomTeamController>("TestRoomTeamController");
    types.Register<TestRoomCharacterSlot>("TestRoomCharacterSlot");
    // This type goes without the TestRoom prefix of its neighbours, in the class name and in the
    // string alike.
    types.Register<ProceduralDiscMesh>("ProceduralDiscMesh");
    types.Register<TestRoomDisc>("TestRoomDisc");
    types.Register<TestRoomLandingSkillPosition>("TestRoomLandingSkillPosition");
    // the testing room's panel
    types.Register<TestRoomUI>("TestRoomUI");
    types.Register<TestRoomUIButtons>("TestRoomUIButtons");
    types.Register<TestRoomCharacterUI>("TestRoomCharacterUI");
    // The controllers and the buttons are separate types whose names differ only at the end, so
    // check both halves of a line when adding one.
    types.Register<TestRoomButtonController>("TestRoomButtonController");
    types.Register<TestRoomAbilityButtonController>("TestRoomAbilityButtonController");
    types.Register<TestRoomLandingSkillButtonController>("TestRoomLandingSkillButtonController");
    types.Register<TestRoomAnimationButtonController>("TestRoomAnimationButtonController");
    types.Register<TestRoomUIButton>("TestRoomUIButton");
    types.Register<TestRoomAbilityButton>("TestRoomAbilityButton");
    types.Register<TestRoomAnimationButton>("TestRoomAnimationButton");
    types.Register<TestRoomCharacterSelectorUI>("TestRoomCharacterSelectorUI");
    types.Register<TestRoomCharacterSelectorWindow>("TestRoomCharacterSelectorWindow");
    types.Register<TestRoomCharacterSelectorButton>("TestRoomCharacterSelectorButton");
    types.Register<TestRoomColorButton>("TestRoomColorButton");
    types.Register<TestRoomColorSelectorUI>("TestRoomColorSelectorUI");
    types.Register<TestRoomEnvironmentSelectorUI>("TestRoomEnvironmentSelectorUI");
    types.Register<PlayBackSpeedSelectorUI>("PlayBackSpeedSelectorUI");
    // preview scenes
    types.Register<BackgroundSettings>("BackgroundSettings");
    types.Register<CustomTemplateEnvironmentLoader>("CustomTemplateEnvironmentLoader");
    types.Register<PreviewFigure>("PreviewFigure");
    // The one entry whose string differs from the type's own name: the namespace is folded into
    // it, which sets it apart from a plain CharacterColor.
    types.Register<Recolor::CharacterColor>("RecolorCharacterColor");
}

}  // namespace Zentor::Tidereach::Game
