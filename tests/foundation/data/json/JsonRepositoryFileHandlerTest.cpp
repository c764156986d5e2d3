/*
 * Tests the layer that maps a repository name to a file and reads, replaces or deletes that file
 * as a whole. A name is checked before it becomes a path, and a failed write must leave the
 * previous content readable.
 */
#include "foundation/data/json/JsonRepositoryFileHandler.h"

#include "foundation/data/RepositoryTestSupport.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/io/FileSizeCap.h"

#include <gtest/gtest.h>

namespace Zentor::Commons::RepositoryTests {
namespace JsonRepositoryFileHandlerTest {

using Testing::FileSizeCap;

TEST(JsonRepositoryFileHandlerTest, WritesReadsAndDeletesWholeFiles) {
    RepositoryFolder folder;
    JsonRepositoryFileHandler handler(folder.Path());
    EXPECT_EQ(handler.GetRepositoryFilePath("Notes"), folder.File("Notes").string());
    // A missing file is an empty optional, not an error.
    EXPECT_EQ(handler.Read("Notes"), std::nullopt);

    handler.Write("Notes", "[1]");
    handler.Write("Notes", "[2]");
    EXPECT_EQ(handler.Read("Notes"), "[2]");
    EXPECT_EQ(folder.FileNames(), std::vector<std::string>{"Notes.json"});

    handler.Delete("Notes");
    // The second call finds no file and must pass quietly.
    handler.Delete("Notes");
    EXPECT_EQ(handler.Read("Notes"), std::nullopt);
}

TEST(JsonRepositoryFileHandlerTest, AWriteThatStopsHalfwayKeepsTheOldFile) {
    RepositoryFolder folder;
    JsonRepositoryFileHandler handler(folder.Path());
    handler.Write("Notes", "[\"old\"]");
    {
        // The new text is 4096 + 4 = 4100 characters, far above the cap of 64, so the write breaks
        // off. The block ends the cap's lifetime before the old content is checked.
        FileSizeCap cap(64);
        EXPECT_THROW(handler.Write("Notes", "[\"" + std::string(4096, 'x') + "\"]"), IOException);
    }
    EXPECT_EQ(handler.Read("Notes"), "[\"old\"]");
    EXPECT_EQ(folder.FileNames(), std::vector<std::string>{"Notes.json"}) << "no temporary file is left behind";
}

TEST(JsonRepositoryFileHandlerTest, OnlyPlainFileNamesAreAccepted) {
    RepositoryFolder folder;
    JsonRepositoryFileHandler handler(folder.Path());
    // The explicit length of 3 keeps the zero character inside the last name; built from the bare
    // literal, the string would end after "a".
    for (const std::string& name :
         std::vector<std::string>{"", ".", "..", "../escape", "a/b", "a\\b", std::string("a\0b", 3)}) {
        EXPECT_THROW(handler.GetRepositoryFilePath(name), ArgumentException) << name;
        EXPECT_THROW(handler.Write(name, "[]"), ArgumentException) << name;
    }
    // Dots and dashes inside a name are fine, which context files such as "Notes.c" depend on.
    EXPECT_NO_THROW(handler.GetRepositoryFilePath("characters-heroes.player-1"));
}

}  // namespace JsonRepositoryFileHandlerTest
}  // namespace Zentor::Commons::RepositoryTests
