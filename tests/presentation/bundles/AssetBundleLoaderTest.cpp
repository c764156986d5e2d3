/*
 * Checks how bundles are opened, counted and closed, first through a loader on top of a fake
 * factory, then through the reference counter alone and the factory that reads real files. The
 * loader fixture shares its paths and its fake factory with the loader, so a test can break files
 * or hold openings after the loader exists. Held openings queue in Held, and a test settles them
 * by index to fix the order in which loads finish. Asynchronous tasks move on as frames are run,
 * which the helpers do up to a limit.
 */
#include "presentation/bundles/AssetBundleLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BundleTestDoubles.h"
#include "engine/core/WorldFixture.h"
#include "presentation/bundles/AssetBundleService.h"
#include "shell/logging/Log.h"

namespace Zentor::Tidereach::Game {
namespace AssetBundleLoaderTestFile {

using ::testing::ElementsAre;
using Testing::FakeBundleFactory;
using ::testing::HasSubstr;
using Testing::NamePathProvider;

class AssetBundleLoaderTest : public Engine::Testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Both b and c need d2, so closing b must leave d2 open as long as c is loaded; d1 belongs
        // to b alone.
        Factory->AddManifest("mainmanifest", {{"b", {"d1", "d2"}}, {"c", {"d2"}}});
    }

    // Builds the loader on the first call, so a test can add manifests or mark files as broken
    // beforehand. The manifest names count on that first call alone; later calls, such as those in
    // Counts, get the same loader whatever they pass.
    AssetBundleLoader& Loader(std::vector<std::string> manifests = {"mainmanifest"}) {
        if (!_loader) {
            _loader = std::make_shared<AssetBundleLoader>(Paths, Factory, std::move(manifests));
        }
        return *_loader;
    }

    // Ends after 100000 frames, so a condition that never comes true gives false instead of a
    // hang. The condition is asked once more at the end and must not change anything by being
    // asked.
    bool RunUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 100000 && !done(); ++frame) {
            RunFrames(1, 0.001);
        }
        return done();
    }

    /// Runs frames until the task is done; the engine reads assets on a worker, which takes a few.
    template <class T>
    T Await(const Commons::Task<T>& task) {
        for (int frame = 0; frame < 100000 && !task.IsCompleted(); ++frame) {
            RunFrames(1, 0.001);
        }
        // ADD_FAILURE is used because the fatal ASSERT macros can return only from a void
        // function. The test is marked as failed and goes on with a default value, which is a null
        // pointer for a bundle.
        if (!task.IsCompleted()) {
            ADD_FAILURE() << "the task did not finish";
            return T{};
        }
        // Get rethrows what the task failed with, which is how tests catch the exception of an
        // asynchronous load.
        return task.Get();
    }

    std::vector<int> Counts(const std::vector<std::string>& names) {
        std::vector<int> counts;
        for (const auto& name : names) {
            counts.push_back(Loader().ReferenceCount(name));
        }
        return counts;
    }

    std::shared_ptr<NamePathProvider> Paths = std::make_shared<NamePathProvider>();
    std::shared_ptr<FakeBundleFactory> Factory = std::make_shared<FakeBundleFactory>();
    std::shared_ptr<AssetBundleLoader> _loader;
};

TEST_F(AssetBundleLoaderTest, OutsideLoadsCountTheBundleAndItsDependenciesAndUnloadsGiveThemBack) {
    auto& loader = Loader();
    auto first = loader.LoadBundle("b", true, false);
    auto second = loader.LoadBundle("b", true, false);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first->HasLoadedDependencies);
    // Each load adds one to b and to both of its dependencies, even when they are open already,
    // while the files are opened just once.
    EXPECT_THAT(Counts({"b", "d1", "d2"}), ElementsAre(2, 2, 2));
    EXPECT_EQ(Factory->Opened["files/b"], 1);
    EXPECT_EQ(Factory->Opened["files/d1"], 1);
    EXPECT_FALSE(loader.IsOpen("mainmanifest")) << "the manifest bundle closes once read";

    // With c loaded, d2 stands at 3: two for the loads of b and one for c. Two unloads of b take
    // it to 1, while b and d1 reach 0 and close.
    loader.LoadBundle("c", true, false);
    loader.UnloadBundle("b", true);
    EXPECT_TRUE(loader.IsOpen("b") && loader.IsOpen("d1") && loader.IsOpen("d2"));
    loader.UnloadBundle("b", true);
    EXPECT_FALSE(loader.IsOpen("b"));
    EXPECT_FALSE(loader.IsOpen("d1"));
    EXPECT_TRUE(loader.IsOpen("d2")) << "c still needs it";
    EXPECT_THAT(Counts({"b", "d1", "d2", "c"}), ElementsAre(0, 0, 1, 1));

    loader.UnloadBundle("b", true);  // not open: nothing changes
    EXPECT_THAT(Counts({"b", "d2"}), ElementsAre(0, 1));
}

TEST_F(AssetBundleLoaderTest, DependenciesAreCountedAtOnceAndOpenedWhenFirstAskedFor) {
    auto& loader = Loader();
    auto bundle = loader.LoadBundle("b", false, false);
    // When dependencies are not asked for, d1 and d2 stay closed but are counted, so their counts
    // follow the loads of b whichever way it was loaded.
    EXPECT_FALSE(bundle->HasLoadedDependencies);
    EXPECT_FALSE(loader.IsOpen("d1"));
    EXPECT_THAT(Counts({"b", "d1", "d2"}), ElementsAre(1, 1, 1));
    loader.LoadBundle("b", true, false);
    EXPECT_TRUE(bundle->HasLoadedDependencies);
    EXPECT_TRUE(loader.IsOpen("d1"));
    loader.LoadBundle("b", true, false);
    EXPECT_EQ(Factory->Opened["files/d1"], 1);
    EXPECT_THAT(Counts({"b", "d1", "d2"}), ElementsAre(3, 3, 3));

    loader.UnloadAllBundles(true);
    EXPECT_THAT(Counts({"b", "d1", "d2"}), ElementsAre(0, 0, 0));
    loader.LoadBundle("b", false, false);
    EXPECT_EQ(Factory->Opened["files/b"], 2) << "a new load after unloading everything opens the file again";
}

TEST_F(AssetBundleLoaderTest, EveryManifestThatListsADependencyCountsItAndAManifestOpenedFromOutsideClosesAtOnce) {
    Factory->AddManifest("second", {{"b", {"d1"}}});
    auto& loader = Loader({"mainmanifest", "second"});
    loader.LoadBundle("b", true, false);
    // Both manifests list d1 under b, so one load counts it twice, while d2 is listed in the first
    // alone. The unload must take off the same 2, or d1 would stay open.
    EXPECT_THAT(Counts({"b", "d1", "d2"}), ElementsAre(1, 2, 1));
    loader.UnloadBundle("b", true);
    EXPECT_THAT(Counts({"b", "d1", "d2"}), ElementsAre(0, 0, 0));
    EXPECT_FALSE(loader.IsOpen("d1"));

    loader.LoadBundle("MainManifest", false, false);
    EXPECT_EQ(loader.ReferenceCount("MainManifest"), 1);
    // Here the count and the open state part ways: the bundle is closed, yet its count stays at 1.
    // IsOpen, not the count, tells whether a manifest bundle is open.
    loader.UnloadBundle("MainManifest", false);
    EXPECT_FALSE(loader.IsOpen("MainManifest"));
    EXPECT_EQ(loader.ReferenceCount("MainManifest"), 1);
}

TEST_F(AssetBundleLoaderTest, AFileThatCannotBeOpenedIsNeitherRecordedNorCountedAndTheServiceNamesIt) {
    Factory->Broken.insert("files/b");
    auto& loader = Loader();
    EXPECT_EQ(loader.LoadBundle("b", true, false), nullptr);
    EXPECT_FALSE(loader.IsOpen("b"));
    // A failed load of b must not leave a count on d1 either, since unloading a bundle that is not
    // open changes nothing and would never take it back.
    EXPECT_THAT(Counts({"b", "d1"}), ElementsAre(0, 0));
    EXPECT_EQ(Await(loader.LoadBundleAsync("b", true, false)), nullptr);
    EXPECT_FALSE(loader.IsBeingLoaded("b"));

    // The loader reports a file it can't open as null, and the service turns that into an
    // exception that names the bundle.
    AssetBundleService service(_loader);
    try {
        service.GetAssetFromBundle<Testing::Note>("b", "Note");
        FAIL() << "a bundle that did not open must not pass for one";
    } catch (const Commons::ItemNotFoundException& error) {
        EXPECT_THAT(error.what(), HasSubstr("'b'"));
    }
    auto async = service.GetAssetFromBundleAsync<Testing::Note>("b", "Note");
    EXPECT_THROW(Await(async), Commons::ItemNotFoundException);

    // An unknown name fails differently from a broken file: the factory refuses the empty path
    // with an exception, and the blocking load lets it through instead of giving null.
    Paths->Unknown.insert("e");
    try {
        loader.LoadBundle("e", true, false);
        FAIL() << "a name without a path reaches the factory as an empty path";
    } catch (const Commons::ArgumentException& error) {
        EXPECT_EQ(error.ParamName, "bundlePath");
    }
    EXPECT_FALSE(loader.IsOpen("e"));
}

TEST_F(AssetBundleLoaderTest, ABlockingLoadDuringAnAsynchronousOpeningKeepsOneBundle) {
    auto& loader = Loader();
    loader.LoadBundle("d1", false, true);  // reads the manifest before the openings are held
    Factory->HoldAsync = true;
    auto pending = loader.LoadBundleAsync("c", false, false);
    EXPECT_TRUE(loader.IsBeingLoaded("c"));
    auto blocking = loader.LoadBundle("c", false, false);
    ASSERT_TRUE(blocking);

    auto late = Factory->Release(0);
    auto asynchronous = Await(pending);
    EXPECT_EQ(asynchronous, blocking) << "the bundle every caller holds stays the one in the map";
    EXPECT_TRUE(late->Bundle()->IsUnloaded()) << "the late duplicate is closed";
    EXPECT_FALSE(blocking->Bundle()->IsUnloaded());
    EXPECT_EQ(loader.ReferenceCount("c"), 2);
    EXPECT_FALSE(loader.IsBeingLoaded("c"));
}

TEST_F(AssetBundleLoaderTest, AnAsynchronousLoadWaitsForTheOpeningUnderWayAndAFailedOneStallsNothing) {
    auto& loader = Loader();
    loader.LoadBundle("d1", false, true);
    Factory->HoldAsync = true;
    auto first = loader.LoadBundleAsync("c", false, false);
    auto second = loader.LoadBundleAsync("c", false, false);
    RunFrames(3);
    EXPECT_FALSE(second.IsCompleted());
    Factory->Release(0);
    EXPECT_EQ(Await(first), Await(second));
    EXPECT_EQ(Factory->Opened["files/c"], 1);
    EXPECT_EQ(loader.ReferenceCount("c"), 2);

    auto failing = loader.LoadBundleAsync("b", false, false);
    auto waiting = loader.LoadBundleAsync("b", false, false);
    // Settled openings keep their place in Held, so the failing load of b is number 1, after
    // number 0 for c, and the retry by the waiting load becomes number 2.
    Factory->Fail(1);
    EXPECT_THROW(Await(failing), Commons::IOException);
    RunFrames(2);
    ASSERT_EQ(Factory->Held.size(), 3U) << "the waiting load tried on its own within a frame, not after 30 s";
    Factory->Release(2);
    EXPECT_TRUE(Await(waiting));
    EXPECT_EQ(loader.ReferenceCount("b"), 1);
}

TEST_F(AssetBundleLoaderTest, AWaitGivesUpAfterThirtySecondsAndOpensTheFileItself) {
    auto& loader = Loader();
    loader.LoadBundle("d1", false, true);
    Factory->HoldAsync = true;
    auto stuck = loader.LoadBundleAsync("c", false, false);
    auto patient = loader.LoadBundleAsync("c", false, false);
    // The limit is 30 s: after 29 the second load still waits for the first one's opening, and
    // after 31 it has asked for its own.
    RunFor(29.0, 0.5);
    EXPECT_EQ(Factory->Held.size(), 1U);
    RunFor(2.0, 0.5);
    ASSERT_EQ(Factory->Held.size(), 2U);
    Factory->Release(1);
    EXPECT_TRUE(Await(patient));
    // The first opening ends last and must yield the bundle that is already open, so both callers
    // hold the same one.
    Factory->Release(0);
    EXPECT_EQ(Await(stuck), patient.Get());
}

TEST_F(AssetBundleLoaderTest, AManifestThatFailsToReadIsReadAgainAndNeverLeavesAnEmptySlot) {
    Factory->Broken.insert("files/mainmanifest");
    auto& loader = Loader();
    EXPECT_THROW(loader.LoadBundle("b", true, false), Commons::ItemNotFoundException);
    EXPECT_THROW(Await(loader.LoadBundleAsync("c", true, false)), Commons::ItemNotFoundException);

    Factory->Broken.clear();
    auto bundle = Await(loader.LoadBundleAsync("c", true, false));
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->HasLoadedDependencies);
    EXPECT_TRUE(loader.IsOpen("d2"));
    EXPECT_FALSE(loader.IsOpen("mainmanifest"));
    // Two failed loads and the one that worked each had to open the manifest, which makes at least
    // 3 openings; a remembered failure would leave fewer.
    EXPECT_GE(Factory->Opened["files/mainmanifest"], 3);
}

TEST_F(AssetBundleLoaderTest, DependenciesOfAnAsynchronousLoadOpenSideBySideAndACircleEnds) {
    // d1 lists b, which lists d1, so a load that followed dependencies without a check would never
    // end.
    Factory->AddManifest("mainmanifest", {{"b", {"d1", "d2"}}, {"d1", {"b"}}});
    auto& loader = Loader();
    Factory->HoldAsync = true;
    auto loading = loader.LoadBundleAsync("b", true, false);
    ASSERT_EQ(Factory->Held.size(), 1U);
    Factory->Release(0);  // b
    ASSERT_TRUE(RunUntil([this] { return Factory->Held.size() == 2; }));
    Factory->Release(1);  // the manifest, read on a worker
    ASSERT_TRUE(RunUntil([this] { return Factory->Held.size() == 4; }))
        << "both dependencies are asked for before either has opened";
    Factory->Release(3);
    Factory->Release(2);
    auto bundle = Await(loading);
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(loader.IsOpen("d1") && loader.IsOpen("d2"));

    Factory->HoldAsync = false;
    EXPECT_TRUE(loader.LoadBundle("d1", true, false)) << "a circle in the manifest does not make a load go round";
}

TEST_F(AssetBundleLoaderTest, ALoadCancelledWhileItReadsTheManifestsLeavesTheNextLoadToReadThemAgain) {
    auto& loader = Loader();
    Factory->HoldAsync = true;
    auto left = loader.LoadBundleAsync("b", true, false);
    Factory->Release(0);  // b
    ASSERT_TRUE(RunUntil([this] { return Factory->Held.size() == 2; })) << "the manifest is being read";
    // The screen that asked has gone: its load is cancelled in the middle of the read.
    left.Cancel();
    // The loader must drop its mark for the manifest when the load is cancelled. Were it left, the
    // next load would wait for a read that no longer runs.
    RunFrames(2);
    EXPECT_FALSE(loader.IsBeingLoaded("mainmanifest"));

    Factory->HoldAsync = false;
    auto next = loader.LoadBundleAsync("c", true, false);
    auto bundle = Await(next);
    ASSERT_TRUE(bundle) << "the next load did not wait for the read that was dropped";
    EXPECT_TRUE(bundle->HasLoadedDependencies);
    EXPECT_TRUE(loader.IsOpen("d2"));
    EXPECT_FALSE(loader.IsOpen("mainmanifest")) << "the manifest bundle is closed after each read";
    EXPECT_THAT(Counts({"b", "c", "d2"}), ElementsAre(0, 1, 1)) << "the cancelled load counts nothing";
}

TEST_F(AssetBundleLoaderTest, AsynchronousLoadsStartedTogetherShareOneReadOfTheManifests) {
    auto& loader = Loader();
    // Neither load has the manifest yet, and the second begins while the first is under way. They
    // share one opening of the file, and d2 ends at 2 as both bundles list it.
    auto first = loader.LoadBundleAsync("b", true, false);
    auto second = loader.LoadBundleAsync("c", true, false);
    EXPECT_TRUE(Await(first));
    EXPECT_TRUE(Await(second));
    EXPECT_EQ(Factory->Opened["files/mainmanifest"], 1);
    EXPECT_FALSE(loader.IsOpen("mainmanifest")) << "the manifest bundle closes once it has been read";
    EXPECT_THAT(Counts({"b", "c", "d1", "d2"}), ElementsAre(1, 1, 1, 2));
}

TEST_F(AssetBundleLoaderTest, TwoLoadsThatShareAnOpenDependencyBothWaitUntilItsOwnDependencyIsOpen) {
    Factory->AddManifest("mainmanifest", {{"b", {"d", "e"}}, {"c", {"d", "e"}}, {"d", {"e"}}});
    auto& loader = Loader();
    // This also reads the manifest before openings are held, so the held ones are number 0 for b,
    // 1 for c and 2 for e.
    loader.LoadBundle("d", false, false);  // open, but not its dependency e
    Factory->HoldAsync = true;
    auto first = loader.LoadBundleAsync("b", true, false);
    auto second = loader.LoadBundleAsync("c", true, false);
    Factory->Release(0);  // b
    Factory->Release(1);  // c
    ASSERT_TRUE(RunUntil([this] { return Factory->Held.size() == 3; })) << "e is being opened once";
    // d is open already but e is not, and neither load may finish during these frames on the
    // strength of d alone.
    RunFrames(5);
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_FALSE(second.IsCompleted()) << "the second load waits for the dependency the first is opening";
    Factory->Release(2);  // e
    EXPECT_TRUE(Await(first));
    EXPECT_TRUE(Await(second));
    EXPECT_EQ(Factory->Held.size(), 3U);
    EXPECT_TRUE(loader.IsOpen("e"));
    // d and e get one count each from the first load of d, from b and from c, which makes 3.
    // Opening d as a dependency doesn't add another to e.
    EXPECT_THAT(Counts({"b", "c", "d", "e"}), ElementsAre(1, 1, 3, 3));
}

TEST(AssetBundleReferenceCounterTest, PrintsHighestFirstAndKeepsFirstCountedOrderAmongEquals) {
    std::vector<std::string> lines;
    DefaultLog log(LogLevel::Info, [&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
    AssetBundleReferenceCounter counter;
    counter.PrintReferences(log);
    EXPECT_THAT(lines, ElementsAre("Printing asset bundles counting references"));
    counter.Add("a");
    counter.Add("b");
    counter.Add("c");
    counter.Add("c");
    // a was counted once and is taken off twice: the count stops at 0 instead of going to -1. It
    // keeps its entry and is still printed, whereas a name never counted gives 0 from Get and
    // throws from Subtract.
    counter.Subtract("a");
    counter.Subtract("a");
    EXPECT_EQ(counter.Get("a"), 0);
    EXPECT_EQ(counter.Get("never"), 0);
    EXPECT_THROW(counter.Subtract("never"), Commons::KeyNotFoundException);
    lines.clear();
    counter.PrintReferences(log);
    EXPECT_THAT(lines, ElementsAre("Printing asset bundles counting references", "Bundle: c => 2", "Bundle: b => 1",
                                   "Bundle: a => 0"));
}

class EngineAssetBundleFactoryTest : public Engine::Testing::WorldFixture {
protected:
    void TearDown() override {
        std::filesystem::remove_all(Folder);
        WorldFixture::TearDown();
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(Folder);
        auto path = Folder / name;
        // Binary mode keeps the packed bytes as they are, and the stream closes at the end of this
        // statement, so the file is complete before its path is handed out.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    // The process number is part of the name, so test processes running side by side don't remove
    // each other's files.
    std::filesystem::path Folder =
        std::filesystem::temp_directory_path() / ("tidereach-bundle-factory-" + std::to_string(::getpid()));
};

TEST_F(EngineAssetBundleFactoryTest, MissingOrDamagedFilesYieldNoBundleAndAGoodOneOpensBothWays) {
    EngineAssetBundleFactory factory;
    EXPECT_EQ(factory.CreateFromFile((Folder / "absent").string()), nullptr);
    auto bytes =
        Engine::Testing::BundleWriter("factory_good").Add("Note", "Record", Testing::NoteJson("hello")).Bytes();
    EXPECT_EQ(factory.CreateFromFile(Write("cut", bytes.substr(0, bytes.size() / 2))), nullptr);
    try {
        factory.CreateFromFile("");
        FAIL();
    } catch (const Commons::ArgumentException& error) {
        EXPECT_EQ(error.ParamName, "bundlePath");
    }

    auto good = factory.CreateFromFile(Write("good", bytes));
    ASSERT_TRUE(good);
    EXPECT_FALSE(good->HasLoadedDependencies);
    EXPECT_THROW(good->LoadAsset<Testing::Note>(""), Commons::ArgumentException);
    good->Unload(true);

    auto async = factory.CreateFromFileAsync(Write("good", bytes));
    for (int frame = 0; frame < 100000 && !async.IsCompleted(); ++frame) {
        RunFrames(1, 0.001);
    }
    ASSERT_TRUE(async.IsCompleted());
    ASSERT_TRUE(async.Get());
    auto damaged = factory.CreateFromFileAsync(Write("damaged", "not a bundle"));
    for (int frame = 0; frame < 100000 && !damaged.IsCompleted(); ++frame) {
        RunFrames(1, 0.001);
    }
    // A damaged file ends the task normally with null, as the blocking way does; an exception
    // would come out of Get and fail the test.
    ASSERT_TRUE(damaged.IsCompleted());
    EXPECT_EQ(damaged.Get(), nullptr);
    async.Get()->Unload(true);
}

}  // namespace AssetBundleLoaderTestFile
}  // namespace Zentor::Tidereach::Game
