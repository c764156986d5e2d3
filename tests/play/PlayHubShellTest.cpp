// What the hub and the shell around it do across battles: each room's music and air, the hub's theme on the way
// back, the screens seen through the UI service's camera once a battle has switched it, the flashes that timelines
// ask for, the leader's portrait in the header and on the profile page, and the colour symbols of battle preparation.
#include "play/BattlePlayFixture.h"

#include "app/program/GameHost.h"
#include "engine/core/World.h"
#include "engine/scene/SceneCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/characters/CharacterAssetLoaders.h"
#include "presentation/cues/CueMessages.h"
#include "screens/preparation/HeroTeamSlotView.h"
#include "screens/profile/PlayerProfileDialog.h"
#include "services/teams/TeamService.h"
#include "shell/audio/MiddlewareAudioWrapper.h"
#include "shell/messaging/MessengerService.h"
#include "shell/ui/UiService.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {
namespace {

using PlayHubShell = BattlePlayFixture;

// Gives the tests a reference they can chain calls on. Without a wrapper it throws, which ends the
// running test with a message instead of dereferencing null.
MiddlewareAudioWrapper& Audio() {
    auto* audio = AudioWrapper::Instance();
    if (audio == nullptr) {
        throw Commons::InvalidOperationException("The game has no audio wrapper.");
    }
    return *audio;
}

/// The image of the current scene's flash, or null when the scene holds none.
Engine::UiImage* FlashImage(const Engine::World& world) {
    // Looked up by name on each call, because the hub and a battle are different scenes and an
    // image found in one must not be used in the other.
    auto* flash = world.FindObject("FullScreenFlash");
    auto* image = flash != nullptr ? flash->FindChild("Image") : nullptr;
    return image != nullptr ? image->GetComponent<Engine::UiImage>() : nullptr;
}

/// Publishes a short white flash on the hub and says whether the current scene showed it, and hid it once over;
/// picture, when given, is called at the flash's height.
bool FlashesAndHidesAgain(Engine::PlayDriver& driver, const Engine::World& world,
                          const std::function<void()>& picture = {}) {
    auto* image = FlashImage(world);
    // The image has to be hidden beforehand: one already showing would count as shown below
    // without the message having done anything.
    if (image == nullptr || image->GetGameObject().IsActiveSelf()) {
        return false;
    }
    // The flash starts at its full strength, 0.9 opaque, and its curve falls from 1 to 0 over 0.4
    // seconds, so it is brightest at the very start.
    Commons::ServiceLocator<MessengerService>::Service().Publish(
        FlashScreenMessage{Engine::Color(1.0f, 1.0f, 1.0f, 0.9f), 0.4f,
                           Engine::AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}})});
    driver.Step();
    // Read after a single frame, while the curve is still near 1; an active object with a fully
    // transparent tint does not count as shown.
    bool shown = image->GetGameObject().IsActiveSelf() && image->Tint.a > 0.0f;
    if (picture) {
        picture();
    }
    // 0.6 seconds outlast the flash's 0.4, so the object must have been switched off again by
    // then. The picture has to be taken before this wait.
    driver.RunFor(0.6);
    return shown && !image->GetGameObject().IsActiveSelf();
}

// The leader is the first character of the player's team, so a changed team order gives another
// icon. The results are compared as pointers: a match means the very same sprite object, not one
// that merely looks alike.
std::shared_ptr<Engine::Sprite> LeaderIcon() {
    auto leader = Commons::ServiceLocator<TeamService>::Service().GetPlayerTeam()->Characters().front();
    return Commons::ServiceLocator<ICharacterIconLoader>::Service().Load(leader->Blueprint()->AssetId);
}

// Finds the portrait afresh on each call, so it reads the header that is there now. The hub has to
// be on screen when it is called.
Engine::UiImage& HeaderPortrait(Engine::PlayDriver& driver) {
    return *driver.Find("Header").FindChild("Avatar/Portrait")->GetComponent<Engine::UiImage>();
}

TEST_F(PlayHubShell, EachRoomPlaysItsMusicAndAirAndTheHubItsThemeOnTheWayBack) {
    StartOnHub();
    // The stored player is written to while the game is stopped; the restart below then reads the
    // finished levels from the data folder.
    Stop();
    for (const char* before : {FirstLevel, "shore_2_3", "shore_4_3"}) {
        StoredPlayer(DataFolder()).FinishDungeon(before);
    }
    RestartOnHub();
    EXPECT_EQ(Audio().CurrentMusic(), "Music_MainTheme");
    EXPECT_EQ(Audio().CurrentAmbience(), "");
    struct Room {
        const char* Dungeon;
        const char* Music;
        const char* Ambience;
    };
    // One room from each of three chapters, so that each pass expects another pair of sounds and a
    // track left over from the room before can't satisfy the check.
    for (const Room& room :
         {Room{"shore_1_2", "Music_Green", "Ambience_Green"}, Room{"shore_3_1", "Music_Desert", "Ambience_Desert"},
          Room{"shore_5_1", "Music_Purple", "Ambience_Purple"}}) {
        SCOPED_TRACE(room.Dungeon);
        EnterDungeon(room.Dungeon);
        // The music may take up to five seconds to change, so it is waited for; the air is then
        // checked at once and must have changed by that time.
        Driver().RunUntil([&room] { return Audio().CurrentMusic() == room.Music; }, 5.0, room.Music);
        EXPECT_EQ(Audio().CurrentAmbience(), room.Ambience);
        // The dungeon's name goes into the picture's name, as in battle-flash-shore_1_2, so the
        // three rooms don't overwrite each other's pictures.
        auto picture = [this, &room] { SaveScreen(std::string("battle-flash-") + room.Dungeon); };
        EXPECT_TRUE(FlashesAndHidesAgain(Driver(), Game().World(), picture))
            << "the battle shows the flashes its abilities ask for";
        Quit();
        EXPECT_EQ(Audio().CurrentMusic(), "Music_MainTheme");
        EXPECT_EQ(Audio().CurrentAmbience(), "") << "the room's air stops at the hub";
    }
    EXPECT_TRUE(FlashesAndHidesAgain(Driver(), Game().World()))
        << "the hub listens again after a battle has emptied the hub";
}

TEST_F(PlayHubShell, AfterABattleTheHubIsSeenThroughTheUiCameraAndStillAnswersTaps) {
    StartWithTheFirstLevelWon();
    // This reference is used before, during and after the battle, so the test also relies on the
    // service outliving the change of scene.
    auto& ui = Commons::ServiceLocator<UiService>::Service();
    ASSERT_NE(ui.UiCamera(), nullptr) << "the service's template gives it its camera";
    EXPECT_FALSE(ui.UiCamera()->GetGameObject().IsActiveSelf()) << "an overlay needs no camera";
    SaveScreen("hub-as-overlay");

    EnterDungeon("shore_1_2");
    EXPECT_FALSE(ui.UiCamera()->GetGameObject().IsActiveSelf()) << "the battle's screens are an overlay";
    Quit();
    // Asserted rather than expected, since the canvas checks and taps below only mean something
    // once the camera is on.
    ASSERT_TRUE(ui.UiCamera()->GetGameObject().IsActiveSelf()) << "leaving the battle switches to the camera";
    auto* canvasObject = ui.GetGameObject().FindChild("Canvas");
    auto* canvas = canvasObject != nullptr ? canvasObject->GetComponent<Engine::Canvas>() : nullptr;
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->UsesCamera());
    // Rendering through a camera is not enough: it has to be the service's own one.
    EXPECT_EQ(canvas->WorldCamera.Get(), ui.UiCamera());
    SaveScreen("hub-through-the-ui-camera");
    // Taps have to land where the camera draws things. The header must open the profile, and after
    // the back key has closed it a campaign must open its levels.
    Driver().Tap("Header");
    Driver().Find("First team");
    Driver().PressBack();
    Driver().RunFor(0.5);
    Driver().Tap(FirstCampaign);
    Driver().Find(FirstLevelName);
}

TEST_F(PlayHubShell, TheHeaderAndTheProfileShowTheFirstTeamsLeaderAndFollowANewOne) {
    StartOnHub();
    auto& teams = Commons::ServiceLocator<TeamService>::Service();
    auto leaderIcon = LeaderIcon();
    ASSERT_NE(leaderIcon, nullptr);
    EXPECT_EQ(HeaderPortrait(Driver()).Picture, leaderIcon);

    // The last of the team leads from now on; the profile shows it and so does the header once the hub is back.
    auto team = teams.GetPlayerTeam();
    auto heroes = team->Characters();
    // Reversing a single hero would change nothing; with two or more, A, B, C becomes C, B, A and
    // C leads.
    ASSERT_GE(heroes.size(), 2U);
    std::reverse(heroes.begin(), heroes.end());
    teams.SetCharactersInTeam(*team, heroes);
    auto newIcon = LeaderIcon();
    // With equal icons the checks below would pass even if the screens still showed the old
    // leader.
    ASSERT_NE(newIcon, leaderIcon);

    Driver().Tap("Header");
    Driver().Find("First team");
    Driver().RunFor(1.0);
    auto* dialog = OpenElement<PlayerProfileDialog>();
    ASSERT_NE(dialog, nullptr);
    auto* avatar = dialog->GetGameObject().FindChild("Panel/Avatar/Portrait")->GetComponent<Engine::UiImage>();
    EXPECT_EQ(avatar->Picture, newIcon);
    // The sizes must match before the loop indexes the icons by the heroes' places.
    ASSERT_EQ(dialog->TeamIcons().size(), heroes.size());
    for (std::size_t place = 0; place < heroes.size(); ++place) {
        // Compares the order too, so icons left in the old order fail even though the same heroes
        // are shown.
        EXPECT_EQ(dialog->TeamIcons()[place]->CharacterModel(), heroes[place]) << "place " << place;
    }
    Driver().RunFor(1.0);  // the portraits have come in
    SaveScreen("profile-with-portraits");

    Driver().PressBack();
    Driver().RunFor(1.0);
    EXPECT_EQ(HeaderPortrait(Driver()).Picture, newIcon);
    SaveScreen("hub-header-with-the-new-leader");
}

TEST_F(PlayHubShell, BattlePreparationShowsEachHerosColourSymbol) {
    StartOnHub();
    OpenPreparation();
    int symbols = 0;
    // The search can also return slots that aren't on screen; those, and slots without an Element
    // child, are left out of the count.
    for (auto* slot : Game().World().FindObjectsOfType<HeroTeamSlotView>()) {
        auto* element = slot->GetGameObject().FindChild("Element");
        if (element == nullptr || !slot->GetGameObject().IsActiveInHierarchy()) {
            continue;
        }
        auto* image = element->GetComponent<Engine::UiImage>();
        // A symbol counts only when its object is switched on and has a picture, so an empty image
        // doesn't pass for one.
        if (element->IsActiveSelf() && image != nullptr && image->Picture != nullptr) {
            ++symbols;
        }
    }
    const auto team = Commons::ServiceLocator<TeamService>::Service().GetPlayerTeam()->Characters().size();
    // Keeps the comparison from passing on an empty team, where zero symbols would equal zero
    // heroes.
    ASSERT_GE(team, 3U);
    EXPECT_EQ(symbols, static_cast<int>(team)) << "every hero of the first team shows its colour's symbol";
    SaveScreen("preparation-colour-symbols");
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
