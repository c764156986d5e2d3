/*
 * Checks that a file is replaced as a whole or not at all, and that its bytes come back unchanged.
 * New content goes to a temporary that then takes the target's name, so each fault is followed by
 * a look at the old content and at the names left in the folder. The last test covers temporaries
 * that a cut-off write left behind: which names count as such, and which folders the clean-up
 * passes over.
 */
#include "foundation/io/WholeFile.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/io/FileSizeCap.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Commons {
namespace {

namespace fs = std::filesystem;

class WholeFile : public ::testing::Test {
protected:
    void SetUp() override {
        _root = fs::temp_directory_path() / ("tidereach-whole-file-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_root);
        fs::create_directories(_root);
    }
    void TearDown() override {
        // Entries can't be removed from a folder without write permission, so it is given back
        // first.
        fs::permissions(_root, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(_root);
    }

    static void Put(const fs::path& file, const std::string& content) {
        std::ofstream(file, std::ios::binary) << content;
    }
    /// Every name below folder, sorted, with "/" between folders.
    std::vector<std::string> Names() const {
        // Folders are listed as well as files, so a temporary left at any depth changes the
        // result.
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(_root)) {
            names.push_back(fs::relative(entry.path(), _root).generic_string());
        }
        std::ranges::sort(names);
        return names;
    }

    fs::path _root;
};

TEST_F(WholeFile, AFileIsReplacedWholeAndReadBackByteForByte) {
    using namespace std::string_literals;
    // A zero byte, a carriage return and a byte-order mark are what a text conversion would cut,
    // change or drop.
    const std::string bytes = "first\0line\r\n\xEF\xBB\xBF"s;
    WriteFileReplacing(_root / "save", "old");
    WriteFileReplacing(_root / "save", bytes);
    EXPECT_EQ(ReadFileBytes(_root / "save"), bytes) << "nothing is converted either way";
    EXPECT_EQ(TryReadFileBytes(_root / "save"), bytes);
    WriteFileReplacing(_root / "secret", "token", FileAccess::OwnerOnly);
    struct stat status{};
    ASSERT_EQ(::stat((_root / "secret").c_str(), &status), 0);
    // The mask takes off the file type bits, leaving the permissions: read and write for the
    // owner, nothing for others.
    EXPECT_EQ(status.st_mode & 0777, 0600);
    EXPECT_EQ(Names(), (std::vector<std::string>{"save", "secret"})) << "no temporary is left";
}

TEST_F(WholeFile, AReadOfWhatIsNotAReadableFileFailsOrGivesNothing) {
    fs::create_directories(_root / "folder");
    // The last path has a missing parent as well. All three must raise an error that names the
    // path, while the Try form answers with nothing.
    for (const auto& path : {_root / "missing", _root / "folder", _root / "missing" / "below"}) {
        SCOPED_TRACE(path.string());
        try {
            ReadFileBytes(path);
            ADD_FAILURE() << "read";
        } catch (const IOException& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
        }
        EXPECT_EQ(TryReadFileBytes(path), std::nullopt);
    }
}

TEST_F(WholeFile, AWriteThatFailsLeavesTheTargetAsItWasAndNoTemporary) {
    // Arrange runs once the old file is in place and turns the folder into the faulty state.
    // DiskFull is a flag instead, because the cap has to be held during the write and lifted
    // afterwards.
    struct Case {
        const char* Fault;
        std::function<void(const fs::path& target)> Arrange;
        bool DiskFull = false;
    };
    const Case cases[] = {
        {"the disk fills up", [](const fs::path&) {}, true},
        {"a folder is in the target's place",
         [](const fs::path& target) {
             // A file can't be renamed over a folder, so the write fails at its last step, with
             // the temporary already made.
             fs::remove(target);
             fs::create_directories(target / "inside");
         }},
        {"the folder is missing", [](const fs::path& target) { fs::remove_all(target.parent_path()); }},
        {"the folder can't be written",
         [](const fs::path& target) {
             // Without write permission on the folder no temporary can be created in it.
             fs::permissions(target.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
         }},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.Fault);
        if (::geteuid() == 0 && std::string(item.Fault) == "the folder can't be written") {
            // No permission stops root: the full disk stands in for it.
            continue;
        }
        // Each case starts from a fresh folder, so the fault of one doesn't carry over to the
        // next.
        fs::remove_all(_root);
        fs::create_directories(_root / "saves");
        const auto target = _root / "saves" / "game.json";
        Put(target, "old");
        item.Arrange(target);
        // Taken after Arrange, since the fault itself may change the names; only what the write
        // does is compared.
        const auto before = Names();
        {
            // The cap ends with this block. At 16 bytes the write of 4096 stops partway, and as
            // FileSizeCap ignores the signal for it, the write returns an error instead of ending
            // the process.
            std::optional<Testing::FileSizeCap> cap;
            if (item.DiskFull) {
                cap.emplace(16);
            }
            EXPECT_THROW(WriteFileReplacing(target, std::string(4096, 'x')), IOException);
        }
        if (fs::exists(_root / "saves")) {
            // Permission comes back before the next steps, which read the folder and later remove
            // it.
            fs::permissions(_root / "saves", fs::perms::owner_all, fs::perm_options::add);
        }
        EXPECT_EQ(Names(), before) << "the folder holds what it held";
        // In two cases no regular file is left at the target, a folder being there or nothing; in
        // the others the old content must have survived.
        if (fs::is_regular_file(target)) {
            EXPECT_EQ(ReadFileBytes(target), "old");
        }
    }
}

TEST_F(WholeFile, AWriterThatFailsOrARenameThatFailsLeavesNoTemporary) {
    Put(_root / "store", "old");
    // The writer has already put half the content in the temporary when it throws. The temporary
    // must go, and the error must arrive with its own type, not as an IOException.
    EXPECT_THROW(ReplaceFile(_root / "store",
                             [](const fs::path& temporary) {
                                 Put(temporary, "half");
                                 throw DataAccessException("cut off");
                             }),
                 DataAccessException)
        << "the writer's own error goes on";
    // Here the writer succeeds and the rename fails, because a folder holds the target's name.
    fs::create_directories(_root / "taken" / "inside");
    EXPECT_THROW(ReplaceFile(_root / "taken", [](const fs::path& temporary) { Put(temporary, "new"); }), IOException);
    EXPECT_EQ(Names(), (std::vector<std::string>{"store", "taken", "taken/inside"}));
    EXPECT_EQ(ReadFileBytes(_root / "store"), "old");
    ReplaceFile(_root / "store", [](const fs::path& temporary) { Put(temporary, "new"); });
    EXPECT_EQ(ReadFileBytes(_root / "store"), "new");
}

TEST_F(WholeFile, OnlyTheTemporariesOfCutOffWritesAreRemovedAndALockedFolderIsLeftAlone) {
    const std::string guid = "0f8e3a52-6c1d-4b7e-9a20-5d3c1e8f7b64";
    // A temporary's name is a non-empty name, a dot, a whole Guid in either letter case and ".tmp"
    // at the very end. The refused ones each break one part: no Guid, nothing before the dot, a
    // Guid one digit short, a further ending, or letters that aren't hexadecimal.
    const struct {
        std::string Name;
        bool Temporary;
    } names[] = {
        {"dungeons.json." + guid + ".tmp", true},
        {"device-id." + std::string("0F8E3A52-6C1D-4B7E-9A20-5D3C1E8F7B64") + ".tmp", true},
        {"notes.tmp", false},
        {"dungeons.json.tmp", false},
        {guid + ".tmp", false},
        {"." + guid + ".tmp", false},
        {"x." + guid.substr(1) + ".tmp", false},
        {"x." + guid + ".tmp.json", false},
        {"x.0f8e3a52-6c1d-4b7e-9a20-5d3c1e8f7bzz.tmp", false},
    };
    fs::create_directories(_root / "nimbus" / "data");
    fs::create_directories(_root / "other");
    // This folder holds the lock file, so its temporary stays although the name fits the rule.
    Put(_root / "other" / "game.lock", "");
    Put(_root / "other" / ("a." + guid + ".tmp"), "another game's write");
    std::vector<std::string> kept{"nimbus", "nimbus/data", "other", "other/a." + guid + ".tmp", "other/game.lock"};
    for (const auto& item : names) {
        EXPECT_EQ(IsReplacingTemporary(item.Name), item.Temporary) << item.Name;
        Put(_root / "nimbus" / "data" / item.Name, "x");
        if (!item.Temporary) {
            kept.push_back("nimbus/data/" + item.Name);
        }
    }
    WriteFileReplacing(_root / "whole", "made by a write that finished");
    kept.emplace_back("whole");
    std::ranges::sort(kept);
    // Two names in the table are marked as temporaries; the one beside the lock file is neither
    // counted nor removed.
    EXPECT_EQ(RemoveStaleTemporaries(_root, "game.lock"), 2U);
    EXPECT_EQ(Names(), kept);
    // What a write makes is recognised by the same rule.
    bool seen = false;
    // If the naming and the rule drifted apart, the clean-up would pass over real leftovers, so a
    // name made by an actual write is tested too.
    ReplaceFile(_root / "whole", [&seen](const fs::path& temporary) {
        seen = IsReplacingTemporary(temporary.filename().string());
        Put(temporary, "new");
    });
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace Zentor::Commons
