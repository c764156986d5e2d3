// The hero screens, played: the collection opens from the hub, greys its locked heroes, singes those whose tokens
// suffice and burns one away when it is unlocked; the hero screen's figure spins under a drag; battle preparation
// changes the team (a swap of two places, a hero of the collection in the leader's place), and what it saved is the
// team the game reads the next time.
#include "play/PlayFixture.h"

#include "app/startup/CloudPagePresenter.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/characters/CharacterView.h"
#include "presentation/photostudio/PhotoStudioService.h"
#include "presentation/photostudio/PhotoStudioView.h"
#include "screens/hero/HeroScreen.h"
#include "screens/herocollection/HeroCollectionList.h"
#include "screens/herocollection/HeroCollectionListItem.h"
#include "screens/herocollection/HeroCollectionScreen.h"
#include "screens/preparation/BattlePreparationScreen.h"
#include "services/characters/CharacterService.h"
#include "services/teams/TeamService.h"
#include "shell/ui/UiService.h"
#include "standins/gateway/store/Database.h"
#include "standins/gateway/store/PlayerStores.h"

#include <glm/gtc/quaternion.hpp>

#include <filesystem>
#include <functional>
#include <set>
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

/// The material an icon's face and portrait draw with (the same one for both).
std::shared_ptr<Engine::Material> IconMaterial(const HeroCollectionListItem& item) {
    auto* face = item.GetGameObject().FindChild("Face")->GetComponent<Engine::UiImage>();
    auto* photo = item.GetGameObject().FindChild("Photo")->GetComponent<Engine::UiImage>();
    EXPECT_EQ(face->CustomMaterial, photo->CustomMaterial) << "face and portrait burn as one";
    return face->CustomMaterial;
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
    // Every icon burns and greys on a material of its own: a locked hero's is grey, one that can be unlocked is singed
    // too, an unlocked hero's is neither.
    std::set<const Engine::Material*> materials;
    for (const auto& item : collection.CollectionList()->Items()) {
        SCOPED_TRACE(item->CharacterModel()->Blueprint()->Name);
        auto material = IconMaterial(*item);
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->GetShader()->Name(), "UIBurn");
        materials.insert(material.get());
        EXPECT_FLOAT_EQ(material->Properties.GetFloat("_Tint"), item->CharacterModel()->IsUnlocked() ? 0.0f : 1.0f);
        EXPECT_FLOAT_EQ(material->Properties.GetFloat("_Burn"), item->IsUnlockable() ? 0.8f : 1.0f);
    }
    EXPECT_EQ(materials.size(), collection.CollectionList()->Items().size()) << "no two icons share a material";
    for (const char* name : {"Kestrel", "Orla"}) {
        auto* item = collection.CollectionList()->ItemOf(HeroNamed(name));
        ASSERT_NE(item, nullptr) << name;
        ASSERT_TRUE(item->IsUnlockable()) << name;
        Driver().TapAt(Driver().ScreenPosition(item->GetGameObject()));
        Driver().RunFor(0.4);
        const float burning = IconMaterial(*item)->Properties.GetFloat("_Burn");
        EXPECT_GT(burning, 0.0f) << name << " is burning away";
        EXPECT_LT(burning, 0.8f) << name;
        if (std::string(name) == "Kestrel") {
            EXPECT_FLOAT_EQ(
                IconMaterial(*collection.CollectionList()->ItemOf(HeroNamed("Orla")))->Properties.GetFloat("_Burn"),
                0.8f)
                << "the other unlockable icon keeps its own burn";
            SaveScreen(Game(), Driver(), "hero-collection-unlocking");
        }
        Driver().RunFor(1.0);
        EXPECT_TRUE(HeroNamed(name)->IsUnlocked()) << name;
        EXPECT_FLOAT_EQ(IconMaterial(*item)->Properties.GetFloat("_Burn"), 1.0f) << name;
        EXPECT_FLOAT_EQ(IconMaterial(*item)->Properties.GetFloat("_Tint"), 0.0f) << name;
    }
    EXPECT_EQ(count(), "5/8");

    // The hero screen: a sideways drag over the figure spins it, and the spin dies away.
    Driver().TapAt(Driver().ScreenPosition(collection.CollectionList()->ItemOf(HeroNamed("Kestrel"))->GetGameObject()));
    auto& heroScreen = OpenScreen<HeroScreen>();
    auto* presenter = heroScreen.CharacterViewPresenter();
    ASSERT_NE(presenter, nullptr);
    Driver().RunUntil([&] { return presenter->CharacterView() != nullptr; }, 20.0, "Kestrel's figure");
    Driver().RunFor(1.0);
    auto& figure = presenter->CharacterView()->GetTransform();
    const glm::quat facing = figure.LocalRotation;
    auto* picture = heroScreen.GetGameObject().FindChild("Stage/Picture");
    ASSERT_NE(picture, nullptr);
    const glm::vec2 middle = Driver().ScreenPosition(*picture);
    Driver().Drag(middle - glm::vec2(150.0f, 0.0f), middle + glm::vec2(150.0f, 0.0f), 0.4);
    Driver().RunFor(0.3);
    const float turned = glm::degrees(glm::angle(glm::inverse(facing) * figure.LocalRotation));
    EXPECT_GT(turned, 30.0f) << "the drag spun the hero";
    SaveScreen(Game(), Driver(), "hero-screen-spun");
    Driver().RunFor(2.0);
    const glm::quat settled = figure.LocalRotation;
    Driver().RunFor(1.0);
    EXPECT_LT(glm::degrees(glm::angle(glm::inverse(settled) * figure.LocalRotation)), 0.01f) << "the spin died away";
    Driver().Tap("Back");
    Driver().RunFor(1.0);

    // Left again and again right after opening, the figure perhaps still on its way: no studio, figure or texture
    // stays behind.
    auto& studios = Commons::ServiceLocator<PhotoStudioService>::Service();
    const int studiosInUse = studios.InUseCount();
    const auto figures = Game().World().FindObjectsOfType<CharacterView>(true).size();
    std::size_t textures = 0;  // counted after the first round, once the screen's own pictures are cached
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        Driver().TapAt(
            Driver().ScreenPosition(collection.CollectionList()->ItemOf(HeroNamed("Orla"))->GetGameObject()));
        ASSERT_NE(OpenScreen<HeroScreen>().CharacterViewPresenter(), nullptr);
        Driver().Tap("Back");
        Driver().RunFor(2.0);
        EXPECT_EQ(studios.InUseCount(), studiosInUse);
        if (round == 0) {
            textures = Engine::Texture::LiveCount();
        }
    }
    EXPECT_EQ(Game().World().FindObjectsOfType<CharacterView>(true).size(), figures) << "every late figure was dropped";
    EXPECT_EQ(Engine::Texture::LiveCount(), textures) << "no render texture stays behind";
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
