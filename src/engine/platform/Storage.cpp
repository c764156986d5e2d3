/*
 * Finds the folder for saved data, keeps string preferences in a JSON file and maintains the
 * installation's identifier in two copies. PreferenceStore loads its file on construction, then
 * works on a map in memory; changes set a dirty flag and reach the disk only through Save.
 * ReadDeviceId compares the two identifier files, mends one from the other where it can and
 * otherwise makes a new identifier, reporting what it did in a DeviceIdentity. Both write through
 * WriteReplacing, and both move content they can't use to a ".broken" name.
 */
#include "engine/platform/Storage.h"

#include <boost/json.hpp>

#include <charconv>
#include <cstdlib>
#include <system_error>

#include "foundation/errors/Exceptions.h"
#include "foundation/hashing/Hex.h"
#include "foundation/io/WholeFile.h"

namespace Zentor::Engine {

using Commons::IOException;

namespace StorageDetail {

// A failed read gives an empty string. Both callers treat that as damage: it is neither valid JSON
// nor a valid identifier.
std::string ReadWhole(const std::filesystem::path& file) {
    return Commons::TryReadFileBytes(file).value_or(std::string());
}

/// Writes beside the target and renames over it, so that the old file stays whole until the new one is.
void WriteReplacing(const std::filesystem::path& file, const std::string& content) {
    Commons::WriteFileReplacing(file, content);
}

}  // namespace StorageDetail

std::filesystem::path DataFolder(const std::string& application) {
    std::filesystem::path folder;
    const char* overridden = std::getenv("TIDEREACH_DATA_DIR");
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (overridden != nullptr && *overridden != '\0') {
        // Taken as it stands, with no application name added, unlike the two folders below.
        folder = overridden;
    } else if (dataHome != nullptr && *dataHome == '/') {
        // XDG asks for relative values to be ignored.
        folder = std::filesystem::path(dataHome) / application;
    } else if (home != nullptr && *home != '\0') {
        folder = std::filesystem::path(home) / ".local" / "share" / application;
    } else {
        throw IOException("Cannot find a folder for saved data: neither XDG_DATA_HOME nor HOME is set.");
    }
    // A folder that already exists is no error for create_directories, so this can run at every
    // start.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw IOException("Cannot create the data folder '" + folder.string() + "': " + error.message());
    }
    return folder;
}

PreferenceStore::PreferenceStore(std::filesystem::path file) : _file(std::move(file)) {
    Load();
}

void PreferenceStore::Load() {
    std::error_code error;
    // A missing file is the normal first run: the store stays empty and clean, and nothing is
    // written until something changes.
    if (!std::filesystem::exists(_file, error)) {
        return;
    }
    try {
        boost::json::value document = boost::json::parse(StorageDetail::ReadWhole(_file));
        for (const auto& [key, value] : document.as_object()) {
            // Numbers are stored as strings too, so as_string throws on any other kind of value. A
            // file with {"volume": 5} is set aside as a whole, where {"volume": "5"} loads.
            _values[std::string(key)] = std::string(value.as_string());
        }
    } catch (const std::exception&) {
        // Entries read before the failure are dropped as well, so a store is never half loaded.
        _values.clear();
        std::filesystem::path aside = _file;
        // += extends the file name itself, whereas / would make ".broken" an entry inside it.
        aside += ".broken";
        std::filesystem::rename(_file, aside, error);
    }
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return _values.contains(key);
}

// An empty optional means the key is absent, which keeps it apart from a stored empty string.
std::optional<std::string> PreferenceStore::GetString(const std::string& key) const {
    auto found = _values.find(key);
    if (found == _values.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    return GetString(key).value_or(fallback);
}

long long PreferenceStore::GetInt(const std::string& key, long long fallback) const {
    auto text = GetString(key);
    if (!text) {
        return fallback;
    }
    long long value = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be used up: "12px" parses as 12 but stops at the "p", so the fallback is
    // returned. The same goes for "3.5", an empty string, a leading space and a number too large
    // for long long.
    return error == std::errc() && end == text->data() + text->size() ? value : fallback;
}

// Reads with the same strictness as GetInt. A value stored by SetInt can be read here too: "5"
// gives 5.0.
double PreferenceStore::GetFloat(const std::string& key, double fallback) const {
    auto text = GetString(key);
    if (!text) {
        return fallback;
    }
    double value = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    return error == std::errc() && end == text->data() + text->size() ? value : fallback;
}

void PreferenceStore::SetString(const std::string& key, std::string value) {
    auto found = _values.find(key);
    // Setting the value a key already has leaves the store clean, so Save needn't write. An absent
    // key is stored even when the value is empty.
    if (found != _values.end() && found->second == value) {
        return;
    }
    _values[key] = std::move(value);
    _dirty = true;
}

void PreferenceStore::SetInt(const std::string& key, long long value) {
    SetString(key, std::to_string(value));
}

void PreferenceStore::SetFloat(const std::string& key, double value) {
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // in any locale: 0.1 becomes "0.1". That takes at most 24 characters, so the buffer is ample.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    SetString(key, std::string(buffer, end));
}

void PreferenceStore::DeleteKey(const std::string& key) {
    if (_values.erase(key) > 0) {
        _dirty = true;
    }
}

// Marks the store dirty even if it was empty already, so the next Save writes an empty object.
void PreferenceStore::DeleteAll() {
    _values.clear();
    _dirty = true;
}

void PreferenceStore::Save() {
    if (!_dirty) {
        return;
    }
    boost::json::object document;
    for (const auto& [key, value] : _values) {
        document[key] = value;
    }
    // This error isn't looked at: if the folder can't be made, the write below fails and tells of
    // it.
    std::error_code error;
    if (_file.has_parent_path()) {
        std::filesystem::create_directories(_file.parent_path(), error);
    }
    StorageDetail::WriteReplacing(_file, boost::json::serialize(document));
    // Reached only once the write has succeeded. When it throws, the store stays dirty and a later
    // Save tries again.
    _dirty = false;
}

namespace StorageDetail {

// Strict on purpose of telling damage: capitals are refused, and so is a trailing newline, which
// makes 33 characters.
bool IsDeviceId(const std::string& text) {
    return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

/// The stored identifier; empty when the file is missing or holds anything else. Whether it was there goes to
/// `present`.
std::string ReadDeviceIdFile(const std::filesystem::path& file, bool& present) {
    std::error_code error;
    present = std::filesystem::exists(file, error);
    if (!present) {
        return {};
    }
    std::string stored = ReadWhole(file);
    return IsDeviceId(stored) ? stored : std::string();
}

}  // namespace StorageDetail

// Tries the sources in order: the main file, its copy, then `earlier`, and last a new random
// identifier. A path that finds an identifier returns at once; the others fall through to the end,
// having set Note and Remade where something was lost. On a true first run nothing is set and the
// new identifier comes without a note.
DeviceIdentity ReadDeviceId(const std::filesystem::path& dataFolder, const std::function<EarlierDeviceId()>& earlier) {
    const std::filesystem::path file = dataFolder / "device-id";
    std::filesystem::path backup = file;
    backup += ".backup";
    bool filePresent = false;
    bool backupPresent = false;
    DeviceIdentity identity;
    identity.Id = StorageDetail::ReadDeviceIdFile(file, filePresent);
    const std::string copy = StorageDetail::ReadDeviceIdFile(backup, backupPresent);
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    if (!identity.Id.empty()) {
        // The main file wins when the two disagree. A copy that is missing, damaged or different
        // is rewritten without a note, since the identifier itself was whole.
        if (copy != identity.Id) {
            StorageDetail::WriteReplacing(backup, identity.Id);
        }
        return identity;
    }
    if (!copy.empty()) {
        identity.Id = copy;
        StorageDetail::WriteReplacing(file, identity.Id);
        identity.Note =
            "'" + file.string() + (filePresent ? "' was damaged" : "' was missing") + " and is mended from its copy.";
        return identity;
    }
    // One damaged file is enough to come here, even if the other is missing, and then `earlier`
    // isn't asked.
    if (filePresent || backupPresent) {
        // Each damaged copy is kept under a name of its own: either might still be mended by hand.
        std::string kept;
        for (const auto& [damaged, present] : {std::pair{file, filePresent}, std::pair{backup, backupPresent}}) {
            if (!present) {
                continue;
            }
            std::filesystem::path aside = damaged;
            aside += ".broken";
            std::filesystem::rename(damaged, aside, error);
            // Only files that were really moved are listed, so Note and KeptAside never name a
            // file that isn't there.
            if (!error) {
                kept += (kept.empty() ? "'" : " and '") + aside.string() + "'";
                identity.KeptAside.push_back(aside);
            }
        }
        identity.Note = "'" + file.string() + "' and its copy were damaged" +
                        (kept.empty() ? std::string() : ": they are kept as " + kept) +
                        ", and this installation has a new identifier, and with it a new account.";
        identity.Remade = true;
    } else if (earlier) {
        // Both copies gone, as when they were deleted by hand: the rest of the folder may still know the account.
        auto known = earlier();
        // The answer is held to the same format as a stored identifier; anything else counts as
        // not known.
        if (StorageDetail::IsDeviceId(known.Id)) {
            identity.Id = known.Id;
            StorageDetail::WriteReplacing(file, identity.Id);
            StorageDetail::WriteReplacing(backup, identity.Id);
            identity.Note = "'" + file.string() +
                            "' and its copy were missing; the identifier is taken back from the "
                            "saved game.";
            return identity;
        }
        // Sets the flags and then goes on to the new identifier below.
        if (known.PlayedBefore) {
            identity.Note = "'" + file.string() + "' and its copy were missing from a folder that was played in, " +
                            "and this installation has a new identifier, and with it a new account.";
            identity.Remade = true;
            identity.Missing = true;
        }
    }
    // The result must satisfy IsDeviceId, 32 lowercase hexadecimal digits, or the next start would
    // take both files for damaged.
    identity.Id = Commons::RandomHex(16);
    // The main file comes first: if the game stops between the two writes, the next start finds it
    // whole and fills in the copy.
    StorageDetail::WriteReplacing(file, identity.Id);
    StorageDetail::WriteReplacing(backup, identity.Id);
    return identity;
}

// Still mends and writes files as ReadDeviceId does, but drops the note and the flags. It passes
// no `earlier`, so two missing copies lead straight to a new identifier.
std::string DeviceId(const std::filesystem::path& dataFolder) {
    return ReadDeviceId(dataFolder).Id;
}

}  // namespace Zentor::Engine
