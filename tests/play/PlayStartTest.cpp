// Starts whose content download goes wrong: the player is told so over the loading screen and can try again, and a
// try that works goes on into the game with what had come already.
#include "play/HubPlayFixture.h"

#include "app/startup/BootstrapperInitializer.h"
#include "app/startup/CloudPagePresenter.h"
#include "presentation/bundles/AssetsDownloader.h"
#include "screens/tutorial/IntroStory.h"

#include <filesystem>
#include <fstream>
#include <string>

// Everything of this file is in a namespace of its own: the play-throughs are compiled together.
namespace Zentor::Tidereach::Game::Testing::PlayStartFile {
namespace {

using PlayStart = HubPlayFixture;

/// The local cloud library's home in the game's data folder, where its offline and stalled-line markers go.
std::filesystem::path CloudHome(const GameHost& game) {
    return game.DataFolder() / "nimbus";
}

/// The downloaded copies on the device.
int DownloadedCopies(const GameHost& game) {
    std::error_code error;
    int count = 0;
    const auto folder = CloudHome(game) / "data" / "assets";
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        count += it->is_regular_file() ? 1 : 0;
    }
    return count;
}

bool AsksToRetry(Engine::PlayDriver& driver) {
    return driver.TryFind(BootstrapperInitializer::DownloadFailedText) != nullptr &&
           driver.TryFind(BootstrapperInitializer::RetryButton) != nullptr;
}

TEST_F(PlayStart, AFirstStartOfflineAsksToRetryUntilTheContentCanComeAndThenGoesOnToTheHub) {
    Start();
    std::ofstream(CloudHome(Game()) / "offline") << "";
    ExpectLoggedError("can't be reached");
    RunUntilStarted();
    Driver().RunUntil([this] { return AsksToRetry(Driver()); }, 60.0, "the question to try again");
    Driver().RunFor(1.0);
    SaveScreen("start-download-failed");
    EXPECT_FALSE(Game().Initializer()->IsFirstSceneRequested()) << "nothing goes on without the content";

    // Still offline: the question comes back.
    Driver().Tap(BootstrapperInitializer::RetryButton);
    Driver().RunFor(1.0);
    Driver().RunUntil([this] { return AsksToRetry(Driver()); }, 60.0, "the question again");
    // The back key closes it, but it returns: there is no other way on.
    Driver().PressBack();
    Driver().RunFor(2.0);
    EXPECT_TRUE(AsksToRetry(Driver()));

    std::filesystem::remove(CloudHome(Game()) / "offline");
    Driver().Tap(BootstrapperInitializer::RetryButton);
    RunUntilHub();
}

TEST_F(PlayStart, ADownloadThatStallsAsksToRetryAndTheRetryKeepsWhatCameAndGoesOnToTheHub) {
    Start({.DownloadBytesPerFrame = 32 * 1024});
    Driver().RunUntil([this] { return DownloadedCopies(Game()) > 0; }, 60.0, "the first downloaded copy");
    std::ofstream(CloudHome(Game()) / "stalled") << "";
    const int came = DownloadedCopies(Game());
    RunUntilStarted();
    Driver().RunFor(BootstrapperInitializer::SyncStallSeconds - 5.0);
    EXPECT_FALSE(AsksToRetry(Driver())) << "a quiet line is given its time";
    Driver().RunUntil([this] { return AsksToRetry(Driver()); }, 30.0, "the question to try again");
    Driver().RunFor(1.0);
    SaveScreen("start-download-stalled");
    EXPECT_EQ(DownloadedCopies(Game()), came) << "the bad news loses nothing";

    std::filesystem::remove(CloudHome(Game()) / "stalled");
    Driver().Tap(BootstrapperInitializer::RetryButton);
    RunUntilHub();
}

TEST_F(PlayStart, OnAFirstStartTheQuestionComesOverTheIntroStoryAndTheStoryGoesOnAfterARetry) {
    Start({.FreshTutorial = true});
    std::ofstream(CloudHome(Game()) / "offline") << "";
    ExpectLoggedError("can't be reached");
    RunUntilStarted();
    Driver().Tap(CloudPagePresenter::AcceptText);
    // The story opens a little after the question: the question is asked again above it.
    Driver().RunUntil([this] { return OpenElement<IntroStory>() != nullptr && AsksToRetry(Driver()); }, 60.0,
                      "the question over the story");
    Driver().RunFor(1.0);
    ASSERT_TRUE(AsksToRetry(Driver()));
    SaveScreen("start-download-failed-over-the-story");

    std::filesystem::remove(CloudHome(Game()) / "offline");
    Driver().Tap(BootstrapperInitializer::RetryButton);
    const auto& downloader = Commons::ServiceLocator<IAssetsDownloader>::Service();
    Driver().RunUntil([&downloader] { return !downloader.IsSyncing() && !downloader.LastSyncFailed(); }, 60.0,
                      "the content");
    EXPECT_FALSE(AsksToRetry(Driver()));
    Driver().Find("Next");
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing::PlayStartFile
