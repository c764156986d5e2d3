/*
 * Checks how a relative path becomes a map key, how wildcard patterns match, and which maps come
 * out of a real folder tree. The first three tests work on strings alone. The others share a
 * fixture that writes below a temporary root and deletes it after each test. The last test also
 * borrows the process-wide log and has to give its observer up again.
 */
#include "presentation/bundles/EditorAssetBundlesPathProvider.h"
#include "presentation/bundles/FileMapper.h"

#include <gtest/gtest.h>

#include "foundation/errors/Exceptions.h"
#include "shell/logging/Log.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {
namespace FileMapperTestFile {

// A key is the first folder, an underscore and the name; deeper folders drop out, so
// Heroes/Deep/ember.png gives Heroes_ember.png. Backslashes separate folders too.
TEST(FileMapperKeyBuilderTest, TheFirstFolderPrefixesTheNameAndTheBuildersDifferOnlyAtALeadingSlash) {
    FileMapperKeyBuilder plain;
    // The handle rewrites the name part of the key. Where it returns nullopt the name stays as it
    // is, as the .wav case shows.
    FileMapperKeyBuilder renaming([](const std::string& name) -> std::optional<std::string> {
        return name.ends_with(".png") ? std::optional<std::string>(name.substr(0, name.size() - 4)) : std::nullopt;
    });
    // Files below a passthrough folder keep their bare name. An entry may span two levels:
    // UI/Common/ember.png loses its prefix here, while the plain builder still takes UI from it.
    PassthroughFolderFileMapperKeyBuilder passthrough({"Shared", "UI/Common"});
    struct Case {
        std::string RelativePath;
        std::string Plain;
        std::string Renamed;
        std::string Passthrough;
    };
    for (const Case& test : {
             Case{"Heroes/ember.png", "Heroes_ember.png", "Heroes_ember", "Heroes_ember.png"},
             Case{"Heroes\\Deep\\ember.png", "Heroes_ember.png", "Heroes_ember", "Heroes_ember.png"},
             Case{"ember.png", "ember.png", "ember", "ember.png"},
             Case{"/Heroes/ember.png", "ember.png", "ember", "_ember.png"},
             Case{"Shared/Deep/ember.png", "Shared_ember.png", "Shared_ember", "ember.png"},
             Case{"UI/Common/ember.png", "UI_ember.png", "UI_ember", "ember.png"},
         }) {
        EXPECT_EQ(plain.CreateKey(test.RelativePath, "ember.png"), test.Plain) << test.RelativePath;
        EXPECT_EQ(renaming.CreateKey(test.RelativePath, "ember.png"), test.Renamed) << test.RelativePath;
        // A leading slash makes the first folder empty: the plain builder then leaves out the
        // underscore, this one keeps it and yields _ember.png.
        EXPECT_EQ(passthrough.CreateKey(test.RelativePath, "ember.png"), test.Passthrough) << test.RelativePath;
    }
    EXPECT_EQ(renaming.CreateKey("Sounds/hit.wav", "hit.wav"), "Sounds_hit.wav") << "the handle gave nothing";
}

TEST(FileMapperKeyBuilderTest, EmptyPathsOrNamesAreRefusedByName) {
    const FileMapperKeyBuilder plain;
    const PassthroughFolderFileMapperKeyBuilder passthrough({});
    for (const IFileMapperKeyBuilder* builder : std::vector<const IFileMapperKeyBuilder*>{&plain, &passthrough}) {
        try {
            (void)builder->CreateKey("", "a.png");
            // Without this line a builder that accepts the empty path would pass the test
            // unnoticed.
            ADD_FAILURE() << "an empty path is refused";
        } catch (const Commons::ArgumentException& error) {
            EXPECT_EQ(error.ParamName, "relativePath");
        }
        try {
            (void)builder->CreateKey("Heroes/a.png", "");
            ADD_FAILURE() << "an empty name is refused";
        } catch (const Commons::ArgumentException& error) {
            EXPECT_EQ(error.ParamName, "filename");
        }
    }
}

TEST(FileFinderTest, PatternsTakeStarsAndQuestionMarks) {
    struct Case {
        std::string Name;
        std::string Pattern;
        bool Matches;
    };
    // The pattern *.* also takes a name without a dot. Otherwise a pattern has to cover the whole
    // name, case included, so *.png refuses ember.png.bak.
    for (const Case& test : {Case{"README", "*.*", true}, Case{"ember.png", "*.png", true},
                             Case{"ember.png.bak", "*.png", false}, Case{"ember.png", "emb?r.*", true},
                             Case{"ember.png", "Ember.png", false}, Case{"", "*", true}, Case{"a", "", false}}) {
        EXPECT_EQ(FileFinder::Matches(test.Name, test.Pattern), test.Matches) << test.Name << " " << test.Pattern;
    }
}

/// A small tree on disk, removed afterwards.
class FolderTreeTest : public ::testing::Test {
protected:
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(Root, ignored);
    }

    void File(const std::string& path) {
        auto full = Root / path;
        // An ofstream does not create folders, so the parents have to exist first.
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full) << path;
    }

    void Folder(const std::string& path) { std::filesystem::create_directories(Root / path); }

    std::string At() const { return Root.generic_string(); }
    std::string At(const std::string& path) const { return (Root / path).generic_string(); }

    // The process id keeps test processes that run side by side apart. Tests within one process
    // share the path, so each relies on the teardown before it.
    std::filesystem::path Root =
        std::filesystem::temp_directory_path() / ("tidereach-file-mapper-" + std::to_string(::getpid()));
};

TEST_F(FolderTreeTest, TheMapKeysEveryAcceptedFileAtAnyDepth) {
    File("Heroes/ember.png");
    File("Heroes/Deep/tide.png");
    File("Props/tide.png");
    File("notes.txt");
    auto finder = std::make_shared<FileFinder>();
    // The finder stays in the folder it is given: the .png files further down do not show up here.
    EXPECT_EQ(finder->FindInDirectory(At()), std::vector<std::string>{At("notes.txt")});
    EXPECT_EQ(finder->FindInDirectory(At("Heroes"), "*.png"), std::vector<std::string>{At("Heroes/ember.png")});

    FileMapper byFolder(finder, std::make_shared<FileMapperKeyBuilder>(),
                        [](const std::string& path) { return path.ends_with(".png"); });
    EXPECT_EQ(byFolder.GenerateMap(At() + "/"), (std::map<std::string, std::string>{
                                                    {"Heroes_ember.png", At("Heroes/ember.png")},
                                                    {"Heroes_tide.png", At("Heroes/Deep/tide.png")},
                                                    {"Props_tide.png", At("Props/tide.png")},
                                                }));
    // Without a key builder the names alone are the keys, and the later of two files of one name wins.
    FileMapper byName(finder);
    EXPECT_EQ(byName.GenerateMap(At()), (std::map<std::string, std::string>{
                                            {"ember.png", At("Heroes/ember.png")},
                                            {"notes.txt", At("notes.txt")},
                                            {"tide.png", At("Props/tide.png")},
                                        }));
    EXPECT_THROW((void)byName.GenerateMap(At("absent")), Commons::IOException);
}

TEST_F(FolderTreeTest, EditorBundleFoldersAreKeyedByTheirLowerCasedNames) {
    Folder("Bundles/Ember");
    Folder("Bundles/ember");  // the same key: the later folder in ordinal order wins
    Folder("Bundles/Tide");
    File("Bundles/loose.txt");
    Folder("Art/Marsh/Bundle");
    Folder("Art/Desert");  // no Bundle folder inside: skipped
    // Each pair is a folder path and a key pattern. Without a star in the path, its subfolders are
    // the bundles; with one, the folder matched by the star gives the name. Lower-cased, that name
    // replaces the star in the key pattern: Art/Marsh/Bundle with *_room becomes marsh_room.
    EditorAssetBundlesPathProvider provider({
        {At("Bundles"), "*"},
        {At("Art") + "/*/Bundle", "*_room"},
    });
    EXPECT_EQ(provider.GetPath("ember"), At("Bundles/ember"));
    EXPECT_EQ(provider.GetPath("tide"), At("Bundles/Tide"));
    EXPECT_EQ(provider.GetPath("marsh_room"), At("Art/Marsh/Bundle"));
    // The paths come in the order of their keys: ember, marsh_room, tide.
    EXPECT_EQ(provider.GetAllPaths(),
              (std::vector<std::string>{At("Bundles/ember"), At("Art/Marsh/Bundle"), At("Bundles/Tide")}));

    std::vector<std::string> warnings;
    Log::Instance().SetLogLevel(LogLevel::Warning);
    Log::SetObserver([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) {
            warnings.emplace_back(line);
        }
    });
    EXPECT_EQ(provider.GetPath("desert_room"), std::nullopt);
    // The observer holds a reference to the local vector, so it is removed before the ASSERT
    // below, which may leave the test early.
    Log::SetObserver({});
    Log::Instance().SetLogLevel(LogLevel::Error);
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_NE(warnings[0].find("Dictionary path with key desert_room not found"), std::string::npos) << warnings[0];

    // The folders are looked up on construction, so a missing one throws before any key is asked
    // for.
    EXPECT_THROW(EditorAssetBundlesPathProvider({{At("absent"), "*"}}), Commons::IOException);
}

}  // namespace FileMapperTestFile
}  // namespace Zentor::Tidereach::Game
