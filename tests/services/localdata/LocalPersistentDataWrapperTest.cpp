/*
 * Checks how objects are kept as JSON files in one folder, each with a backup beside it from which
 * loading mends a damaged or missing file. Each test has a folder of its own that is deleted at
 * the end. Damage is done directly on the files, past the wrapper, to see what the next load makes
 * of it.
 */
#include "services/localdata/LocalPersistentDataWrapper.h"

#include <gtest/gtest.h>

#include <boost/describe.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

namespace Zentor::Tidereach::Game {
namespace LocalPersistentDataWrapperTestFile {

struct Progress {
    std::vector<std::string> StepsCompleted;
};
// Names the members for the JSON code; the text compared in the first test takes its key from
// here.
BOOST_DESCRIBE_STRUCT(Progress, (), (StepsCompleted))

class LocalPersistentDataWrapperTest : public ::testing::Test {
protected:
    // Deleting a folder that does not exist is no error, so a test need not have saved anything.
    void TearDown() override { std::filesystem::remove_all(Folder); }

    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Folder)) {
            names.push_back(entry.path().filename().string());
        }
        // The directory is listed in no fixed order, so the names are sorted to be comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The random number keeps runs at the same time out of each other's folder. Folder must stay
    // declared above Wrapper, which is built from it.
    std::filesystem::path Folder =
        std::filesystem::temp_directory_path() / ("tidereach-persistent-" + std::to_string(std::random_device()()));
    LocalPersistentDataWrapper Wrapper{Folder};
};

TEST_F(LocalPersistentDataWrapperTest, SaveReplacesTheWholeFileAndLeavesNothingBeside) {
    Wrapper.Save("Ftue_Steps_Done", Progress{{"intro", "first_battle", "hub"}});
    // Shorter than the first save, so remains of the longer text would show up in the comparison
    // below.
    Wrapper.Save("Ftue_Steps_Done", Progress{{"intro"}});

    EXPECT_EQ(Wrapper.Load<Progress>("Ftue_Steps_Done").StepsCompleted, std::vector<std::string>{"intro"});
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"Ftue_Steps_Done", "Ftue_Steps_Done.backup"}));
    std::ifstream stream(Folder / "Ftue_Steps_Done");
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, R"({"StepsCompleted":["intro"]})");
}

TEST_F(LocalPersistentDataWrapperTest, LoadOfAMissingFileNamesTheFullPath) {
    try {
        (void)Wrapper.Load<Progress>("Ftue_Steps_Done");
        // Without this line a load that returned normally would pass the test.
        ADD_FAILURE() << "nothing was saved";
    } catch (const Commons::ApplicationException& error) {
        EXPECT_EQ(std::string(error.what()),
                  "LocalPersistentDataWrapper: File not found! - " + Wrapper.Path() + "Ftue_Steps_Done");
    }
    // The closing slash lets a file name be appended directly, as the expected message does.
    EXPECT_EQ(Wrapper.Path().back(), '/');
}

TEST_F(LocalPersistentDataWrapperTest, AFileDamagedOrGoneIsMendedFromItsBackupUnlessThatIsDamagedToo) {
    Wrapper.Save("Ftue_Steps_Done", Progress{{"intro", "hub"}});
    const std::vector<std::string> saved{"intro", "hub"};
    // The text breaks off inside the list, like a write that was cut short.
    std::ofstream(Folder / "Ftue_Steps_Done") << "{\"StepsCompleted\":[\"intro\",";
    EXPECT_EQ(Wrapper.Load<Progress>("Ftue_Steps_Done").StepsCompleted, saved);
    // With the backup gone, the next load can only succeed if the one before wrote the good
    // content back into the main file.
    std::filesystem::remove(Folder / "Ftue_Steps_Done.backup");
    EXPECT_EQ(Wrapper.Load<Progress>("Ftue_Steps_Done").StepsCompleted, saved) << "the mended file reads by itself";

    Wrapper.Save("Ftue_Steps_Done", Progress{{"intro"}});
    std::filesystem::remove(Folder / "Ftue_Steps_Done");
    EXPECT_EQ(Wrapper.Load<Progress>("Ftue_Steps_Done").StepsCompleted, std::vector<std::string>{"intro"});

    // With both copies unreadable the load throws instead of returning an empty object.
    std::ofstream(Folder / "Ftue_Steps_Done") << "garbage";
    std::ofstream(Folder / "Ftue_Steps_Done.backup") << "garbage too";
    EXPECT_ANY_THROW(Wrapper.Load<Progress>("Ftue_Steps_Done"));
}

TEST_F(LocalPersistentDataWrapperTest, EraseRemovesTheFileAndNamesMayNotLeaveTheFolder) {
    // Erasing a name that was never saved is no error.
    Wrapper.Erase("never_saved");
    Wrapper.Save("Ftue_Steps_Done", Progress{});
    Wrapper.Erase("Ftue_Steps_Done");
    // The backup must be gone as well, or this load would bring the erased content back.
    EXPECT_THROW(Wrapper.Load<Progress>("Ftue_Steps_Done"), Commons::ApplicationException);
    // The name would lead to the parent folder, so it is refused with an exception.
    EXPECT_THROW(Wrapper.Save("../outside", Progress{}), Commons::ArgumentException);
}

}  // namespace LocalPersistentDataWrapperTestFile
}  // namespace Zentor::Tidereach::Game
