// The game killed in the middle of play, at one of the writes that an action makes into its data folder: a battle's
// result, a purchase at the merchant, a hero's level-up, the tutorial's progress. The action is played by this
// program again, in a child process on the same data folder, which counts the writes as they are about to happen
// (the gateway's store through an SQLite file system that counts, the game's own files through the observer of
// replacing writes) and kills itself at the chosen one. The next start must show all of the action or none of it,
// the wallet and the heroes as the store holds them, and no damage.
//
// The points come from a fixed seed: the first write, the last, a few between, and just after the action has ended.
// TIDEREACH_KILL_SEED=7 picks others, and TIDEREACH_KILL_POINTS=1000 kills at every write.
#include "play/BattlePlayFixture.h"
#include "play/ChildProcess.h"

#include "app/program/DataFolderNotice.h"
#include "foundation/io/WholeFile.h"
#include "foundation/modules/ServiceLocator.h"
#include "screens/merchant/MerchantDialog.h"
#include "screens/shop/PurchaseConfirmationDialog.h"
#include "screens/shop/ShopItemView.h"
#include "services/characters/CharacterService.h"
#include "services/merchants/MerchantService.h"
#include "services/tutorial/FtueProgressStore.h"
#include "services/tutorial/FtueService.h"
#include "shell/logging/Log.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {
namespace PlayDataFolderKillFile {

/// What the parent tells the child: the data folder, the write to be killed at (0: none, only after the action),
/// and the file that the child lists the writes of the action in.
constexpr const char* FolderVariable = "TIDEREACH_KILL_CHILD_FOLDER";
constexpr const char* KillAtVariable = "TIDEREACH_KILL_CHILD_AT";
constexpr const char* ReportVariable = "TIDEREACH_KILL_CHILD_REPORT";

// ---- In the child: the writes counted, and the kill ----

struct WriteCounter {
    std::atomic<bool> Armed{false};
    std::atomic<int> Count{0};
    int KillAt = 0;
    std::mutex Mutex;
    std::vector<std::string> Writes;
};

WriteCounter& Counter() {
    static auto* counter = new WriteCounter();
    return *counter;
}

[[noreturn]] void KillThisProcess() {
    ::kill(::getpid(), SIGKILL);
    while (true) {
        ::pause();
    }
}

/// One write about to happen; at the chosen one the process ends before it, as a power cut or a memory killer would
/// end it: what was written before stays, nothing of this one is written.
void CountWrite(const std::string& what) {
    auto& counter = Counter();
    if (!counter.Armed.load()) {
        return;
    }
    const int number = ++counter.Count;
    if (number == counter.KillAt) {
        KillThisProcess();
    }
    std::scoped_lock lock(counter.Mutex);
    counter.Writes.push_back(what);
}

void CountReplacing(const std::filesystem::path& target) {
    CountWrite("replace " + target.filename().string());
}

/// A file of the store, opened by the system's own file system, behind methods that count its writes, truncations
/// and syncs and pass every call on.
struct CountingFile {
    sqlite3_file Base;
    sqlite3_file* Real;
    const char* Name;
};

sqlite3_file* RealOf(sqlite3_file* file) {
    return reinterpret_cast<CountingFile*>(file)->Real;
}

std::string NameOf(sqlite3_file* file) {
    const char* name = reinterpret_cast<CountingFile*>(file)->Name;
    return name != nullptr ? std::filesystem::path(name).filename().string() : "a temporary";
}

int CountingClose(sqlite3_file* file) {
    return RealOf(file)->pMethods->xClose(RealOf(file));
}
int CountingRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return RealOf(file)->pMethods->xRead(RealOf(file), buffer, amount, offset);
}
int CountingWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    CountWrite("write " + NameOf(file) + " at " + std::to_string(offset));
    return RealOf(file)->pMethods->xWrite(RealOf(file), buffer, amount, offset);
}
int CountingTruncate(sqlite3_file* file, sqlite3_int64 size) {
    CountWrite("truncate " + NameOf(file) + " to " + std::to_string(size));
    return RealOf(file)->pMethods->xTruncate(RealOf(file), size);
}
int CountingSync(sqlite3_file* file, int flags) {
    CountWrite("sync " + NameOf(file));
    return RealOf(file)->pMethods->xSync(RealOf(file), flags);
}
int CountingFileSize(sqlite3_file* file, sqlite3_int64* size) {
    return RealOf(file)->pMethods->xFileSize(RealOf(file), size);
}
int CountingLock(sqlite3_file* file, int level) {
    return RealOf(file)->pMethods->xLock(RealOf(file), level);
}
int CountingUnlock(sqlite3_file* file, int level) {
    return RealOf(file)->pMethods->xUnlock(RealOf(file), level);
}
int CountingCheckReservedLock(sqlite3_file* file, int* result) {
    return RealOf(file)->pMethods->xCheckReservedLock(RealOf(file), result);
}
int CountingFileControl(sqlite3_file* file, int operation, void* argument) {
    return RealOf(file)->pMethods->xFileControl(RealOf(file), operation, argument);
}
int CountingSectorSize(sqlite3_file* file) {
    return RealOf(file)->pMethods->xSectorSize(RealOf(file));
}
int CountingDeviceCharacteristics(sqlite3_file* file) {
    return RealOf(file)->pMethods->xDeviceCharacteristics(RealOf(file));
}
int CountingShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
    return RealOf(file)->pMethods->xShmMap(RealOf(file), region, size, extend, memory);
}
int CountingShmLock(sqlite3_file* file, int offset, int count, int flags) {
    return RealOf(file)->pMethods->xShmLock(RealOf(file), offset, count, flags);
}
void CountingShmBarrier(sqlite3_file* file) {
    RealOf(file)->pMethods->xShmBarrier(RealOf(file));
}
int CountingShmUnmap(sqlite3_file* file, int deleteFlag) {
    return RealOf(file)->pMethods->xShmUnmap(RealOf(file), deleteFlag);
}
int CountingFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pointer) {
    return RealOf(file)->pMethods->xFetch(RealOf(file), offset, amount, pointer);
}
int CountingUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer) {
    return RealOf(file)->pMethods->xUnfetch(RealOf(file), offset, pointer);
}

/// The methods of a counting file, as many versions of them as the real file has.
const sqlite3_io_methods* CountingMethods(int version) {
    static const sqlite3_io_methods methods[] = {
        {1, CountingClose, CountingRead, CountingWrite, CountingTruncate, CountingSync, CountingFileSize, CountingLock,
         CountingUnlock, CountingCheckReservedLock, CountingFileControl, CountingSectorSize,
         CountingDeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {2, CountingClose, CountingRead, CountingWrite, CountingTruncate, CountingSync, CountingFileSize, CountingLock,
         CountingUnlock, CountingCheckReservedLock, CountingFileControl, CountingSectorSize,
         CountingDeviceCharacteristics, CountingShmMap, CountingShmLock, CountingShmBarrier, CountingShmUnmap, nullptr,
         nullptr},
        {3, CountingClose, CountingRead, CountingWrite, CountingTruncate, CountingSync, CountingFileSize, CountingLock,
         CountingUnlock, CountingCheckReservedLock, CountingFileControl, CountingSectorSize,
         CountingDeviceCharacteristics, CountingShmMap, CountingShmLock, CountingShmBarrier, CountingShmUnmap,
         CountingFetch, CountingUnfetch},
    };
    return &methods[std::clamp(version, 1, 3) - 1];
}

int CountingOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
    auto* counting = reinterpret_cast<CountingFile*>(file);
    counting->Real = reinterpret_cast<sqlite3_file*>(counting + 1);
    counting->Name = name;
    counting->Real->pMethods = nullptr;
    const int code = real->xOpen(real, name, counting->Real, flags, outFlags);
    // SQLite closes a file whose methods are set, even after a failed open: so are these, exactly then.
    counting->Base.pMethods =
        counting->Real->pMethods != nullptr ? CountingMethods(counting->Real->pMethods->iVersion) : nullptr;
    return code;
}

/// Makes the counting file system the default one, so that the gateway's store opens through it.
void InstallCountingFileSystem() {
    static sqlite3_vfs counting = [] {
        sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
        sqlite3_vfs copy = *real;
        copy.pNext = nullptr;
        copy.zName = "tidereach-counting";
        copy.szOsFile = static_cast<int>(sizeof(CountingFile)) + real->szOsFile;
        copy.pAppData = real;
        copy.xOpen = CountingOpen;
        return copy;
    }();
    sqlite3_vfs_register(&counting, 1);
    Commons::ObserveReplacing(CountReplacing);
}

// ---- In the parent: the child, and what a start shows ----

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

/// The child's end: killed (at its write or after the action), or its own exit with its output.
struct ChildEnd {
    bool Killed = false;
    std::string Output;
    std::vector<std::string> Writes;
};

/// This test again, in a child process on folder, killed at write killAt (0: after the action).
ChildEnd RunChild(const std::string& test, const std::filesystem::path& folder, int killAt) {
    const auto log = folder.parent_path() / (folder.filename().string() + "-child.log");
    const auto report = folder.parent_path() / (folder.filename().string() + "-child.writes");
    std::filesystem::remove(report);
    std::vector<std::string> arguments{std::filesystem::read_symlink("/proc/self/exe").string(),
                                       "--gtest_filter=" + test};
    std::vector<std::string> environment{std::string(FolderVariable) + "=" + folder.string(),
                                         std::string(KillAtVariable) + "=" + std::to_string(killAt),
                                         std::string(ReportVariable) + "=" + report.string()};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const pid_t child = SpawnChild(arguments, environment, {"TIDEREACH_KILL_CHILD_"}, actions);
    posix_spawn_file_actions_destroy(&actions);
    ChildEnd end;
    if (child < 0) {
        end.Output = "the child could not be started";
        return end;
    }
    int status = 0;
    waitpid(child, &status, 0);
    end.Killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    end.Output = Commons::TryReadFileBytes(log).value_or("");
    std::ifstream writes(report);
    for (std::string line; std::getline(writes, line);) {
        end.Writes.push_back(line);
    }
    std::filesystem::remove(log);
    std::filesystem::remove(report);
    return end;
}

/// What the gateway's store holds of the player, and the tutorial's stored progress.
struct Held {
    std::map<std::string, std::int64_t> Wallet;
    /// "level L, stars S, tier T" by the hero's id.
    std::map<std::string, std::string> Heroes;
    std::vector<std::string> TutorialSteps;

    bool operator==(const Held&) const = default;
};

std::string HeroText(const PlayerCombatant& hero) {
    return "level " + std::to_string(hero.Level) + ", stars " + std::to_string(hero.Stars) + ", tier " +
           std::to_string(hero.AscensionTier);
}

Held Stored(const std::filesystem::path& dataFolder) {
    Held held;
    StoredPlayer player(dataFolder);
    for (const auto& balance : player.Balances()) {
        held.Wallet[balance->ResourceId] = balance->Amount;
    }
    for (const auto& hero : player.Heroes()) {
        held.Heroes[hero->Id.ToString()] = HeroText(*hero);
    }
    held.TutorialSteps = FtueProgressStore(dataFolder).Load().StepsCompleted;
    return held;
}

/// What a kill left, read from a copy of the store and the tutorial's files: the game's next start must find them
/// as the kill left them, not as reading them here would leave them (the write-ahead log taken in, a file mended).
Held Left(const std::filesystem::path& dataFolder) {
    auto copy = dataFolder;
    copy += "-left";
    std::filesystem::remove_all(copy);
    std::filesystem::create_directories(copy / "gateway");
    for (const char* name : {"gateway.sqlite", "gateway.sqlite-wal"}) {
        if (std::filesystem::exists(dataFolder / "gateway" / name)) {
            std::filesystem::copy_file(dataFolder / "gateway" / name, copy / "gateway" / name);
        }
    }
    for (const char* name : {"Ftue_Steps_Done", "Ftue_Steps_Done.backup"}) {
        if (std::filesystem::exists(dataFolder / name)) {
            std::filesystem::copy_file(dataFolder / name, copy / name);
        }
    }
    Held held = Stored(copy);
    std::filesystem::remove_all(copy);
    return held;
}

std::ostream& operator<<(std::ostream& out, const Held& held) {
    for (const auto& [resource, amount] : held.Wallet) {
        out << resource << " " << amount << "; ";
    }
    for (const auto& [hero, text] : held.Heroes) {
        out << hero << " " << text << "; ";
    }
    out << held.TutorialSteps.size() << " tutorial steps";
    return out;
}

/// The kill points among writes: the first, the last and inner ones between, drawn from random.
std::vector<int> KillPoints(int writes, int inner, std::mt19937& random) {
    std::set<int> points;
    if (writes > 0) {
        points = {1, writes};
    }
    if (writes > 2) {
        if (inner >= writes - 2) {
            for (int point = 2; point < writes; ++point) {
                points.insert(point);
            }
        }
        for (int drawn = 0; drawn < inner && static_cast<int>(points.size()) < writes; ++drawn) {
            int point = 2 + static_cast<int>(random() % static_cast<unsigned>(writes - 2));
            while (!points.insert(point).second) {
                point = point % (writes - 1) + 1;
            }
        }
    }
    return {points.begin(), points.end()};
}

std::string Listed(const std::vector<std::string>& writes) {
    std::string text;
    for (std::size_t index = 0; index < writes.size(); ++index) {
        text += "\n  " + std::to_string(index + 1) + ": " + writes[index];
    }
    return text;
}

/// The merchant's stall, open.
MerchantDialog& OpenMerchant(Engine::PlayDriver& driver) {
    driver.Tap("Merchant");
    driver.RunUntil([] { return OpenElement<MerchantDialog>() != nullptr; }, 60.0, "the merchant");
    driver.RunFor(1.0);
    return *OpenElement<MerchantDialog>();
}

/// The first offer still on sale that the wallet can pay for, or null.
ShopItemView* AffordableOffer(const MerchantDialog& dialog) {
    for (auto* view : dialog.ShopItems()) {
        const auto price = Commons::ServiceLocator<MerchantService>::Service().GetPrice(view->PlayerShopItem(),
                                                                                        *dialog.CurrentMerchant());
        if (!view->IsPurchased() && price <= Balance("currency_soft")) {
            return view;
        }
    }
    return nullptr;
}

}  // namespace PlayDataFolderKillFile

namespace {

using namespace PlayDataFolderKillFile;

class PlayDataFolderKill : public BattlePlayFixture {
protected:
    /// An action played from a start on a prepared data folder.
    struct Action {
        /// From a first start to the moment before the action; the game is stopped after it.
        std::function<void()> Prepare;
        /// A start on the prepared folder, up to where the action begins; also the start that checks a kill.
        std::function<void()> StartAgain;
        /// Up to the action: what writes nothing that counts.
        std::function<void()> Approach;
        /// The action itself, from the tap until what it stores has been stored.
        std::function<void()> Act;
    };

    /// In the child, plays the action with its writes counted; in the parent, prepares it and has it killed at
    /// each point, checking the start that follows every kill.
    void KillDuring(const Action& action);

private:
    void PlayInTheChild(const Action& action);
    /// A start on the data folder that a kill left, with before or after in the store.
    void CheckTheStartAfterAKill(const Action& action, const Held& before, const Held& after);
};

void PlayDataFolderKill::PlayInTheChild(const Action& action) {
    UseDataFolder(Variable(FolderVariable));
    auto& counter = Counter();
    counter.KillAt = std::atoi(Variable(KillAtVariable).c_str());
    InstallCountingFileSystem();
    // Its output is shown only when it ends by itself: the warnings then help to tell why.
    Log::Instance().SetLogLevel(LogLevel::Warning);
    try {
        action.StartAgain();
        action.Approach();
    } catch (const std::exception& error) {
        std::string shown;
        for (const auto& text : Driver().VisibleTexts()) {
            shown += " \"" + text + "\"";
        }
        ADD_FAILURE() << error.what() << " On the screen:" << shown;
    }
    if (HasFailure()) {
        SaveScreen("kill-child-did-not-reach-the-action");
        return;
    }
    counter.Armed = true;
    action.Act();
    counter.Armed = false;
    if (HasFailure()) {
        return;
    }
    {
        std::ofstream report(Variable(ReportVariable));
        std::scoped_lock lock(counter.Mutex);
        for (const auto& write : counter.Writes) {
            report << write << '\n';
        }
    }
    // Killed just after the action, too: nothing of the game's way out may be needed for what it stored.
    KillThisProcess();
}

void PlayDataFolderKill::KillDuring(const Action& action) {
    if (!Variable(FolderVariable).empty()) {
        PlayInTheChild(action);
        return;
    }
    const std::string seedText = Variable("TIDEREACH_KILL_SEED");
    const std::string pointsText = Variable("TIDEREACH_KILL_POINTS");
    const auto seed = seedText.empty() ? 20261230U : static_cast<unsigned>(std::strtoul(seedText.c_str(), nullptr, 10));
    const int inner = pointsText.empty() ? 3 : std::atoi(pointsText.c_str());
    SCOPED_TRACE("TIDEREACH_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string test = std::string(info->test_suite_name()) + "." + info->name();

    action.Prepare();
    Stop();
    // Energy below its cap comes back with the clock, in writes of its own whenever the game reads it: far above
    // the cap, it changes only by what the action spends, however long the runs take.
    StoredPlayer(DataFolder()).SetBalance("energy_campaign", 1000);
    auto pristine = DataFolder();
    pristine += "-before";
    std::filesystem::copy(DataFolder(), pristine, std::filesystem::copy_options::recursive);
    const std::unique_ptr<const std::filesystem::path, void (*)(const std::filesystem::path*)> removed(
        &pristine, [](const std::filesystem::path* folder) {
            std::error_code ignored;
            std::filesystem::remove_all(*folder, ignored);
        });
    auto restore = [&] {
        std::filesystem::remove_all(DataFolder());
        std::filesystem::copy(pristine, DataFolder(), std::filesystem::copy_options::recursive);
    };
    const Held before = Stored(DataFolder());

    // Played to its end and killed just after: the writes it makes, and what it leaves.
    auto whole = RunChild(test, DataFolder(), 0);
    ASSERT_TRUE(whole.Killed) << "the action did not play through:\n" << whole.Output;
    ASSERT_FALSE(whole.Writes.empty()) << "the action wrote nothing";
    const Held after = Left(DataFolder());
    ASSERT_NE(after, before) << "the action changed nothing in the store";
    const std::string writes = Listed(whole.Writes);
    {
        SCOPED_TRACE("killed after the action, which wrote:" + writes);
        CheckTheStartAfterAKill(action, before, after);
    }
    for (int point : KillPoints(static_cast<int>(whole.Writes.size()), inner, random)) {
        SCOPED_TRACE("killed at write " + std::to_string(point) + " of:" + writes);
        restore();
        auto end = RunChild(test, DataFolder(), point);
        ASSERT_TRUE(end.Killed) << "the child ended by itself:\n" << end.Output;
        // The report is written only past the action: one here means the rerun made fewer writes, or others, and
        // was killed after the action instead of at this write.
        ASSERT_TRUE(end.Writes.empty()) << "the child reached the end of the action before write " << point
                                        << "; this run wrote:" << Listed(end.Writes);
        CheckTheStartAfterAKill(action, before, after);
        if (HasFatalFailure()) {
            break;
        }
    }
}

void PlayDataFolderKill::CheckTheStartAfterAKill(const Action& action, const Held& before, const Held& after) {
    const Held left = Left(DataFolder());
    const auto told = [&] {
        std::ostringstream text;
        text << "\n  left: " << left << "\n  before: " << before << "\n  after: " << after;
        return text.str();
    };
    EXPECT_TRUE(left.Wallet == before.Wallet || left.Wallet == after.Wallet) << "the wallet holds part of it" << told();
    EXPECT_TRUE(left.Heroes == before.Heroes || left.Heroes == after.Heroes) << "the heroes hold part of it" << told();
    // The tutorial may store more than one step in an action, each whole: what is left runs from before to after.
    auto startsWith = [](const std::vector<std::string>& steps, const std::vector<std::string>& start) {
        return steps.size() >= start.size() && std::equal(start.begin(), start.end(), steps.begin());
    };
    EXPECT_TRUE(startsWith(left.TutorialSteps, before.TutorialSteps) &&
                startsWith(after.TutorialSteps, left.TutorialSteps))
        << "the tutorial's progress is not on the way from before to after" << told();

    action.StartAgain();
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_EQ(Driver().TryFind(DataFolderNotice::OkText), nullptr) << "the start after the kill told of damage";
    const Held now = Stored(DataFolder());
    EXPECT_EQ(now.Wallet, left.Wallet) << "the start changed the wallet" << told();
    EXPECT_EQ(now.Heroes, left.Heroes) << "the start changed the heroes" << told();
    // The game reads what the store holds, and goes on with the tutorial where its progress says.
    for (const auto& [resource, amount] : now.Wallet) {
        EXPECT_EQ(Balance(resource), amount) << resource;
    }
    for (const auto& hero : Commons::ServiceLocator<CharacterService>::Service().GetHeroes()) {
        if (hero->PlayerCombatant()) {
            auto stored = now.Heroes.find(hero->PlayerCombatant()->Id.ToString());
            ASSERT_NE(stored, now.Heroes.end()) << "a hero the store does not hold";
            EXPECT_EQ(HeroText(*hero->PlayerCombatant()), stored->second);
        }
    }
    std::string expectedStep;
    for (const auto& step : FtueService::GetStepsFromFile()->Steps) {
        if (expectedStep.empty() && std::ranges::find(left.TutorialSteps, step.Id) == left.TutorialSteps.end()) {
            expectedStep = step.Id;
        }
    }
    const auto* current = Commons::ServiceLocator<FtueService>::Service().GetCurrentStep();
    EXPECT_EQ(current != nullptr ? current->Id : "", expectedStep) << "the tutorial goes on where it was stored";
    Stop();
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder() / "gateway")) {
        EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos) << entry.path();
    }
}

TEST_F(PlayDataFolderKill, KilledWhileABattlesVictoryAndRewardsAreStoredTheNextStartHasAllOrNoneOfThem) {
    KillDuring({
        .Prepare = [this] { StartOnHub(); },
        .StartAgain = [this] { RestartOnHub(); },
        .Approach = [this] { EnterFirstLevel(); },
        .Act =
            [this] {
                PlayOnAutoAtTopSpeed();
                RunUntilBattleOver(600.0);
                RunUntilContinueOpens();
                Driver().RunFor(1.0);
            },
    });
}

TEST_F(PlayDataFolderKill, KilledWhileAPurchaseAtTheMerchantIsStoredTheNextStartHasAllOrNoneOfIt) {
    KillDuring({
        .Prepare = [this] { StartOnHubAs(2, {{"currency_soft", 2000}}); },
        .StartAgain = [this] { RestartOnHub(); },
        .Approach =
            [this] {
                auto& dialog = OpenMerchant(Driver());
                auto* offer = AffordableOffer(dialog);
                ASSERT_NE(offer, nullptr) << "2000 coins buy some offer";
                Driver().TapAt(Driver().ScreenPosition(offer->GetGameObject()));
                Driver().RunFor(0.5);
                ASSERT_NE(OpenElement<PurchaseConfirmationDialog>(), nullptr) << "the offer asks for confirmation";
            },
        .Act =
            [this] {
                const auto coins = Balance("currency_soft");
                Driver().Tap("Buy");
                Driver().RunUntil([coins] { return Balance("currency_soft") != coins; }, 60.0, "the purchase");
                Driver().RunFor(1.0);
            },
    });
}

TEST_F(PlayDataFolderKill, KilledWhileAHerosLevelUpIsStoredTheNextStartHasAllOrNoneOfIt) {
    CharacterModelPointer hero;
    KillDuring({
        .Prepare = [this] { StartOnHubAs(std::nullopt, {{"currency_soft", 100000}, {"potion_experience", 100000}}); },
        .StartAgain = [this] { RestartOnHub(); },
        .Approach =
            [this, &hero] {
                for (const auto& candidate : Commons::ServiceLocator<CharacterService>::Service().GetHeroes()) {
                    if (!hero && candidate->IsUnlocked()) {
                        hero = candidate;
                    }
                }
                ASSERT_NE(hero, nullptr);
                OpenHeroScreen(hero);
            },
        .Act =
            [this, &hero] {
                const auto level = hero->PlayerCombatant()->Level;
                Driver().Tap("Level up");
                Driver().RunUntil([&hero, level] { return hero->PlayerCombatant()->Level != level; }, 60.0,
                                  "the level-up");
                Driver().RunFor(1.0);
            },
    });
}

TEST_F(PlayDataFolderKill, KilledWhileTheTutorialsStepIsStoredTheNextStartGoesOnFromTheStepBeforeOrAfter) {
    auto currentStep = [] {
        const auto* step = Commons::ServiceLocator<FtueService>::Service().GetCurrentStep();
        return step != nullptr ? step->Id : std::string();
    };
    KillDuring({
        .Prepare =
            [this] {
                Start({.FreshTutorial = true});
                RunUntilStarted();
                RunThroughTheTermsToTheFirstScene();
                Driver().Find("Next");
            },
        .StartAgain =
            [this] {
                Restart({.FreshTutorial = true});
                RunUntilStarted();
                RunThroughTheTermsToTheFirstScene();
            },
        .Approach =
            [this, currentStep] {
                ASSERT_EQ(currentStep(), "intro_story");
                Driver().Find("Next");
                Driver().RunFor(1.0);
            },
        // The story's last page read: its step is stored, and the next one begins (whose own writes follow).
        .Act =
            [this, currentStep] {
                for (int page = 0; page < 8; ++page) {
                    Driver().Tap("Next");
                    if (currentStep() != "intro_story") {
                        return;
                    }
                    Driver().RunFor(0.5);
                }
                ADD_FAILURE() << "the story's step did not end";
            },
    });
}

}  // namespace
}  // namespace Zentor::Tidereach::Game::Testing
