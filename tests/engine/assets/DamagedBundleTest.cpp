// A bundle file comes from a download or a disk: every way of damaging one must end in an error naming the bundle.
#include <gtest/gtest.h>

#include <cstdint>

#include "BundleFixture.h"
#include "engine/scene/Template.h"

namespace Zentor::Engine {
namespace {

using Testing::BundleWriter;

// Packs one asset each of three kinds, a picture, a JSON record and a template, so that loading
// them takes three different readers. OpenAndLoadAll asks for these same names and types, so the
// two must be changed together.
std::string SampleBundle() {
    TemplateNode root;
    root.Name = "Root";
    return BundleWriter("sample")
        .Add("Coin", "Picture", Testing::PictureBytes(8, 8, {200, 100, 50, 255}))
        .Add("Settings", "Record", R"({"Title":"x"})")
        .AddTemplate("View", {root})
        .Bytes();
}

struct SampleRecord {
    std::string Title;
};
BOOST_DESCRIBE_STRUCT(SampleRecord, (), (Title))

/// Opens the bytes and loads every asset; returns whether it all worked. Anything but a BundleException escaping
/// fails the test, and under the sanitizers so does any bad read.
bool OpenAndLoadAll(std::string bytes) {
    try {
        auto bundle = AssetBundle::FromArchive(BundleArchive::FromBytes("sample", std::move(bytes)));
        bundle->LoadAsset<Image>("Coin");
        bundle->LoadAsset<SampleRecord>("Settings");
        bundle->LoadAsset<Template>("View");
        bundle->Unload(true);
        return true;
    } catch (const BundleException& error) {
        // The archive was given the name 'sample' when it was opened, so the message can carry it
        // even if the damage hit the index that also holds the name.
        EXPECT_NE(std::string(error.what()).find("'sample'"), std::string::npos) << error.what();
        return false;
    }
}

TEST(DamagedBundle, EveryCutFailsNamingTheBundle) {
    std::string whole = SampleBundle();
    // The undamaged bundle has to load first. Without this check a broken sample would make every
    // cut below fail for the wrong reason, and the test would still pass.
    ASSERT_TRUE(OpenAndLoadAll(whole));
    // Starts at 0, the empty file, and stays below the full size, so the intact bundle is never
    // expected to fail.
    for (std::size_t length = 0; length < whole.size(); length += 7) {
        EXPECT_FALSE(OpenAndLoadAll(whole.substr(0, length))) << "cut at " << length;
    }
}

TEST(DamagedBundle, FlippedBytesNeverCrash) {
    std::string whole = SampleBundle();
    // A fixed seed gives the same damage on every run, so a failing round can be repeated. The
    // unsigned arithmetic below wraps around, which is well defined.
    std::uint32_t seed = 12345;
    int failures = 0;
    for (int round = 0; round < 600; ++round) {
        std::string damaged = whole;
        // Rounds 0 to 3 flip one to four times, and round 4 starts again at one.
        for (int flip = 0; flip < 1 + round % 4; ++flip) {
            seed = seed * 1664525U + 1013904223U;
            // The position comes from the higher bits of the seed, because the lowest bits of such
            // a generator repeat quickly. The mask lies between 1 and 128, never 0, so each flip
            // really changes its byte.
            damaged[(seed >> 8) % damaged.size()] ^= static_cast<char>(1 + (seed & 0x7F));
        }
        failures += OpenAndLoadAll(std::move(damaged)) ? 0 : 1;
    }
    // Most damage is caught by the checksums; what isn't must still load cleanly.
    EXPECT_GT(failures, 300);
}

TEST(DamagedBundle, BadIndexesAreRefused) {
    // Write produces a well-formed archive, which leaves the index inside it as the thing to
    // refuse. If the bundle opens after all, the text "opened" fails the comparison readably.
    auto refused = [](const std::vector<std::pair<std::string, std::string>>& entries) {
        try {
            AssetBundle::FromArchive(BundleArchive::FromBytes("sample", BundleArchive::Write(entries)));
        } catch (const BundleException& error) {
            return std::string(error.what());
        }
        return std::string("opened");
    };
    EXPECT_EQ(refused({{"other.json", "{}"}}), "The bundle 'sample' has no entry 'bundle.json'.");
    EXPECT_NE(refused({{"bundle.json", "{\"Name\":"}}).find("damaged index"), std::string::npos);
    EXPECT_NE(refused({{"bundle.json", R"({"Name":"sample","Assets":[{"Name":"A","Type":"Picture","Entry":"a"}]})"}})
                  .find("does not hold it"),
              std::string::npos);
    // Both assets point at an entry that exists, which leaves the repeated name 'A' as the reason
    // for refusal.
    EXPECT_NE(refused({{"bundle.json", R"({"Name":"sample","Assets":[{"Name":"A","Entry":"bundle.json"},)"
                                       R"({"Name":"A","Entry":"bundle.json"}]})"}})
                  .find("twice"),
              std::string::npos);
    EXPECT_THROW(AssetBundle::Open("/nonexistent/sample"), BundleException);
    EXPECT_THROW(AssetBundle::Open(""), BundleException);
}

TEST(DamagedBundle, DamagedAssetsNameBundleAndAsset) {
    // This bundle opens without complaint, and the damage shows when an asset is loaded. The
    // view's only node names parent 3, and the mesh has one vertex but an index of 1.
    auto bundle = BundleWriter("broken")
                      .Add("Coin", "Picture", "not a picture at all")
                      .Add("View", "Template", R"({"Nodes":[{"Name":"A","Parent":3}]})")
                      .Add("Mesh", "Mesh", R"({"Positions":[0,0,0],"Indices":[0,0,1]})")
                      .Open();
    auto message = [&](auto load) {
        try {
            load();
        } catch (const BundleException& error) {
            return std::string(error.what());
        }
        return std::string("loaded");
    };
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the message begins with this text.
    EXPECT_EQ(
        message([&] { bundle->LoadAsset<Image>("Coin"); }).rfind("The bundle 'broken' has a damaged asset 'Coin'", 0),
        0U);
    EXPECT_NE(message([&] { bundle->LoadAsset<Template>("View"); }).find("'View'"), std::string::npos);
    EXPECT_NE(message([&] { bundle->LoadAsset<Mesh>("Mesh"); }).find("vertex it does not have"), std::string::npos);
}

}  // namespace
}  // namespace Zentor::Engine
