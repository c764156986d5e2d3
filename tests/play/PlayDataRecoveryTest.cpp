// Saves that could be lost without a word: a store that reads whole but holds nothing the game can use, both copies
// of the device's identifier gone, the tutorial's progress damaged with its copy, the cloud library's customer file
// damaged, and a save that fails in the middle of play. Each ends with the player's game as it was, or in a clear
// message.
#include "play/HubPlayFixture.h"

#include "play/DataFolderDamage.h"

#include "app/program/DataFolderNotice.h"
#include "app/startup/CloudPagePresenter.h"
#include "backend/lantern/LanternService.h"
#include "cloudsdk/player/Player.h"
#include "foundation/io/WholeFile.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/tutorial/FtueProgressStore.h"
#include "services/tutorial/FtueService.h"
#include "shell/logging/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Zentor::Tidereach::Game::Testing::PlayDataRecoveryFile {
namespace {

using PlayDataRecovery = HubPlayFixture;

constexpr std::int64_t SavedCoins = 2468;

/// Runs sql on the store with the sqlite3 library alone, as another program would.
void RunOnStore(const std::filesystem::path& store, const std::string& sql) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &database), SQLITE_OK);
    char* error = nullptr;
    int code = sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &error);
    std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(database);
    ASSERT_EQ(code, SQLITE_OK) << message;
}

/// The store and its write-ahead files gone, so that the next open makes a new file.
void RemoveStore(const std::filesystem::path& store) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        auto file = store;
        file += suffix;
        std::filesystem::remove(file);
    }
}

/// Sets an environment variable for as long as this lives, and puts back what it was when the test ends, early or not.
class EnvironmentSetting {
public:
    EnvironmentSetting(const char* name, const std::string& value) : _name(name) {
        if (const char* before = std::getenv(name)) {
            _before = before;
        }
        setenv(name, value.c_str(), 1);
    }
    ~EnvironmentSetting() {
        if (_before) {
            setenv(_name, _before->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }
    EnvironmentSetting(const EnvironmentSetting&) = delete;
    EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

private:
    const char* _name;
    std::optional<std::string> _before;
};

bool AnyContains(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& line : lines) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

/// The customer id that the support mail carries, as the running game reads it from the cloud library.
std::string Customer() {
    auto* lantern = Commons::ServiceLocator<ILanternService>::TryService();
    auto session = lantern != nullptr ? lantern->LanternSession() : nullptr;
    auto player = session ? session->GetCurrentPlayer() : nullptr;
    return player ? player->GetCustomerId() : std::string();
}

FtueService& Tutorial() {
    return Commons::ServiceLocator<FtueService>::Service();
}

std::string CurrentStepId() {
    const auto* step = Tutorial().GetCurrentStep();
    return step != nullptr ? step->Id : "";
}

TEST_F(PlayDataRecovery, AStoreThatReadsWholeButHoldsNoUsableSaveGivesWayToItsCopyWhichStaysGood) {
    StartOnHubAs(std::nullopt, {{"currency_soft", SavedCoins}});
    struct Case {
        const char* Damage;
        std::function<void(const std::filesystem::path&)> Apply;
    };
    const Case cases[] = {
        {"a record body of garbage",
         [](const std::filesystem::path& store) {
             RunOnStore(store,
                        "UPDATE records SET body = 'this is not what the game wrote here' WHERE kind = "
                        "'PlayerResource'");
         }},
        {"the tables without a record",
         [](const std::filesystem::path& store) {
             RemoveStore(store);
             Gateway::Database fresh(store.string());
         }},
        {"another program's database",
         [](const std::filesystem::path& store) {
             RemoveStore(store);
             RunOnStore(store, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('shopping');");
         }},
    };
    int asideCount = 0;
    for (const auto& item : cases) {
        SCOPED_TRACE(item.Damage);
        Stop();
        item.Apply(StoreOf(DataFolder()));
        Restart();
        ReadTheNotice(Driver(), "could not be read, so the copy kept at the previous start was restored");
        RunUntilHub();
        EXPECT_EQ(Balance("currency_soft"), SavedCoins);
        auto aside = StoreOf(DataFolder());
        aside += ++asideCount == 1 ? ".damaged" : ".damaged-" + std::to_string(asideCount);
        EXPECT_TRUE(std::filesystem::is_regular_file(aside)) << aside;
        // The start after it finds the restored store whole, and its copy still holds the coins.
        RestartOnHub();
        EXPECT_EQ(Driver().TryFind(DataFolderNotice::OkText), nullptr);
        EXPECT_EQ(Balance("currency_soft"), SavedCoins);
    }
}

TEST_F(PlayDataRecovery, BothCopiesOfTheDevicesIdentifierMissingFindTheAccountAgainOrSaySo) {
    // An earlier game's identifier in the default data folder would be taken over; this one has none.
    const auto defaultFolder = DataFolder().string() + "-default";
    const EnvironmentSetting dataFolder("TIDEREACH_DATA_DIR", defaultFolder);
    Log::Instance().SetLogLevel(LogLevel::Warning);
    StartOnHub();
    EXPECT_EQ(Driver().TryFind(DataFolderNotice::OkText), nullptr) << "a first start says nothing";
    Stop();
    StoredPlayer(DataFolder()).SetBalance("currency_soft", SavedCoins);
    const auto identifier = Commons::ReadFileBytes(DataFolder() / "device-id");

    // One account in the store: it names the identifier it was made for.
    std::filesystem::remove(DataFolder() / "device-id");
    std::filesystem::remove(DataFolder() / "device-id.backup");
    RestartOnHub();
    EXPECT_EQ(Driver().TryFind(DataFolderNotice::OkText), nullptr);
    EXPECT_EQ(Balance("currency_soft"), SavedCoins);
    EXPECT_EQ(Commons::ReadFileBytes(DataFolder() / "device-id"), identifier);
    EXPECT_EQ(Commons::ReadFileBytes(DataFolder() / "device-id.backup"), identifier);
    EXPECT_TRUE(AnyContains(LoggedWarnings(), "taken back from the saved game"));

    // Both copies damaged make a second account; with two in the store, a missing identifier can't be told.
    Stop();
    WriteGarbage(DataFolder() / "device-id");
    WriteGarbage(DataFolder() / "device-id.backup");
    Restart();
    AcceptTermsIfAsked();
    ReadTheNotice(Driver(), "could not be read, so it was given a new one");
    RunUntilHub();
    Stop();
    std::filesystem::remove(DataFolder() / "device-id");
    std::filesystem::remove(DataFolder() / "device-id.backup");
    Restart();
    AcceptTermsIfAsked();
    const std::string says = "The identifier of this device was missing, so it was given a new one";
    WaitForTheNotice(Driver(), says);
    SaveScreen("data-recovery-missing-device-id-notice");
    ReadTheNotice(Driver(), says);
    RunUntilHub();
    RestartOnHub();
    EXPECT_EQ(Driver().TryFind(DataFolderNotice::OkText), nullptr) << "the new identifier is whole";
    std::error_code ignored;
    std::filesystem::remove_all(defaultFolder, ignored);
}

TEST_F(PlayDataRecovery, TutorialProgressDamagedWithItsCopyIsNotReplayedByAPlayerWhoseAccountHasPlayed) {
    Log::Instance().SetLogLevel(LogLevel::Warning);
    // A new captain, signed in but with no step done yet: damaged progress still leads into the tutorial.
    Start({.FreshTutorial = true});
    RunUntilStarted();
    RunThroughTheTermsToTheFirstScene();
    ASSERT_EQ(CurrentStepId(), "intro_story");
    Stop();
    const auto progress = DataFolder() / FtueProgressStore::FileName;
    auto copy = progress;
    copy += ".backup";
    WriteGarbage(progress);
    WriteGarbage(copy);
    Restart();
    RunUntilStarted();
    RunThroughTheTermsToTheFirstScene();
    EXPECT_EQ(CurrentStepId(), "intro_story");

    // The same account once it has won a level: the hub, with every step done and stored again.
    Stop();
    StoredPlayer(DataFolder()).FinishDungeon("shore_1_1");
    WriteGarbage(progress);
    WriteGarbage(copy);
    Restart();
    AcceptTermsIfAsked();
    RunUntilHub();
    EXPECT_EQ(Tutorial().GetCurrentStep(), nullptr);
    EXPECT_TRUE(AnyContains(LoggedWarnings(), "every step counts as done"));
    EXPECT_FALSE(FtueProgressStore(DataFolder()).IsLost());
    EXPECT_FALSE(FtueProgressStore(DataFolder()).Load().StepsCompleted.empty());
    RestartOnHub();
    EXPECT_EQ(Tutorial().GetCurrentStep(), nullptr);
}

TEST_F(PlayDataRecovery, TheCustomerIdThatSupportSeesIsMendedFromItsCopyAndKeptAsideWhenBothAreDamaged) {
    StartOnHub();
    const auto customers = DataFolder() / "nimbus" / "data";
    const auto customer = Customer();
    ASSERT_FALSE(customer.empty());
    using Damage = std::function<void(const std::filesystem::path&)>;
    for (const auto& damage :
         {Damage(WriteGarbage), Damage([](const std::filesystem::path& file) { std::filesystem::remove(file); })}) {
        Stop();
        damage(customers / "customer.json");
        RestartOnHub();
        EXPECT_EQ(Customer(), customer);
    }
    // Both lost make a new id and keep each damaged file aside; a later loss, of the file and of a damaged copy,
    // keeps that copy beside the earlier ones and writes over none of them.
    Stop();
    Commons::WriteFileReplacing(customers / "customer.json", "first loss");
    Commons::WriteFileReplacing(customers / "customer.json.backup", "first loss, the copy");
    RestartOnHub();
    const auto second = Customer();
    EXPECT_NE(second, customer);
    EXPECT_FALSE(second.empty());
    Stop();
    std::filesystem::remove(customers / "customer.json");
    Commons::WriteFileReplacing(customers / "customer.json.backup", "second loss, the copy");
    RestartOnHub();
    EXPECT_NE(Customer(), second);
    EXPECT_FALSE(Customer().empty());
    for (const auto& [name, held] : {std::pair<const char*, const char*>{"customer.json.broken", "first loss"},
                                     {"customer.json.backup.broken", "first loss, the copy"},
                                     {"customer.json.backup.broken-2", "second loss, the copy"}}) {
        EXPECT_EQ(Commons::TryReadFileBytes(customers / name).value_or("(missing)"), held) << name;
    }
}

TEST_F(PlayDataRecovery, TutorialSavesThatFailInPlayAreWarnedOfThePlayGoesOnAndTheStepsArePlayedAgainLater) {
    Log::Instance().SetLogLevel(LogLevel::Warning);
    Start({.FreshTutorial = true});
    RunUntilStarted();
    Driver().Tap(CloudPagePresenter::AcceptText);
    RunUntilFirstScene();
    ASSERT_EQ(CurrentStepId(), "intro_story");
    // A folder where the progress file goes: its replacement can't be renamed into place.
    const auto progress = DataFolder() / FtueProgressStore::FileName;
    std::filesystem::remove(progress);
    std::filesystem::create_directories(progress / "in the way");
    auto readTheStory = [this] {
        Driver().Find("Next");
        for (int page = 0; page < 12 && CurrentStepId() == "intro_story"; ++page) {
            if (auto* next = Driver().TryFind("Next")) {
                Driver().TapAt(Driver().ScreenPosition(*next));
            }
            Driver().RunFor(1.0);
        }
    };
    readTheStory();
    ASSERT_NE(CurrentStepId(), "intro_story") << "the story was read";
    EXPECT_TRUE(AnyContains(LoggedWarnings(), "The tutorial's progress could not be saved"));
    // The scripted battle comes up as it would have; the log has no error.
    Driver().RunUntil([] { return CurrentStepId() == "FtueCombat"; }, 600.0, "the scripted battle's step");
    Driver().RunFor(3.0);

    // With the folder gone, the next start plays the unsaved steps again, and this time they are kept.
    Stop();
    std::filesystem::remove_all(progress);
    Restart({.FreshTutorial = true});
    RunThroughTheTermsToTheFirstScene();
    ASSERT_EQ(CurrentStepId(), "intro_story");
    readTheStory();
    auto stored = FtueProgressStore(DataFolder()).Load().StepsCompleted;
    EXPECT_NE(std::find(stored.begin(), stored.end(), "intro_story"), stored.end());
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing::PlayDataRecoveryFile
