// Where the game keeps its files, and the small key-value store of player-side settings.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Engine {

/// The game's own folder for saved data: $XDG_DATA_HOME/<application>, else ~/.local/share/<application>. Created on
/// first use. TIDEREACH_DATA_DIR overrides it (tests and tools point it at a scratch folder).
std::filesystem::path DataFolder(const std::string& application = "tidereach");

/// Key-value preferences kept in one JSON file. Reads happen in memory; `Save` writes a sibling file and renames it
/// over the old one, so a crash mid-save leaves the previous file whole. A file that can't be read is kept aside as
/// "<name>.broken" and the store starts empty, rather than losing the player's next save too.
class PreferenceStore {
public:
    explicit PreferenceStore(std::filesystem::path file);

    bool HasKey(const std::string& key) const;
    std::optional<std::string> GetString(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& fallback) const;
    /// A stored number; fallback when the key is absent or holds text that isn't a whole number.
    long long GetInt(const std::string& key, long long fallback = 0) const;
    double GetFloat(const std::string& key, double fallback = 0.0) const;

    void SetString(const std::string& key, std::string value);
    void SetInt(const std::string& key, long long value);
    void SetFloat(const std::string& key, double value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// Writes the store if anything changed since the last save; throws IOException when it cannot.
    void Save();

    const std::filesystem::path& File() const { return _file; }

private:
    void Load();

    std::filesystem::path _file;
    std::map<std::string, std::string> _values;
    bool _dirty = false;
};

/// The installation's identifier and what reading it had to mend.
struct DeviceIdentity {
    std::string Id;
    /// Empty when the stored identifier was whole; otherwise which file was damaged and what took its place.
    std::string Note;
    /// Both stored copies were lost, so the identifier is a new one.
    bool Remade = false;
    /// Both copies were missing, rather than damaged, from a folder that was played in before.
    bool Missing = false;
    /// Where the damaged copies were moved when the identifier was made anew: "device-id.broken" for the first,
    /// "device-id.backup.broken" for its copy.
    std::vector<std::filesystem::path> KeptAside;
};

/// What the rest of a data folder tells of an identifier whose two copies are both missing.
struct EarlierDeviceId {
    /// The folder was played in before: an identifier made now would start a new account.
    bool PlayedBefore = false;
    /// The identifier that earlier play used, when it can be told for certain; empty otherwise.
    std::string Id;
};

/// An identifier for this installation that stays the same across runs: made once from a secure random source and
/// kept in the data folder as "device-id" and again as "device-id.backup", since the player's account is found by
/// it. A damaged copy is mended from the other; when both are damaged each is kept aside, as "device-id.broken" and
/// "device-id.backup.broken", and a new identifier is made. When both are missing, `earlier` (asked only then) may
/// give the identifier back; a folder that was played in without one to give back is told as Remade and Missing.
/// 32 lowercase hexadecimal digits.
DeviceIdentity ReadDeviceId(const std::filesystem::path& dataFolder,
                            const std::function<EarlierDeviceId()>& earlier = {});
/// ReadDeviceId's identifier alone.
std::string DeviceId(const std::filesystem::path& dataFolder);

}  // namespace Zentor::Engine
