// A hero's ability views over the packed templates: the three pools registered by whoever shows views first, the
// containers that give their views back on every refill (callbacks and all), the level row and the lock.
#include "presentation/widgets/HeroAbilityContainers.h"

#include "engine/assets/EngineComponents.h"
#include "engine/ui/RectTransform.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/widgets/PresentationComponents.h"
#include "shell/PackedUiFixture.h"
#include "shell/ShellComponents.h"
#include "shell/pools/SceneObjectPoolService.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {
namespace {

// Gives the tests registered pools and the helpers to build a container and fill it: states with
// known ids, names and levels, borrowed pointers to them, and icons. A test makes the container
// first, then calls Set, and sets the available abilities after that, since the locks are shown on
// the views that Set has taken from the pool.
class HeroAbilityViewsTest : public PackedUiFixture {
protected:
    void RegisterComponents(Engine::ComponentTypes& types) override {
        Engine::RegisterEngineComponents(types);
        RegisterShellComponents(types);
        RegisterPresentationComponents(types);
    }

    void SetUp() override {
        PackedUiFixture::SetUp();
        // Comes after the base setup, which has to provide the pools.
        RegisterHeroAbilityViewPools(*Pools);
    }

    // The container class and the ability type must be a matching pair: the type picks both the
    // reflected class whose field setter is used and the pool id written into the field. A
    // mismatched pair would apply one class's setter to another class's object.
    template <class TContainer>
    TContainer& MakeContainer(AbilityType type) {
        auto& object = GameWorld->CreateObject("Container");
        object.AddComponent<Engine::RectTransform>();
        auto& container = object.AddComponent<TContainer>();
        Engine::ComponentTypes::Shared()
            .Get(ContainerTypeName(type))
            .SetField(container, "_abilityType", Engine::FieldValue(HeroAbilityViewTemplates::PoolId(type)));
        // Called by hand once the pool id is in its field, so that the container knows its pool
        // from the start.
        container.Initialize();
        return container;
    }

    // These strings are the registered type names and have to match them letter for letter,
    // including the spelling of the passive one, which its class shares.
    static std::string ContainerTypeName(AbilityType type) {
        switch (type) {
            case AbilityType::Active:
                return "HeroScreenActiveAbilitiesContainer";
            case AbilityType::Passive:
                return "HeroScreenPassivelAbilitiesContainer";
            case AbilityType::Landing:
                return "HeroScreenLandingAbilitiesContainer";
        }
        return {};
    }

    /// States of abilities named after the list, at the levels given.
    static Commons::Guid AbilityId(std::size_t index) {
        // Counts from 1 and pads to twelve digits, so index 0 ends in 000000000001. Tests can thus
        // name an ability by its place in the list.
        return Commons::Guid::Parse("a0000000-0000-0000-0000-" + fmt::format("{:012}", index + 1));
    }

    // Levels {2, 1} give "Ability 1" at level 2 and "Ability 2" at level 1.
    static std::vector<std::unique_ptr<AbilityState>> States(const std::vector<int>& levels) {
        std::vector<std::unique_ptr<AbilityState>> states;
        for (std::size_t index = 0; index < levels.size(); ++index) {
            auto ability = std::make_shared<Ability>();
            ability->Id = AbilityId(index);
            ability->Name = "Ability " + std::to_string(index + 1);
            ability->Description = "What ability " + std::to_string(index + 1) + " does.";
            states.push_back(std::make_unique<AbilityState>(ability, levels[index]));
        }
        return states;
    }

    // The pointers borrow from the list of states, so a test keeps that list alive for as long as
    // the container shows its views.
    static std::vector<const AbilityState*> Pointers(const std::vector<std::unique_ptr<AbilityState>>& states) {
        std::vector<const AbilityState*> pointers;
        for (const auto& state : states) {
            pointers.push_back(state.get());
        }
        return pointers;
    }

    // All entries share one sprite. What matters to these tests is the length of the list, as it
    // limits the number of views.
    static std::vector<std::shared_ptr<Engine::Sprite>> Icons(std::size_t count) {
        return std::vector<std::shared_ptr<Engine::Sprite>>(count, std::make_shared<Engine::Sprite>());
    }
};

TEST_F(HeroAbilityViewsTest, TheThreePoolsAreRegisteredOnceWhoeverAsksFirst) {
    auto* active = Pools->FindPool<HeroScreenAbilityViewBase>("Active");
    // Stops the test on null; otherwise two failed lookups would compare equal at the end and
    // pass.
    ASSERT_NE(active, nullptr);
    EXPECT_NE(Pools->FindPool<HeroScreenAbilityViewBase>("Passive"), nullptr);
    EXPECT_NE(Pools->FindPool<HeroScreenAbilityViewBase>("Landing"), nullptr);
    RegisterHeroAbilityViewPools(*Pools);
    EXPECT_EQ(Pools->FindPool<HeroScreenAbilityViewBase>("Active"), active) << "a second call keeps the pools";
}

TEST_F(HeroAbilityViewsTest, ARefillGivesTheViewsBackWithTheirCallbacks) {
    auto& container = MakeContainer<HeroScreenPassivelAbilitiesContainer>(AbilityType::Passive);
    auto states = States({1, 1, 1});
    int firstHeroHovers = 0;
    container.Set(Pointers(states), Icons(2), [&](auto&, auto&) { ++firstHeroHovers; }, {}, {});
    ASSERT_EQ(container.AbilityViews().size(), 2u) << "as many views as the shorter list";
    // A copy, because the next Set replaces the container's own list.
    const auto firstHerosViews = container.AbilityViews();

    std::vector<std::string> secondHeroHovers;
    container.Set(Pointers(states), Icons(1),
                  [&](auto&, const AbilityState& state) { secondHeroHovers.push_back(state.Ability->Name); }, {}, {});
    ASSERT_EQ(container.AbilityViews().size(), 1u);
    auto* reused = container.AbilityViews().front().Get();
    // Either of the two returned views will do, so the test does not depend on the order in which
    // the pool hands them out.
    EXPECT_TRUE(reused == firstHerosViews[0].Get() || reused == firstHerosViews[1].Get())
        << "the pool hands a returned view out again";

    // Both old views are raised, the one now in use again and the one resting in the pool. Just
    // one call may come through, to the second hero's callback.
    for (const auto& view : firstHerosViews) {
        dynamic_cast<HeroScreenPassiveAbilityView*>(view.Get())->Button()->HoverStarted.Raise();
    }
    EXPECT_EQ(firstHeroHovers, 0) << "the first hero's callback went with its views";
    EXPECT_EQ(secondHeroHovers, std::vector<std::string>{"Ability 1"});
}

TEST_F(HeroAbilityViewsTest, ActiveViewsShowTheirLevelsAgainstTheCapAndLockBeyondTheAvailable) {
    auto& container = MakeContainer<HeroScreenActiveAbilitiesContainer>(AbilityType::Active);
    // With a cap of 3 and the first ability at level 2, segments 0 and 1 are reached, segment 2 is
    // open and the ones from 3 on are closed. Segment n shows level n + 1.
    container.LevelCap = 3;
    auto states = States({2, 1});
    int clicks = 0;
    container.Set(Pointers(states), Icons(2), {}, {}, [&](auto&, auto&) { ++clicks; });
    // The second ability is missing from the map, which locks its view and stops its button from
    // being pressed.
    container.SetAbilitiesAvailable(std::map<Commons::Guid, std::int32_t>{{AbilityId(0), 2}});

    auto* first = dynamic_cast<HeroScreenActiveAbilityView*>(container.AbilityViews()[0].Get());
    auto* second = dynamic_cast<HeroScreenActiveAbilityView*>(container.AbilityViews()[1].Get());
    // One picture is taken from each of the three groups. They must differ from one another, and
    // the neighbours at 1 and 3 are then compared with them.
    const auto reached = first->LevelView()->Segments()[0]->Icon()->Picture;
    const auto open = first->LevelView()->Segments()[2]->Icon()->Picture;
    const auto closed = first->LevelView()->Segments()[4]->Icon()->Picture;
    EXPECT_NE(reached, open);
    EXPECT_NE(open, closed);
    EXPECT_EQ(first->LevelView()->Segments()[1]->Icon()->Picture, reached) << "levels 1 and 2 are reached";
    EXPECT_EQ(first->LevelView()->Segments()[3]->Icon()->Picture, closed) << "level 4 lies beyond the cap";
    EXPECT_FALSE(first->LockObject()->IsActiveSelf());
    EXPECT_TRUE(second->LockObject()->IsActiveSelf());
    EXPECT_FALSE(second->Button()->Interactable);

    first->Button()->Clicked.Raise();
    EXPECT_EQ(clicks, 1);

    // Hiding changes views that go back to the pool on the next Set, so the refill has to undo it.
    container.HideAbilityLevels();
    container.Set(Pointers(states), Icons(1), {}, {}, {});
    EXPECT_TRUE(dynamic_cast<HeroScreenActiveAbilityView*>(container.AbilityViews()[0].Get())
                    ->LevelView()
                    ->GetGameObject()
                    .IsActiveSelf())
        << "a view reused after its levels were hidden shows them again";
}

TEST_F(HeroAbilityViewsTest, AViewIsOpenWhenTheHeroHoldsItsAbilityWhereverItStands) {
    auto& container = MakeContainer<HeroScreenActiveAbilitiesContainer>(AbilityType::Active);
    auto states = States({7, 7, 7, 6, 7});
    container.Set(Pointers(states), Icons(5), {}, {}, {});
    // Reads the container anew on each call, so the same lambda serves before and after a change
    // of the available abilities.
    auto lockedViews = [&container] {
        std::vector<bool> locked;
        for (const auto& view : container.AbilityViews()) {
            locked.push_back(dynamic_cast<HeroScreenActiveAbilityView*>(view.Get())->LockObject()->IsActiveSelf());
        }
        return locked;
    };
    // At the top level the fourth ability gave way to the fifth: four levels held, the fourth view's not among them.
    container.SetAbilitiesAvailable(std::map<Commons::Guid, std::int32_t>{
        {AbilityId(0), 7}, {AbilityId(1), 7}, {AbilityId(2), 7}, {AbilityId(4), 7}});
    // A lock decided by counting would open the first four views and shut the fifth. Matching by
    // id shuts the fourth instead.
    EXPECT_EQ(lockedViews(), (std::vector<bool>{false, false, false, true, false}));
    // No map at all, as opposed to a map with some abilities missing, locks all five.
    container.SetAbilitiesAvailable(std::nullopt);
    EXPECT_EQ(lockedViews(), std::vector<bool>(5, true)) << "a hero without levels holds none";
}

TEST_F(HeroAbilityViewsTest, TheLandingViewWritesTheAbilitysNameAndText) {
    auto& container = MakeContainer<HeroScreenLandingAbilitiesContainer>(AbilityType::Landing);
    auto states = States({1});
    container.Set(Pointers(states), Icons(1), {}, {}, {});
    auto* view = dynamic_cast<HeroScreenLandingAbilityView*>(container.AbilityViews().front().Get());
    // The cast gives null for a view of another class, and the lines below dereference it.
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->TitleText()->Text, "Ability 1");
    EXPECT_EQ(view->DescriptionText()->Text, "What ability 1 does.");
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
