/*
 * Runs the directory, file and console adapters against real files and in-memory streams. The file
 * tests share a scratch folder, made afresh for each test, in which they place root markers and
 * encoded texts. The console test swaps the current thread's streams and puts the standard ones
 * back.
 */
#include "foundation/errors/Exceptions.h"
#include "foundation/io/ConsoleAdapter.h"
#include "foundation/io/DirectoryAdapter.h"
#include "foundation/io/FileAdapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace Zentor::Commons {
namespace {

namespace fs = std::filesystem;

// A scratch folder that is removed again, and that the current directory returns from.
class ScratchFolder : public ::testing::Test {
protected:
    // The test's name keeps the folders of different tests apart, and the first removal clears
    // what an interrupted run with the same seed left.
    void SetUp() override {
        _previous = fs::current_path();
        _root = fs::temp_directory_path() /
                ("tidereach-io-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_root);
        fs::create_directories(_root / "game" / "content" / "deep");
    }
    void TearDown() override {
        // The current directory belongs to the whole process, so it is moved out before the folder
        // is removed; later code would otherwise start in a folder that is gone.
        fs::current_path(_previous);
        fs::remove_all(_root);
    }
    // The stream is a temporary that closes at the end of the statement, so the content can be
    // read as soon as this returns.
    void Write(const fs::path& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

    fs::path _previous;
    fs::path _root;
};

TEST_F(ScratchFolder, BasePathIsTheFolderOfTheNearestRootMarker) {
    Write(_root / "game" / "tidereach.root", "");
    // The search starts two folders below the marker and has to climb to "game".
    fs::current_path(_root / "game" / "content" / "deep");
    EXPECT_EQ(fs::path(DirectoryAdapter::Current().GetBasePath()), fs::canonical(_root / "game"));
}

TEST_F(ScratchFolder, WithoutAMarkerTheSearchFailsAndTheBaseIsTheCurrentFolder) {
    const fs::path start = _root / "game" / "content";
    // Unless the machine has a marker above the scratch folder, nothing is found.
    bool markerAbove = false;
    // Climbs from the temporary folder to the root, which is looked at too before the break. The
    // parent of "/" is "/" itself, so without the break the loop would not end.
    for (fs::path folder = fs::temp_directory_path(); !markerAbove; folder = folder.parent_path()) {
        markerAbove = GetFirstFileOrDefault(folder, "*.root").has_value();
        if (!folder.has_relative_path()) {
            break;
        }
    }
    if (markerAbove) {
        GTEST_SKIP() << "a *.root file exists above the temporary folder";
    }
    try {
        FindFirstFileInParents(start, "*.root");
        FAIL() << "no marker should be found";
    } catch (const ApplicationException& error) {
        EXPECT_EQ(std::string(error.what()), "Can not find *.root in any parent to '" + start.string() + "'");
    }
    fs::current_path(start);
    EXPECT_EQ(fs::path(DirectoryAdapter::Current().GetBasePath()), fs::current_path());
}

TEST_F(ScratchFolder, ListsFilesAndReadsTextWithoutTheByteOrderMark) {
    Write(_root / "game" / "a.json", "\xEF\xBB\xBF[1]");
    Write(_root / "game" / "b.json", "plain");
    auto files = DirectoryAdapter::Current().GetFiles((_root / "game").string());
    // A directory is listed in no particular order; sorting puts a.json first.
    std::ranges::sort(files);
    ASSERT_EQ(files.size(), 2U);  // the folder "content" is not a file
    EXPECT_EQ(FileAdapter::Current().ReadAllText(files[0]), "[1]");
    EXPECT_EQ(FileAdapter::Current().ReadAllText(files[1]), "plain");
    EXPECT_THROW(FileAdapter::Current().ReadAllText((_root / "missing.json").string()), IOException);
    EXPECT_THROW(DirectoryAdapter::Current().GetFiles((_root / "missing").string()), IOException);
}

// Text saved as UTF-16 or UTF-32 (told by the byte-order mark) comes back as UTF-8; broken units become U+FFFD.
TEST_F(ScratchFolder, ReadsTextInTheEncodingItsMarkNames) {
    using namespace std::string_literals;
    // The texts are std::string literals with the s suffix, which keeps the zero bytes that a
    // plain C string would end at.
    struct Case {
        const char* Name;
        std::string Bytes;
        std::string Text;
    };
    // The UTF-16 pair D83D DE00 and the UTF-32 unit 0001F600 are the same character, F0 9F 98 80
    // in UTF-8. The UTF-32 little-endian mark FF FE 00 00 begins with the UTF-16 one, so the
    // longer must be told first. In the surrogate case D800 has no partner and the closing B is
    // half a unit, so each becomes U+FFFD. Literals are split where an A follows a hex escape,
    // which would otherwise take it as a digit.
    const std::vector<Case> cases{
        {"utf-16 le", "\xFF\xFE[\0\xE9\0=\xD8\x00\xDE]\0"s, "[\xC3\xA9\xF0\x9F\x98\x80]"},
        {"utf-16 be", "\xFE\xFF\0[\0\xE9\xD8=\xDE\x00\0]"s, "[\xC3\xA9\xF0\x9F\x98\x80]"},
        {"utf-32 le", "\xFF\xFE\0\0A\0\0\0\x00\xF6\x01\0"s, "A\xF0\x9F\x98\x80"},
        {"utf-32 be", "\0\0\xFE\xFF\0\0\0A"s, "A"},
        {"lone surrogate and cut unit",
         "\xFF\xFE\x00\xD8"
         "A\0"
         "B"s,
         "\xEF\xBF\xBD"
         "A\xEF\xBF\xBD"},
        {"utf-8 without mark", "\xC3\xA9"s, "\xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Write(_root / "text.json", c.Bytes);
        EXPECT_EQ(FileAdapter::Current().ReadAllText((_root / "text.json").string()), c.Text);
    }
}

TEST(ConsoleAdapter, ReadsAndWritesThroughTheThreadsStreams) {
    std::istringstream in("first\r\nsecond\n");
    std::ostringstream out;
    ConsoleAdapter::SetCurrent(std::make_shared<ConsoleAdapter>(in, out));
    EXPECT_EQ(ConsoleAdapter::ReadLine(), "first");
    // Read takes one character and leaves the rest of the line, so the next ReadLine starts at
    // "econd".
    EXPECT_EQ(ConsoleAdapter::Read(), 's');
    EXPECT_EQ(ConsoleAdapter::ReadLine(), "econd");
    EXPECT_EQ(ConsoleAdapter::ReadLine(), std::nullopt);
    ConsoleAdapter::Write("level ");
    ConsoleAdapter::WriteLine("{} of {}", 3, 10);
    ConsoleAdapter::WriteLine();
    // Another thread still has standard output, as the replacement holds only for the thread that
    // set it.
    std::thread([] { EXPECT_EQ(&ConsoleAdapter::Current().Out(), &std::cout); }).join();
    // The adapter works on this test's local streams, so it must be replaced before they go out of
    // scope.
    ConsoleAdapter::ResetToStandardOutput();
    EXPECT_EQ(out.str(), "level 3 of 10\n\n");
}

}  // namespace
}  // namespace Zentor::Commons
