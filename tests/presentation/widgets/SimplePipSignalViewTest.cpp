/*
 * Follows a pip from the service to the badge that announces it. The service is published through
 * the service locator, the views are built from templates, and a pip added to the service is
 * either taken at once by an active view or stays pending until one is switched on. Taking a pip
 * puts a copy of the badge under the view, and pressing the view's button removes it after a short
 * delay. The tests therefore watch both sides: the badges under a view and the service's pending
 * list.
 */
#include "presentation/widgets/SimplePipSignalView.h"

#include <gtest/gtest.h>

#include "engine/scene/Template.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiFixture.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/widgets/PresentationComponents.h"
#include "services/WalletFixture.h"
#include "services/pips/PipService.h"

namespace Zentor::Tidereach::Game {
namespace SimplePipSignalViewTestFile {

// Answers every token with no hero. It is there to satisfy the service's constructor, and the
// tests add their pips by hand.
class NoHeroes final : public IHeroTokenUnlocks {
public:
    std::optional<HeroUnlock> FindHeroByToken(const std::string& /*tokenResourceId*/) override { return std::nullopt; }
};

class SimplePipSignalViewTest : public Engine::Testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Types.Clear();
        Engine::RegisterUiComponents(Types);
        RegisterPresentationComponents(Types);
        auto wallet =
            std::make_shared<ResourceService>(std::make_shared<Testing::ListRepository<Resource, std::string>>(),
                                              std::make_shared<Testing::FixedPlayerResourcesClient>(), nullptr);
        Pips = std::make_shared<PipService>(std::make_shared<NoHeroes>(), wallet);
        // Published before any view is built, and withdrawn again in the teardown so that later
        // tests do not find this service.
        Commons::ServiceLocator<PipService>::SetService(Pips);
        Canvas = &MakeCanvas().GetGameObject();
    }

    void TearDown() override {
        Commons::ServiceLocator<PipService>::SetService(nullptr);
        UiFixture::TearDown();
    }

    /// A button with a badge view in its corner, as the hub lays it out (from a template: badges are copies).
    SimplePipSignalView& ButtonWithBadge(const std::string& name, float x) {
        auto rect = [](float width, float height, float left) {
            return Engine::TemplateComponent{
                "RectTransform",
                true,
                {{"SizeDelta", glm::vec4(width, height, 0, 0)}, {"AnchoredPosition", glm::vec4(left, 0, 0, 0)}}};
        };
        // References are indices into this list: 0 is the button, 1 the view under it and 2 the
        // badge under the view. The badge is inactive because it serves as the source for copies
        // and must not count as one on show.
        std::vector<Engine::TemplateNode> nodes(3);
        nodes[0].Name = name;
        nodes[0].Components = {rect(240, 160, x), {"UiImage", true, {{"RaycastTarget", true}}}, {"Button", true, {}}};
        nodes[1].Name = name + " Pip";
        nodes[1].Parent = 0;
        nodes[1].Components = {
            rect(56, 56, 80),
            {"SimplePipSignalView",
             true,
             {{"_pipSignalTemplate", Engine::ObjectReference{{}, 2}}, {"_button", Engine::ObjectReference{{}, 0}}}}};
        nodes[2].Name = "Badge";
        nodes[2].Parent = 1;
        nodes[2].Active = false;
        nodes[2].Components = {rect(56, 56, 0)};
        // The template is kept for the whole test, since the view goes on copying its badge after
        // this method has returned.
        Layouts.push_back(std::make_shared<const Engine::Template>(name, nodes, Types));
        auto& button = Layouts.back()->Instantiate(*GameWorld, Canvas);
        return *button.FindChild(name + " Pip")->GetComponent<SimplePipSignalView>();
    }

    /// The badges shown now under view.
    static int Badges(const SimplePipSignalView& view) {
        // Counts active children only, which leaves out the layout's own badge.
        int shown = 0;
        for (auto* child : view.GetGameObject().Children()) {
            shown += child->IsActiveSelf() ? 1 : 0;
        }
        return shown;
    }

    Engine::ComponentTypes Types;
    std::vector<std::shared_ptr<const Engine::Template>> Layouts;
    std::shared_ptr<PipService> Pips;
    Engine::GameObject* Canvas = nullptr;
};

TEST_F(SimplePipSignalViewTest, APipShowsOneBadgeUntilTheButtonIsPressed) {
    auto& view = ButtonWithBadge("Heroes", 0);
    Driver->Step();
    EXPECT_EQ(Badges(view), 0);
    Pips->AddSimplePipNotification(SimplePipEnum::NewCharacterAvailableToUnlock);
    EXPECT_TRUE(view.IsShowingPip());
    // The same pip arrives again while its badge is up. It must be used up as well, or it would
    // wait in the pending list and bring the badge back after the press.
    Pips->AddSimplePipNotification(SimplePipEnum::NewCharacterAvailableToUnlock);
    EXPECT_EQ(Badges(view), 1) << "a pip while the badge shows is taken without a second badge";
    EXPECT_TRUE(Pips->SimplePipsNotificationsPending().empty());

    Driver->Tap("Heroes");
    EXPECT_FALSE(view.IsShowingPip());
    // The view stops showing the pip at the tap, but the badge object lives on for the delay, so
    // the child count is checked just after that has passed.
    Driver->RunFor(SimplePipSignalView::DESTROY_DELAY + 0.05);
    EXPECT_EQ(view.GetGameObject().Children().size(), 1U) << "only the layout's own inactive badge is left";

    // A press with no badge up must not disturb the view: the next pip still has to bring exactly
    // one.
    Driver->Tap("Heroes");
    Pips->AddSimplePipNotification(SimplePipEnum::NewCharacterAvailableToUnlock);
    EXPECT_EQ(Badges(view), 1) << "the next pip brings a new badge";
}

TEST_F(SimplePipSignalViewTest, OnlyTheFirstViewTakesAPipAndAViewThatIsOffTakesItWhenBackOn) {
    auto& first = ButtonWithBadge("Heroes", -300);
    auto& second = ButtonWithBadge("Summon", 300);
    Pips->AddSimplePipNotification(SimplePipEnum::NewCharacterAvailableToUnlock);
    // The sum shows that the pip was used up by one view and not shown by both.
    EXPECT_EQ(Badges(first) + Badges(second), 1);
    EXPECT_TRUE(first.IsShowingPip());

    second.GetGameObject().SetActive(false);
    first.GetGameObject().SetActive(false);
    Pips->AddSimplePipNotification(SimplePipEnum::NewCharacterAvailableToUnlock);
    EXPECT_EQ(Pips->SimplePipsNotificationsPending().size(), 1U) << "nobody is watching: it stays pending";
    // Switching the view on is enough to collect the waiting pip; no frame runs before the checks.
    second.GetGameObject().SetActive(true);
    EXPECT_TRUE(second.IsShowingPip());
    EXPECT_TRUE(Pips->SimplePipsNotificationsPending().empty());
}

}  // namespace SimplePipSignalViewTestFile
}  // namespace Zentor::Tidereach::Game
