// Event campaigns as a player meets them: the carousel on the hub with one, two or three events, the list of events,
// one event's levels, and a won event level whose rewards and progress the gateway keeps; an event that has not
// started can be looked at but not fought, and one whose rules turn the crew away says what they are; every event
// screen closed right after it opened.
#include "play/HubPlayFixture.h"

#include "combat/scene/CombatScene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/modules/ServiceLocator.h"
#include "foundation/time/DateTimeProvider.h"
#include "screens/carousel/CampaignPanelItemView.h"
#include "screens/carousel/CarouselPanelView.h"
#include "screens/events/EventCampaignSelectView.h"
#include "screens/events/EventLevelSelectionScreenView.h"
#include "services/dungeons/DungeonService.h"
#include "services/globalstate/CombatSettingsModels.h"
#include "services/globalstate/GlobalStateService.h"
#include "services/teams/TeamService.h"
#include "shell/scenes/SceneService.h"
#include "shell/ui/UiService.h"
#include "standins/gateway/rules/Blueprints.h"
#include "standins/gateway/rules/PlayerRules.h"
#include "standins/gateway/server/Gateway.h"

#include <boost/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// Everything of this file is in a namespace of its own: the play-throughs are compiled together.
namespace Zentor::Tidereach::Game::Testing::PlayEconomyEventsFile {
namespace {

using PlayEconomy = HubPlayFixture;

constexpr const char* Lanterns = "Festival of Drowned Lanterns";
constexpr const char* Abyss = "The Abyssal Tide";
constexpr const char* Spring = "The Spring Tide";

CombatScene* Battle() {
    auto* scenes = Commons::ServiceLocator<ISceneService>::TryService();
    return scenes ? dynamic_cast<CombatScene*>(scenes->CurrentScene()) : nullptr;
}

GlobalStateService& Global() {
    return Commons::ServiceLocator<GlobalStateService>::Service();
}

/// The hosted gateway's player records, changed with the gateway's own rules while the game is stopped.
class GatewayPlayer {
public:
    explicit GatewayPlayer(const std::filesystem::path& dataFolder)
        : _database((dataFolder / "gateway" / "gateway.sqlite").string()),
          _blueprints((GameHost::DefaultContentFolder() / "blueprints").string()),
          _rules(_database, _blueprints) {
        auto statement = _database.Prepare("SELECT id FROM records WHERE kind = 'PlayerProfile'");
        if (statement.Step()) {
            _playerId = Commons::Guid::Parse(statement.Text(0));
        }
    }

    /// Unlocks the hero (paying its tokens, which are given first) and puts it at the end of the first team.
    void RecruitIntoTeam(const std::string& heroName) {
        const Character* hero = nullptr;
        for (const auto& character : _blueprints.Characters->GetByCriteria(Commons::BlueprintCriteria{})) {
            hero = character->Name == heroName ? character.get() : hero;
        }
        ASSERT_NE(hero, nullptr) << heroName;
        PlayerResource tokens;
        tokens.PlayerId = _playerId;
        tokens.ResourceId = hero->HeroAttributes->TokenResourceId;
        tokens.Amount = 10'000;
        _rules.Balances.Create(tokens);
        const auto unlocked = _rules.Unlocking.Unlock(hero->Id, _playerId);
        auto teams = _rules.TeamRules.GetAll(_playerId);
        ASSERT_FALSE(teams.empty());
        auto ids = teams.front()->CombatantIds;
        if (ids.size() >= TeamService::MaxHeroesInTeam) {
            ids.pop_back();
        }
        ids.push_back(unlocked.Combatant.Id);
        _rules.TeamRules.SetCombatants(teams.front()->Id, _playerId, ids);
    }

    std::int64_t Balance(const std::string& resourceId) {
        auto found = _rules.Balances.GetByCriteria(PlayerResourceCriteria{{_playerId}, resourceId});
        return found.empty() ? 0 : found.front()->Amount;
    }

    bool Finished(const std::string& dungeonId) {
        return _rules.Finished.GetFinishedTime(dungeonId, _playerId).has_value();
    }

private:
    Gateway::Database _database;
    Gateway::Blueprints _blueprints;
    Gateway::PlayerRules _rules;
    Commons::Guid _playerId;
};

/// The packed design data with one more event, "The Spring Tide", that opens in a month, over the lanterns' levels.
std::string BlueprintsWithASpringEvent(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(GameHost::DefaultContentFolder() / "blueprints")) {
        std::filesystem::copy_file(entry.path(), folder / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    const auto file = folder / "Zentor.Tidereach.JsonCampaignRepository.json";
    std::ifstream in(file);
    auto campaigns = boost::json::parse(in).as_array();
    in.close();
    boost::json::object spring;
    for (const auto& campaign : campaigns) {
        if (campaign.as_object().at("Id") == "event_lanterns") {
            spring = campaign.as_object();
        }
    }
    spring["Id"] = "event_spring";
    // New to a player who synced the design data before, whatever the game's clock has run to since.
    spring["CreatedAt"] = Commons::DateTimeProvider::UtcNow().AddHours(48).ToString();
    spring["ModifiedAt"] = spring["CreatedAt"];
    spring["Name"] = Spring;
    spring["Description"] = "When the ice goes, the spring tide carries the lanterns out.";
    auto opens = Commons::DateTimeProvider::UtcNow().AddHours(24 * 30);
    spring["Requirement"] = {{"DungeonPlayed", ""},
                             {"DungeonPlayedHoursDelay", 0},
                             {"DateTimeMustHavePassed", opens.ToString()},
                             {"ActiveHours", 168}};
    campaigns.push_back(spring);
    std::ofstream out(file, std::ios::trunc);
    out << boost::json::serialize(campaigns);
    return folder.string();
}

/// A gateway of this test over that design data, keeping its store where the hosted one would.
std::unique_ptr<Gateway::Gateway> HostGateway(const std::filesystem::path& dataFolder, const std::string& blueprints,
                                              std::string& address) {
    Gateway::GatewayOptions options;
    options.DataDirectory = (dataFolder / "gateway").string();
    options.BlueprintDirectory = blueprints;
    auto gateway = std::make_unique<Gateway::Gateway>(options);
    address = "http://127.0.0.1:" + std::to_string(gateway->Listen(0)) + "/";
    return gateway;
}

std::size_t CarouselPanels(GameHost& game) {
    auto* carousel = game.World().FindObjectOfType<CarouselPanelView>();
    return carousel ? carousel->GetPanels().size() : 0;
}

EventLevelSelectionScreenView* LevelScreen() {
    auto* element = Commons::ServiceLocator<UiService>::Service().GetById("EventLevelSelectionScreen");
    return dynamic_cast<EventLevelSelectionScreenView*>(element);
}

EventCampaignSelectView* ListScreen() {
    return dynamic_cast<EventCampaignSelectView*>(
        Commons::ServiceLocator<UiService>::Service().GetById("EventCampaignSelectScreen"));
}

TEST_F(PlayEconomy, EventOneOpenEventLeadsFromTheCarouselToAWonLevelThatTheGatewayKeeps) {
    StartOnHub();
    Stop();
    StoredPlayer(DataFolder()).FinishDungeon("shore_1_3");
    GatewayPlayer(DataFolder()).RecruitIntoTeam("Orla");  // the festival lets in only crews with a lantern
    RestartOnHub();
    auto& driver = Driver();
    ASSERT_EQ(CarouselPanels(Game()), 1U) << "the festival alone: the abyss waits for the third chapter";

    driver.Tap("Carousel");
    driver.Find("Go to battle");
    driver.RunFor(1.0);
    auto* screen = LevelScreen();
    ASSERT_NE(screen, nullptr) << "one event opens its levels at once";
    EXPECT_NE(driver.TryFind(Lanterns), nullptr);
    EXPECT_EQ(screen->CurrentDungeonId(), "event_lanterns_1");
    EXPECT_TRUE(screen->BlockReason().empty()) << screen->BlockReason();
    SavePicture("event_levels_lanterns");
    const auto softBefore = Balance("currency_soft");

    driver.Tap("Go to battle");
    driver.RunUntil([] { return Battle() && Battle()->CurrentPhase() == CombatScene::Phase::Running; }, 120.0,
                    "the event's battle");
    EXPECT_EQ(Global().CurrentDungeonId, "event_lanterns_1");
    auto& global = Global();
    if (global.AutoCombatModel->InputMode() != PlayerInputMode::Auto) {
        driver.Tap("Auto");
    }
    while (global.CombatSpeedModel->Speed() != CombatSpeed::FOUR_TIMES) {
        driver.Tap("Speed");
    }
    driver.RunUntil([] { return Battle() && Battle()->OutcomeLogged(); }, 900.0, "the end of the battle");
    driver.RunUntil(
        [&driver] {
            auto* found = driver.TryFind("Continue");
            auto* button = found ? found->GetComponentInParent<Engine::Button>() : nullptr;
            return button != nullptr && button->Interactable;
        },
        60.0, "Continue on the victory screen");
    SavePicture("event_victory");
    driver.Tap("Continue");
    RunUntilHub();

    const auto soft = Balance("currency_soft");
    const auto tokens = Balance("token_orla");
    EXPECT_GT(soft, softBefore) << "a won event level pays";
    EXPECT_TRUE(Commons::ServiceLocator<DungeonService>::Service().CreateOrGet("event_lanterns_1")->HasBeenPlayed());
    Stop();
    {
        GatewayPlayer stored(DataFolder());
        EXPECT_EQ(stored.Balance("currency_soft"), soft);
        EXPECT_EQ(stored.Balance("token_orla"), tokens);
        EXPECT_TRUE(stored.Finished("event_lanterns_1"));
    }

    RestartOnHub();
    EXPECT_EQ(Balance("currency_soft"), soft);
    EXPECT_EQ(Balance("token_orla"), tokens);
    Driver().Tap("Carousel");
    Driver().Find("Go to battle");
    ASSERT_NE(LevelScreen(), nullptr);
    EXPECT_EQ(LevelScreen()->CurrentDungeonId(), "event_lanterns_2") << "the next level is open and chosen";
}

TEST_F(PlayEconomy, EventTwoOrThreeEventsOpenTheListAndOnlyAStartedOneLeadsOn) {
    StartOnHub();
    Stop();
    {
        StoredPlayer player(DataFolder());
        player.FinishDungeon("shore_1_3");
        player.FinishDungeon("shore_3_3");  // the abyss rises for a week from now
    }
    RestartOnHub();
    ASSERT_EQ(CarouselPanels(Game()), 2U);
    Driver().Tap("Carousel");
    Driver().Find("Events");
    Driver().RunFor(1.0);
    ASSERT_NE(ListScreen(), nullptr) << "two events: the player picks";
    EXPECT_EQ(ListScreen()->Items().size(), 2U);
    SavePicture("event_list_two");

    // The design data gets a third event, which opens in a month: the carousel and the list show it next.
    Stop();
    std::string address;
    auto gateway = HostGateway(DataFolder(), BlueprintsWithASpringEvent(DataFolder() / "design"), address);
    RestartOnHub({.Gateway = address});
    auto& driver = Driver();
    ASSERT_EQ(CarouselPanels(Game()), 3U) << "two open events and the spring tide, which opens next";
    driver.Tap("Carousel");
    driver.Find("Events");
    driver.RunFor(1.0);
    auto* list = ListScreen();
    ASSERT_NE(list, nullptr);
    std::vector<std::string> ids;
    std::vector<bool> leadsOn;
    for (const auto& item : list->Items()) {
        ids.push_back(item->Identifier());
        leadsOn.push_back(item->GetGameObject().FindChild("Picture")->GetComponent<Engine::Button>()->Interactable);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"event_abyss", "event_lanterns", "event_spring"}));
    EXPECT_EQ(leadsOn, (std::vector<bool>{true, true, false}));
    // How wide each banner's picture is, and how large the first one's name: a banner drawn back over the window's
    // left edge is 800 wide with a name of 32, one in its place 1000 with 40.
    auto bannerWidths = [&] {
        std::vector<float> widths;
        for (const auto& item : list->Items()) {
            widths.push_back(Engine::RectOf(*item->GetGameObject().FindChild("Picture")).Size().x);
        }
        return widths;
    };
    auto firstNameSize = [&] {
        return list->Items()
            .front()
            ->GetGameObject()
            .FindChild("Picture/Shade/Name")
            ->GetComponent<Engine::Label>()
            ->FontSize;
    };
    EXPECT_EQ(bannerWidths(), (std::vector<float>{1000, 1000, 1000}));
    SavePicture("event_list_three");

    // The spring tide lies past the window's right edge: the row is swiped to it. The abyss's banner, gone over the
    // left edge, has drawn back; the lanterns', half over it, is on its way; the spring tide's is whole.
    driver.Drag({1100, 360}, {200, 360}, 0.3);
    driver.RunFor(1.5);
    SavePicture("event_list_three_swiped");
    {
        const auto widths = bannerWidths();
        ASSERT_EQ(widths.size(), 3U);
        EXPECT_NEAR(widths[0], 800.0f, 0.5f);
        EXPECT_GT(widths[1], 800.5f);
        EXPECT_LT(widths[1], 999.5f);
        EXPECT_FLOAT_EQ(widths[2], 1000.0f);
        EXPECT_NEAR(firstNameSize(), 32.0f, 0.1f);
    }
    driver.Tap(Spring);
    driver.RunFor(0.5);
    EXPECT_EQ(LevelScreen(), nullptr) << "the spring tide has not started";
    driver.Drag({200, 360}, {1100, 360}, 0.3);
    driver.RunFor(1.5);
    EXPECT_EQ(bannerWidths(), (std::vector<float>{1000, 1000, 1000})) << "back in their places, all come forward";
    EXPECT_FLOAT_EQ(firstNameSize(), 40.0f);
    driver.Tap(Abyss);
    driver.Find("Go to battle");
    driver.RunFor(1.0);
    ASSERT_NE(LevelScreen(), nullptr);
    EXPECT_EQ(Global().CurrentCampaignId, "event_abyss");
    const auto texts = driver.VisibleTexts();
    EXPECT_TRUE(std::ranges::any_of(texts, [](const std::string& text) { return text.starts_with("Ends in: 6d"); }))
        << "a week to go";
    SavePicture("event_levels_abyss");
    driver.Tap("Back");
    driver.RunFor(1.0);
    EXPECT_NE(ListScreen(), nullptr) << "back to the list";
    driver.Tap("Home");
    RunUntilHub();
    Stop();
}

TEST_F(PlayEconomy, EventThatHasNotStartedShowsItsLevelsButCannotBeFought) {
    const auto blueprints = BlueprintsWithASpringEvent(DataFolder() / "design");
    std::string address;
    auto gateway = HostGateway(DataFolder(), blueprints, address);
    StartOnHub({.Gateway = address});
    auto& driver = Driver();
    ASSERT_EQ(CarouselPanels(Game()), 1U) << "nothing open yet: only the spring tide, which opens next";

    driver.Tap("Carousel");
    driver.Find("Go to battle");
    driver.RunFor(1.0);
    auto* screen = LevelScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->BlockReason(), EventLevelSelectionScreenView::NotOpenText);
    EXPECT_NE(driver.TryFind("Start in: 29d 23h"), nullptr) << "when it opens, not when it would end";
    SavePicture("event_levels_not_started");
    const auto energy = Balance("energy_campaign");

    driver.Tap(std::string(EventLevelSelectionScreenView::NotOpenText));
    driver.RunFor(2.0);
    EXPECT_EQ(Battle(), nullptr);
    EXPECT_EQ(LevelScreen(), screen) << "no loading cover, no battle: the screen stays";
    EXPECT_EQ(Balance("energy_campaign"), energy);
    Stop();
}

TEST_F(PlayEconomy, EventACrewTheLevelTurnsAwayIsToldWhatTheLevelAsksFor) {
    StartOnHub();
    Stop();
    StoredPlayer(DataFolder()).FinishDungeon("shore_1_3");  // the festival opens; the starting crew carries no lantern
    RestartOnHub();
    auto& driver = Driver();
    driver.Tap("Carousel");
    driver.Find("Go to battle");
    driver.RunFor(1.0);
    auto* screen = LevelScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->BlockReason(), EventLevelSelectionScreenView::RequirementsText);
    const char* rule = "The festival lets in only crews that carry a lantern.";
    EXPECT_EQ(driver.TryFind(rule), nullptr);

    driver.Tap(std::string(EventLevelSelectionScreenView::RequirementsText));
    driver.RunFor(0.5);
    EXPECT_NE(driver.TryFind(rule), nullptr) << "the tap on the blocked button names the level's rule";
    SavePicture("event_levels_crew_turned_away");
    driver.RunFor(2.0);
    EXPECT_EQ(Battle(), nullptr);
    EXPECT_EQ(LevelScreen(), screen);
}

TEST_F(PlayEconomy, EventScreensCloseCleanlyRightAfterOpening) {
    StartOnHub();
    Stop();
    {
        StoredPlayer player(DataFolder());
        player.FinishDungeon("shore_1_3");
        player.FinishDungeon("shore_3_3");
    }
    RestartOnHub();
    auto& driver = Driver();
    auto& ui = Commons::ServiceLocator<UiService>::Service();

    for (const auto id : {UiId::EventCampaignSelectScreen, UiId::EventLevelSelectionScreen}) {
        Global().CurrentCampaignId = "event_abyss";
        ui.CreateAndShow(id);
        driver.Tap("Back");  // in the frame after it opened, before its show has played
        driver.RunFor(1.0);
        EXPECT_EQ(ListScreen(), nullptr);
        EXPECT_EQ(LevelScreen(), nullptr);
    }
    Global().CurrentCampaignId = "event_lanterns";
    ui.CreateAndShow(UiId::EventLevelSelectionScreen);
    driver.Step();
    driver.Tap("Home");
    RunUntilHub();
    EXPECT_EQ(LevelScreen(), nullptr);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing::PlayEconomyEventsFile
