// The gateway's store holds every account it serves, so a damaged file is never opened over: it is moved aside, and
// the copy made at the last good start takes its place. That copy is made at every start whose file was whole and
// holds an account.
//
// Damage means SQLite says so (not a database, a malformed page, a failed check), a record whose body does not read
// as JSON, a file that is empty or gone while a copy exists, or a store with no records while its copy has some. A
// file that can't be opened for another reason (a folder that can't be written, a busy lock) is not
// damage: that is an error for the caller, and nothing is moved.
#pragma once

#include <filesystem>
#include <string>

namespace Zentor::Tidereach::Gateway {

class Database;

/// What opening the store had to do; both texts are empty when the file was whole.
struct StoreRecovery {
    /// For the player, in the game's words: what happened to the saved game and where the damaged file is.
    std::string Message;
    /// For the log: the files and the reason.
    std::string Details;
};

/// Makes `file` fit to open before the store opens it: a damaged file (and its write-ahead log) is renamed to
/// "<file>.damaged" (then "-2", "-3", ..., never over an older one) and "<file>.backup" is put in its place when it
/// is whole; otherwise the store starts empty. DataAccessException when the file can't be looked at at all.
StoreRecovery RecoverStore(const std::filesystem::path& file);

/// Writes a whole copy of the open store as "<file>.backup", for the next start to fall back on. The old copy stays
/// until the new one is complete, and stays for good while the store holds no records. Meant for a store that
/// RecoverStore has just found whole, so that an unreadable one never replaces a good copy.
void BackUpStore(Database& store, const std::filesystem::path& file);

/// Removes "<file>.backup" before records are deleted on purpose, so that the next start doesn't take the emptied
/// store for a damaged one and bring the deleted records back; that start makes a new copy when records remain.
/// DataAccessException when the copy is there and can't be removed.
void DropBackup(const std::filesystem::path& file);

}  // namespace Zentor::Tidereach::Gateway
