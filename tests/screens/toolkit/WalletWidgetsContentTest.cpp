// The wallet counters and gated buttons as the game packs them, on the hub's backdrop, read and tapped as a player
// would, and drawn.
#include <gtest/gtest.h>

#include "domain/resources/Resource.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFixture.h"
#include "foundation/json/Json.h"
#include "presentation/bundles/GameResourcesLoaders.h"
#include "presentation/widgets/ResourceView.h"
#include "presentation/widgets/ResourceViewController.h"
#include "presentation/widgets/WalletTestDoubles.h"
#include "screens/HubContentFixture.h"
#include "screens/toolkit/FeatureGatedButton.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {
namespace WalletWidgetsContentTestFile {

// Puts packed widgets on a canvas of its own, backed by a wallet of three resources whose names
// and icons are set here. Tests place templates with Place, adjust their fields with Set, and then
// step the driver before reading labels.
class WalletWidgetsContentTest : public Testing::HubContentFixture {
protected:
    void SetUp() override {
        HubContentFixture::SetUp();
        Services = std::make_unique<Testing::WalletServices>(2);
        Services->Wallet->Add(WithIcon(Testing::WalletModel("currency_soft", 12'480), "icons/driftcoin", "Driftcoin"));
        Services->Wallet->Add(WithIcon(Testing::WalletModel("currency_hard", 35), "icons/moonpearl", "Moonpearl"));
        // The model that Add returns is kept, so the recharge time below is set on the one the
        // wallet holds. It is the resource here that is given a cap, 24 of 30.
        Energy = Services->Wallet->Add(
            WithIcon(Testing::WalletModel("energy_campaign", 24, 30), "icons/tide_energy", "Tide Energy"));
        Energy->SetTimeUntilRecharge(Commons::TimeSpan::FromSeconds(272));
        auto& canvas = GameWorld->CreateObject("Showcase").AddComponent<Engine::Canvas>();
        Root = &canvas.GetGameObject();
        auto& backdrop = Engine::Testing::UiFixture::Box(*Root, "Backdrop", glm::vec2(0.5f), {0, 0}, {2560, 1440});
        backdrop.GetGameObject().AddComponent<Engine::UiImage>().SetSprite("UI/Backdrops/Hub");
    }

    // The services are dropped before the base fixture takes down what it set up.
    void TearDown() override {
        Services.reset();
        HubContentFixture::TearDown();
    }

    // The blueprint is copied before it is changed, so other holders of the original keep their
    // icon and name. The result is a new model with the same id, player resource and cap; the one
    // passed in stays as it was, so callers must add the returned one.
    static std::shared_ptr<ResourceModel> WithIcon(std::shared_ptr<ResourceModel> model, const std::string& icon,
                                                   const std::string& name) {
        auto blueprint = std::make_shared<Resource>(*model->Blueprint());
        blueprint->IconAssetPath = icon;
        blueprint->Name = name;
        return std::make_shared<ResourceModel>(model->Id(), blueprint, model->GetPlayerResource(), model->Cap());
    }

    /// A copy of a packed template at a place on the reference layout, its centre anchored to the centre.
    Engine::GameObject& Place(const std::string& path, glm::vec2 position) {
        auto& object = LoadTemplate(path)->Instantiate(*GameWorld, Root);
        Engine::RectOf(object).AnchoredPosition = position;
        return object;
    }

    /// Sets a field as a layout that extends the template would.
    template <class T>
    static void Set(Engine::GameObject& object, const std::string& type, const std::string& field,
                    const Engine::FieldValue& value) {
        // The type name picks the field table and T picks the component, so both must name the
        // same class. The object has to carry a T, since the pointer is dereferenced unchecked.
        Engine::ComponentTypes::Shared().Get(type).SetField(*object.GetComponent<T>(), field, value);
    }

    std::unique_ptr<Testing::WalletServices> Services;
    std::shared_ptr<ResourceModel> Energy;
    Engine::GameObject* Root = nullptr;
};

// Fields, captions and gates are all set before the driver steps, so the frames that the labels
// are read from already have them.
TEST_F(WalletWidgetsContentTest, TheWalletAndTheGatedButtonsReadAsThePlayerSeesThem) {
    auto& coins = Place("UI/ResourceCounterRefill", {-560, 380});
    Set<ResourceViewController>(coins, "ResourceViewController", "_resource", "currency_soft");
    auto& pearls = Place("UI/ResourceCounter", {-140, 380});
    Set<ResourceViewController>(pearls, "ResourceViewController", "_resource", "currency_hard");
    auto& energy = Place("UI/ResourceCounterRefill", {300, 380});
    Set<ResourceViewController>(energy, "ResourceViewController", "_resource", "energy_campaign");
    Set<ResourceViewController>(energy, "ResourceViewController", "_redirectionTargetUi", "ResourceRefillDialog");
    auto& merchant = Place("UI/GatedButton", {-300, -200});
    auto& gacha = Place("UI/GatedButton", {0, -200});
    auto& events = Place("UI/GatedButton", {300, -200});
    // Only this button replaces the text for a locked gate; the Gacha one keeps the packed format,
    // which is why they read differently below.
    Set<FeatureGatedButton>(events, "FeatureGatedButton", "_lockedTextFormatting", "Soon");
    // The three buttons are copies of one template, so these captions are what tells them apart
    // when they are tapped.
    merchant.FindChild("Label")->GetComponent<Engine::Label>()->Text = "Merchant";
    gacha.FindChild("Label")->GetComponent<Engine::Label>()->Text = "Summon";
    events.FindChild("Label")->GetComponent<Engine::Label>()->Text = "Events";
    int opened = 0;
    int refused = 0;
    // Wires a button to a gate and counts which callback its tap reaches. Both callbacks refer to
    // counters on this stack frame, so they must not run once the test has returned.
    auto count = [&](Engine::GameObject& button, const std::string& gate) {
        auto& gated = *button.GetComponent<FeatureGatedButton>();
        gated.SetFeatureGateId(gate);
        gated.Initialize([&] { ++opened; }, [&](const FeatureGateModel&, const glm::vec3&) { ++refused; });
    };
    count(merchant, "Merchant");
    count(gacha, "Gacha");
    count(events, "Lighthouse");
    Driver->Step(2);

    // Thousands are set apart by a space. An amount without a cap stands alone, one with a cap is
    // followed by it.
    EXPECT_EQ(Driver->ReadLabel(*coins.FindChild("Amount")), "12 480");
    EXPECT_EQ(Driver->ReadLabel(*pearls.FindChild("Amount")), "35");
    EXPECT_EQ(Driver->ReadLabel(*energy.FindChild("Amount")), "24/30");
    // 272 seconds are 4 minutes and 32 seconds, and the name is the one written into the blueprint
    // in SetUp.
    EXPECT_EQ(Driver->ReadLabel(*energy.FindChild("Recharge")), "Next Tide Energy in: 04m 32s");
    // The coins use the same refill template as the energy but have no recharge time, so that line
    // must be hidden.
    EXPECT_FALSE(coins.FindChild("Recharge")->IsActiveInHierarchy());
    for (auto* counter : {&coins, &pearls, &energy}) {
        EXPECT_TRUE(counter->FindChild("Icon")->GetComponent<Engine::UiImage>()->IsEnabled()) << counter->Name;
    }
    EXPECT_FALSE(merchant.FindChild("Locked")->IsActiveSelf());
    EXPECT_TRUE(gacha.FindChild("Locked")->IsActiveSelf());
    EXPECT_EQ(Driver->ReadLabel(*gacha.FindChild("Locked/Text")), "Level 3");
    EXPECT_EQ(Driver->ReadLabel(*events.FindChild("Locked/Text")), "Soon");

    Driver->Tap("Merchant");
    Driver->Tap("Summon");
    Driver->Tap("Events");
    // Three taps make one opened and two refused, so each tap reached exactly one callback.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(refused, 2) << "a covered button still takes its tap";
    Picture({1280, 720}, "wallet-widgets-1280x720.png");
}

TEST_F(WalletWidgetsContentTest, EveryResourceOfTheDesignDataHasItsOwnIcon) {
    // The root folder is a macro that the build has to define.
    std::ifstream file(std::filesystem::path(TIDEREACH_PACKED_CONTENT) / "blueprints" /
                       "Zentor.Tidereach.JsonResourceRepository.json");
    std::stringstream text;
    text << file.rdbuf();
    auto resources = Commons::Json::Deserialize<std::vector<Resource>>(text.str());
    // Stops the test here if the list is too short, as the loop below would pass on an empty one
    // without checking anything.
    ASSERT_GE(resources.size(), 20U) << "the currencies, the ascension materials and a token a hero";
    GameResourcesIconLoader icons;
    std::vector<std::string> paths;
    for (std::size_t index = 0; index < resources.size(); ++index) {
        const auto& resource = resources[index];
        auto sprite = icons.Load(resource.IconAssetPath);
        // Expectations rather than assertions, so one run reports every resource with a missing or
        // shared icon.
        EXPECT_TRUE(sprite) << resource.Id << " names " << resource.IconAssetPath;
        // Counted before the path is added, so a resource is not compared with itself. Of two that
        // share an icon, the later one is reported.
        EXPECT_EQ(std::ranges::count(paths, resource.IconAssetPath), 0) << resource.Id << " shares its icon";
        paths.push_back(resource.IconAssetPath);
        // Nine cells to a row. The division is done on whole numbers before the conversion to
        // float, so index 10 gives row 1 and column 1, placed at x -600 and y 60.
        const std::size_t rowIndex = index / 9;
        const auto column = static_cast<float>(index % 9);
        const auto row = static_cast<float>(rowIndex);
        auto& cell = Engine::Testing::UiFixture::Box(*Root, resource.Id, glm::vec2(0.5f),
                                                     {-800 + column * 200, 300 - row * 240}, {128, 128});
        cell.GetGameObject().AddComponent<Engine::UiImage>().Picture = sprite;
        // The caption's centre lies 96 below the icon's. With half heights of 64 and 20, that
        // leaves a gap of 12. Its width of 196 just fits the column spacing of 200.
        auto& caption = Engine::Testing::UiFixture::Box(cell.GetGameObject(), resource.Id + " Name", glm::vec2(0.5f),
                                                        {0, -96}, {196, 40});
        auto& label = caption.GetGameObject().AddComponent<Engine::Label>();
        label.Text = resource.Name;
        label.FontSize = 24;
        // Together with no wrapping, this keeps a long name on one line inside its column instead
        // of running into the next one.
        label.ShrinkToFit = true;
        label.Wrap = false;
        label.Horizontal = Engine::HorizontalAlignment::Center;
        label.Tint = Engine::Color(0.94f, 0.89f, 0.77f, 1.0f);
    }
    Picture({1280, 720}, "wallet-resource-icons-1280x720.png");
}

}  // namespace WalletWidgetsContentTestFile
}  // namespace Zentor::Tidereach::Game
