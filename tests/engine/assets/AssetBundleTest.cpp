/*
 * Packs small bundles in memory or into a temporary folder, opens them and checks how assets are
 * found, typed, shared and released. BundleWriter makes the bundles, and the fixture adds a
 * component type whose fields refer to pictures by key, so that templates can be followed from one
 * bundle into another. Lookups go through a bundle, through the mounted Resources, or through
 * ResolveAsset; a missing asset gives null in the first two and an exception in the last. Open
 * bundles and mounted resources are shared by the whole process, so a test that mounts resources
 * unmounts them again.
 */
#include <gtest/gtest.h>

#include "../core/WorldFixture.h"
#include "BundleFixture.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"

namespace Zentor::Engine {
namespace {

using Testing::BundleWriter;
using Testing::PictureBytes;

struct TurnSettings {
    // Compared with the record type stored in the bundle's index, the last argument that Add is
    // given.
    static constexpr std::string_view RecordType = "TurnSettings";
    std::string Title;
    int Turns = 0;
};
BOOST_DESCRIBE_STRUCT(TurnSettings, (), (Title, Turns))

struct LooseRecord {
    // Declares no RecordType, so it can be read from a record stored under another type's name;
    // fields it lacks, such as Turns, are passed over.
    std::string Title;
};
BOOST_DESCRIBE_STRUCT(LooseRecord, (), (Title))

/// A component that shows a picture from a bundle.
class Portrait : public Component {
public:
    // Ties the field names used in template data to the members; PortraitNodes must spell them the
    // same way.
    static void Describe(Fields<Portrait>& fields) {
        fields.Add("_picture", &Portrait::Picture).Add("_frames", &Portrait::Frames);
    }
    AssetRef<Image> Picture;
    std::vector<AssetRef<Image>> Frames;
};

class AssetBundleTest : public Testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The component registry outlives the test, so the type is registered only by the first
        // test that gets here.
        if (!ComponentTypes::Shared().Find("AssetTestPortrait")) {
            ComponentTypes::Shared().Register<Portrait>("AssetTestPortrait");
        }
    }

    // Runs world frames until the task completes, up to a fixed count, then returns its result.
    // Get rethrows if the task failed.
    template <class T>
    T Await(Commons::Task<T> task) {
        for (int frame = 0; frame < 200000 && !task.IsCompleted(); ++frame) {
            RunFrames(1);
        }
        EXPECT_TRUE(task.IsCompleted());
        return task.Get();
    }

    // A single root node whose component has one picture field and one list field, so references
    // are tested both alone and inside a list.
    static std::vector<TemplateNode> PortraitNodes(const std::string& key) {
        TemplateNode root;
        root.Name = "Portrait";
        root.Components.push_back({"AssetTestPortrait", true, {{"_picture", key}, {"_frames", FieldList{key, ""}}}});
        return {root};
    }
};

TEST_F(AssetBundleTest, LoadsTypedAssetsOnceAndRefusesOtherTypes) {
    auto bundle = BundleWriter("icons")
                      .Add("Coin", "Picture", PictureBytes(4, 2, {255, 200, 0, 255}))
                      .Add("Turns", "Record", R"({"Title":"Quick","Turns":3})", "TurnSettings")
                      .Open();
    auto coin = bundle->LoadAsset<Image>("Coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->Width(), 4);
    EXPECT_EQ(coin->At(1, 1), glm::u8vec4(255, 200, 0, 255));
    // The second load gives the same object, not an equal copy. Asking for the wrong type or an
    // unknown name gives null and does not throw.
    EXPECT_EQ(bundle->LoadAsset<Image>("Coin"), coin);
    EXPECT_EQ(bundle->LoadAsset<Template>("Coin"), nullptr);
    EXPECT_EQ(bundle->LoadAsset<Image>("Missing"), nullptr);
    EXPECT_EQ(bundle->LoadAsset<TurnSettings>("Turns")->Turns, 3);
    EXPECT_EQ(bundle->LoadAsset<LooseRecord>("Turns")->Title, "Quick");
    EXPECT_EQ(bundle->LoadAsset<TurnSettings>("Coin"), nullptr);
    EXPECT_EQ(bundle->LoadAssetWithSubAssets<Image>("Coin").size(), 1U);
    EXPECT_TRUE(bundle->LoadAssetWithSubAssets<Image>("Missing").empty());
    // Caught by hand, not with EXPECT_THROW, because the name of the parameter in the exception is
    // checked too.
    try {
        bundle->LoadAsset<Image>("");
        FAIL() << "an empty name was taken";
    } catch (const Commons::ArgumentException& error) {
        EXPECT_EQ(error.ParamName, "assetName");
    }
}

// The key "icons:Coin" names a bundle and an asset in it. It is resolved when the template is
// instantiated, so the icons bundle has to be open at that moment, not just when the template is
// loaded.
TEST_F(AssetBundleTest, TemplatesReferIntoOtherOpenBundles) {
    auto icons = BundleWriter("icons").Add("Coin", "Picture", PictureBytes(2, 2, {1, 2, 3, 255})).Open();
    auto views = BundleWriter("views").DependsOn("icons").AddTemplate("Portrait", PortraitNodes("icons:Coin")).Open();
    EXPECT_EQ(views->Dependencies(), std::vector<std::string>{"icons"});
    EXPECT_EQ(AssetBundle::FindOpen("icons"), icons);

    auto view = views->LoadAsset<Template>("Portrait");
    ASSERT_TRUE(view);
    auto& made = view->Instantiate(*GameWorld);
    auto* portrait = made.GetComponent<Portrait>();
    ASSERT_TRUE(portrait);
    // Comparing pointers shows that the component shares the picture the bundle already holds.
    EXPECT_EQ(portrait->Picture.Get(), icons->LoadAsset<Image>("Coin").get());
    EXPECT_EQ(portrait->Picture.Key(), "icons:Coin");
    ASSERT_EQ(portrait->Frames.size(), 2U);
    EXPECT_FALSE(portrait->Frames[1]);

    // Once its dependency is closed, making the view fails with a reason rather than with an empty picture.
    icons->Unload(true);
    EXPECT_EQ(AssetBundle::FindOpen("icons"), nullptr);
    // The local pointer keeps the bundle object alive after Unload, so the call is valid and
    // reports the closed state with its own exception.
    EXPECT_THROW(icons->LoadAsset<Image>("Coin"), Commons::InvalidOperationException);
    EXPECT_THROW(view->Instantiate(*GameWorld), Commons::FormatException);
}

TEST_F(AssetBundleTest, OpensAndLoadsAsynchronouslyOnWorkers) {
    // The process id in the name keeps test programs running at the same time out of each other's
    // folders.
    auto folder = std::filesystem::temp_directory_path() / ("bundles-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        // The stream is a temporary that is closed at the end of this statement, so the file is
        // complete before OpenAsync reads it.
        std::ofstream(folder / "icons", std::ios::binary)
            << BundleWriter("icons").Add("Coin", "Picture", PictureBytes(3, 3, {9, 9, 9, 255})).Bytes();
    }
    auto bundle = Await(AssetBundle::OpenAsync((folder / "icons").string()));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->Name(), "icons");
    // Both requests are made before either is awaited, so the second may find the first still
    // loading; they must end up with one picture, as must the plain load further down.
    auto first = bundle->LoadAssetAsync<Image>("Coin");
    auto second = bundle->LoadAssetAsync<Image>("Coin");
    auto coin = Await(std::move(first));
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->Width(), 3);
    EXPECT_EQ(Await(std::move(second)), coin);
    EXPECT_EQ(Await(bundle->LoadAssetAsync<Template>("Coin")), nullptr);
    EXPECT_EQ(bundle->LoadAsset<Image>("Coin"), coin);

    // Waited for here without Await, so that the Get that rethrows the failure is the one inside
    // EXPECT_THROW.
    auto missing = AssetBundle::OpenAsync((folder / "absent").string());
    for (int frame = 0; frame < 200000 && !missing.IsCompleted(); ++frame) {
        RunFrames(1);
    }
    EXPECT_THROW(missing.Get(), BundleException);
    std::filesystem::remove_all(folder);
}

// A key without a bundle name is looked up in the mounted resources, while "nowhere:Turns" names a
// bundle that is not open. Load answers null for what it cannot find; ResolveAsset throws.
TEST_F(AssetBundleTest, BuiltInResourcesAreFoundByPath) {
    Resources::Mount(
        BundleWriter("resources").Add("Settings/Turns", "Record", R"({"Turns":5})", "TurnSettings").Open());
    EXPECT_EQ(Resources::Load<TurnSettings>("Settings/Turns")->Turns, 5);
    EXPECT_EQ(Resources::Load<TurnSettings>("Settings/Other"), nullptr);
    EXPECT_EQ(ResolveAsset<TurnSettings>("Settings/Turns")->Turns, 5);
    EXPECT_THROW(ResolveAsset<TurnSettings>("Settings/Other"), Commons::FormatException);
    EXPECT_THROW(ResolveAsset<TurnSettings>("nowhere:Turns"), Commons::FormatException);
    // The mount is global, so without this the bundle would still be found by later tests.
    Resources::Unmount();
    EXPECT_EQ(Resources::Load<TurnSettings>("Settings/Turns"), nullptr);
}

// Both opens return one object, and each needs its own Unload: after the first the bundle is still
// open, after the second it is closed for both holders.
TEST_F(AssetBundleTest, OpeningAnOpenBundleSharesItUntilEveryOpenIsUnloaded) {
    auto first = BundleWriter("icons").Open();
    auto second = BundleWriter("icons").Open();
    EXPECT_EQ(second, first);
    EXPECT_EQ(AssetBundle::FindOpen("icons"), first);
    first->Unload(false);
    EXPECT_FALSE(first->IsUnloaded()) << "the other opener still holds it";
    EXPECT_EQ(AssetBundle::FindOpen("icons"), first);
    second->Unload(false);
    EXPECT_TRUE(first->IsUnloaded());
    EXPECT_EQ(AssetBundle::FindOpen("icons"), nullptr);
    auto reopened = BundleWriter("icons").Open();
    // The closed bundle is still held by first, so the new one cannot have been given its address,
    // and comparing pointers is reliable.
    EXPECT_NE(reopened, first);
    reopened->Unload(false);
}

// Set up before main, so it is destroyed after every registry the engine makes on first use.
std::shared_ptr<AssetBundle> bundleKeptToTheEnd;

TEST_F(AssetBundleTest, ABundleHeldUntilTheProgramEndsIsReleasedAfterTheOpenBundlesWithoutHarm) {
    // A cache kept in a static object releases its bundles only at exit; the release still looks the bundle up among
    // the open ones. Under the address sanitizer a registry destroyed before that fails the whole program at exit.
    bundleKeptToTheEnd = BundleWriter("kept").Open();
    // Unload is not called here, so the bundle is still open when the static pointer lets go of
    // it.
    EXPECT_EQ(AssetBundle::FindOpen("kept"), bundleKeptToTheEnd);
}

}  // namespace
}  // namespace Zentor::Engine
