#include "cloudsdk/assets/Assets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "../CloudFixture.h"

namespace Nimbus::Testing {
namespace {

using namespace Zentor::Commons;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// MD5 of "hero-bytes" and "sound-bytes-1".
constexpr const char* HeroHash = "ae992a77d166db75dd5c5af31162a160";

class AssetsTest : public CloudTest {
protected:
    void SetUp() override {
        CloudTest::SetUp();
        WriteFile("content/heroes/mira.bundle", "hero-bytes");
        WriteFile("content/sound.bank", "sound-bytes-1");
        WriteIndex(HeroHash);
        Session = OpenSession();
        Assets = std::make_shared<Nimbus::Assets>(*Session);
    }

    void WriteIndex(const std::string& heroHash) {
        WriteFile("content/index.json", R"([{"Name":"heroes/mira.bundle","Size":10,"Hash":")" + heroHash +
                                            R"("},{"Name":"sound.bank","Size":13,"Hash":")" + SoundHash() +
                                            R"("},{"Name":"../escape","Size":1,"Hash":"x"}])");
    }

    static std::string SoundHash() { return "d322218a3a4a10b905e3534c8718567a"; }

    std::shared_ptr<Nimbus::Session> Session;
    std::shared_ptr<Nimbus::Assets> Assets;
};

TEST_F(AssetsTest, MetadataListsThePackedAssetsAndOutlivesTheLibrarysMap) {
    std::map<std::string, Assets::Info> infos;
    Assets->LoadMetadata(
        {}, [&](std::map<std::string, Assets::Info> received) { infos = std::move(received); },
        [](auto&&...) { FAIL(); });
    Pump();
    ASSERT_EQ(infos.size(), 2u);  // the entry that would leave its folder is skipped
    const auto& hero = infos.at("heroes/mira.bundle");
    EXPECT_EQ(hero.Name(), "heroes/mira.bundle");
    EXPECT_EQ(hero.Size(), 10);
    EXPECT_EQ(hero.Hash(), HeroHash);
    EXPECT_THAT(hero.CdnUrl(), HasSubstr("file://"));
    EXPECT_EQ(Assets->Get("heroes/mira.bundle"), "");
}

TEST_F(AssetsTest, LoadAllReportsProgressInBytesThenSucceedsOnce) {
    std::vector<double> progress;
    std::map<std::string, std::string> loaded;
    int endings = 0;
    Assets->Load(
        {},
        [&](std::map<std::string, std::string> assets) {
            loaded = std::move(assets);
            ++endings;
        },
        [&](auto&&...) { ++endings; },
        [&](std::map<std::string, std::string>, std::vector<std::string>, double total, double now) {
            EXPECT_EQ(total, 23);
            progress.push_back(now);
        });
    Pump(5);
    EXPECT_THAT(progress, ElementsAre(10, 23));
    EXPECT_EQ(endings, 1);
    ASSERT_EQ(loaded.size(), 2u);
    auto path = Assets->Get("heroes/mira.bundle");
    EXPECT_EQ(loaded.at("heroes/mira.bundle"), path);
    EXPECT_EQ(Assets->GetChecksum("heroes/mira.bundle"), HeroHash);
    EXPECT_EQ(Assets->PendingCallbackCount(), 0u);
}

TEST_F(AssetsTest, ADownloadBudgetBringsTheBytesInPumpByPumpAndCachedCopiesAtOnce) {
    WriteFile("settings.json", R"({"DownloadBytesPerUpdate": 4})");
    NIMBUSSDK::InitializeWithPath(Home.string());
    auto load = [&](int pumps) {
        std::vector<double> progress;
        bool loaded = false;
        Assets->Load(
            {}, [&](auto&&) { loaded = true; }, [](auto&&...) { FAIL(); },
            [&](std::map<std::string, std::string>, std::vector<std::string>, double, double now) {
                progress.push_back(now);
            });
        Pump(pumps);
        EXPECT_TRUE(loaded);
        return progress;
    };
    // 10 bytes and then 13, four a pump: an asset is published only once all of it has come.
    EXPECT_THAT(load(8), ElementsAre(4, 8, 10, 14, 18, 22, 23));
    EXPECT_THAT(load(3), ElementsAre(10, 23)) << "intact copies cost no download";
}

TEST_F(AssetsTest, CorruptedCachedCopyIsFetchedAgain) {
    Assets->Load({"heroes/mira.bundle"}, [](auto&&) {}, [](auto&&...) { FAIL(); });
    Pump(3);
    auto path = Assets->Get("heroes/mira.bundle");
    std::ofstream(path, std::ios::trunc) << "tampered!!";
    EXPECT_NE(Assets->GetChecksum("heroes/mira.bundle"), HeroHash);
    bool loaded = false;
    Assets->Load({"heroes/mira.bundle"}, [&](auto&&) { loaded = true; }, [](auto&&...) { FAIL(); });
    Pump(3);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(Assets->GetChecksum("heroes/mira.bundle"), HeroHash);
}

TEST_F(AssetsTest, PackedFileThatFailsItsHashIsNeverPublished) {
    WriteIndex("00000000000000000000000000000000");
    std::vector<std::string> missing;
    Assets->Load(
        {"heroes/mira.bundle", "sound.bank"}, [](auto&&) { FAIL(); },
        [&](std::vector<std::string> requested, std::vector<std::string> absent, Assets::ErrorCode status,
            std::string) {
            EXPECT_EQ(requested.size(), 2u);
            EXPECT_EQ(status, Assets::ErrorCode::ErrorAssetNotFound);
            missing = std::move(absent);
        });
    Pump(4);
    EXPECT_THAT(missing, ElementsAre("heroes/mira.bundle"));
    EXPECT_EQ(Assets->Get("heroes/mira.bundle"), "");
    EXPECT_FALSE(Assets->Get("sound.bank").empty());
}

TEST_F(AssetsTest, NamesThatLeaveTheCacheAreRefusedAndLeaveNothingRegistered) {
    for (const char* name : {"../outside", "/etc/passwd", "a/../../b", ""}) {
        try {
            Assets->Get(name);
            FAIL() << name;
        } catch (const ArgumentException& error) {
            EXPECT_EQ(error.ParamName, "assetName") << name;
        }
    }
    EXPECT_THROW(Assets->Load({"../outside"}, [](auto&&) {}, [](auto&&...) {}), ArgumentException);
    EXPECT_EQ(Assets->PendingCallbackCount(), 0u);
    EXPECT_EQ(HandleTable::Count(), PinnedBefore);
}

TEST_F(AssetsTest, LateProgressAndDisposedProxyOnlyWarn) {
    int progress = 0;
    Assets->Load(
        {}, [](auto&&) {}, [](auto&&...) {},
        [&](auto&&...) {
            if (++progress == 1) {
                Assets->Dispose();
            }
        });
    Pump(4);
    EXPECT_EQ(progress, 1);
    EXPECT_THAT(Warnings, ElementsAre(HasSubstr("[Nimbus.Assets] Ignoring"), HasSubstr("[Nimbus.Assets] Ignoring")));
    EXPECT_THROW(Assets->Get("sound.bank"), ObjectDisposedException);
}

TEST_F(AssetsTest, ErrorHandlerThatRaisesStillReleasesItsRecord) {
    Assets->Load({"not-there"}, [](auto&&) {}, [](auto&&...) { throw IOException("handler failed"); });
    EXPECT_THROW(Pump(2), IOException);
    EXPECT_EQ(Assets->PendingCallbackCount(), 0u);
    EXPECT_EQ(HandleTable::Count(), PinnedBefore);
}

TEST_F(AssetsTest, CacheThatCannotBeWrittenStillEndsTheLoad) {
    WriteFile("data/assets", "a file where the cache folder belongs");
    std::vector<std::string> missing;
    Assets->Load(
        {"sound.bank"}, [](auto&&) { FAIL(); },
        [&](std::vector<std::string>, std::vector<std::string> absent, Assets::ErrorCode, std::string) {
            missing = std::move(absent);
        });
    Pump(3);
    EXPECT_THAT(missing, ElementsAre("sound.bank"));
    EXPECT_EQ(Assets->PendingCallbackCount(), 0u);
}

TEST_F(AssetsTest, RemoveObsoleteDeletesCopiesNoLongerListed) {
    bool completed = false;
    Assets->RemoveObsoleteAssets(
        [&](std::vector<std::string> files) {
            completed = true;
            EXPECT_TRUE(files.empty());
        },
        [](auto&&...) { FAIL() << "nothing downloaded yet is not a failure"; });
    Pump();
    EXPECT_TRUE(completed);

    Assets->Load({}, [](auto&&) {}, [](auto&&...) {});
    Pump(3);
    WriteFile("data/assets/old.bundle", "old");
    std::vector<std::string> removed;
    Assets->RemoveObsoleteAssets([&](std::vector<std::string> files) { removed = std::move(files); },
                                 [](auto&&...) { FAIL(); });
    Pump();
    EXPECT_THAT(removed, ElementsAre("old.bundle"));
    EXPECT_FALSE(Assets->Get("sound.bank").empty());
}

}  // namespace
}  // namespace Nimbus::Testing
