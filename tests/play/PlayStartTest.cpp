// Starts whose content download goes wrong: the player is told so over the loading screen and can try again, and a
// try that works goes on into the game with what had come already.
#include "play/HubPlayFixture.h"

#include "app/startup/BootstrapperInitializer.h"
#include "app/startup/CloudPagePresenter.h"
#include "presentation/bundles/AssetsDownloader.h"
#include "screens/tutorial/IntroStory.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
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
    Driver().RunUntil([this] { return !AsksToRetry(Driver()); }, 0.4, "the back key to close the question");
    Driver().RunUntil([this] { return AsksToRetry(Driver()); }, 2.0, "the question back after the back key");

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

TEST_F(PlayStart, ASlowDownloadThatStillReportsIsWaitedForAndARetryWhileItReportsKeepsIt) {
    Start({.DownloadBytesPerFrame = 32 * 1024});
    Driver().RunUntil([this] { return DownloadedCopies(Game()) > 0; }, 60.0, "the first downloaded copy");
    auto& downloader = Commons::ServiceLocator<IAssetsDownloader>::Service();
    // Shared with the handler, which stays subscribed as long as the game runs.
    auto reported = std::make_shared<std::vector<double>>();
    downloader.OnDownloading.Subscribe([reported](double now, double total) {
        if (now < total) {
            reported->push_back(total);
        }
    });
    const auto& totals = *reported;
    const auto stalled = CloudHome(Game()) / "stalled";
    std::ofstream(stalled) << "";
    RunUntilStarted();
    // Quiet for most of the limit, then a little comes, and so on for longer than the limit in all.
    for (int gap = 0; gap < 3; ++gap) {
        Driver().RunFor(BootstrapperInitializer::SyncStallSeconds - 20.0);
        const auto heard = totals.size();
        std::filesystem::remove(stalled);
        Driver().RunUntil([&] { return totals.size() > heard; }, 10.0, "a progress report");
        std::ofstream(stalled) << "";
    }
    EXPECT_FALSE(AsksToRetry(Driver())) << "a line that still brings something is given its time";
    ASSERT_TRUE(downloader.IsSyncing()) << "the download is slower than the limit";

    // A line that brings nothing for the whole limit is asked about.
    Driver().RunUntil([this] { return AsksToRetry(Driver()); }, BootstrapperInitializer::SyncStallSeconds + 10.0,
                      "the question to try again");
    // The line comes back while the question is up: Retry waits for that download instead of starting over.
    const auto heard = totals.size();
    std::filesystem::remove(stalled);
    Driver().RunUntil([&] { return totals.size() > heard; }, 10.0, "a progress report");
    Driver().Tap(BootstrapperInitializer::RetryButton);
    RunUntilHub();
    ASSERT_FALSE(totals.empty());
    EXPECT_TRUE(std::ranges::all_of(totals, [&](double total) { return total == totals.front(); }))
        << "every report is of the one download";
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
