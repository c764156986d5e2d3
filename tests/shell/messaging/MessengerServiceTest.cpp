/*
 * Tests a message hub that hands each published message to the subscriptions whose message type
 * and filter match. Subscriptions end through a token, through an owner's lifetime or by clearing
 * the hub, and the tests follow each of these paths, including changes made in the middle of a
 * delivery. Handlers write to a shared log whose order is compared, while errors from failing
 * handlers are collected through the global error reporter. Later tests cover proxies that
 * postpone delivery, worker threads and listeners that find the hub through the service locator.
 */
#include "shell/messaging/MessengerService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "foundation/errors/ErrorReporter.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/messaging/TemporaryMessageListener.h"

namespace Zentor::Tidereach::Game {
namespace {

using ::testing::ElementsAre;

// Left open for derivation so that a subscription to a base type can be tested against a derived
// message.
struct ScoreMessage : SimpleMessageBase {
    explicit ScoreMessage(int points) : Points(points) {}
    int Points;
};
struct BonusScoreMessage final : ScoreMessage {
    using ScoreMessage::ScoreMessage;
};
struct OtherMessage final : SimpleMessageBase {};

/// Records what the hub reports instead of failing the run.
class MessengerServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Commons::SetErrorReporter([this](const std::exception_ptr& error, std::string_view) {
            Errors.push_back(Commons::DescribeError(error));
        });
    }
    // The reporter captures this fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override { Commons::SetErrorReporter({}); }

    MessengerService Hub;
    std::vector<std::string> Log;
    std::vector<std::string> Errors;
};

TEST_F(MessengerServiceTest, DeliversInOrderAndAFailingHandlerCostsOnlyItsDelivery) {
    // The failing handler subscribes first, so the two entries in the log prove that delivery
    // continues after its error. That error goes to the reporter and does not reach the publisher.
    Hub.Subscribe<ScoreMessage>([](const ScoreMessage&) { throw Commons::InvalidOperationException("broken view"); });
    Hub.Subscribe<ScoreMessage>([this](const ScoreMessage& message) { Log.push_back(std::to_string(message.Points)); });
    Hub.Subscribe<ScoreMessage>([this](const ScoreMessage&) { Log.emplace_back("second"); });

    Hub.Publish(ScoreMessage(3));

    EXPECT_THAT(Log, ElementsAre("3", "second"));
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_THAT(Errors[0], ::testing::HasSubstr("broken view"));
}

TEST_F(MessengerServiceTest, MatchesDerivedTypesAndFilters) {
    Hub.Subscribe<ScoreMessage>(
        [this](const ScoreMessage& message) { Log.push_back("base " + std::to_string(message.Points)); });
    Hub.Subscribe<BonusScoreMessage>([this](const BonusScoreMessage&) { Log.emplace_back("bonus"); });
    Hub.Subscribe<ScoreMessage>([this](const ScoreMessage&) { Log.emplace_back("big"); },
                                [](const ScoreMessage& message) { return message.Points > 10; });

    Hub.Publish(ScoreMessage(1));
    Hub.Publish(BonusScoreMessage(20));
    Hub.Publish(OtherMessage());

    // ScoreMessage(1) reaches only the base handler, since 1 > 10 fails the filter.
    // BonusScoreMessage(20) reaches the base, bonus and filtered handlers in the order they
    // subscribed, and OtherMessage reaches none of them.
    EXPECT_THAT(Log, ElementsAre("base 1", "base 20", "bonus", "big"));
}

TEST_F(MessengerServiceTest, AFailingFilterEndsThePublishWithItsError) {
    Hub.Subscribe<ScoreMessage>([this](const ScoreMessage&) { Log.emplace_back("first"); },
                                [](const ScoreMessage&) -> bool { throw Commons::FormatException("bad filter"); });
    Hub.Subscribe<ScoreMessage>([this](const ScoreMessage&) { Log.emplace_back("second"); });
    // Unlike a handler's error, a filter's error goes straight to the publisher. The second
    // subscription has no filter, yet its handler does not run either.
    EXPECT_THROW(Hub.Publish(ScoreMessage(1)), Commons::FormatException);
    EXPECT_TRUE(Log.empty());
    Hub.Subscribe<ScoreMessage>([this](const ScoreMessage&) { Log.emplace_back("after"); });  // the hub is not stuck
}

TEST_F(MessengerServiceTest, OwnedSubscriptionsEndWithTheirOwnerNotWithTheirToken) {
    Commons::Lifetime screen;
    {
        // The token is destroyed at the end of this block, but the subscription lives on: the
        // owner's lifetime decides, so message 1 is still heard and message 2, after the owner has
        // ended, is not.
        auto dropped = Hub.Subscribe<ScoreMessage>(screen, [this](const ScoreMessage&) { Log.emplace_back("screen"); });
    }
    Hub.Publish(ScoreMessage(1));
    screen.End();
    Hub.Publish(ScoreMessage(2));
    EXPECT_THAT(Log, ElementsAre("screen"));
    EXPECT_EQ(Hub.SubscriptionCount(), 0u);

    Commons::Lifetime ended;
    ended.End();
    // Subscribing for an owner that has already ended adds nothing, since no later end would
    // remove it.
    Hub.Subscribe<ScoreMessage>(ended, [this](const ScoreMessage&) { Log.emplace_back("never"); });
    Hub.Publish(ScoreMessage(3));
    EXPECT_EQ(Log.size(), 1u);
}

// A screen that stays open and listens only while it is shown keeps no end action for what it stopped hearing.
TEST_F(MessengerServiceTest, AnOwnerThatSubscribesAndUnsubscribesAgainAndAgainKeepsItsEndActionsLevel) {
    Commons::Lifetime screen;
    for (int shown = 0; shown < 5000; ++shown) {
        // Each round uses both ways to stop early: by token here, and by owner and type below.
        Hub.Unsubscribe(Hub.Subscribe<ScoreMessage>(screen, [](const ScoreMessage&) {}));
        Hub.Subscribe<OtherMessage>(screen, [](const OtherMessage&) {});
        Hub.Unsubscribe<OtherMessage>(screen);
    }
    // The loop makes 5000 * 2 = 10,000 subscriptions. If each left its end action with the owner,
    // the count would grow to that number; the bound of 64 leaves some slack but no growth with
    // the rounds.
    EXPECT_LT(screen.EndActionCount(), 64u);
    EXPECT_EQ(Hub.SubscriptionCount(), 0u);
}

TEST_F(MessengerServiceTest, UnsubscribingByOwnerRemovesEverySubscriptionOfThatType) {
    Commons::Lifetime owner;
    Hub.Subscribe<ScoreMessage>(owner, [this](const ScoreMessage&) { Log.emplace_back("a"); });
    Hub.Subscribe<ScoreMessage>(
        owner, [this](const ScoreMessage&) { Log.emplace_back("b"); }, [](const ScoreMessage&) { return true; });
    Hub.Subscribe<OtherMessage>(owner, [this](const OtherMessage&) { Log.emplace_back("other"); });
    Hub.Subscribe<ScoreMessage>([this](const ScoreMessage&) { Log.emplace_back("stranger"); });

    // Owner and message type must both match: "a" and "b" go, filtered or not, while the owner's
    // other type and the subscription without an owner stay.
    Hub.Unsubscribe<ScoreMessage>(owner);
    Hub.Publish(ScoreMessage(1));
    Hub.Publish(OtherMessage());
    EXPECT_THAT(Log, ElementsAre("stranger", "other"));
}

TEST_F(MessengerServiceTest, TokensRemoveTheirSubscriptionOnceAndOnlyWhileTheHubLives) {
    auto first = Hub.Subscribe<ScoreMessage>([this](const ScoreMessage&) { Log.emplace_back("first"); });
    MessageSubscriptionToken copy;
    // Copies of a token stand for the same subscription, so disposing one also uses up the other.
    copy = first;
    Hub.Subscribe<ScoreMessage>([this](const ScoreMessage&) { Log.emplace_back("second"); });
    EXPECT_TRUE(copy == first);
    EXPECT_EQ(first.MessageType(), std::type_index(typeid(ScoreMessage)));

    // The first call removes the subscription. The two after it find nothing left and must neither
    // fail nor remove the second handler.
    first.Dispose();
    copy.Dispose();
    Hub.Unsubscribe(first);
    Hub.Publish(ScoreMessage(1));
    EXPECT_THAT(Log, ElementsAre("second"));

    MessageSubscriptionToken orphan;
    {
        MessengerService gone;
        orphan = gone.Subscribe<ScoreMessage>([](const ScoreMessage&) {});
    }
    // The hub that issued this token was destroyed with the block above, so disposing must not
    // reach into it.
    orphan.Dispose();
    // A default token names no subscription, which counts as a missing argument, unlike a token
    // whose subscription is already gone.
    EXPECT_THROW(Hub.Unsubscribe(MessageSubscriptionToken()), Commons::ArgumentNullException);
}

TEST_F(MessengerServiceTest, HandlersMayPublishSubscribeAndUnsubscribeDuringADelivery) {
    // Declared before the handler that captures it by reference and filled in afterwards; it has
    // to outlive both publishes.
    MessageSubscriptionToken last;
    Hub.Subscribe<ScoreMessage>([this](const ScoreMessage& message) {
        Log.push_back("outer " + std::to_string(message.Points));
        if (message.Points == 1) {
            Hub.Publish(OtherMessage());
            Hub.Subscribe<ScoreMessage>([this](const ScoreMessage&) { Log.emplace_back("late"); });
        }
    });
    Hub.Subscribe<OtherMessage>([this](const OtherMessage&) { Log.emplace_back("nested"); });
    Hub.Subscribe<ScoreMessage>([this, &last](const ScoreMessage&) {
        Log.emplace_back("removes the next");
        // On the second publish the token is already used up, so this call does nothing.
        last.Dispose();
    });
    last = Hub.Subscribe<ScoreMessage>([this](const ScoreMessage&) { Log.emplace_back("removed"); });

    Hub.Publish(ScoreMessage(1));
    Hub.Publish(ScoreMessage(2));
    // In the first publish, the nested message is delivered in full before the outer one goes on,
    // "late" joined too late to be included, and "removed" is dropped before its turn. In the
    // second publish, "late" takes part as the last subscription.
    EXPECT_THAT(Log, ElementsAre("outer 1", "nested", "removes the next", "outer 2", "removes the next", "late"));
}

TEST_F(MessengerServiceTest, UnsubscribeAllEmptiesTheWholeHub) {
    Commons::Lifetime owner;
    Hub.Subscribe<ScoreMessage>(owner, [this](const ScoreMessage&) { Log.emplace_back("owned"); });
    Hub.Subscribe<OtherMessage>([this](const OtherMessage&) { Log.emplace_back("other"); });
    Hub.UnsubscribeAll();
    Hub.Publish(ScoreMessage(1));
    Hub.Publish(OtherMessage());
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(Hub.SubscriptionCount(), 0u);
}

TEST_F(MessengerServiceTest, MissingArgumentsAreNamedAndAddNothing) {
    // Fails when nothing is thrown as well as when the wrong parameter is named. An exception of
    // another type leaves the helper and fails the test.
    auto expectNamed = [](const std::function<void()>& call, const std::string& name) {
        try {
            call();
            ADD_FAILURE() << "expected an error naming " << name;
        } catch (const Commons::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName, name);
        }
    };
    expectNamed([this] { Hub.Subscribe<ScoreMessage>(MessengerService::Handler<ScoreMessage>()); }, "deliveryAction");
    expectNamed(
        [this] { Hub.Subscribe<ScoreMessage>([](const ScoreMessage&) {}, MessengerService::Filter<ScoreMessage>()); },
        "messageFilter");
    expectNamed([this] { Hub.Subscribe<ScoreMessage>([](const ScoreMessage&) {}, MessengerService::ProxyPointer()); },
                "proxy");
    expectNamed([] { GenericMessage<int>(nullptr, 1); }, "sender");
    // The sender is valid here, so the error must come from the empty cancel action.
    expectNamed([] { CancellableGenericMessage<int>(std::make_shared<int>(0), 1, {}); }, "cancelAction");
    // The arguments are checked before anything is stored, so failed calls leave no half-made
    // subscription.
    EXPECT_EQ(Hub.SubscriptionCount(), 0u);
}

TEST(MessageTest, AMessageForgetsASenderThatIsGone) {
    auto sender = std::make_shared<std::string>("button");
    bool cancelled = false;
    CancellableGenericMessage<int> message(sender, 7, [&cancelled] { cancelled = true; });
    EXPECT_EQ(message.Sender(), sender);
    message.Cancel();
    EXPECT_TRUE(cancelled);
    // The message does not keep its sender alive: once the last shared pointer is reset, Sender()
    // answers null although the message still exists.
    sender.reset();
    EXPECT_EQ(message.Sender(), nullptr);
    EXPECT_EQ(ConnectionLostEventMessage().Sender(), nullptr);
}

/// Holds deliveries back until the test lets them through.
class QueueingProxy final : public IMessageProxy {
public:
    void Deliver(const IMessage& message, const MessageSubscription& subscription) override {
        // Both parameters are captured by reference, so the message and the subscription must
        // still exist when the held call runs.
        Held.emplace_back([&message, &subscription] { subscription.Deliver(message); });
    }
    std::vector<std::function<void()>> Held;
};

TEST_F(MessengerServiceTest, AProxyDecidesWhenTheHandlerRuns) {
    auto proxy = std::make_shared<QueueingProxy>();
    Hub.Subscribe<ScoreMessage>([this](const ScoreMessage&) { Log.emplace_back("late"); }, proxy);
    Hub.Subscribe<ScoreMessage>([this](const ScoreMessage&) { Log.emplace_back("direct"); });
    // A named message instead of a temporary, because the proxy's held call reads it after Publish
    // has returned.
    ScoreMessage message(1);
    Hub.Publish(message);
    // The held handler subscribed first, yet it does not hold up the one behind it.
    EXPECT_THAT(Log, ElementsAre("direct"));
    ASSERT_EQ(proxy->Held.size(), 1u);
    proxy->Held[0]();
    EXPECT_THAT(Log, ElementsAre("direct", "late"));
}

TEST_F(MessengerServiceTest, PublishAsyncDeliversOnAWorkerThenCallsBack) {
    // Atomic, because the worker writes these flags while the test thread reads them.
    std::atomic<bool> onOtherThread = false;
    std::atomic<bool> calledBack = false;
    auto caller = std::this_thread::get_id();
    Hub.Subscribe<ScoreMessage>(
        [&onOtherThread, caller](const ScoreMessage&) { onOtherThread = std::this_thread::get_id() != caller; });
    // Get waits for the worker, and the callback has run by the time it returns.
    Hub.PublishAsync(ScoreMessage(1), [&calledBack] { calledBack = true; }).Get();
    EXPECT_TRUE(onOtherThread);
    EXPECT_TRUE(calledBack);
}

TEST_F(MessengerServiceTest, AHandlerMayWaitForAWorkerThatPublishes) {
    std::atomic<int> heard = 0;
    Hub.Subscribe<OtherMessage>([&heard](const OtherMessage&) { ++heard; });
    // The handler blocks until another thread has published on the same hub. If the hub kept a
    // lock while running handlers, both threads would wait for each other forever.
    Hub.Subscribe<ScoreMessage>([this](const ScoreMessage&) { Hub.PublishAsync(OtherMessage()).Get(); });
    Hub.Publish(ScoreMessage(1));
    EXPECT_EQ(heard, 1);
}

TEST_F(MessengerServiceTest, ThreadsMaySubscribeAndPublishAtOnce) {
    std::atomic<int> heard = 0;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([this, &heard] {
            for (int round = 0; round < 50; ++round) {
                auto token = Hub.Subscribe<ScoreMessage>([&heard](const ScoreMessage&) { ++heard; });
                Hub.Publish(ScoreMessage(round));
                token.Dispose();
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // 4 threads * 50 rounds make 200 publishes, each heard at least by the subscription of its own
    // round. Subscriptions of other threads may hear it as well, so only the lower bound is fixed.
    EXPECT_GE(heard, 200);
    EXPECT_EQ(Hub.SubscriptionCount(), 0u);
}

TEST_F(MessengerServiceTest, ListenersHearMessagesOnlyWhileTheyAreInUse) {
    auto hub = std::make_shared<MessengerService>();
    // The listeners below are not given a hub, so it has to be registered before they are created.
    Commons::ServiceLocator<IMessengerService>::SetService(hub);
    {
        TemporaryMessageListener<ScoreMessage> listener([this](const ScoreMessage&) { Log.emplace_back("heard"); });
        AsyncTemporaryMessageListener<ScoreMessage> first;
        AsyncTemporaryMessageListener<ScoreMessage> firstOdd(
            [](const ScoreMessage& score) { return score.Points % 2 != 0; });
        hub->Publish(ScoreMessage(4));
        EXPECT_FALSE(firstOdd.Task().IsCompleted());
        hub->Publish(ScoreMessage(5));
        hub->Publish(ScoreMessage(7));
        ASSERT_TRUE(first.Task().IsCompleted());
        // Message 4 completes the unfiltered listener, while the odd one waits for 5. The later 7
        // does not replace either result.
        EXPECT_EQ(first.Task().Get().Points, 4);
        ASSERT_TRUE(firstOdd.Task().IsCompleted());
        EXPECT_EQ(firstOdd.Task().Get().Points, 5);
        listener.Dispose();
        hub->Publish(ScoreMessage(6));
    }
    // The listener hears 4, 5 and 7; 6 comes after it was disposed.
    EXPECT_THAT(Log, ElementsAre("heard", "heard", "heard"));
    EXPECT_EQ(hub->SubscriptionCount(), 0u);
    // Clears the global service so that later tests do not find this hub.
    Commons::ServiceLocator<IMessengerService>::SetService(nullptr);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
