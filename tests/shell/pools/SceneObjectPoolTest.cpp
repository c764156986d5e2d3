/*
 * Tests pools that lend out scene objects and take them back, and a list that copies one placed
 * item for each model. Templates are built in code from component types registered by name, then
 * instantiated into the fixture's world. Counters on the pooled component show when the pool
 * prepared, lent or took back an instance.
 */
#include "shell/pools/SceneObjectPoolService.h"
#include "shell/pools/SelfMultiplyingList.h"

#include <gtest/gtest.h>

#include "engine/core/WorldFixture.h"
#include "engine/scene/SceneManager.h"

namespace Zentor::Tidereach::Game {
namespace {

/// A pooled marker that counts what the pool tells it.
class Marker : public Engine::Component, public IPoolable {
public:
    void OnPulledFromPool() override { ++Pulled; }
    void OnReturnedToPool() override { ++Returned; }

    int Pulled = 0;
    int Returned = 0;
    // Written by the initialiser the test passes to AddPool, not by the component itself.
    int Initialised = 0;
};

class Card : public Engine::Component {
public:
    std::string Shown;
};

class Plain : public Engine::Component {};

/// A view whose item list content sets by pointing at the placed item.
class CardList : public Engine::Component {
public:
    // The template in the last test sets the list through this field name, so the two must match.
    static void Describe(Engine::Fields<CardList>& fields) { fields.Add("_cards", &CardList::Cards); }
    ComponentMultiplyingList<Card> Cards;
};

class SceneObjectPoolTest : public Engine::Testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Types.Register<Marker>("Marker");
        Types.Register<Card>("Card");
        Types.Register<Plain>("Plain");
        Types.Register<CardList>("CardList");
        Pools = std::make_unique<SceneObjectPoolService>(*GameWorld);
    }
    void TearDown() override {
        // The pools were built on the world, so they go before the base class takes it down.
        Pools.reset();
        WorldFixture::TearDown();
    }

    // Builds a template of one object carrying one component. The type must already be registered
    // in Types under the same name.
    std::shared_ptr<const Engine::Template> Single(const std::string& type) {
        Engine::TemplateNode node;
        node.Name = type;
        node.Components.push_back({type, true, {}});
        return std::make_shared<const Engine::Template>(type, std::vector{node}, Types);
    }

    Engine::ComponentTypes Types;
    std::unique_ptr<SceneObjectPoolService> Pools;
};

TEST_F(SceneObjectPoolTest, LendsTheLastReturnedAndMakesOneWhenEmpty) {
    int made = 0;
    Pools->AddPool<Marker>(Single("Marker"), {}, 2, [&](Marker& marker) { marker.Initialised = ++made; });
    Pools->AddPool<Marker>(Single("Marker"), {}, 5);  // the first pool stays as it was
    // Two instances are made and initialised up front. The second AddPool is ignored: its count of
    // 5 adds nothing.
    EXPECT_EQ(made, 2);
    EXPECT_EQ(Pools->FindPool<Marker>()->IdleCount(), 2);

    auto& parent = GameWorld->CreateObject("Hud");
    Marker* first = Pools->GetObject<Marker>({}, &parent);
    Marker* second = Pools->GetObject<Marker>();
    Marker* third = Pools->GetObject<Marker>();  // the pool is empty: one new instance, initialised first
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->GetGameObject().Parent(), &parent);
    EXPECT_EQ(third->Initialised, 3);
    EXPECT_EQ(first->Pulled, 1);

    Pools->ReturnObject(*second);
    Pools->ReturnObject(*second);    // twice is once
    EXPECT_EQ(second->Returned, 2);  // once on creation, once now
    EXPECT_EQ(Pools->FindPool<Marker>()->IdleCount(), 1);
    Pools->ReturnObject(*first);
    EXPECT_FALSE(first->GetGameObject().IsActiveInHierarchy());  // waits under the switched-off container
    // Second went back before first, so first comes out again first.
    EXPECT_EQ(Pools->GetObject<Marker>(), first);
    EXPECT_EQ(Pools->GetObject<Marker>(), second);
}

TEST_F(SceneObjectPoolTest, MissingPoolsAnswerNothingAndWrongTypesFail) {
    EXPECT_EQ(Pools->GetObject<Marker>(), nullptr);
    EXPECT_EQ(Pools->GetObject<Marker>("elsewhere"), nullptr);
    auto& loose = GameWorld->CreateObject("Loose").AddComponent<Marker>();
    Pools->ReturnObject(loose);  // nothing happens
    EXPECT_EQ(loose.GetGameObject().Parent(), nullptr);

    // A pool for Card whose template carries only a Plain.
    Pools->AddPool<Card>(Single("Plain"), "broken");
    // The mismatch shows when an object is fetched, not when the pool is added, and the instance
    // stays in the pool after the failure.
    EXPECT_THROW(Pools->GetObject<Card>("broken"), Commons::InvalidCastException);
    EXPECT_EQ(Pools->FindPool<Card>("broken")->IdleCount(), 1);
}

TEST_F(SceneObjectPoolTest, RemovingAPoolDestroysIdleInstancesAndLentOnesGoWhenReturned) {
    Pools->AddPool<Marker>(Single("Marker"), "hits", 3);
    Marker* lent = Pools->GetObject<Marker>("hits");
    // Unlike the raw pointer, the handle turns false once its object is destroyed, so it can be
    // tested safely at the end.
    Engine::Handle<Marker> kept(lent);
    Pools->RemovePool<Marker>("hits");
    // Destruction takes effect when a frame runs, so the count comes after one. Of three
    // instances, the two idle ones go and the lent one stays.
    RunFrames(1);
    EXPECT_EQ(GameWorld->FindObjectsOfType<Marker>(true).size(), 1U);  // only the lent one is left
    ASSERT_TRUE(kept);

    ReturnToPool(*kept);  // its pool is gone: it is destroyed rather than stranded
    RunFrames(1);
    EXPECT_FALSE(kept);
    EXPECT_EQ(Pools->GetObject<Marker>("hits"), nullptr);
}

TEST_F(SceneObjectPoolTest, IdleInstancesSurviveASingleSceneLoad) {
    // The next scene is empty, so a marker fetched after the load owes nothing to its content.
    GameWorld->Scenes().RegisterBuilder("Next", [](Engine::Scene&) {});
    Pools->AddPool<Marker>(Single("Marker"), {}, 1);
    GameWorld->Scenes().Load("Next");
    RunFrames(2);
    EXPECT_NE(Pools->GetObject<Marker>(), nullptr);
}

TEST_F(SceneObjectPoolTest, AMultiplyingListCopiesItsItemForEachModel) {
    Engine::TemplateNode view;
    view.Name = "View";
    // The 1 is an index into the node list given to the template below, {view, item}, so the order
    // of that list matters. The item's Parent of 0 points at the view in the same way.
    view.Components.push_back({"CardList", true, {{"_cards", Engine::ObjectReference{{}, 1}}}});
    Engine::TemplateNode item;
    item.Name = "Item";
    item.Parent = 0;
    item.Components.push_back({"Card", true, {}});
    Engine::Template layout("View", {view, item}, Types);

    auto& shown = layout.Instantiate(*GameWorld);
    auto& cards = shown.GetComponent<CardList>()->Cards;
    // The reference resolves to the item of this instance, not to a shared one.
    EXPECT_EQ(cards.Origin.Get(), shown.FindChild("Item")->GetComponent<Card>());
    std::vector<std::string> order;
    cards.Initialize<std::string>({"Ember", "Reef", "Gale"}, [&](Card& card, const std::string& name) {
        card.Shown = name;
        order.push_back(name);
    });
    ASSERT_EQ(cards.Size(), 3U);
    // The placed item serves the first model, so three models need only two copies, made under the
    // same parent.
    EXPECT_EQ(cards[0], cards.Origin.Get());
    EXPECT_EQ(order, (std::vector<std::string>{"Ember", "Reef", "Gale"}));
    for (std::size_t index = 0; index < 3; ++index) {
        EXPECT_EQ(cards[index]->GetGameObject().Parent(), &shown);
        EXPECT_EQ(cards[index]->Shown, order[index]);
    }
    // A list can be filled only once.
    EXPECT_THROW(cards.Initialize<std::string>({"Again"}, [](Card&, const std::string&) {}),
                 Commons::InvalidOperationException);

    auto& empty = layout.Instantiate(*GameWorld);
    // This list is not part of a template, so its origin is set by hand.
    ComponentMultiplyingList<Card> none;
    none.Origin = empty.FindChild("Item")->GetComponent<Card>();
    bool called = false;
    none.Initialize<std::string>({}, [&](Card&, const std::string&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(none.Size(), 0U);
    // With no models the placed item is switched off, so no unfilled sample remains visible.
    EXPECT_FALSE(empty.FindChild("Item")->IsActiveSelf());
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
