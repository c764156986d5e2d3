/*
 * Checks the names and parameters that level, chest, shop, player-state and tutorial events carry.
 * Level events grow from a builder function handed to LevelStateAnalytics, while the others come
 * from factories or a logger function. The recording adapter keeps an event's name and parameters
 * at the same index, so the tests read events back by their position. The tutorial test also uses
 * the global service locator and the mounted resources, and empties both again before it ends.
 */
#include <gtest/gtest.h>

#include "shell/analytics/RecordingAnalyticsAdapter.h"

#include "services/analytics/AppEventFactories.h"
#include "services/analytics/LevelStateAnalytics.h"
#include "services/analytics/TutorialStepAnalytics.h"

#include "engine/assets/BundleFixture.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/analytics/AnalyticsAdapter.h"

namespace Zentor::Tidereach::Game {
namespace AnalyticsCatalogueTestFile {

using RecordingAdapter = Testing::RecordingAnalyticsAdapter;

// Described to Boost so that its values can be turned into their names: the tutorial factory is
// expected to send FunnelInitialized as that very text.
enum class StepDescription { None, FunnelInitialized };
BOOST_DESCRIBE_ENUM(StepDescription, None, FunnelInitialized)

/// The level being played: a regular campaign's first level, with no auto-combat model in the global state.
LevelStateEventBuilder LevelBeingPlayed(bool autoEnabled) {
    // Every call makes a new builder, so what one event adds, such as its outcome, cannot show up
    // in the next.
    LevelStateEventBuilder builder;
    builder.AddLevelType("Regular")
        .AddLevelId("d1")
        .AddQuickPlay(std::nullopt)
        .AddTeamInfo("ember;tide")
        .AddAutoToggle(autoEnabled)
        .AddCombatSpeed(4);
    return builder;
}

}  // namespace AnalyticsCatalogueTestFile

using namespace AnalyticsCatalogueTestFile;

// Sends one start and four finishes, at indexes 0 to 4, that differ in outcome, survivors and the
// auto flag. The survivor count has three cases: 2 and 0 are sent as they are, while an absent or
// negative count leaves the parameter out.
TEST(AnalyticsCatalogueTest, LevelEventsCarryOutcomeSurvivorsAndSpeedAsTheyAreMeant) {
    auto adapter = std::make_shared<RecordingAdapter>();
    // The function itself is passed, not a finished builder, so the auto flag of each call reaches
    // LevelBeingPlayed.
    LevelStateAnalytics analytics(adapter, &LevelBeingPlayed);
    analytics.LogLevelStarted(false);
    analytics.LogLevelFinished(false, LevelStateEventOutCome::Win, 2);
    analytics.LogLevelFinished(false, LevelStateEventOutCome::Lose, 0);
    analytics.LogLevelFinished(false, LevelStateEventOutCome::Forfeit, std::nullopt);
    analytics.LogLevelFinished(true, LevelStateEventOutCome::Win, -1);

    EXPECT_EQ(adapter->Names, (std::vector<std::string>{"level_started", "level_finished", "level_finished",
                                                        "level_finished", "level_finished"}));
    // A start has no outcome yet, but the parameter is still sent, with the text None.
    EXPECT_EQ(std::get<std::string>(adapter->Value("level_out_come", 0)), "None");
    EXPECT_FALSE(adapter->Parameters[0].Contains("hero_survived"));
    EXPECT_EQ(std::get<std::int32_t>(adapter->Value("hero_survived", 1)), 2);
    EXPECT_EQ(std::get<std::int32_t>(adapter->Value("hero_survived", 2)), 0) << "a defeat sends 0";
    EXPECT_FALSE(adapter->Parameters[3].Contains("hero_survived")) << "a forfeit sends none";
    EXPECT_FALSE(adapter->Parameters[4].Contains("hero_survived")) << "a negative count is left out";
    EXPECT_EQ(std::get<std::string>(adapter->Value("level_out_come", 4)), "Win");
    EXPECT_TRUE(std::get<bool>(adapter->Value("auto_enabled", 4)));
    EXPECT_FALSE(adapter->Parameters[0].Contains("quick_play")) << "no auto-combat model: no quick play";
    EXPECT_FALSE(std::get<bool>(adapter->Value("auto_enabled", 0))) << "but the auto flag is still sent";
    EXPECT_EQ(std::get<std::int32_t>(adapter->Value("combat_speed", 0)), 4) << "a number, not a name";
    // Pins the order of the keys too. It is not the order of the builder calls: team_info is added
    // before the auto flag but comes after auto_enabled.
    EXPECT_EQ(adapter->Parameters[0].Keys(), (std::vector<std::string>{"level_type", "level_id", "auto_enabled",
                                                                       "team_info", "level_out_come", "combat_speed"}));
    EXPECT_THROW(LevelStateEventBuilder().AddLevelType(""), Commons::ArgumentException);
}

TEST(AnalyticsCatalogueTest, FactoriesFillTheirEventsAndRefuseWhatTheyCannotName) {
    Gacha gacha;
    gacha.Id = "g1";
    gacha.Name = "Tide Chest";
    // The cost's resource id becomes the chest event's type, while its name comes from the gacha's
    // Name and not from "g1".
    gacha.Cost = RollCost{"currency_hard", 300};
    auto chest = ChestOpenedEventFactory::Create(&gacha, AnalyticsEventSource::GachaShop);
    EXPECT_EQ(chest.Id, "Tide Chest");
    EXPECT_EQ(chest.Type, "currency_hard");
    EXPECT_THROW(ChestOpenedEventFactory::Create(nullptr, AnalyticsEventSource::GachaShop),
                 Commons::ArgumentNullException);

    auto state = PlayerStateChangedFactory::Create(3, AnalyticsEventSource::PlayerLevelUp);
    EXPECT_EQ(state.Id, 3);
    // The enum value arrives as the text of its name, so renaming the value would change what is
    // sent.
    EXPECT_EQ(state.Details, "PlayerLevelUp");

    TutorialStepEventFactory tutorial("1.2.0");
    auto funnel = tutorial.Create(1, StepDescription::FunnelInitialized);
    EXPECT_EQ(funnel.Id, 1);
    EXPECT_EQ(funnel.Details, "FunnelInitialized");
    EXPECT_EQ(funnel.Version, "1.2.0");
    // The step can also be given as text, and an empty one is refused because the event would have
    // no details.
    EXPECT_THROW(tutorial.Create(2, ""), Commons::ArgumentException);

    RecordingAdapter adapter;
    // The shop visit is logged before the chest, so the chest's source is read at index 1.
    adapter.LogEvent(MerchantShopVisitedEventFactory::Create());
    adapter.LogEvent(chest);
    EXPECT_EQ(adapter.Names, (std::vector<std::string>{"merchant_shop_visited", "chest_opened"}));
    EXPECT_TRUE(adapter.Parameters[0].Empty()) << "the merchant's visit carries only the snapshot";
    EXPECT_EQ(std::get<std::string>(adapter.Value("source", 1)), "GachaShop");
}

TEST(AnalyticsCatalogueTest, TutorialStepsGoThroughTheRegisteredAdapterWithTheGamesVersion) {
    // Has to run before an adapter is registered. The logger is then an empty function, which a
    // caller must test before calling.
    EXPECT_FALSE(TutorialStepAnalytics::RegisteredLogger()) << "no adapter: nothing to send through";

    auto adapter = std::make_shared<RecordingAdapter>();
    Commons::ServiceLocator<IAnalyticsAdapter>::SetService(adapter);
    auto logStep = TutorialStepAnalytics::RegisteredLogger();
    // The adapter is taken out of the locator before the first step is logged. The step still
    // arrives, so the logger holds on to the adapter it found when it was made.
    Commons::ServiceLocator<IAnalyticsAdapter>::SetService(nullptr);
    ASSERT_TRUE(logStep);
    logStep(1, "FunnelInitialized");
    // The refused step sends nothing: Names still has one entry below, and the next step logged
    // lands at index 1.
    EXPECT_THROW(logStep(4, ""), Commons::ArgumentException);

    EXPECT_EQ(adapter->Names, std::vector<std::string>{"tutorial_step"});
    EXPECT_EQ(std::get<std::int32_t>(adapter->Value("id")), 1);
    EXPECT_EQ(std::get<std::string>(adapter->Value("details")), "FunnelInitialized");
    EXPECT_EQ(std::get<std::string>(adapter->Value("version")), Engine::ApplicationInfo::Current().Version)
        << "without build information, the program's version";

    // The build's own record wins where the resources hold it.
    Engine::Resources::Mount(Engine::Testing::BundleWriter("resources")
                                 .Add("Debugging/BuildInfo", "Record", R"({"Version":"9.8.7-build"})", "BuildInfo")
                                 .Open());
    Commons::ServiceLocator<IAnalyticsAdapter>::SetService(adapter);
    auto builtLogStep = TutorialStepAnalytics::RegisteredLogger();
    Commons::ServiceLocator<IAnalyticsAdapter>::SetService(nullptr);
    // The resources are gone before the step is logged, yet the build's version is expected. It is
    // therefore read when the logger is made, which is why a second logger is needed after
    // mounting.
    Engine::Resources::Unmount();
    builtLogStep(2, "IntroStarted");
    EXPECT_EQ(std::get<std::string>(adapter->Value("version", 1)), "9.8.7-build");
}

}  // namespace Zentor::Tidereach::Game
