// The parts of the battle's scene that stand without the game: the rooms a dungeon loads, the first director that
// seats the heroes, and when the markers follow the player's selections.
#include "combat/CombatFixture.h"
#include "combat/presentation/CharacterPresentation.h"
#include "combat/scene/CombatInitializedDirector.h"
#include "combat/scene/CombatScene.h"
#include "combat/scene/MarkersSubDirector.h"
#include "combat/targets/CombatTargets.h"
#include "domain/campaigns/Dungeon.h"
#include "engine/core/World.h"
#include "services/globalstate/GlobalStateService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {
namespace {

// Keeps the waves in the order given and doesn't sort them by index, so the cases can list them
// out of fighting order. Fields other than the index and the asset id stay at their defaults.
Dungeon DungeonOfWaves(const std::vector<std::pair<int, std::string>>& waves) {
    Dungeon dungeon;
    for (const auto& [index, assetId] : waves) {
        Wave wave;
        wave.Index = index;
        wave.AssetId = assetId;
        dungeon.Waves.push_back(wave);
    }
    return dungeon;
}

// Each case pairs a wave list with the rooms expected from it. In the third, wave 0 comes first
// and gives ruins; of the two waves with index 1, ruins is already listed and is dropped, which
// leaves marsh second. A dungeon without waves gives an empty list.
TEST(CombatSceneEnvironments, EachRoomLoadsOnceInTheOrderTheWavesFirstUseIt) {
    struct Case {
        std::vector<std::pair<int, std::string>> Waves;
        std::vector<std::string> Expected;
    };
    const std::vector<Case> cases{
        {{{0, "marsh"}, {1, "ruins"}, {2, "marsh"}}, {"marsh", "ruins"}},
        // waves are fought by index, whatever their order in the list; equal indices keep the listed order
        {{{2, "caverns"}, {0, "marsh"}, {1, "ruins"}}, {"marsh", "ruins", "caverns"}},
        {{{1, "ruins"}, {1, "marsh"}, {0, "ruins"}}, {"ruins", "marsh"}},
        {{}, {}},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(CombatScene::GetDungeonEnvironments(DungeonOfWaves(item.Waves)), item.Expected);
    }
}

/// Seats figures without loading any: each hero gets an empty presentation.
class RecordingTeamsLoader final : public CombatPresentationTeamsLoaderBase {
public:
    // The base class wants spawn points, so it gets four empty handles in the first list and none
    // in the second. They are never followed, because the override below ignores its spawns.
    RecordingTeamsLoader()
        : CombatPresentationTeamsLoaderBase(TeamSpawnPoints{std::vector<Engine::Handle<Engine::GameObject>>(4), {}}) {}
    std::vector<const CombatantState*> Seated;

protected:
    std::shared_ptr<CharacterPresentation> CreateCharacterPresentation(
        const std::vector<Engine::Handle<Engine::GameObject>>& /*spawns*/, bool /*isPlayerTeam*/,
        CombatantState& combatant, std::size_t /*index*/) override {
        // Stores the address, not a copy, so a test can check that the battle's own combatants
        // were seated, and in which order.
        Seated.push_back(&combatant);
        return std::make_shared<CharacterPresentation>();
    }
};

// Adds a global state service to the battle fixture and publishes it through the service locator,
// where code under test can find it without being handed it.
class CombatScenePartsTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        Global = std::make_shared<GlobalStateService>();
        Commons::ServiceLocator<GlobalStateService>::SetService(Global);
    }
    void TearDown() override {
        // The locator outlives the test, so the service is taken out again; otherwise the next
        // test would find this one's heroes in it.
        Commons::ServiceLocator<GlobalStateService>::SetService(nullptr);
        CombatFixture::TearDown();
    }
    std::shared_ptr<GlobalStateService> Global;
};

TEST_F(CombatScenePartsTest, TheBattlesFirstDirectorSeatsTheHeroesAndHandsThemToTheGlobalState) {
    MakeBattle();
    auto loader = std::make_shared<RecordingTeamsLoader>();
    CombatInitializedDirectorFactory factory(*Manager, loader);
    std::vector<std::unique_ptr<ICombatDirector>> queued;
    // Takes the place of the director controller: created directors are only collected, so the
    // test decides when one plays.
    factory.SetDirectorCreated(
        [&](std::unique_ptr<ICombatDirector> director) { queued.push_back(std::move(director)); });

    CombatEventArgs args{&State()};
    // The event is raised by hand, which lets the test look between the making of the director and
    // its playing.
    Manager->OnStateInitialized(args);
    ASSERT_EQ(queued.size(), 1U);
    EXPECT_TRUE(loader->Seated.empty()) << "nothing is seated before the director plays";
    // The loader here has nothing to load, so the director must finish within the call and no
    // frame needs to be pumped.
    EXPECT_TRUE(queued.front()->ExecuteAsync().IsCompleted());
    ASSERT_EQ(loader->Seated.size(), 2U);
    EXPECT_EQ(loader->Seated[0], &Hero(0));
    EXPECT_EQ(loader->Seated[1], &Hero(1));
    // Seating also attaches the presentation to the combatant's metadata, where other code can
    // look up the figure of a hero.
    EXPECT_NE(Hero(0).Metadata.Get<CharacterPresentation>(), nullptr);
    EXPECT_EQ(Global->PlayerCombatants.size(), 2U);

    // The same event is raised again after this, so an unchanged queue shows that the factory has
    // let go of the manager.
    factory.Terminate();
    Manager->OnStateInitialized(args);
    EXPECT_EQ(queued.size(), 1U) << "a terminated factory makes nothing";
}

/// The three markers on objects of a world of their own. Without figures, a redraw of the selections hides them:
/// a selection marker that was up and goes down shows that the markers followed.
class MarkersSubDirectorTest : public CombatScenePartsTest {
protected:
    // The director is built last because it needs the model, the targets and the markers; the
    // targets must already know the battle's state.
    void SetUp() override {
        CombatScenePartsTest::SetUp();
        MakeBattle();
        auto make = [this](const char* name) { return &Scene.CreateObject(name).AddComponent<CombatMarkerBase>(); };
        Markers = std::make_unique<MarkersPresentation>(make("Ring"), make("Ally"), make("Enemy"));
        Targets = std::make_shared<CombatTargets>(AutoModel);
        Targets->Initialize(Manager->State());
        Director = std::make_unique<MarkersSubDirector>(AutoModel, Targets, *Markers);
    }
    void TearDown() override {
        // The director goes first, since it was given the markers by reference and works with the
        // targets.
        Director.reset();
        Targets.reset();
        Markers.reset();
        CombatScenePartsTest::TearDown();
    }
    // Puts all three markers up directly, without going through the director. A test calls it
    // again before each step that should leave them alone, because markers already down couldn't
    // show whether a redraw happened.
    void RaiseAll() {
        for (auto type : {MarkerType::ActiveCharacter, MarkerType::SelectedAlly, MarkerType::SelectedEnemy}) {
            Markers->Show(type, glm::vec3(0.0f));
        }
    }
    bool Up(MarkerType type) const { return Markers->Marker(type)->GetGameObject().IsActiveSelf(); }

    Engine::World Scene;
    std::unique_ptr<MarkersPresentation> Markers;
    std::shared_ptr<CombatTargets> Targets;
    std::unique_ptr<MarkersSubDirector> Director;
};

// Walks one turn from before its start to after its end. A tap redraws only between TurnStarted
// and EndTurn, no matter whose turn it is, while the redraw at the turn's start depends on the
// combatant being a hero.
TEST_F(MarkersSubDirectorTest, InManualPlayTheSelectionsFollowOnlyDuringAHerosTurn) {
    ASSERT_EQ(AutoModel->InputMode(), PlayerInputMode::Manual);
    EXPECT_TRUE(Director->ShouldUpdatePlayerMarkers(Hero(0)));
    EXPECT_FALSE(Director->ShouldUpdatePlayerMarkers(Grunt(0)));

    RaiseAll();
    Targets->Set(Grunt(1));
    EXPECT_TRUE(Up(MarkerType::SelectedEnemy)) << "before a turn has started, a tap redraws nothing";
    Director->TurnStarted(Grunt(0));
    EXPECT_TRUE(Up(MarkerType::SelectedEnemy)) << "an enemy's turn redraws nothing";
    Targets->Set(Grunt(0));
    EXPECT_FALSE(Up(MarkerType::SelectedEnemy)) << "but the player may change the selection once the turn is open";

    RaiseAll();
    // In manual play the end of the turn takes the ring and the selection down, and also closes
    // the window for taps.
    Director->EndTurn();
    EXPECT_FALSE(Up(MarkerType::ActiveCharacter));
    EXPECT_FALSE(Up(MarkerType::SelectedAlly));
    RaiseAll();
    Targets->Set(Grunt(1));
    EXPECT_TRUE(Up(MarkerType::SelectedEnemy)) << "a closed turn redraws nothing";
}

TEST_F(MarkersSubDirectorTest, InAutoPlayTheSelectionsStayUpBetweenTurnsAndTerminateStopsFollowing) {
    AutoModel->SetInputMode(PlayerInputMode::Auto);
    EXPECT_TRUE(Director->ShouldUpdatePlayerMarkers(Grunt(0)));
    // Raised only after the switch to auto-play, so that a redraw caused by the switch can't be
    // mistaken for one caused by EndTurn.
    RaiseAll();
    Director->EndTurn();
    EXPECT_TRUE(Up(MarkerType::SelectedAlly)) << "auto-play keeps the selections shown between turns";
    Targets->Set(Grunt(0));
    EXPECT_FALSE(Up(MarkerType::SelectedEnemy)) << "auto-play follows taps at any time";

    Director->Terminate();
    // Raised after Terminate, so any marker found down below would mean the director still listens
    // to the tap or to the mode switch.
    RaiseAll();
    Targets->Set(Grunt(1));
    AutoModel->SetInputMode(PlayerInputMode::Manual);
    EXPECT_TRUE(Up(MarkerType::SelectedEnemy));
    EXPECT_TRUE(Up(MarkerType::SelectedAlly)) << "a terminated director follows neither taps nor mode switches";
}

TEST_F(MarkersSubDirectorTest, TheRingGoesWhereTheActingFigureStandsAndAwayWhenItHasNone) {
    RaiseAll();
    // No teams loader runs in this fixture, so the hero has no presentation to take a position
    // from and the raised ring must go down.
    Director->SetActiveCharacterMarker(Hero(0));
    EXPECT_FALSE(Up(MarkerType::ActiveCharacter)) << "a combatant without a figure has no ring";
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
