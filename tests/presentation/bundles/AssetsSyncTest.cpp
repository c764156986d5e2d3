/*
 * Runs the asset sync from listing to download to path index, against a cloud SDK that serves
 * files out of a folder on disk. The fixture writes the content and its index.json, points the SDK
 * at the folder and opens a session; a test then starts a sync and pumps SDK and frames by hand
 * until the task is done. Files named offline or stalled in that folder cut or silence the line in
 * mid-test. Results are read from the reported progress, the log lines and the index of local
 * paths. The last tests check the name filter and the path providers without the SDK.
 */
#include "presentation/bundles/AssetsDownloader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "BundleTestDoubles.h"
#include "backend/lantern/LanternService.h"
#include "cloudsdk/application/NIMBUSSDK.h"
#include "engine/assets/BundleFixture.h"
#include "engine/core/WorldFixture.h"
#include "foundation/hashing/HashStrategy.h"
#include "presentation/bundles/AssetBundleService.h"
#include "presentation/bundles/LanternAssetPathProvider.h"
#include "shell/logging/Log.h"

namespace Zentor::Tidereach::Game {
namespace AssetsSyncTestFile {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

/// The remote-service session as the downloader sees it: just the assets object, or none.
class AssetsOnlyLantern final : public ILanternService {
public:
    // This getter and the next return the public fields below, so a test changes what the
    // downloader sees by assigning or resetting them.
    std::shared_ptr<Nimbus::Assets> LanternAssets() const override { return Assets; }
    std::shared_ptr<Nimbus::Session> LanternSession() const override { return Session; }
    std::shared_ptr<Nimbus::Analytics> LanternAnalytics() const override { return nullptr; }
    Commons::Task<> Start() override { return Commons::CompletedTask(); }
    void OpenPrivacyWeb() override {}
    Commons::Task<bool> HandleRequiredConsents(std::string /*locale*/) override {
        return Commons::Task<bool>::FromResult(true);
    }
    Commons::Task<bool> HandleEraser(std::string /*locale*/) override { return Commons::Task<bool>::FromResult(true); }

    // Assets is built from the session, so it is declared after it and is released first when the
    // members are destroyed in reverse order.
    std::shared_ptr<Nimbus::Session> Session;
    std::shared_ptr<Nimbus::Assets> Assets;
};

// Gives the hash in the form the index lists it. Each byte takes two digits, so 10 becomes 0a and
// not a, and the 16 bytes of an MD5 hash make 32 characters.
std::string Md5Hex(const std::string& bytes) {
    std::string hex;
    for (auto byte : Commons::HashStrategy::Md5().Hash(bytes)) {
        hex += fmt::format("{:02x}", byte);
    }
    return hex;
}

/// A fresh local cloud library serving a few packed bundles, a downloadable bank and an asset the sync skips.
class AssetsSyncTest : public Engine::Testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The process number and the test name keep tests apart, whether they run side by side or
        // one after the other, so none finds the downloaded copies of another.
        Home =
            std::filesystem::temp_directory_path() / ("tidereach-sync-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left files under the same name, and a first sync must
        // find nothing cached.
        std::filesystem::remove_all(Home);
        Engine::BundleManifest manifest;
        manifest.Bundles["sync_hero"].AllDependencies = {"sync_shared"};
        // Naming the bundle is enough to create its entry, with no dependencies, so the manifest
        // knows both bundles.
        manifest.Bundles["sync_shared"];
        // The order of the Serve calls is the order of Entries: the manifest is 0 and sync_hero is
        // 1, which a test below relies on when it looks up a listed hash by position.
        Serve("mainmanifest", Engine::Testing::BundleWriter("mainmanifest")
                                  .Add("BundleManifest", "Record", Commons::Json::Serialize(manifest), "BundleManifest")
                                  .Bytes());
        Serve("sync_hero",
              Engine::Testing::BundleWriter("sync_hero").Add("Name", "Record", Testing::NoteJson("Ember")).Bytes());
        Serve("sync_shared",
              Engine::Testing::BundleWriter("sync_shared").Add("Name", "Record", Testing::NoteJson("Shared")).Bytes());
        Serve("DLCSoundBank.sounds", "bank-bytes");
        // Listed like the rest but refused by the name filter, so a first sync counts 5 assets and
        // downloads 4.
        Serve("resources--icons", "built in already");
        WriteIndex();
        Nimbus::NIMBUSSDK::InitializeWithPath(Home.string());
        Lantern->Session = OpenSession();
        Lantern->Assets = std::make_shared<Nimbus::Assets>(*Lantern->Session);
    }
    void TearDown() override {
        // The assets object goes before the session it was built from. The pumps then give the SDK
        // and the world two more rounds while both the world and the folder still exist; the
        // folder is removed last.
        Lantern->Assets.reset();
        Lantern->Session.reset();
        Pump(2);
        WorldFixture::TearDown();
        std::filesystem::remove_all(Home);
    }

    // Puts a file in the served folder and adds it to the list in memory; the SDK's index file
    // doesn't change until WriteIndex is called. Without a listed hash the real one is used, and
    // passing another makes the listing disagree with the bytes. Entries are only ever added, so
    // serving a name twice would list it twice.
    void Serve(const std::string& name, const std::string& bytes, const std::string& listedHash = {}) {
        auto path = Home / "content" / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        Entries.push_back(boost::json::object{{"Name", name},
                                              {"Size", static_cast<std::int64_t>(bytes.size())},
                                              {"Hash", listedHash.empty() ? Md5Hex(bytes) : listedHash}});
    }
    void WriteIndex() { std::ofstream(Home / "content" / "index.json") << boost::json::serialize(Entries); }

    std::shared_ptr<Nimbus::Session> OpenSession() {
        Nimbus::IdentitySessionParameters parameters;
        parameters.SetClientId("tidereach");
        parameters.SetClientSecret("a-secret");
        parameters.SetDistributionChannel("GooglePlay");
        parameters.SetServerUrl(Nimbus::Application::ServerProduction());
        auto session = std::make_shared<Nimbus::Session>(parameters);
        // Both callbacks are empty, so the outcome of the restore is not looked at here. The pump
        // gives the SDK one update before the session is used.
        session->Restore("refresh-token", [] {}, [](Nimbus::Session::ErrorCode) {});
        Pump(1);
        return session;
    }

    void Pump(int times) {
        // The SDK is updated before the frame runs, so what an update delivers is there for the
        // frame that follows.
        for (int index = 0; index < times; ++index) {
            Nimbus::Application::Update();
            RunFrames(1);
        }
    }

    /// One sync by a new downloader, as a new start of the game runs it; the progress it reported.
    std::vector<std::pair<double, double>> Sync(std::shared_ptr<LanternAssetsDownloader>& downloader) {
        // The caller's downloader is replaced, so nothing kept in memory by an earlier one carries
        // over. The copies on disk under Home do, and a second call shows what is found cached.
        downloader = std::make_shared<LanternAssetsDownloader>(Lantern, &SyncLog);
        std::vector<std::pair<double, double>> progress;
        downloader->OnDownloading.Subscribe(
            [&progress](double now, double total) { progress.emplace_back(now, total); });
        auto sync = downloader->SyncRemoteAssetsAsync();
        // A sync may finish inside the call that starts it, so a completed task is accepted as
        // well as the busy state.
        EXPECT_TRUE(sync.IsCompleted() || downloader->IsSyncing());
        for (int frame = 0; frame < 100000 && !sync.IsCompleted(); ++frame) {
            Pump(1);
        }
        EXPECT_TRUE(sync.IsCompleted());
        EXPECT_FALSE(downloader->IsSyncing());
        return progress;
    }

    std::vector<std::string> Lines(std::string_view prefix) const {
        std::vector<std::string> found;
        for (const auto& line : Written) {
            if (line.starts_with(prefix)) {
                found.push_back(line);
            }
        }
        return found;
    }

    std::filesystem::path Home;
    boost::json::array Entries;
    std::shared_ptr<AssetsOnlyLantern> Lantern = std::make_shared<AssetsOnlyLantern>();
    // Written takes lines of any level and Errors the error lines among them, so an error is found
    // in both. The two are declared before the log that fills them and so outlive it.
    std::vector<std::string> Written;
    std::vector<std::string> Errors;
    DefaultLog SyncLog{LogLevel::Info, [this](LogLevel level, std::string_view line) {
                           Written.emplace_back(line);
                           if (level == LogLevel::Error) {
                               Errors.emplace_back(line);
                           }
                       }};
};

TEST_F(AssetsSyncTest, AFirstSyncDownloadsASecondDownloadsNothingAndADamagedCopyIsFetchedAgain) {
    std::shared_ptr<LanternAssetsDownloader> downloader;
    auto progress = Sync(downloader);
    EXPECT_THAT(Lines("Lantern assets: "), ElementsAre("Lantern assets: 5 in total, 4 not cached"));
    EXPECT_EQ(Lines("Lantern loading progress: ").size(), 4U) << "one progress report a downloaded asset";
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), std::make_pair(1.0, 1.0));
    // The last report is left out, as it is the end report of 1 out of 1. In those before it the
    // amount done must still be short of the total.
    for (std::size_t index = 0; index + 1 < progress.size(); ++index) {
        EXPECT_LT(progress[index].first, progress[index].second) << "only reports that differ are passed on";
    }
    EXPECT_TRUE(Errors.empty());
    EXPECT_FALSE(downloader->LastSyncFailed());

    // Every remote asset has an entry; the skipped one has no local copy.
    const auto& index = *downloader->DownloadedAssets();
    // The size is 5, not 4, because the skipped asset is entered too. The reference points into
    // this downloader and must not be used once the next Sync replaces it.
    EXPECT_EQ(index.Size(), 5U);
    EXPECT_EQ(index.Find("resources--icons"), std::string());
    // This shows only that there is an entry, since an empty path is one as well; the file check
    // on the next line proves the copy.
    ASSERT_TRUE(index.Find("sync_hero"));
    EXPECT_TRUE(std::filesystem::is_regular_file(*index.Find("sync_hero")));

    // The bundles load from their downloaded copies, dependencies first.
    auto paths = std::make_shared<LanternAssetPathProvider>(downloader);
    auto loader = std::make_shared<AssetBundleLoader>(paths, std::make_shared<EngineAssetBundleFactory>(),
                                                      std::vector<std::string>{"mainmanifest"});
    AssetBundleService service(loader);
    // The name goes through the downloaded manifest, which lists sync_shared under sync_hero, so
    // this one call opens three downloaded files.
    auto name = service.GetAssetFromBundle<Testing::Note>("sync_hero", "Name");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->Text, "Ember");
    EXPECT_TRUE(loader->IsOpen("sync_shared"));
    auto audio = LanternAudioPathProvider(paths).BasePathOf("DLCSoundBank");
    ASSERT_TRUE(audio);
    // The base path ends in its separator, so the file name is added directly.
    EXPECT_TRUE(std::filesystem::is_regular_file(*audio + "DLCSoundBank.sounds")) << *audio;
    // The bundles are closed before the file of sync_hero is overwritten further down.
    service.UnloadAllBundles();

    Written.clear();
    // With nothing to download there is no progress on the way, but the end is still reported,
    // once, for those who wait for it.
    progress = Sync(downloader);
    EXPECT_THAT(Lines("Lantern assets: "), ElementsAre("Lantern assets: 5 in total, 0 not cached"));
    EXPECT_TRUE(Lines("Lantern loading progress: ").empty()) << "nothing is downloaded again";
    EXPECT_THAT(progress, ElementsAre(std::make_pair(1.0, 1.0)));

    // The new bytes no longer match the listed hash, so this one copy counts as not cached and is
    // fetched again, while the other three are kept.
    std::ofstream(*downloader->DownloadedAssets()->Find("sync_hero"), std::ios::binary) << "scribbled over";
    Written.clear();
    Sync(downloader);
    EXPECT_THAT(Lines("Lantern assets: "), ElementsAre("Lantern assets: 5 in total, 1 not cached"));
    EXPECT_EQ(Lantern->Assets->GetChecksum("sync_hero"), Entries[1].as_object().at("Hash").as_string());
    EXPECT_TRUE(Errors.empty());
}

TEST_F(AssetsSyncTest, ARefusedDownloadIsNotedAndTheSyncStillEndsWithWhatTheDeviceHas) {
    // One asset whose bytes don't match its listing, and one that is listed but absent: the service refuses both.
    Serve("sync_broken", "these bytes", "0123456789abcdef0123456789abcdef");
    // It is served first, so that it gets a listing with a proper hash, and then removed: the
    // index offers it but there is nothing to fetch.
    Serve("sync_absent", "never packed");
    std::filesystem::remove(Home / "content" / "sync_absent");
    // The index written in SetUp lacks these two, so it is written again with 7 entries.
    WriteIndex();
    std::shared_ptr<LanternAssetsDownloader> downloader;
    auto progress = Sync(downloader);
    EXPECT_THAT(Lines("Lantern load assets failed: "), Not(IsEmpty()));
    EXPECT_THAT(Errors, Not(Contains(HasSubstr("Lantern load assets failed: "))))
        << "the service's refusal is information, not an error";
    EXPECT_EQ(progress.back(), std::make_pair(1.0, 1.0));
    // An empty path means that the asset is known but has no copy on the device. Both refused
    // assets stay in the index that way.
    EXPECT_EQ(downloader->DownloadedAssets()->Find("sync_broken"), std::string());
    EXPECT_EQ(downloader->DownloadedAssets()->Find("sync_absent"), std::string());
    EXPECT_NE(downloader->DownloadedAssets()->Find("sync_hero"), std::string());
    EXPECT_FALSE(downloader->LastSyncFailed()) << "another try would bring the refused assets no more than this one";
}

TEST_F(AssetsSyncTest, ADownloadThatFailsOnTheLineEndsTheSyncAsFailedAndTheNextOneMendsIt) {
    auto downloader = std::make_shared<LanternAssetsDownloader>(Lantern, &SyncLog);
    std::vector<std::pair<double, double>> progress;
    downloader->OnDownloading.Subscribe([&progress](double now, double total) { progress.emplace_back(now, total); });
    auto sync = downloader->SyncRemoteAssetsAsync();
    // Pumping stops at the first report, so the line is cut after exactly one asset. The number
    // matters for the count of what is left further down.
    for (int frame = 0; frame < 1000 && progress.empty(); ++frame) {
        Pump(1);
    }
    ASSERT_EQ(progress.size(), 1U) << "one asset has come";
    std::ofstream(Home / "offline") << "";
    for (int frame = 0; frame < 1000 && !sync.IsCompleted(); ++frame) {
        Pump(1);
    }
    ASSERT_TRUE(sync.IsCompleted());
    // The report of 1 out of 1 says that the sync is over, not that it went well. Those who need
    // to know must ask LastSyncFailed.
    EXPECT_EQ(progress.back(), std::make_pair(1.0, 1.0));
    EXPECT_TRUE(downloader->LastSyncFailed()) << "the line lost the rest, and another try can bring it";
    EXPECT_NE(downloader->DownloadedAssets()->Find("DLCSoundBank.sounds"), std::string()) << "what came is indexed";

    std::filesystem::remove(Home / "offline");
    Written.clear();
    Sync(downloader);
    // Of the 4 wanted assets one came before the cut, so 3 are left. The copy is found again by a
    // new downloader, which knows nothing of the failed sync.
    EXPECT_THAT(Lines("Lantern assets: "), ElementsAre("Lantern assets: 5 in total, 3 not cached"));
    EXPECT_FALSE(downloader->LastSyncFailed());
    EXPECT_TRUE(Errors.empty());
}

TEST_F(AssetsSyncTest, WithoutMetadataTheSyncLogsAnErrorAndEnds) {
    // A null assets object leaves the sync with no source for a listing, and it must end with an
    // error in the log rather than wait.
    Lantern->Assets.reset();
    std::shared_ptr<LanternAssetsDownloader> downloader;
    auto progress = Sync(downloader);
    EXPECT_THAT(Errors, Contains(HasSubstr("Lantern load assets metadata failed")));
    EXPECT_THAT(progress, ElementsAre(std::make_pair(1.0, 1.0)));
    EXPECT_TRUE(downloader->IsSyncDone());
    EXPECT_TRUE(downloader->LastSyncFailed());
}

TEST_F(AssetsSyncTest, OfflineTheSyncFindsTheCopiesOfTheLastListingOnTheDevice) {
    auto known = Home / "KnownAssets.json";
    // Unlike Sync, this passes the file in which the downloader keeps the last listing. The three
    // downloaders below share that file, so the second can learn from it what the first one was
    // told.
    auto syncWith = [&](std::shared_ptr<LanternAssetsDownloader>& downloader) {
        downloader = std::make_shared<LanternAssetsDownloader>(Lantern, &SyncLog, known);
        auto sync = downloader->SyncRemoteAssetsAsync();
        for (int frame = 0; frame < 100000 && !sync.IsCompleted(); ++frame) {
            Pump(1);
        }
        EXPECT_TRUE(sync.IsCompleted());
    };
    std::shared_ptr<LanternAssetsDownloader> online;
    syncWith(online);
    ASSERT_TRUE(Errors.empty());
    auto onlinePath = online->DownloadedAssets()->Find("sync_hero");
    ASSERT_TRUE(onlinePath && !onlinePath->empty());

    // The line stays cut for the rest of the test, so both later syncs have to do without the
    // service.
    std::ofstream(Home / "offline") << "";
    std::shared_ptr<LanternAssetsDownloader> offline;
    syncWith(offline);
    EXPECT_THAT(Errors, Contains(HasSubstr("can't be reached")));
    // The paths are compared whole: the remembered listing must lead to the very copy that the
    // online sync made. The error is logged all the same, though the sync doesn't count as failed.
    EXPECT_EQ(offline->DownloadedAssets()->Find("sync_hero"), onlinePath);
    EXPECT_NE(offline->DownloadedAssets()->Find("DLCSoundBank.sounds"), std::string());
    EXPECT_FALSE(offline->LastSyncFailed()) << "the device has all of the last listing";

    // Without a remembered listing (a first start offline) the index is empty, and the sync still ends.
    std::filesystem::remove(known);
    // The offline sync has already logged an error, which would otherwise satisfy the check below.
    Errors.clear();
    std::shared_ptr<LanternAssetsDownloader> firstStart;
    syncWith(firstStart);
    EXPECT_FALSE(Errors.empty());
    EXPECT_EQ(firstStart->DownloadedAssets()->Size(), 0U);
    EXPECT_TRUE(firstStart->LastSyncFailed()) << "a device that knows of no content is not ready";
}

TEST_F(AssetsSyncTest, AWaitBegunAtTheEndReportFindsTheSyncOver) {
    // A start reads IsSyncing when it begins to wait, and then waits for the end report: a wait that begins just as
    // the end is told must find the sync over, since that report never comes again.
    auto downloader = std::make_shared<LanternAssetsDownloader>(Lantern, &SyncLog);
    std::vector<bool> syncingWhenTheEndIsTold;
    // The state is read inside the handler, since a check after the sync would miss the moment
    // that matters. The downloader must therefore stop being busy before it sends the end report,
    // not after.
    downloader->OnDownloading.Subscribe([&](double now, double total) {
        if (now >= total) {
            syncingWhenTheEndIsTold.push_back(downloader->IsSyncing());
        }
    });
    auto sync = downloader->SyncRemoteAssetsAsync();
    for (int frame = 0; frame < 1000 && !sync.IsCompleted(); ++frame) {
        Pump(1);
    }
    // One element is expected, so this also fails if the end is told twice or not at all.
    EXPECT_THAT(syncingWhenTheEndIsTold, ElementsAre(false));
}

TEST_F(AssetsSyncTest, ASyncStartedOverAStalledOneTakesOverAndKeepsWhatCame) {
    auto downloader = std::make_shared<LanternAssetsDownloader>(Lantern, &SyncLog);
    std::vector<std::pair<double, double>> progress;
    // Both syncs run on this one downloader, so the vector collects the reports of the two
    // together.
    downloader->OnDownloading.Subscribe([&progress](double now, double total) { progress.emplace_back(now, total); });
    auto stalled = downloader->SyncRemoteAssetsAsync();
    for (int frame = 0; frame < 1000 && progress.empty(); ++frame) {
        Pump(1);
    }
    ASSERT_EQ(progress.size(), 1U) << "one asset has come";
    std::ofstream(Home / "stalled") << "";
    // The stalled file stops the downloads without failing them, so the sync neither goes on nor
    // ends and stays busy.
    Pump(50);
    EXPECT_EQ(progress.size(), 1U) << "the line is quiet";
    EXPECT_TRUE(downloader->IsSyncing());

    // Clearing the log leaves the listing line of the newer sync as the one that Lines finds.
    Written.clear();
    auto again = downloader->SyncRemoteAssetsAsync();
    // The newer sync gets under way while the line is still quiet, so it takes over from a sync
    // that is stuck and not from one that has ended.
    Pump(10);
    std::filesystem::remove(Home / "stalled");
    for (int frame = 0; frame < 1000 && !again.IsCompleted(); ++frame) {
        Pump(1);
    }
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_THAT(Lines("Lantern assets: "), ElementsAre("Lantern assets: 5 in total, 3 not cached"))
        << "what came before the line went quiet is not fetched again";
    // The old download goes on too once the line is back; it ends without a word.
    Pump(50);
    // The older task has to complete as well, and the count below shows that it does so without a
    // second end report.
    EXPECT_TRUE(stalled.IsCompleted());
    EXPECT_EQ(std::ranges::count(progress, std::make_pair(1.0, 1.0)), 1) << "one end, told by the newer sync";
    EXPECT_FALSE(downloader->IsSyncing());
    EXPECT_FALSE(downloader->LastSyncFailed());
    EXPECT_TRUE(Errors.empty());
}

TEST_F(AssetsSyncTest, AnOlderSyncThatBringsEverythingFirstTellsTheEndAndTheNewerOneEndsQuietly) {
    auto downloader = std::make_shared<LanternAssetsDownloader>(Lantern, &SyncLog);
    std::vector<std::pair<double, double>> progress;
    downloader->OnDownloading.Subscribe([&progress](double now, double total) { progress.emplace_back(now, total); });
    auto older = downloader->SyncRemoteAssetsAsync();
    for (int frame = 0; frame < 1000 && progress.empty(); ++frame) {
        Pump(1);
    }
    ASSERT_EQ(progress.size(), 1U);
    // The older sync's reports are told from others by this total, so it is kept before the newer
    // sync begins.
    const double olderTotal = progress.front().second;
    std::ofstream(Home / "stalled") << "";
    Pump(10);

    // The newer sync finds one more asset, so the older one is done first once the line is back.
    Serve("sync_late", "some late bytes");
    // The newer sync reads this longer listing: 6 assets to have, one of them cached, leaves 5
    // less 1, or 4, to fetch. The older one has 3 left.
    WriteIndex();
    auto newer = downloader->SyncRemoteAssetsAsync();
    Pump(10);
    std::filesystem::remove(Home / "stalled");
    for (int frame = 0; frame < 1000 && !older.IsCompleted(); ++frame) {
        Pump(1);
    }
    ASSERT_TRUE(older.IsCompleted());
    // The first report already has this total, so more than one is needed to show that the older
    // sync went on reporting after the newer one began.
    EXPECT_GT(std::ranges::count_if(progress, [&](const auto& report) { return report.second == olderTotal; }), 1)
        << "the older sync's progress still counts while the newer one runs";
    EXPECT_FALSE(newer.IsCompleted());
    EXPECT_EQ(progress.back(), std::make_pair(1.0, 1.0)) << "the older sync told the end";
    // The busy state ends with the end report and not with the last task: the newer sync is still
    // running here.
    EXPECT_FALSE(downloader->IsSyncing());
    EXPECT_FALSE(downloader->LastSyncFailed());
    EXPECT_NE(downloader->DownloadedAssets()->Find("sync_hero"), std::string());

    for (int frame = 0; frame < 1000 && !newer.IsCompleted(); ++frame) {
        Pump(1);
    }
    ASSERT_TRUE(newer.IsCompleted());
    // The newer sync finds the end already told and must stay silent, or a listener would see the
    // game's start finish twice.
    EXPECT_EQ(std::ranges::count(progress, std::make_pair(1.0, 1.0)), 1) << "one end";
    EXPECT_FALSE(downloader->IsSyncing());
    EXPECT_TRUE(Errors.empty());
}

TEST(AssetsDownloadFilterTest, DecidesByNameAndCachedAssetsAreNeverDownloaded) {
    struct Case {
        const char* Name;
        bool Downloaded;
    };
    // The ending alone does not decide: a .json name passes under characters--heroes-- but not as
    // campaign.json or under resources--. Likewise mainmanifest passes while heroes.manifest does
    // not.
    for (const auto& [name, downloaded] : std::vector<Case>{{"characters--heroes--ember.json", true},
                                                            {"characters--heroes--ember", false},
                                                            {"resources--icons.json", false},
                                                            {"resources--icons", false},
                                                            {"campaign.json", false},
                                                            {"heroes.manifest", false},
                                                            {"mainmanifest", true},
                                                            {"yellow_environment_manifest", true},
                                                            {"DLCSoundBank.sounds", true}}) {
        AssetMetadata record;
        record.Name = name;
        EXPECT_EQ(LanternAssetsDownloader::FilterAssetsToDownload(record), downloaded) << name;
    }
    std::vector<std::string> lines;
    DefaultLog log(LogLevel::Info, [&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
    // Of the three records b drops out as cached and c.json by its name, which leaves a. The log
    // counts what is left after both checks, so it says 1 not cached although c.json is not cached
    // either.
    std::vector<AssetMetadata> metadata(3);
    metadata[0].Name = "a";
    metadata[1].Name = "b";
    metadata[1].IsCached = true;
    metadata[2].Name = "c.json";
    EXPECT_THAT(LanternAssetsDownloader::DefineAssetsToLoad(metadata, log), ElementsAre("a"));
    EXPECT_THAT(lines, ElementsAre("Lantern assets: 3 in total, 1 not cached"));
}

/// A downloader whose path index a test fills in.
class IndexOnlyDownloader final : public IAssetsDownloader {
public:
    // The pointer leads to the live index, so a path set after a provider was built is seen by
    // that provider.
    const AssetPathIndex* DownloadedAssets() const override { return &Index; }
    Commons::Task<> SyncRemoteAssetsAsync() override { return Commons::CompletedTask(); }
    Commons::Task<> CleanupCacheAsync() override { return Commons::CompletedTask(); }
    Commons::Task<> DownloadAssetsAsync(std::vector<std::string> /*assetIds*/) override {
        return Commons::CompletedTask();
    }
    bool IsSyncing() const override { return false; }
    AssetPathIndex Index;
};

TEST(LanternPathProvidersTest, PathsComeFromTheIndexAndABanksFolderKeepsItsSeparator) {
    auto downloader = std::make_shared<IndexOnlyDownloader>();
    downloader->Index.Set("DLCSoundBank.sounds", "/data/assets/DLCSoundBank.sounds");
    downloader->Index.Set("absent", "");
    auto paths = std::make_shared<LanternAssetPathProvider>(downloader);
    // An asset without a copy gives an empty path and a name without an entry gives no value.
    // Callers can tell the two apart, and an empty name is refused as a wrong argument.
    EXPECT_EQ(paths->GetPath("absent"), std::string());
    EXPECT_EQ(paths->GetPath("unknown"), std::nullopt);
    try {
        paths->GetPath("");
        FAIL();
    } catch (const Commons::ArgumentException& error) {
        EXPECT_EQ(error.ParamName, "assetId");
    }
    // The empty path of the absent asset is included, so those who go through the list must expect
    // entries without a file.
    EXPECT_THAT(paths->GetAllPaths(), ElementsAre("/data/assets/DLCSoundBank.sounds", ""));

    LanternAudioPathProvider audio(paths);
    // The provider looks up the bank's name with .sounds added and cuts the file name off the path
    // it finds, keeping the slash at the end.
    EXPECT_EQ(audio.BasePathOf("DLCSoundBank"), "/data/assets/");
    EXPECT_EQ(audio.BasePathOf("OtherBank"), std::nullopt);
    // Setting the name again replaces its path. A bank that is known but not downloaded gives an
    // empty base path, while OtherBank, which has no entry, gives no value.
    downloader->Index.Set("DLCSoundBank.sounds", "");
    EXPECT_EQ(audio.BasePathOf("DLCSoundBank"), std::string());
    EXPECT_EQ(LanternAssetPathProvider(std::make_shared<FakeAssetsDownloader>()).GetPath("x"), std::nullopt);
}

}  // namespace AssetsSyncTestFile
}  // namespace Zentor::Tidereach::Game
