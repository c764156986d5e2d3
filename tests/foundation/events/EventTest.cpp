/*
 * Subscribes, raises, removes and counts event handlers, on one thread and on several, and checks
 * the lifetimes that bound them. A subscription made with an owner is ended by an action kept in
 * the owner's Lifetime, so either the event or the owner may die first. The Lifetime tests then
 * look at those end actions alone: their order, their single run, late additions and how many are
 * kept.
 */
#include "foundation/events/Event.h"

#include <gtest/gtest.h>

#include <thread>

namespace Zentor::Commons {
namespace {

// An owner to subscribe with: GetLifetime is where the subscription hangs its end action. Members
// are destroyed in reverse order, so _lifetime goes before Heard does.
struct Listener {
    Lifetime& GetLifetime() { return _lifetime; }
    std::vector<int> Heard;

private:
    Lifetime _lifetime;
};

TEST(Event, HandlersRunInSubscriptionOrder) {
    Event<int> changed;
    std::vector<std::string> calls;
    changed.Subscribe([&](int value) { calls.push_back("a" + std::to_string(value)); });
    changed.Subscribe([&](int value) { calls.push_back("b" + std::to_string(value)); });
    changed.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
}

TEST(Event, ASubscriptionEndsWithItsOwnerAndNeverTouchesIt) {
    Event<int> changed;
    auto listener = std::make_unique<Listener>();
    // The handler holds a plain pointer that nothing keeps valid, so only the end of the
    // subscription prevents a call through it after the reset.
    auto* raw = listener.get();
    changed.Subscribe(*listener, [raw](int value) { raw->Heard.push_back(value); });
    changed.Raise(1);
    EXPECT_EQ(raw->Heard, std::vector<int>{1});
    listener.reset();
    changed.Raise(2);  // under the address sanitizer, a call into the dead listener would fail here
    EXPECT_EQ(changed.Count(), 0u);
}

TEST(Event, AnEventThatDiesBeforeItsSubscriberLeavesNothingBehind) {
    Listener listener;
    {
        Event<> gone;
        gone.Subscribe(listener, [] {});
    }
    listener.GetLifetime().End();  // the end action finds the event gone and does nothing
    SUCCEED();
}

TEST(Event, ARaiseSeesTheHandlersOfItsStartButSkipsThoseRemovedMeanwhile) {
    Event<> raised;
    std::vector<std::string> calls;
    // Declared before the first handler, which captures it by reference, and filled in only after
    // that handler is subscribed.
    Subscription second;
    raised.Subscribe([&] {
        calls.push_back("first");
        second.Unsubscribe();
        raised.Subscribe([&] { calls.push_back("added"); });
    });
    second = raised.Subscribe([&] { calls.push_back("second"); });
    raised.Raise();
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    // In the second raise the first handler unsubscribes an already removed subscription, which
    // changes nothing, and adds one more handler. That newest one came after the raise began, so
    // "added" is heard once, not twice.
    calls.clear();
    raised.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, DroppingTheSubscriptionValueKeepsTheHandler) {
    Event<> raised;
    int count = 0;
    {
        // The returned Subscription is discarded at once, and its destructor must not unsubscribe.
        raised.Subscribe([&] { ++count; });
    }
    raised.Raise();
    EXPECT_EQ(count, 1);
}

TEST(Event, SubscribingAndRaisingFromSeveralThreadsIsSafe) {
    Event<int> raised;
    std::atomic<int> total{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                auto subscription = raised.Subscribe([&](int value) { total += value; });
                raised.Raise(1);
                subscription.Unsubscribe();
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Each raise falls between its own thread's subscribe and unsubscribe, so it adds at least 1:
    // 4 threads times 200 rounds give 800. Handlers of other threads may hear it too, so the total
    // can be higher.
    EXPECT_GE(total.load(), 800);
    EXPECT_EQ(raised.Count(), 0u);
}

TEST(Lifetime, EndActionsRunLatestFirstAndOnce) {
    std::vector<int> order;
    auto lifetime = std::make_unique<Lifetime>();
    lifetime->OnEnd([&] { order.push_back(1); });
    lifetime->OnEnd([&] { order.push_back(2); });
    auto observer = lifetime->Ref();
    EXPECT_TRUE(observer.IsAlive());
    lifetime->End();
    lifetime->End();
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    EXPECT_FALSE(observer.IsAlive());
    // The observer outlives the Lifetime it came from and can still be asked.
    lifetime.reset();
    EXPECT_FALSE(observer.IsAlive());
    EXPECT_FALSE(LifetimeRef().IsAlive());
}

TEST(Lifetime, AnActionAddedAfterTheEndRunsAtOnceUnlessItsGuardIsGone) {
    Lifetime lifetime;
    lifetime.End();
    int ran = 0;
    lifetime.OnEnd([&] { ++ran; });
    // The guard has expired before the action is added, so that action is dropped and ran stays at
    // 1 from the unguarded one.
    auto guard = std::make_shared<int>(0);
    std::weak_ptr<const void> weak = guard;
    guard.reset();
    lifetime.OnEnd([&] { ++ran; }, weak);
    EXPECT_EQ(ran, 1);
}

TEST(Lifetime, ExpiredGuardsDoNotPileUp) {
    Lifetime owner;
    for (int i = 0; i < 1000; ++i) {
        Event<> shortLived;
        shortLived.Subscribe(owner, [] {});
    }
    // Each event died before the owner, leaving an end action with nothing to do. The bound lets a
    // few linger but fails if all 1000 are kept.
    EXPECT_LT(owner.EndActionCount(), 64U);
    owner.End();
}

// An object that subscribes to a lasting event whenever it is enabled and unsubscribes whenever it is disabled,
// as a pooled effect does battle after battle: its lifetime keeps no end action for the subscriptions it dropped,
// and the one it still has ends with it.
TEST(Lifetime, AnOwnerThatSubscribesAndUnsubscribesAgainAndAgainKeepsItsEndActionsLevel) {
    Event<> frame;
    Listener owner;
    for (int enabled = 0; enabled < 10000; ++enabled) {
        frame.Subscribe(owner, [] {}).Unsubscribe();
    }
    EXPECT_LT(owner.GetLifetime().EndActionCount(), 64U);
    EXPECT_EQ(frame.Count(), 0U);

    int heard = 0;
    frame.Subscribe(owner, [&heard] { ++heard; });
    frame.Raise();
    owner.GetLifetime().End();
    frame.Raise();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(frame.Count(), 0U);
}

}  // namespace
}  // namespace Zentor::Commons
