#include "standins/gateway/store/StoreRecovery.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/io/WholeFile.h"
#include "standins/gateway/store/Database.h"

#include <sqlite3.h>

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

/// Why the file is damaged, or nothing when SQLite finds it whole. Throws when it can't be looked at.
std::optional<std::string> FindDamage(const std::filesystem::path& file) {
    std::error_code error;
    auto size = std::filesystem::file_size(file, error);
    if (error) {
        throw Commons::DataAccessException("Cannot look at the gateway's store " + file.string() + ": " +
                                           error.message() + ".");
    }
    if (size == 0) {
        return "the file is empty";
    }
    sqlite3* database = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr);
    std::optional<std::string> damage;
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
                damage = "the check found " + verdict;
            }
            code = SQLITE_OK;
        } else if (code == SQLITE_DONE) {
            code = SQLITE_OK;
        }
    }
    std::string message = database != nullptr ? sqlite3_errmsg(database) : "out of memory";
    sqlite3_finalize(check);
    sqlite3_close(database);
    if (code == SQLITE_OK) {
        return damage;
    }
    if (IsDamage(code)) {
        return message;
    }
    throw Commons::DataAccessException("Cannot open the gateway's store " + file.string() + ": " + message +
                                       ". It holds the player's account: its folder must be writable.");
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
        if (auto damage = FindDamage(backup)) {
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
    auto damage = FindDamage(file);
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

}  // namespace Zentor::Tidereach::Gateway
