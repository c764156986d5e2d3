/*
 * Checks the loading overlay from its empty start to its hiding. The fixture builds the screen on
 * a canvas by hand, connects its labels and bar by field name and initializes it with a messenger
 * already registered. Start-up texts arrive as messages on that hub, while download progress comes
 * through OnUpdateLoading and is followed over frames, so those tests run the driver before they
 * read the bar. Hiding depends on how long the screen has been up, which the driver's time
 * decides.
 */
#include "screens/loading/InitialLoadingScreen.h"

#include <gtest/gtest.h>

#include "engine/ui/UiComponents.h"
#include "engine/ui/UiFixture.h"
#include "foundation/modules/ServiceLocator.h"

namespace Zentor::Tidereach::Game {
namespace {

constexpr double MegaByte = 1024.0 * 1024.0;

/// The screen on a canvas with its three labels and its bar, made as the layout makes it.
class InitialLoadingScreenTest : public Engine::Testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Engine::RegisterUiComponents(Types);
        RegisterLoadingScreenComponents(Types);
        Hub = std::make_shared<MessengerService>();
        Commons::ServiceLocator<IMessengerService>::SetService(Hub);
        auto& root = Box(MakeCanvas().GetGameObject(), "InitialLoadingOverlay", glm::vec2(0.5f), {0, 0}, {1920, 1080});
        Screen = &root.GetGameObject().AddComponent<InitialLoadingScreen>();
        const auto& type = Types.Get("InitialLoadingScreen");
        // Each object is named after the field it fills, so the tests can read a label by the
        // field's name.
        for (const char* field : {"_loadingText", "_percentageText", "_loadingProgressText"}) {
            auto& label = Box(root.GetGameObject(), field, glm::vec2(0.5f), {0, 0}, {600, 48});
            auto& text = label.GetGameObject().AddComponent<Engine::Label>();
            // The old text gives the first test something to find: the labels read empty only if
            // the screen clears them itself.
            text.Text = "left over";
            type.SetField(*Screen, field,
                          Engine::ObjectReference{Engine::Handle<Engine::GameObject>(label.GetGameObject())});
        }
        auto& bar = Box(root.GetGameObject(), "Bar", glm::vec2(0.5f), {0, 0}, {960, 40});
        Bar = &bar.GetGameObject().AddComponent<Engine::UiImage>();
        type.SetField(*Screen, "_progressBar",
                      Engine::ObjectReference{Engine::Handle<Engine::GameObject>(bar.GetGameObject())});
        Screen->Initialize(std::make_shared<UiState>());
    }
    void TearDown() override {
        // The locator is static and outlives the fixture, so the hub is taken out before the next
        // test.
        Commons::ServiceLocator<IMessengerService>::SetService(nullptr);
        UiFixture::TearDown();
    }

    std::string Size() { return Driver->ReadLabel("_loadingProgressText"); }

    Engine::ComponentTypes Types;
    std::shared_ptr<MessengerService> Hub;
    InitialLoadingScreen* Screen = nullptr;
    Engine::UiImage* Bar = nullptr;
};

TEST_F(InitialLoadingScreenTest, StartsEmptyAndShowsTheLatestStartUpText) {
    EXPECT_EQ(Driver->ReadLabel("_loadingText"), "");
    EXPECT_EQ(Size(), "");
    EXPECT_EQ(Bar->FillAmount, 0.0f);
    Hub->Publish(LoadingEventMessage("Connecting..."));
    Hub->Publish(LoadingEventMessage("Authenticating..."));
    EXPECT_EQ(Driver->ReadLabel("_loadingText"), "Authenticating...");
    Driver->RunFor(1.0);
    EXPECT_EQ(Bar->FillAmount, 0.0f) << "without a report the bar stays empty";
    EXPECT_EQ(Size(), "");
}

TEST_F(InitialLoadingScreenTest, TheSizeTextRoundsTheProgressAndCutsTheTotal) {
    struct Case {
        double Progress;
        double Total;
        const char* Text;
    };
    // Sizes are in units of 1,048,576 bytes. 12,939,428 bytes are 12.3400002 and show as 12.34,
    // while 7.5 and 3 get no trailing zeros. The total is cut, not rounded: 125,829,120 bytes are
    // exactly 120, and one byte less is 119.999999 and shows as 119.
    for (const auto& [progress, total, text] : std::vector<Case>{
             {12'939'428, 125'829'120, "(12.34mb / 120mb)"},
             {7.5 * MegaByte, 125'829'119, "(7.5mb / 119mb)"},
             {3 * MegaByte, 50 * MegaByte, "(3mb / 50mb)"},
             {0, 50 * MegaByte, "(0mb / 50mb)"},
         }) {
        EXPECT_EQ(InitialLoadingScreen::ProgressText(static_cast<float>(progress), total), text);
    }
}

TEST_F(InitialLoadingScreenTest, AJumpIsApproachedOverFramesAndTheFinalReportFreezesTheBar) {
    Screen->OnUpdateLoading(0, 50 * MegaByte);
    Driver->Step();
    EXPECT_EQ(Size(), "(0mb / 50mb)");
    // 10 of 50 is a fill of 0.2. After one frame the bar lies between 0 and that, and after two
    // more seconds it is closer but still below it.
    Screen->OnUpdateLoading(10 * MegaByte, 50 * MegaByte);
    Driver->Step();
    float first = Bar->FillAmount;
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 0.2f) << "the bar does not jump to the report";
    Driver->RunFor(2.0);
    EXPECT_GT(Bar->FillAmount, first) << "it follows the report over the next frames";
    EXPECT_LT(Bar->FillAmount, 0.2f);
    float frozen = Bar->FillAmount;
    std::string frozenText = Size();
    // Progress equal to total is the final report. Taken as a plain ratio it would pull the bar to
    // 1 and rewrite the text, so both are compared with what was shown before.
    Screen->OnUpdateLoading(1, 1);
    Driver->RunFor(1.0);
    EXPECT_EQ(Bar->FillAmount, frozen) << "the final report keeps what the last frame showed";
    EXPECT_EQ(Size(), frozenText);
}

TEST_F(InitialLoadingScreenTest, AReportOfNothingToDownloadCountsAsDone) {
    // Zero of zero has no ratio. It is treated like the final report, so nothing is drawn and the
    // empty look stays.
    Screen->OnUpdateLoading(0, 0);
    Driver->RunFor(0.5);
    EXPECT_EQ(Bar->FillAmount, 0.0f);
    EXPECT_EQ(Size(), "");
}

TEST_F(InitialLoadingScreenTest, HidingStaysUpForWhatIsLeftOfTheMinimumTime) {
    Driver->RunFor(0.2);
    int done = 0;
    // Called 0.2 seconds after the start. The screen is still up at 0.4 and gone by 0.6, and the
    // callback waits with it and runs once.
    Screen->Hide(std::nullopt, [&done] { ++done; });
    Driver->RunFor(0.2);
    EXPECT_TRUE(Screen->GetGameObject().IsActiveSelf()) << "0.4 s after it came up";
    EXPECT_EQ(done, 0);
    Driver->RunFor(0.2);
    EXPECT_FALSE(Screen->GetGameObject().IsActiveSelf());
    EXPECT_EQ(done, 1);
}

TEST_F(InitialLoadingScreenTest, HidingAfterTheMinimumTimeIsImmediate) {
    Driver->RunFor(2.0);
    int done = 0;
    // No frame follows, so both the switching off and the callback must happen inside the call.
    Screen->Hide(std::nullopt, [&done] { ++done; });
    EXPECT_FALSE(Screen->GetGameObject().IsActiveSelf());
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace Zentor::Tidereach::Game
