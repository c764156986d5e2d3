/*
 * Checks that content faults are reported with file, line and message, and that PackContext lists
 * sources in a fixed order and rewrites an output only when its bytes change. FaultOf turns a
 * thrown PackError into its text, so the YAML tests can compare messages. The PackContext test
 * works on a real folder under the temporary directory.
 */
#include "pack/sources/PackContext.h"
#include "pack/sources/YamlSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Zentor::Tidereach::Pack;

namespace {

// Only PackError is caught; another exception leaves the helper and fails the test. If nothing is
// thrown, 'no fault' shows up in the failed comparison.
std::string FaultOf(const auto& action) {
    try {
        action();
    } catch (const PackError& error) {
        return error.what();
    }
    return "no fault";
}

}  // namespace

TEST(YamlSource, FaultsNameFileAndLine) {
    YamlSource source = YamlSource::FromText("heroes/ember.yaml", "name: Ember\nlevel: 12abc\nstats:\n  speed: 3\n");
    const YAML::Node& root = source.Root();
    EXPECT_EQ(source.Text(source.Require(root, "name")), "Ember");
    EXPECT_EQ(FaultOf([&] { source.Integer(source.Require(root, "level")); }),
              "heroes/ember.yaml:2: '12abc' is not a whole number");
    EXPECT_EQ(FaultOf([&] { source.Require(source.Require(root, "stats"), "health"); }),
              "heroes/ember.yaml:4: missing 'health'");
    EXPECT_EQ(FaultOf([&] { source.CheckKeys(root, {"name", "level"}); }),
              "heroes/ember.yaml:3: unknown field 'stats'");
    EXPECT_EQ(FaultOf([&] { source.Boolean(source.Require(root, "name")); }),
              "heroes/ember.yaml:1: 'Ember' is not true or false");
    EXPECT_FALSE(source.Optional(root, "colour").IsDefined());
}

TEST(YamlSource, SyntaxErrorsAndMissingFilesAreFaults) {
    // Eleven characters are exactly 'bad.yaml:2:'; the parser's wording after that is not
    // compared.
    EXPECT_EQ(FaultOf([] { YamlSource::FromText("bad.yaml", "a: [1, 2\nb: 3\n"); }).substr(0, 11), "bad.yaml:2:");
    EXPECT_EQ(FaultOf([] { YamlSource::Load("/nonexistent-content", "gone.yaml"); }), "gone.yaml: cannot be read");
}

TEST(PackContext, WritesOnlyWhatChangedAndListsFilesInOrder) {
    auto root = std::filesystem::temp_directory_path() / ("pack-context-" + std::to_string(::getpid()));
    // Process ids come round again, so leftovers of an earlier run are cleared before files are
    // counted.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "content/design/b");
    std::ofstream(root / "content/design/b/two.yaml") << "x: 1";
    std::ofstream(root / "content/design/one.yaml") << "x: 1";
    std::ofstream(root / "content/design/notes.txt") << "ignored";
    PackReport report;
    PackContext context(root / "content", root / "out", report);

    auto files = context.FilesUnder("design", ".yaml");
    ASSERT_EQ(files.size(), 2U);
    // The folder b sorts before one.yaml, so the nested file comes first.
    EXPECT_EQ(files[0].generic_string(), "design/b/two.yaml");
    EXPECT_EQ(files[1].generic_string(), "design/one.yaml");
    EXPECT_TRUE(context.FilesUnder("absent", ".yaml").empty());

    EXPECT_TRUE(context.WriteOutput("blueprints/a.json", "[]"));
    EXPECT_FALSE(context.WriteOutput("blueprints/a.json", "[]"));
    EXPECT_TRUE(context.WriteOutput("blueprints/a.json", "[1]"));
    EXPECT_FALSE(std::filesystem::exists(root / "out/blueprints/a.json.writing"));
    std::filesystem::remove_all(root);
}
