/*
 * Tests the loaders that turn an asset id into a figure, a tome, a portrait or ability icons. A
 * test first writes bundles in memory under the names the loaders derive from the id, then calls a
 * loader and checks what comes back. The fixture owns the world the objects are made in and the
 * bundles, and keeps the bundle factory at hand to see which bundles were opened. Failures take
 * three forms, depending on the loader and the cause: an exception, a null result or a fallback
 * sprite.
 */
#include "presentation/characters/CharacterAssetLoaders.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/GraphicsTestSupport.h"
#include "engine/assets/BundleFixture.h"
#include "engine/core/World.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/bundles/AssetBundleService.h"
#include "presentation/characters/CharacterComponents.h"
#include "presentation/characters/CharacterView.h"
#include "presentation/characters/GachaView.h"
#include "presentation/characters/WrittenBundles.h"

namespace Zentor::Tidereach::Game {
namespace {

class CharacterAssetLoadersTest : public Engine::Testing::GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        auto& types = Engine::ComponentTypes::Shared();
        // The type registry is shared by all tests in the process, so the components are
        // registered once; finding CharacterView stands for the whole set being there.
        if (!types.Find("CharacterView")) {
            RegisterCharacterComponents(types);
        }
        Bundles = std::make_unique<Testing::WrittenBundles>();
        Factory = Bundles->Factory;
    }
    // The bundles go first, while World still exists, because the fixture's members are destroyed
    // after TearDown.
    void TearDown() override { Bundles.reset(); }

    // The name must be the full, lower-cased bundle name a loader will ask for, such as hero_a3d
    // for the id Hero_A. The callback writes the bundle's contents.
    void AddBundle(const std::string& name, const std::function<void(Engine::Testing::BundleWriter&)>& fill) {
        Bundles->Add(name, fill);
    }
    void AddPicture(Engine::Testing::BundleWriter& writer, const std::string& name) {
        writer.Add(name, "Picture", Engine::Testing::PictureBytes(4, 4, {10, 200, 90, 255}));
    }

    Engine::World World;
    std::unique_ptr<Testing::WrittenBundles> Bundles;
    std::shared_ptr<Testing::WrittenBundleFactory> Factory;
};

TEST_F(CharacterAssetLoadersTest, BundleNamesFollowTheLowerCasedAssetId) {
    CharacterViewLoader view;
    MerchantViewLoader merchant;
    GachaViewLoader gacha;
    // The id is lower-cased and then given an affix for its kind of bundle. AssetId is the name of
    // the template inside the bundle and is the same for every figure, so two loaders given one id
    // differ in both bundle and template.
    EXPECT_EQ(view.ValidateAssetBundleId("Hero_A"), "hero_a3d");
    EXPECT_EQ(merchant.ValidateAssetBundleId("Hero_A"), "hero_a_merchant");
    EXPECT_EQ(gacha.ValidateAssetBundleId("Hero_A"), "id_hero_a_gacha");
    EXPECT_EQ(view.AssetId(), "ID_Character_Visual");
    EXPECT_EQ(gacha.AssetId(), "GachaTome");
}

TEST_F(CharacterAssetLoadersTest, AFigureIsMadeUnderItsParentAndInitialised) {
    AddBundle("hero_a3d",
              [](auto& writer) { writer.AddTemplate("ID_Character_Visual", Testing::FigureNodes("CharacterView")); });
    auto& stage = World.CreateObject("Stage");
    stage.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    CharacterViewLoader loader;

    // The last argument says whether the figure keeps its world position. The template stands at x
    // = 2: with false that is an offset from the stage, 10 + 2 = 12, and with true it stays 2 in
    // the world although the stage is its parent.
    auto* placed = loader.Load("Hero_A", &stage, false);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetGameObject().Parent(), &stage);
    EXPECT_EQ(placed->GetTransform().Position(), glm::vec3(12.0f, 0.0f, 0.0f));
    // Initialised: its locators are found.
    EXPECT_NE(placed->Locators().CharacterBarLocator.Get(), nullptr);

    // The lower-case id finds the same bundle as Hero_A.
    auto* kept = loader.Load("hero_a", &stage, true);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetTransform().Position(), glm::vec3(2.0f, 0.0f, 0.0f));
    kept->Initialize();  // the loader did already; a second call changes nothing

    // The bundle is in memory, so the task is already complete when LoadAsync returns and no frame
    // has to run.
    auto later = loader.LoadAsync("Hero_A", Engine::Handle<Engine::GameObject>(stage));
    ASSERT_TRUE(later.IsCompleted());
    EXPECT_NE(later.Get().Get(), nullptr);
}

TEST_F(CharacterAssetLoadersTest, MissingBundlesTemplatesAndIdsFailAsTheBundleServiceSays) {
    AddBundle("hero_b3d", [this](auto& writer) { AddPicture(writer, "Icon"); });
    AddBundle("hero_c3d",
              [](auto& writer) { writer.AddTemplate("ID_Character_Visual", Testing::FigureNodes("GachaView")); });
    CharacterViewLoader loader;

    // A bundle that does not exist throws, while a bundle that opens but lacks the template gives
    // null. Callers have to handle both.
    EXPECT_THROW(loader.Load("Nobody"), Commons::ItemNotFoundException);
    EXPECT_EQ(loader.Load("Hero_B"), nullptr);
    // A template whose root is no character view: nothing is left behind.
    EXPECT_EQ(loader.Load("Hero_C"), nullptr);
    // The rejected figure may be removed only as a frame runs, so one passes before the world is
    // searched for it.
    World.RunFrame(0.1, false);
    EXPECT_EQ(World.FindObject("Figure", true), nullptr);
    // A plain try block is used instead of EXPECT_THROW because the name of the rejected parameter
    // is checked too.
    try {
        loader.Load("");
        FAIL() << "an empty id was accepted";
    } catch (const Commons::ArgumentException& error) {
        EXPECT_EQ(error.ParamName, "assetBundleId");
    }
    // The asynchronous call does not throw for a missing bundle; the failure is carried by the
    // task it returns.
    auto missing = loader.LoadAsync("Nobody");
    EXPECT_TRUE(missing.IsFaulted());
}

TEST_F(CharacterAssetLoadersTest, AGachaTomeComesFromItsOwnBundle) {
    AddBundle("id_hero_a_gacha",
              [](auto& writer) { writer.AddTemplate("GachaTome", Testing::FigureNodes("GachaView")); });
    // No hero_a3d bundle is written here, so the load can succeed only through the tome's own
    // bundle name.
    GachaViewLoader loader;
    EXPECT_NE(loader.Load("Hero_A"), nullptr);
}

TEST_F(CharacterAssetLoadersTest, PortraitsAndAvatarsComeFromThe2dBundleWithoutItsDependencies) {
    AddBundle("hero_a2d", [this](auto& writer) {
        AddPicture(writer, "Icon");
        // The dependency is named but no such bundle is added. The icon must still load, and
        // shared_ui must not show up among the opened bundles.
        writer.DependsOn("shared_ui");
    });
    CharacterIconLoader icons;
    CharacterAvatarIconLoader avatars;
    EXPECT_NE(icons.Load("Hero_A"), nullptr);
    // The bundle holds no avatar picture. That gives null here, not a fallback sprite as the
    // ability icon loader would return.
    EXPECT_EQ(avatars.Load("Hero_A"), nullptr);
    EXPECT_EQ(Factory->Opened.count("shared_ui"), 0U);
    EXPECT_THROW(icons.Load(""), Commons::ArgumentException);
}

TEST_F(CharacterAssetLoadersTest, EveryAbilityGetsAnIconInOrderAndMissingOnesAreMagenta) {
    // The sheet as content draws it: parts named by kind and number, in any order; a stray part is no icon.
    AddBundle("hero_a2d", [](auto& writer) {
        writer.Add("AbilityIcons", "Picture", Engine::Testing::PictureBytes(8, 4, {10, 200, 90, 255}));
        // Each part is a name followed by x, y, width and height in the 8 by 4 sheet. Active2 is
        // listed before Active1, so a loader that followed sheet order would return them swapped.
        writer.Last().SubAssets = {
            {"Active2", 4, 0, 4, 4}, {"Active1", 0, 0, 4, 4}, {"Landing1", 4, 0, 4, 4}, {"Banner", 0, 0, 8, 4}};
    });
    AbilityIconsLoader loader;
    Character character;
    character.AssetId = "Hero_A";
    // The sheet knows nothing of these ids. An id's position in the list selects the part, so the
    // third id looks for Active3, which is not there, and gets the fallback.
    character.ActiveAbilityIds = {Commons::Guid::Parse("00000000-0000-0000-0000-000000000001"),
                                  Commons::Guid::Parse("00000000-0000-0000-0000-000000000002"),
                                  Commons::Guid::Parse("00000000-0000-0000-0000-000000000003")};

    auto three = loader.LoadActiveAbilityIcons(character);
    ASSERT_EQ(three.size(), 3U);
    EXPECT_NE(three[0], loader.FallbackSprite());
    EXPECT_NE(three[1], loader.FallbackSprite());
    EXPECT_EQ(three[0]->Name, "Active1");
    EXPECT_EQ(three[1]->Name, "Active2");
    EXPECT_EQ(three[2], loader.FallbackSprite());

    // The number of ids decides the number of icons: with one id left, Active2 is no longer
    // returned although the sheet still has it.
    character.ActiveAbilityIds.resize(1);
    auto one = loader.LoadActiveAbilityIcons(character);
    ASSERT_EQ(one.size(), 1U);
    EXPECT_EQ(one[0]->Name, "Active1");

    EXPECT_TRUE(loader.LoadLandingAbilityIcon(character).empty());  // no landing ability: the empty Guid
    character.LandingAbilityId = Commons::Guid::Parse("00000000-0000-0000-0000-000000000004");
    auto landing = loader.LoadLandingAbilityIcon(character);
    ASSERT_EQ(landing.size(), 1U);
    EXPECT_EQ(landing[0]->Name, "Landing1");
    // No passive ids means an empty list, not a list holding the fallback.
    EXPECT_TRUE(loader.LoadPassiveAbilityIcons(character).empty());

    auto later = loader.LoadAbilityIconsAsync(character, AbilityType::Active);
    ASSERT_TRUE(later.IsCompleted());
    EXPECT_EQ(later.Get().size(), 1U);
    // 7 is not a kind of ability, and the lookup rejects it instead of returning an empty list.
    EXPECT_THROW(CharacterExtensions::GetAbilityIds(character, static_cast<AbilityType>(7)),
                 Commons::ArgumentOutOfRangeException);
}

TEST_F(CharacterAssetLoadersTest, AMissingLandingPortraitIsTheFallback) {
    AddBundle("hero_a2d", [this](auto& writer) { AddPicture(writer, "UI_CombatHUD_Texture_LandingSkill"); });
    // This bundle exists but is empty, so what is tested is a missing picture, not a missing
    // bundle. An empty id is still an error and is not covered by the fallback.
    AddBundle("hero_b2d", [](auto& /*writer*/) {});
    LandingAbilityTextureLoader loader;
    EXPECT_NE(loader.LoadPortraitTexture("Hero_A"), loader.FallbackSprite());
    EXPECT_EQ(loader.LoadPortraitTexture("Hero_B"), loader.FallbackSprite());
    EXPECT_THROW(loader.LoadPortraitTexture(""), Commons::ArgumentException);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
