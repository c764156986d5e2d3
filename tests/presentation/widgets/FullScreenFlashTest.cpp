/*
 * Drives a full-screen flash by publishing messages and watching one image appear, fade and hide.
 * The fixture puts a messenger in the service locator, builds a canvas with an image and a flash
 * component on it, and ties the two together. A test then publishes to that messenger, lets the
 * driver run game time and reads the image's tint and active state. The locator is shared between
 * tests, so teardown empties it. A last test without the fixture checks senders and hit numbers on
 * a messenger of its own.
 */
#include "presentation/widgets/FullScreenFlash.h"

#include <gtest/gtest.h>

#include "engine/ui/UiFixture.h"
#include "foundation/modules/ServiceLocator.h"

namespace Zentor::Tidereach::Game {
namespace {

class FullScreenFlashTest : public Engine::Testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Hub = std::make_shared<MessengerService>();
        // Set before the flash component exists, so that the messenger it listens on is the one
        // the tests publish to.
        Commons::ServiceLocator<MessengerService>::SetService(Hub);
        auto& canvas = MakeCanvas();
        auto& image = Box(canvas.GetGameObject(), "Flash", glm::vec2(0.5f), {0, 0}, {1920, 1080});
        Image = &image.GetGameObject().AddComponent<Engine::UiImage>();
        Flash = &canvas.GetGameObject().AddComponent<FullScreenFlash>();
        Engine::ComponentTypes types;
        types.Register<FullScreenFlash>("FullScreenFlash")
            .SetField(*Flash, "_image",
                      Engine::ObjectReference{Engine::Handle<Engine::GameObject>(image.GetGameObject())});
        // The component was added before its image field was set, so it goes through enabling once
        // more with the field in place.
        Flash->SetEnabled(false);
        Flash->SetEnabled(true);  // listens, and hides the image, once it has one
    }
    void TearDown() override {
        Commons::ServiceLocator<MessengerService>::SetService(nullptr);
        UiFixture::TearDown();
    }

    // The alpha is 0.8 times the curve, which falls from 1 to 0 over the duration: halfway it is
    // 0.8 * 0.5 = 0.4.
    static FlashScreenMessage WhiteFading(float duration) {
        return {Engine::Color(1.0f, 1.0f, 1.0f, 0.8f), duration,
                Engine::AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}})};
    }
    bool Showing() const { return Image->GetGameObject().IsActiveSelf(); }

    std::shared_ptr<MessengerService> Hub;
    Engine::UiImage* Image = nullptr;
    FullScreenFlash* Flash = nullptr;
};

TEST_F(FullScreenFlashTest, AFlashFadesAlongItsCurveAndHidesAtItsEnd) {
    EXPECT_FALSE(Showing());
    Hub->Publish(WhiteFading(0.5f));
    EXPECT_TRUE(Showing());
    float previous = Image->Tint.a;
    EXPECT_LE(previous, 0.8f);
    Driver->RunFor(0.25);
    EXPECT_LT(Image->Tint.a, previous);
    EXPECT_NEAR(Image->Tint.a, 0.4f, 0.1f);
    // 0.25 + 0.3 = 0.55 s, just past the 0.5 s duration.
    Driver->RunFor(0.3);
    EXPECT_FALSE(Showing());
}

TEST_F(FullScreenFlashTest, TheFirstFlashToEndHidesTheImage) {
    Hub->Publish(WhiteFading(0.5f));
    Driver->RunFor(0.2);
    Hub->Publish(WhiteFading(1.0f));
    // At 0.6 s the first flash ended 0.1 s ago, while the second, begun at 0.2 s, would run until
    // 1.2 s. The image is hidden all the same.
    Driver->RunFor(0.4);
    EXPECT_FALSE(Showing());
}

TEST_F(FullScreenFlashTest, ADisabledFlashHearsNothing) {
    Flash->SetEnabled(false);
    Hub->Publish(WhiteFading(0.5f));
    EXPECT_FALSE(Showing());
}

TEST(CueMessagesTest, CuesHaveNoSenderAndTheLastOfAMultiHitIsKnown) {
    MessengerService hub;
    std::vector<bool> lastHits;
    int senders = 0;
    hub.Subscribe<IMessage>([&](const IMessage& message) { senders += message.Sender() != nullptr; });
    hub.Subscribe<TriggerMultipleDamageOnTargetMessage>(
        [&](const TriggerMultipleDamageOnTargetMessage& hit) { lastHits.push_back(hit.IsLastHit()); });
    for (int hit = 1; hit <= 3; ++hit) {
        // Hits count from 1, so of three hits the one numbered 3 is the last.
        hub.Publish(TriggerMultipleDamageOnTargetMessage(TriggerDamageOnTargetMessage::AllTargets, 3, hit));
    }
    hub.Publish(TriggerDamageOnTargetMessage(0));
    hub.Publish(TriggerShowGachaResultMessage());
    hub.Publish(TriggerActiveGachaCloseButtonMessage());
    EXPECT_EQ(lastHits, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(senders, 0);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
