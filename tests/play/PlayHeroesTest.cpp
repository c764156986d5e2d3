// The hero screens, played: the collection opens from the hub and unlocks a hero whose tokens suffice; battle
// preparation changes the team (a swap of two places, a hero of the collection in the leader's place), and what it
// saved is the team the game reads the next time.
#include "play/PlayFixture.h"

#include "app/startup/CloudPagePresenter.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "foundation/modules/ServiceLocator.h"
#include "screens/herocollection/HeroCollectionList.h"
#include "screens/herocollection/HeroCollectionListItem.h"
#include "screens/herocollection/HeroCollectionScreen.h"
#include "screens/preparation/BattlePreparationScreen.h"
#include "services/characters/CharacterService.h"
#include "services/teams/TeamService.h"
#include "shell/ui/UiService.h"
#include "standins/gateway/store/Database.h"
#include "standins/gateway/store/PlayerStores.h"

#include <filesystem>
#include <functional>
#include <string>

namespace Zentor::Tidereach::Game::Testing {
namespace {

using PlayHeroes = PlayFixture;

constexpr const char* Campaign = "The Drowned Shore";

void RunUntilHubShows(Engine::PlayDriver& driver, const std::function<bool()>& loadingShown) {
    driver.RunUntil([&] { return driver.TryFind(Campaign) != nullptr && !loadingShown(); }, 600.0, "the hub");
    driver.RunFor(2.0);
}

void SaveScreen(GameHost& game, Engine::PlayDriver& driver, const std::string& name) {
    auto folder = std::filesystem::current_path() / "test-output" / "play";
    std::filesystem::create_directories(folder);
    game.Ui().Target = std::make_shared<Engine::RenderTexture>(1280, 720);
    driver.Step();
    driver.SavePicture(folder / (name + "-1280x720.png"));
    game.Ui().Target = nullptr;
    driver.Step();
}

/// Gives the stored player hero tokens before the game reads its wallet.
void GiveTokens(const std::filesystem::path& dataFolder, const std::string& resourceId, std::int64_t amount) {
    Gateway::Database database((dataFolder / "gateway" / "gateway.sqlite").string());
    Gateway::BalanceStore balances(database);
    auto statement = database.Prepare("SELECT id FROM records WHERE kind = 'PlayerProfile'");
    ASSERT_TRUE(statement.Step()) << "the data folder holds no player";
    PlayerResource record;
    record.PlayerId = Commons::Guid::Parse(statement.Text(0));
    record.ResourceId = resourceId;
    record.Amount = amount;
    balances.Create(record);
}

CharacterModelPointer HeroNamed(const std::string& name) {
    for (const auto& hero : Commons::ServiceLocator<CharacterService>::Service().GetHeroes()) {
        if (hero->Blueprint() && hero->Blueprint()->Name == name) {
            return hero;
        }
    }
    ADD_FAILURE() << "no hero " << name;
    return nullptr;
}

template <class Screen>
Screen& OpenScreen() {
    for (const auto& item : Commons::ServiceLocator<UiService>::Service().Stack().Items()) {
        if (auto* screen = dynamic_cast<Screen*>(item.Ui.Get())) {
            return *screen;
        }
    }
    throw Commons::ItemNotFoundException("The screen is not open.");
}

std::vector<std::string> TeamNames() {
    std::vector<std::string> names;
    for (const auto& hero : Commons::ServiceLocator<TeamService>::Service().GetPlayerTeam()->Characters()) {
        names.push_back(hero ? hero->Blueprint()->Name : "(none)");
    }
    return names;
}

TEST_F(PlayHeroes, TheCollectionUnlocksAHeroAndPreparationSwapsAndReplacesHeroesOfTheTeam) {
    Start();
    RunUntilStarted();
    RunUntilFirstScene();
    Stop();
    GiveTokens(DataFolder(), "token_kestrel", 40);
    GiveTokens(DataFolder(), "token_orla", 40);
    Restart();
    RunUntilHubShows(Driver(), [this] { return IsLoadingOverlayShown(); });

    // The collection: the three heroes of the first team are unlocked; two more can be.
    Driver().Tap("Heroes");
    Driver().Find("Power");
    Driver().RunFor(1.0);
    auto& collection = OpenScreen<HeroCollectionScreen>();
    auto count = [&] { return Driver().ReadLabel(*collection.GetGameObject().FindChild("Count/Text")); };
    EXPECT_EQ(count(), "3/8");
    SaveScreen(Game(), Driver(), "hero-collection");
    for (const char* name : {"Kestrel", "Orla"}) {
        auto* item = collection.CollectionList()->ItemOf(HeroNamed(name));
        ASSERT_NE(item, nullptr) << name;
        ASSERT_TRUE(item->IsUnlockable()) << name;
        Driver().TapAt(Driver().ScreenPosition(item->GetGameObject()));
        Driver().RunFor(0.4);
        if (std::string(name) == "Kestrel") {
            SaveScreen(Game(), Driver(), "hero-collection-unlocking");
        }
        Driver().RunFor(1.0);
        EXPECT_TRUE(HeroNamed(name)->IsUnlocked()) << name;
    }
    EXPECT_EQ(count(), "5/8");
    Driver().Tap("Sort");
    Driver().RunFor(0.2);
    EXPECT_EQ(Driver().ReadLabel(*collection.GetGameObject().FindChild("Sort/Label")), "Stars");
    SaveScreen(Game(), Driver(), "hero-collection-unlocked");
    Driver().Tap("Back");
    Driver().RunFor(1.0);

    // Preparation fills the team up to four at once, and keeps the fifth hero for the collection.
    Driver().Tap(Campaign);
    Driver().Find("The Sunken Steps");
    Driver().RunFor(1.5);
    Driver().Tap("Play");
    Driver().Find("Ready");
    Driver().RunFor(1.0);
    auto team = TeamNames();
    ASSERT_EQ(team.size(), 4U);
    auto& preparation = OpenScreen<BattlePreparationScreen>();
    SaveScreen(Game(), Driver(), "battle-preparation-team");

    // A swap of the second and third places.
    Driver().Tap("Slot2");
    Driver().RunFor(0.5);
    EXPECT_EQ(preparation.SelectedSlot(), 1);
    SaveScreen(Game(), Driver(), "battle-preparation-choosing");
    Driver().Tap("Slot3");
    Driver().RunFor(0.5);
    std::swap(team[1], team[2]);
    EXPECT_EQ(TeamNames(), team);
    EXPECT_EQ(preparation.SelectedSlot(), -1);

    // The leader's place filled from the collection: the one unlocked hero who is not in the team.
    Driver().Tap("Slot1");
    Driver().RunFor(0.5);
    HeroCollectionListItem* spare = nullptr;
    for (const auto& item : preparation.CollectionList()->Items()) {
        if (item->GetGameObject().IsActiveSelf()) {
            spare = item.Get();
        }
    }
    ASSERT_NE(spare, nullptr) << "one hero waits in the collection";
    const auto newLeader = spare->CharacterModel()->Blueprint()->Name;
    Driver().TapAt(Driver().ScreenPosition(spare->GetGameObject()));
    Driver().RunFor(1.0);
    team[0] = newLeader;
    EXPECT_EQ(TeamNames(), team);
    EXPECT_TRUE(Driver().Find("Go").GetComponent<Engine::Button>()->Interactable) << "Ready once the portrait is up";
    SaveScreen(Game(), Driver(), "battle-preparation-edited");

    // What was saved is what the game reads on its next start.
    Stop();
    Restart();
    RunUntilHubShows(Driver(), [this] { return IsLoadingOverlayShown(); });
    EXPECT_EQ(TeamNames(), team);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
