// The end screens as the game packs them: the entrance's length, the stars that light up, the reward cards that fit,
// and Continue, which opens only at the end of the entrance and asks the battle to be left for the hub.
#include "combat/endscreens/EndScreens.h"
#include "combat/presentation/CharacterPresentation.h"
#include "combat/scene/CombatEndedDirector.h"
#include "combat/ui/CombatUiFixture.h"
#include "domain/campaigns/Dungeon.h"
#include "domain/loot/LootTable.h"
#include "engine/animation/AnimationClip.h"
#include "foundation/json/Json.h"
#include "presentation/characters/CharacterAssetLoaders.h"
#include "presentation/characters/FigureFixture.h"
#include "presentation/characters/WrittenBundles.h"
#include "presentation/photostudio/PhotoStudioService.h"
#include "presentation/photostudio/StudioFixture.h"
#include "presentation/widgets/WalletTestDoubles.h"
#include "shell/logging/Log.h"
#include "shell/ui/UiMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {
namespace {

// Adds a wallet holding the two resources that Rewards hands out, and a record of the button
// messages, to the combat screen fixture.
class EndScreensTest : public CombatUiFixture {
protected:
    void SetUp() override {
        CombatUiFixture::SetUp();
        Wallet->Add(WalletModel("coral_red", 0));
        Wallet->Add(WalletModel("driftcoin", 0));
        Commons::ServiceLocator<IResourceService>::SetService(Wallet);
        // Keeps the id of each button message, so a test can tell a tap that published something
        // from one that was ignored.
        Hub->Subscribe<ButtonEventMessage>(
            [this](const ButtonEventMessage& message) { Published.push_back(message.Id); });
    }

    void TearDown() override {
        // The locator is global, so the fake wallet is withdrawn before the base fixture is taken
        // down.
        Commons::ServiceLocator<IResourceService>::SetService(nullptr);
        CombatUiFixture::TearDown();
    }

    /// The victory over the combat screen, as the end of a battle opens it.
    VictoryScreen& OpenVictory() {
        // The combat screen is opened only on an empty stack, so a test that opens the victory
        // several times, or has opened the combat screen itself, does not stack a second one.
        if (Service->Stack().Count() == 0) {
            OpenScreen();
        }
        // The cast is to a reference, so a screen of another type throws here instead of giving a
        // null to be used later.
        return dynamic_cast<VictoryScreen&>(Service->CreateAndShow(UiId::VictoryScreen));
    }

    // Alternates the two resources with rising amounts: a count of 3 gives 10 driftcoin, 20
    // coral_red and 30 driftcoin. Entries of the same kind stay separate, so the count is also the
    // number of rewards offered.
    static std::vector<ResourceQuantity> Rewards(int count) {
        std::vector<ResourceQuantity> rewards;
        for (int index = 0; index < count; ++index) {
            rewards.push_back({index % 2 == 0 ? "driftcoin" : "coral_red", 10 * (index + 1)});
        }
        return rewards;
    }

    static int LitStars(const VictoryScreen& screen) {
        int lit = 0;
        for (const auto& star : screen.Stars()) {
            lit += star->IsShiningBright() ? 1 : 0;
        }
        return lit;
    }

    // Counts the cards whose own object is active, so a card laid out but switched off does not
    // count.
    static int CardsShowing(const VictoryScreen& screen) {
        int showing = 0;
        for (const auto& card : screen.Rewards()) {
            showing += card->GetGameObject().IsActiveSelf() ? 1 : 0;
        }
        return showing;
    }

    std::shared_ptr<FakeWallet> Wallet = std::make_shared<FakeWallet>();
    std::vector<std::string> Published;
};

struct VictoryCase {
    const char* Name;
    int Stars;
    std::optional<int> Rewards;  // none: the validation was given up
    // Lower than Rewards when there are more rewards than cards: 9 rewards still show 7 cards.
    int CardsShown;
    // Three stars and four cards make 1.4 + 0.6 + 2.0 + 0.5 = 4.5 seconds. The time follows the
    // cards shown, not the rewards offered, so nine rewards after one star give 1.6 + 3.5 + 0.5 =
    // 5.6.
    double ContinueOpensAt;  // seconds after the entrance starts
};

// 150 + 250 + 1000 ms, 200 ms a star, then half a second a card shown and half a second for the continue text.
const VictoryCase VictoryCases[] = {
    {"three stars, four rewards", 3, 4, 4, 2.0 + 2.5},
    {"two stars, no reward", 2, 0, 0, 1.8 + 0.5},
    {"one star, the rewards given up", 1, std::nullopt, 0, 1.6 + 0.5},
    {"seven rewards, the most a win grants", 3, 7, 7, 2.0 + 4.0},
    {"more rewards than cards", 1, 9, 7, 1.6 + 4.0},
};

TEST_F(EndScreensTest, TheVictoryLightsItsStarsShowsTheRewardsThatFitAndOpensContinueLast) {
    for (const auto& example : VictoryCases) {
        SCOPED_TRACE(example.Name);
        auto& screen = OpenVictory();
        // Stays empty when the validation was given up, which is a different input from a list
        // with no rewards in it, though both show no cards.
        std::optional<std::vector<ResourceQuantity>> rewards;
        if (example.Rewards) {
            rewards = Rewards(*example.Rewards);
        }
        screen.PlayAnimation(example.Stars, rewards);
        EXPECT_EQ(screen.RewardsShown(), example.CardsShown);

        // The two checks lie 0.15 seconds before and 0.15 seconds after the expected moment, which
        // leaves room for frame steps yet still pins the timing down.
        Driver->RunFor(example.ContinueOpensAt - 0.15);
        EXPECT_FALSE(screen.ContinueButton()->Interactable) << "Continue stays shut during the entrance";
        // A tap on the shut button must publish nothing; looking at Interactable alone would not
        // show that.
        Driver->Tap("Continue");
        EXPECT_TRUE(Published.empty());

        Driver->RunFor(0.3);
        EXPECT_TRUE(screen.ContinueButton()->Interactable);
        EXPECT_EQ(LitStars(screen), example.Stars) << "earned stars light up, the others stay dark";
        EXPECT_EQ(CardsShowing(screen), example.CardsShown);
        ASSERT_NE(screen.RewardsHeading(), nullptr);
        // The heading is judged by its opacity rather than by whether its object is active.
        EXPECT_EQ(screen.RewardsHeading()->Tint.a > 0.5f, example.CardsShown > 0)
            << "the \"Rewards\" heading shows only over rewards";
        // The screen is closed and given a second to go, so the next case starts its entrance on a
        // newly opened victory.
        ASSERT_TRUE(Service->Close(&screen));
        Driver->RunFor(1.0);
    }
}

/// Every set of resources one roll of these entries can grant, each as large as it gets: one of the weighted
/// entries, and every entry with a chance.
std::vector<std::set<std::string>> Outcomes(const std::vector<LootTableItem>& items) {
    // Joins each set of the first list with each set of the second. Two sets and three sets give
    // six joined ones, and an id found in both sides is kept once.
    auto across = [](const std::vector<std::set<std::string>>& first,
                     const std::vector<std::set<std::string>>& second) {
        std::vector<std::set<std::string>> joined;
        for (const auto& one : first) {
            for (const auto& other : second) {
                auto both = one;
                both.insert(other.begin(), other.end());
                joined.push_back(std::move(both));
            }
        }
        return joined;
    };
    // Starts with one empty set, not with no sets: joining anything with an empty list would give
    // an empty list.
    std::vector<std::set<std::string>> outcomes{{}};
    std::vector<std::set<std::string>> picks;
    for (const auto& item : items) {
        // A group contributes each outcome of its own entries, worked out by recursion; a plain
        // item contributes a single set with its resource id.
        auto options = item.IsGroup() ? Outcomes(*item.Items) : std::vector<std::set<std::string>>{{item.ResourceId}};
        // Weighted entries exclude one another, so their options are pooled as alternatives. The
        // others can all drop together, so they are joined into each outcome. With A and B
        // weighted and C by chance, the result is {A, C} and {B, C}.
        if (item.DropBehaviour == Tidereach::Behaviour::Weight) {
            picks.insert(picks.end(), options.begin(), options.end());
        } else {
            outcomes = across(outcomes, options);
        }
    }
    // Without weighted entries there is nothing to pick, and joining with the empty list would
    // throw away the outcomes found so far.
    return picks.empty() ? outcomes : across(outcomes, picks);
}

// Reads one packed repository as a list of T. The argument is the middle of the file name, so
// "LootTable" leads to Zentor.Tidereach.JsonLootTableRepository.json.
template <class T>
std::vector<T> PackedBlueprints(const std::string& repository) {
    std::ifstream file(std::filesystem::path(TIDEREACH_PACKED_CONTENT) / "blueprints" /
                       ("Zentor.Tidereach.Json" + repository + "Repository.json"));
    std::stringstream text;
    text << file.rdbuf();
    return Commons::Json::Deserialize<std::vector<T>>(text.str());
}

TEST_F(EndScreensTest, NoLevelOfTheGameGrantsMoreRewardsThanTheVictoryHasCards) {
    // The limit is taken from the screen's real cards, so a change to the layout is measured
    // against the packed levels.
    const std::size_t cards = OpenVictory().Rewards().size();
    std::map<std::string, LootTable> tables;
    for (auto& table : PackedBlueprints<LootTable>("LootTable")) {
        tables.emplace(table.Id, std::move(table));
    }
    const auto dungeons = PackedBlueprints<Dungeon>("Dungeon");
    ASSERT_FALSE(dungeons.empty());
    std::size_t most = 0;
    for (const auto& dungeon : dungeons) {
        SCOPED_TRACE(dungeon.Id);
        const DungeonRewards rewards = dungeon.Rewards.value_or(DungeonRewards{});
        // A level without a loot table still has one outcome, the empty one, so its coins and
        // experience are counted below.
        std::vector<std::set<std::string>> outcomes{{}};
        if (rewards.LootTable) {
            // A table id that no packed table has ends the test with the level's name in the
            // trace, before at() would throw.
            ASSERT_TRUE(tables.contains(rewards.LootTable->LootTableId));
            outcomes = Outcomes(tables.at(rewards.LootTable->LootTableId).Items);
        }
        for (auto& outcome : outcomes) {
            // The level's own coins and renown come on top of its table (and merge with a drop of the same kind).
            if (rewards.SoftCurrencyAmount > 0) {
                outcome.insert("currency_soft");
            }
            if (rewards.PlayerExperience > 0) {
                outcome.insert("player_experience");
            }
            // The size of the set is the number of different resources, which is the number of
            // cards a win would need.
            most = std::max(most, outcome.size());
            EXPECT_LE(outcome.size(), cards) << "a win whose last rewards would have no card";
        }
    }
    // The check inside the loop catches too few cards; this one also catches cards that no level
    // could fill.
    EXPECT_EQ(most, cards) << "the victory has as many cards as the richest win needs";
}

TEST_F(EndScreensTest, ARewardCardShowsTheResourcesIconAndAmount) {
    auto& screen = OpenVictory();
    screen.PlayAnimation(3, std::vector<ResourceQuantity>{{"coral_red", 25}});
    // Three stars and one card end the entrance after 2.0 + 0.5 + 0.5 = 3 seconds, so the card is
    // finished by now.
    Driver->RunFor(4.0);
    auto& card = *screen.Rewards().front();
    EXPECT_EQ(card.Text()->Text, "+25");
    ASSERT_NE(card.Resource()->Picture, nullptr) << "the icon comes from the resource's design data";
    EXPECT_FLOAT_EQ(card.Text()->Tint.a, 1.0f) << "the card has turned over";
}

TEST_F(EndScreensTest, AStarCountOutsideOneToThreeIsRefusedBeforeAnythingChanges) {
    auto& screen = OpenVictory();
    // These are the nearest values outside the range on either side.
    for (int stars : {0, 4}) {
        try {
            screen.PlayAnimation(stars, Rewards(2));
            // Records the failure without leaving the test, so the second value is tried as well.
            ADD_FAILURE() << stars << " stars were accepted";
        } catch (const Commons::ArgumentException& error) {
            EXPECT_EQ(std::string(error.what()), "Invalid amount of stars: " + std::to_string(stars));
        }
    }
    // An entrance with two rewards would be over within 3.5 seconds even with three stars, so
    // after five seconds a refused call that had started anything would show.
    Driver->RunFor(5.0);
    EXPECT_EQ(CardsShowing(screen), 0);
    EXPECT_FALSE(screen.ContinueButton()->Interactable);
}

TEST_F(EndScreensTest, ContinueOnEitherScreenAsksToLeaveTheBattle) {
    auto& victory = OpenVictory();
    victory.PlayAnimation(2, Rewards(1));
    // Two stars and one card take 1.8 + 0.5 + 0.5 = 2.8 seconds, so Continue has just opened.
    Driver->RunFor(3.0);
    Driver->Tap("Continue");
    EXPECT_EQ(Published, std::vector<std::string>{"GoToMain"});
    // Both screens have a button tapped by the name "Continue", so the victory is closed and given
    // time to go before the defeat opens.
    Service->Close(&victory);
    Driver->RunFor(1.0);

    Published.clear();
    auto& defeat = dynamic_cast<DefeatScreen&>(Service->CreateAndShow(UiId::DefeatScreen));
    // Checked at 1.8 and again at 2.2 seconds, on either side of the two-second entrance.
    Driver->RunFor(1.8);
    EXPECT_FALSE(defeat.ContinueButton()->Interactable) << "the defeat's entrance lasts two seconds";
    Driver->RunFor(0.4);
    EXPECT_TRUE(defeat.ContinueButton()->Interactable);
    Driver->Tap("Continue");
    EXPECT_EQ(Published, std::vector<std::string>{"GoToMain"});
}

/// The victory as a won battle opens it: two heroes standing in the room, a player-team studio to borrow.
class VictoryTeamPictureTest : public EndScreensTest {
protected:
    void SetUp() override {
        EndScreensTest::SetUp();
        Bundles = std::make_unique<WrittenBundles>();
        Engine::AnimationLibrary::Shared().Add(std::make_shared<Engine::AnimatorController>(FigureController()));
        // Provides the figure that the heroes of AddTeam load as "Hero_A".
        Bundles->Add("hero_a3d", [](auto& writer) {
            writer.AddTemplate("ID_Character_Visual", FigureNodes("CharacterView", "TestFigure"));
        });
        Loader = std::make_shared<CharacterViewLoader>();
        Commons::ServiceLocator<CharacterViewLoader>::SetService(Loader);
        // Only one studio template is supplied, for a player team of 4; the test with teams of
        // different sizes relies on that limit.
        Studios = std::make_shared<PhotoStudioService>(
            *GameWorld, PhotoStudioServiceSettings{},
            std::vector<std::shared_ptr<const Engine::Template>>{StudioTemplate(PhotoStudioType::PlayerTeam, 4)});
        Commons::ServiceLocator<PhotoStudioService>::SetService(Studios);
    }

    /// The first count of the crew in the battle, each with its figure in the room.
    void AddTeam(int count) {
        // There are five names, so a count above 5 would read past the end of the array.
        const char* names[] = {"Orla", "Kestrel", "Ishbel", "Brann", "Maren"};
        for (int index = 0; index < count; ++index) {
            auto& hero = People.Add(names[index]);
            auto figure = std::make_shared<CharacterPresentation>();
            figure->Load("Hero_A");
            // The hero's metadata and Figures share the same presentation, which lets a test look
            // at the view the studio is using.
            hero.Metadata.Add<CharacterPresentation>(figure);
            Figures.push_back(figure);
            // An aliasing pointer with an empty owner: it points at the hero but owns nothing and
            // never deletes it. The list must therefore be cleared before the heroes go away.
            GlobalState->PlayerCombatants.push_back(std::shared_ptr<CombatantState>(std::shared_ptr<void>(), &hero));
        }
    }

    void TearDown() override {
        // The non-owning pointers and the figures are released first, then the services that
        // served them, then the bundles, and the base fixture last.
        GlobalState->PlayerCombatants.clear();
        Figures.clear();
        Commons::ServiceLocator<PhotoStudioService>::SetService(nullptr);
        Studios.reset();
        Commons::ServiceLocator<CharacterViewLoader>::SetService(nullptr);
        Bundles.reset();
        EndScreensTest::TearDown();
    }

    std::unique_ptr<WrittenBundles> Bundles;
    std::shared_ptr<CharacterViewLoader> Loader;
    std::shared_ptr<PhotoStudioService> Studios;
    std::vector<std::shared_ptr<CharacterPresentation>> Figures;
};

TEST_F(VictoryTeamPictureTest, TheTeamCheersInThePlayerTeamStudioOverTheRoomAloneAndTheStudioGoesBackAtTheEnd) {
    // The team joins before the victory is opened, because the studio is already borrowed on
    // opening, as the checks before PlayAnimation show.
    AddTeam(2);
    auto& combat = OpenScreen();
    auto& screen = OpenVictory();
    ASSERT_NE(screen.TeamPicture(), nullptr) << "the layout's presenter borrows the studio";
    ASSERT_EQ(Studios->InUseCount(), 1);
    auto* studio = Studios->Slots().front();
    EXPECT_EQ(studio->Type(), PhotoStudioType::PlayerTeam);
    for (auto* hidden : {&combat.TurnOrder()->GetGameObject(), &combat.BackButton()->GetGameObject()}) {
        EXPECT_FALSE(hidden->IsActiveSelf()) << hidden->Name << " shows under the victory";
    }

    screen.PlayAnimation(3, Rewards(1));
    Driver->RunFor(1.0);
    for (std::size_t index = 0; index < Figures.size(); ++index) {
        auto* view = Figures[index]->View();
        ASSERT_NE(view, nullptr);
        // Anchors are counted from 0, so with four places heroes 0 and 1 stand at anchors 1 and 2,
        // leaving one free on each side.
        EXPECT_EQ(view->GetGameObject().Parent(), &studio->Anchor(static_cast<int>(index) + 1).AnchorObject())
            << "hero " << index << " stands at its own anchor of the middle two, in team order";
    }
    EXPECT_TRUE(Driver->Find("TeamPicture").IsActiveInHierarchy());

    ASSERT_TRUE(Service->Close(&screen));
    Driver->RunFor(1.0);
    // Closing the screen must both return the studio and clear the view of each figure.
    EXPECT_EQ(Studios->InUseCount(), 0);
    for (const auto& figure : Figures) {
        EXPECT_EQ(figure->View(), nullptr) << "the studio let the figures go with itself";
    }
}

// However many heroes came through, the team stands in the middle of the picture, in team order, none on another.
TEST_F(VictoryTeamPictureTest, ATeamOfAnySizeStandsInTheMiddleOfThePictureInTeamOrder) {
    OpenScreen();
    // Covers each team size up to the studio's four places, and one hero more than it can hold.
    for (int count : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(testing::Message() << count << " heroes");
        AddTeam(count);
        auto& screen = OpenVictory();
        screen.PlayAnimation(3, Rewards(1));
        Driver->RunFor(1.0);
        ASSERT_EQ(Studios->InUseCount(), 1);
        auto& camera = Studios->Slots().front()->Camera()->GetGameObject().GetTransform();
        std::vector<float> across;  // across the camera's view, of the heroes in the studio
        for (const auto& figure : Figures) {
            auto* view = figure->View();
            // A hero without a place may have no view, or one outside the studio's layer. Neither
            // is in the picture, so five heroes leave four positions.
            if (view != nullptr && view->GetGameObject().Layer == StudioLayer) {
                across.push_back(camera.InverseTransformPoint(view->GetTransform().Position()).x);
            }
        }
        ASSERT_EQ(across.size(), static_cast<std::size_t>(std::min(count, 4))) << "as many as the studio has room for";
        float middle = 0.0f;
        for (float x : across) {
            middle += x;
        }
        // Zero is the middle of the camera's view, so an average near zero means the row is
        // centred whatever its size.
        EXPECT_NEAR(middle / static_cast<float>(across.size()), 0.0f, 0.01f);
        // Each step is multiplied by the first one. A step in the opposite direction makes the
        // product negative, and equal steps must be longer than 1.5 to exceed 2.25. A lone hero
        // skips the loop, so across[1] is never read for it.
        for (std::size_t index = 1; index < across.size(); ++index) {
            // One step apart each, all the same way along the row.
            EXPECT_GT((across[index] - across[index - 1]) * (across[1] - across[0]), 1.5f * 1.5f)
                << "heroes " << index - 1 << " and " << index;
        }

        ASSERT_TRUE(Service->Close(&screen));
        Driver->RunFor(1.0);
        EXPECT_EQ(Studios->InUseCount(), 0);
        // Both lists are emptied so the next size starts without the heroes of this one.
        GlobalState->PlayerCombatants.clear();
        Figures.clear();
    }
}

TEST_F(EndScreensTest, ABattleWhoseEndScreenTheGameLacksSaysSoAsAnError) {
    Service->Initialize(UiRepository{});  // a UI list with neither end screen
    std::vector<std::string> errors;
    // The observer holds a reference to the local list, so it has to be removed before the test
    // returns.
    Log::SetObserver([&errors](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    CombatEndServices services;
    services.Ui = Service;
    // A rating of 3 leads to the victory, and no rating at all to the defeat.
    for (const auto& [rating, screen] :
         {std::pair{std::optional<int>(3), "VictoryScreen"}, std::pair{std::optional<int>(), "DefeatScreen"}}) {
        errors.clear();
        CombatEndedDirector director(services, rating);
        auto shown = director.ExecuteAsync();
        Driver->Step(2);
        EXPECT_TRUE(shown.IsSucceeded()) << "the outcome is still logged";
        // The list is cleared for each outcome, so exactly one error must come from this director,
        // and it must name the screen that could not be opened.
        ASSERT_EQ(errors.size(), 1U) << screen;
        EXPECT_NE(errors.front().find(screen), std::string::npos) << errors.front();
    }
    Log::SetObserver({});
}

TEST_F(EndScreensTest, Pictures) {
    auto& victory = OpenVictory();
    victory.PlayAnimation(2, Rewards(4));
    // Two stars and four cards finish after 1.8 + 2.0 + 0.5 = 4.3 seconds, so the picture shows
    // the completed screen. The 2.5 seconds for the defeat likewise outlast its two-second
    // entrance.
    Driver->RunFor(5.0);
    Pictures("combat-victory");
    Service->Close(&victory);
    Driver->RunFor(1.0);
    Service->CreateAndShow(UiId::DefeatScreen);
    Driver->RunFor(2.5);
    Pictures("combat-defeat");
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
