#include "standins/gateway/store/StoreRecovery.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/io/WholeFile.h"
#include "standins/gateway/store/Database.h"

#include <sqlite3.h>
#include <boost/json.hpp>

#include <optional>

namespace Zentor::Tidereach::Gateway {

namespace StoreRecoveryDetail {

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    auto path = file;
    path += suffix;
    return path;
}

bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

/// The first record whose body is not a JSON object, named by its kind and sequence number; nothing when every
/// record reads. SQLite's own check can't see this: such a store opens, and then every request on it fails.
std::optional<std::string> FindUnreadableRecord(sqlite3* database) {
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(database, "SELECT kind, seq, body FROM records", -1, &rows, nullptr) != SQLITE_OK) {
        // No table of records: a store made by another program, or one whose first start ended before its tables.
        return std::nullopt;
    }
    std::optional<std::string> unreadable;
    int code = SQLITE_ROW;
    while (!unreadable && (code = sqlite3_step(rows)) == SQLITE_ROW) {
        const auto* body = reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
        boost::system::error_code error;
        auto value = boost::json::parse(
            std::string_view(body != nullptr ? body : "", static_cast<std::size_t>(sqlite3_column_bytes(rows, 2))),
            error);
        if (error || !value.is_object()) {
            const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
            unreadable = "the record " + std::string(kind != nullptr ? kind : "") + " #" +
                         std::to_string(sqlite3_column_int64(rows, 1)) + " does not read";
        }
    }
    if (!unreadable && code != SQLITE_DONE && IsDamage(code)) {
        unreadable = std::string("reading its records failed: ") + sqlite3_errmsg(database);
    }
    sqlite3_finalize(rows);
    return unreadable;
}

/// Whether the open store holds at least one record: an account was made in it.
bool HoldsRecords(sqlite3* database) {
    sqlite3_stmt* check = nullptr;
    bool holds = false;
    if (sqlite3_prepare_v2(database, "SELECT EXISTS(SELECT 1 FROM records)", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
        holds = sqlite3_column_int(check, 0) != 0;
    }
    sqlite3_finalize(check);
    return holds;
}

/// What looking at a store found.
struct Inspection {
    /// Why the file is damaged, or nothing when it is whole and every record in it reads.
    std::optional<std::string> Damage;
    /// At least one record is there.
    bool HoldsRecords = false;
};

/// Looks at the file without changing it. Throws when it can't be looked at.
Inspection Inspect(const std::filesystem::path& file) {
    std::error_code error;
    auto size = std::filesystem::file_size(file, error);
    if (error) {
        throw Commons::DataAccessException("Cannot look at the gateway's store " + file.string() + ": " +
                                           error.message() + ".");
    }
    Inspection inspection;
    if (size == 0) {
        inspection.Damage = "the file is empty";
        return inspection;
    }
    sqlite3* database = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* check = nullptr;
    if (code == SQLITE_OK) {
        code = sqlite3_prepare_v2(database, "PRAGMA quick_check", -1, &check, nullptr);
    }
    if (code == SQLITE_OK) {
        code = sqlite3_step(check);
        if (code == SQLITE_ROW) {
            const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            std::string verdict = first != nullptr ? first : "";
            if (verdict != "ok") {
                inspection.Damage = "the check found " + verdict;
            }
            code = SQLITE_OK;
        } else if (code == SQLITE_DONE) {
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(check);
    if (code == SQLITE_OK && !inspection.Damage) {
        inspection.Damage = FindUnreadableRecord(database);
        inspection.HoldsRecords = HoldsRecords(database);
    }
    std::string message = database != nullptr ? sqlite3_errmsg(database) : "out of memory";
    sqlite3_close(database);
    if (code == SQLITE_OK) {
        return inspection;
    }
    if (IsDamage(code)) {
        inspection.Damage = message;
        return inspection;
    }
    throw Commons::DataAccessException("Cannot open the gateway's store " + file.string() + ": " + message +
                                       ". It holds the player's account: its folder must be writable.");
}

/// Whether the copy beside the file is whole and holds records; false when there is none or it can't be read.
bool BackupHoldsRecords(const std::filesystem::path& file) {
    auto backup = WithSuffix(file, ".backup");
    std::error_code error;
    if (!std::filesystem::is_regular_file(backup, error)) {
        return false;
    }
    try {
        auto inspection = Inspect(backup);
        return !inspection.Damage && inspection.HoldsRecords;
    } catch (const std::exception&) {
        return false;
    }
}

/// The first of "<file>.damaged", "<file>.damaged-2", ... that is not there yet.
std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
    auto aside = WithSuffix(file, ".damaged");
    std::error_code error;
    for (int number = 2; std::filesystem::exists(aside, error) || std::filesystem::exists(WithSuffix(aside, "-wal"));
         ++number) {
        aside = WithSuffix(file, ".damaged-" + std::to_string(number));
    }
    return aside;
}

/// Moves the file and its write-ahead log aside; the shared-memory index is only a cache of the log and goes.
std::filesystem::path MoveAside(const std::filesystem::path& file, const std::string& reason) {
    auto aside = FreeAsideName(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        throw Commons::DataAccessException("The gateway's store " + file.string() + " is damaged (" + reason +
                                           ") and cannot be moved aside: " + error.message() + ".");
    }
    auto log = WithSuffix(file, "-wal");
    if (std::filesystem::exists(log, error)) {
        std::filesystem::rename(log, WithSuffix(aside, "-wal"), error);
    }
    std::filesystem::remove(WithSuffix(file, "-shm"), error);
    return aside;
}

/// Whether a whole backup could be put in the file's place.
bool RestoreBackup(const std::filesystem::path& file, std::string& details) {
    auto backup = WithSuffix(file, ".backup");
    std::error_code error;
    if (!std::filesystem::is_regular_file(backup, error)) {
        return false;
    }
    try {
        if (auto damage = Inspect(backup).Damage) {
            details += " The copy " + backup.string() + " is damaged too (" + *damage + ").";
            return false;
        }
    } catch (const std::exception& failure) {
        details += std::string(" ") + failure.what();
        return false;
    }
    try {
        Commons::ReplaceFile(
            file, [&backup](const std::filesystem::path& temporary) { std::filesystem::copy_file(backup, temporary); });
    } catch (const std::exception& failure) {
        throw Commons::DataAccessException("Cannot put the copy " + backup.string() + " in the place of " +
                                           file.string() + ": " + failure.what());
    }
    details += " Restored the copy " + backup.string() + ".";
    return true;
}

}  // namespace StoreRecoveryDetail

StoreRecovery RecoverStore(const std::filesystem::path& file) {
    using namespace StoreRecoveryDetail;
    std::error_code error;
    StoreRecovery recovery;
    if (!std::filesystem::exists(file, error)) {
        // A first start, unless a copy says there was a store here.
        std::string details;
        if (RestoreBackup(file, details)) {
            recovery.Message = "Your saved game was missing, so the copy kept at the previous start was restored.";
        } else if (!details.empty()) {
            recovery.Message = "Your saved game was missing and its copy could not be read, so a new game was started.";
        }
        if (!details.empty()) {
            recovery.Details = "The gateway's store " + file.string() + " was missing." + details;
        }
        return recovery;
    }
    auto inspection = Inspect(file);
    auto damage = inspection.Damage;
    if (!damage && !inspection.HoldsRecords && BackupHoldsRecords(file)) {
        // A store with no account in it while its copy has one: written over by something other than this
        // gateway. Opening it would make a new account, and the next copy would replace the real one.
        damage = "it holds no records, while its copy does";
    }
    if (!damage) {
        return recovery;
    }
    auto aside = MoveAside(file, *damage);
    recovery.Details = "The gateway's store " + file.string() + " is damaged (" + *damage + "); it was kept as " +
                       aside.string() + ".";
    if (RestoreBackup(file, recovery.Details)) {
        recovery.Message =
            "Your saved game could not be read, so the copy kept at the previous start was restored: "
            "what was won since then is lost. The damaged file was kept as " +
            aside.filename().string() + ".";
    } else {
        recovery.Message =
            "Your saved game could not be read and there was no good copy of it, so a new game was "
            "started. The damaged file was kept as " +
            aside.filename().string() + ".";
    }
    return recovery;
}

void BackUpStore(Database& store, const std::filesystem::path& file) {
    {
        // A store with no account yet has nothing worth keeping, and must not replace a copy that has one.
        auto holds = store.Prepare("SELECT EXISTS(SELECT 1 FROM records)");
        if (!holds.Step() || holds.Number(0) == 0) {
            return;
        }
    }
    auto backup = StoreRecoveryDetail::WithSuffix(file, ".backup");
    try {
        Commons::ReplaceFile(backup, [&store](const std::filesystem::path& temporary) {
            std::string quoted;
            for (char character : temporary.string()) {
                quoted += character;
                if (character == '\'') {
                    quoted += '\'';
                }
            }
            store.Execute("VACUUM INTO '" + quoted + "'");
        });
    } catch (const Commons::IOException& failure) {
        throw Commons::DataAccessException("Cannot keep the copy " + backup.string() + ": " + failure.what());
    }
}

void DropBackup(const std::filesystem::path& file) {
    auto backup = StoreRecoveryDetail::WithSuffix(file, ".backup");
    std::error_code error;
    std::filesystem::remove(backup, error);
    if (error) {
        throw Commons::DataAccessException("Cannot remove the copy " + backup.string() + ": " + error.message() + ".");
    }
}

}  // namespace Zentor::Tidereach::Gateway
