#include "foundation/data/json/JsonRepositoryFileHandler.h"

#include "foundation/data/RepositoryTestSupport.h"
#include "foundation/errors/Exceptions.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <csignal>

namespace Zentor::Commons::RepositoryTests {
namespace JsonRepositoryFileHandlerTest {

// Caps the size of any file this process writes, so that a write stops halfway as on a full disk.
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &_previous);
        rlimit capped = _previous;
        capped.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeCap() { setrlimit(RLIMIT_FSIZE, &_previous); }

    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

private:
    rlimit _previous{};
};

TEST(JsonRepositoryFileHandlerTest, WritesReadsAndDeletesWholeFiles) {
    RepositoryFolder folder;
    JsonRepositoryFileHandler handler(folder.Path());
    EXPECT_EQ(handler.GetRepositoryFilePath("Notes"), folder.File("Notes").string());
    EXPECT_EQ(handler.Read("Notes"), std::nullopt);

    handler.Write("Notes", "[1]");
    handler.Write("Notes", "[2]");
    EXPECT_EQ(handler.Read("Notes"), "[2]");
    EXPECT_EQ(folder.FileNames(), std::vector<std::string>{"Notes.json"});

    handler.Delete("Notes");
    handler.Delete("Notes");
    EXPECT_EQ(handler.Read("Notes"), std::nullopt);
}

TEST(JsonRepositoryFileHandlerTest, AWriteThatStopsHalfwayKeepsTheOldFile) {
    RepositoryFolder folder;
    JsonRepositoryFileHandler handler(folder.Path());
    handler.Write("Notes", "[\"old\"]");
    {
        FileSizeCap cap(64);
        EXPECT_THROW(handler.Write("Notes", "[\"" + std::string(4096, 'x') + "\"]"), IOException);
    }
    EXPECT_EQ(handler.Read("Notes"), "[\"old\"]");
    EXPECT_EQ(folder.FileNames(), std::vector<std::string>{"Notes.json"}) << "no temporary file is left behind";
}

TEST(JsonRepositoryFileHandlerTest, OnlyPlainFileNamesAreAccepted) {
    RepositoryFolder folder;
    JsonRepositoryFileHandler handler(folder.Path());
    for (const std::string& name :
         std::vector<std::string>{"", ".", "..", "../escape", "a/b", "a\\b", std::string("a\0b", 3)}) {
        EXPECT_THROW(handler.GetRepositoryFilePath(name), ArgumentException) << name;
        EXPECT_THROW(handler.Write(name, "[]"), ArgumentException) << name;
    }
    EXPECT_NO_THROW(handler.GetRepositoryFilePath("characters-heroes.player-1"));
}

}  // namespace JsonRepositoryFileHandlerTest
}  // namespace Zentor::Commons::RepositoryTests
