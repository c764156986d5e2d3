/*
 * Checks what the engine keeps on disk and what it reports about its machine: preferences, the
 * device id and its backup copy, the data folder, and which addresses may be opened. The storage
 * tests share a fixture that gives each test its own empty folder; they write there, then read the
 * files directly or through a second call on the same path, so that a value held only in memory
 * would be noticed. The data folder test is steered by environment variables, which belong to the
 * whole process. The application tests at the end need no folder.
 */
#include "engine/platform/Storage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/platform/Application.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/io/WholeFile.h"

namespace Zentor::Engine {
namespace {

// The folder carries the running test's name, so two tests of this fixture do not see each other's
// files.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        _folder = std::filesystem::temp_directory_path() /
                  ("tidereach-storage-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed before TearDown can leave files behind. remove_all accepts a path
        // that does not exist, so the first run passes here too.
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    std::filesystem::path _folder;
};

TEST_F(StorageTest, PreferencesSurviveAReloadAndReadBackByKind) {
    // SetUp makes only _folder, so the "prefs" folder is missing and the store has to create it
    // before the file can be saved.
    std::filesystem::path file = _folder / "prefs" / "preferences.json";
    {
        PreferenceStore store(file);
        store.SetString("Ftue_Steps_Done", "{\"StepsCompleted\":[1,2]}");
        store.SetInt("Volume", 7);
        store.SetFloat("Speed", 1.5);
        store.SetString("Gone", "x");
        store.DeleteKey("Gone");
        store.Save();
    }
    // The first store has gone out of scope, so whatever this one returns was read from the file.
    PreferenceStore reloaded(file);
    EXPECT_EQ(reloaded.GetString("Ftue_Steps_Done", ""), "{\"StepsCompleted\":[1,2]}");
    EXPECT_EQ(reloaded.GetInt("Volume"), 7);
    EXPECT_DOUBLE_EQ(reloaded.GetFloat("Speed"), 1.5);
    EXPECT_FALSE(reloaded.HasKey("Gone"));
    EXPECT_EQ(reloaded.GetInt("Ftue_Steps_Done", -1), -1) << "text that isn't a number gives the fallback";
    // Goes through the names beside the saved file: a temporary left over from Save would show up
    // here.
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        EXPECT_FALSE(Commons::IsReplacingTemporary(entry.path().filename().string()))
            << "renamed over: " << entry.path();
    }
    reloaded.DeleteAll();
    // DeleteAll has to reach the disk as well, so the next line asks a third store rather than
    // this one.
    reloaded.Save();
    EXPECT_FALSE(PreferenceStore(file).HasKey("Volume"));
}

TEST_F(StorageTest, ABrokenFileIsSetAsideAndTheStoreStartsEmpty) {
    std::filesystem::path file = _folder / "preferences.json";
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // store opens it. It starts out well formed, and a store that kept what it had parsed before
    // the error would wrongly have Volume.
    std::ofstream(file) << "{\"Volume\": \"7\", trailing garbage";
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("Volume"));
    EXPECT_TRUE(std::filesystem::exists(_folder / "preferences.json.broken")) << "kept for a person to look at";
    // Setting the broken file aside must leave the original path usable, so a value is saved there
    // and read back.
    store.SetInt("Volume", 3);
    store.Save();
    EXPECT_EQ(PreferenceStore(file).GetInt("Volume"), 3);
}

TEST_F(StorageTest, TheDeviceIdIsMadeOnceAndKept) {
    std::string first = DeviceId(_folder);
    // An id is 32 lowercase hexadecimal digits; the next line finds no other character in it.
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(DeviceId(_folder), first);
    // The account is found by it: one damaged or missing copy is mended from the other.
    for (const char* damaged : {"device-id", "device-id.backup"}) {
        // Opening the stream truncates the file, so this copy now holds only text that is not an
        // id.
        std::ofstream(_folder / damaged) << "tampered";
        auto mended = ReadDeviceId(_folder);
        EXPECT_EQ(mended.Id, first) << damaged;
        EXPECT_FALSE(mended.Remade);
        // The second round relies on this one: it damages the backup, so the id can then come only
        // from "device-id", which was removed here and must have been written again by the
        // DeviceId call below.
        std::filesystem::remove(_folder / damaged);
        EXPECT_EQ(DeviceId(_folder), first) << damaged;
    }
    // Both damaged: a new one, and each damaged copy kept under its own name.
    std::ofstream(_folder / "device-id") << "tampered";
    // The two texts differ so that the checks below can tell which file ended up under which
    // .broken name.
    std::ofstream(_folder / "device-id.backup") << "tampered too";
    auto remade = ReadDeviceId(_folder);
    EXPECT_EQ(remade.Id.size(), 32u);
    EXPECT_NE(remade.Id, first);
    EXPECT_TRUE(remade.Remade);
    // The vectors are compared in order: the main copy comes first, then the backup.
    EXPECT_EQ(remade.KeptAside,
              (std::vector<std::filesystem::path>{_folder / "device-id.broken", _folder / "device-id.backup.broken"}));
    EXPECT_NE(remade.Note.find("device-id.backup.broken"), std::string::npos) << remade.Note;
    EXPECT_EQ(Commons::ReadFileBytes(_folder / "device-id.broken"), "tampered");
    EXPECT_EQ(Commons::ReadFileBytes(_folder / "device-id.backup.broken"), "tampered too");
    EXPECT_EQ(DeviceId(_folder), remade.Id);
    // The id belongs to the folder: another one, not yet created, gets an id of its own.
    EXPECT_NE(DeviceId(_folder / "elsewhere"), remade.Id);
}

TEST_F(StorageTest, BothCopiesOfTheDeviceIdMissingAskWhatTheFolderKnows) {
    const std::string known(32, 'c');
    struct Case {
        const char* Folder;
        EarlierDeviceId Earlier;
        bool TakenBack;
        bool Remade;
    };
    // The callback's answer decides. A well-formed earlier id is taken back unchanged. Signs of
    // earlier use with an empty or malformed id lead to a new id marked Remade. A first start also
    // gets a new id, but that is normal and is not marked.
    const Case cases[] = {
        {"first start", {}, false, false},
        {"one account", {true, known}, true, false},
        {"played, no account to tell", {true, ""}, false, true},
        {"an id that is not one", {true, "not a device id"}, false, true},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.Folder);
        // Each case has a folder that does not exist yet, so both copies are missing and nothing
        // carries over from the case before.
        auto folder = _folder / item.Folder;
        int asked = 0;
        auto identity = ReadDeviceId(folder, [&] {
            ++asked;
            return item.Earlier;
        });
        EXPECT_EQ(asked, 1);
        // Comparing two truth values checks both directions: the known id must come back in one
        // case and must not appear in the other three.
        EXPECT_EQ(identity.Id == known, item.TakenBack);
        EXPECT_EQ(identity.Remade, item.Remade);
        EXPECT_EQ(identity.Missing, item.Remade);
        // A note is expected just when something unusual happened, an id taken back or remade; a
        // first start stays silent.
        EXPECT_EQ(identity.Note.empty(), !item.TakenBack && !item.Remade) << identity.Note;
        EXPECT_EQ(Commons::ReadFileBytes(folder / "device-id.backup"), identity.Id);
        // Once stored, the folder is not asked again.
        EXPECT_EQ(ReadDeviceId(folder,
                               [&] {
                                   ++asked;
                                   return item.Earlier;
                               })
                      .Id,
                  identity.Id);
        EXPECT_EQ(asked, 1);
    }
}
TEST_F(StorageTest, TheDataFolderFollowsXdgAndTheOverride) {
    const char* home = std::getenv("HOME");
    // Copied at once, because the later setenv of HOME may invalidate the text that getenv points
    // to.
    std::string savedHome = home != nullptr ? home : "";
    setenv("TIDEREACH_DATA_DIR", (_folder / "override").c_str(), 1);
    // The override is used exactly as given, while the XDG folder below gets a "tidereach" folder
    // added to it.
    EXPECT_EQ(DataFolder(), _folder / "override");
    unsetenv("TIDEREACH_DATA_DIR");
    setenv("XDG_DATA_HOME", (_folder / "xdg").c_str(), 1);
    EXPECT_EQ(DataFolder(), _folder / "xdg" / "tidereach");
    EXPECT_TRUE(std::filesystem::is_directory(_folder / "xdg" / "tidereach"));
    setenv("XDG_DATA_HOME", "relative/path", 1);
    // HOME points into the test's folder, so the fallback path is looked for there and not in the
    // real home.
    setenv("HOME", (_folder / "home").c_str(), 1);
    EXPECT_EQ(DataFolder(), _folder / "home" / ".local" / "share" / "tidereach") << "a relative XDG value is ignored";
    unsetenv("XDG_DATA_HOME");
    // The environment outlives this test, so HOME is set again for those that run later. A failed
    // EXPECT does not return early, so this line is still reached.
    setenv("HOME", savedHome.c_str(), 1);
}

TEST(ApplicationTest, OnlyWebAndMailAddressesMayBeOpened) {
    struct Case {
        const char* Address;
        bool Openable;
    };
    // The scheme is matched without regard to case. A space or control character refuses the whole
    // address, and so does a scheme with nothing after it.
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"HTTP://example.org", true},
        {"mailto:support@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n", false},
        {"https://", false},
        {"", false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(IsOpenableAddress(test.Address), test.Openable) << test.Address;
    }
    // A refused address throws instead of being handed on. Only a refused one is tried, since an
    // accepted one could start a program on the machine running the tests.
    EXPECT_THROW(OpenAddress("file:///etc/passwd"), Commons::ArgumentException);
}

TEST(ApplicationTest, DescribesTheMachine) {
    ApplicationInfo info = ApplicationInfo::Current("1.2.3");
    EXPECT_EQ(info.Version, "1.2.3");
    EXPECT_EQ(info.Platform, "Linux");
    // Locale and processor count differ between machines, so only their presence is checked.
    EXPECT_FALSE(info.Locale.empty());
    EXPECT_GT(info.ProcessorCount, 0);
}

}  // namespace
}  // namespace Zentor::Engine
