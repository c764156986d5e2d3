/*
 * Loads a sound bank and refuses it unless the things the sound engine later relies on hold. Load
 * opens the archive and hands it to FromArchive, which parses the index, runs Check over it, then
 * reads the bytes of each sound and, given a device, has them decoded. After that the bank is only
 * searched: events and sounds by walking the index, where the first of equal names wins. The
 * pointers this gives point into the bank's own index, so they last only as long as the bank.
 */
#include "engine/audio/SoundBank.h"

#include <cmath>
#include <set>

#include "engine/assets/BundleArchive.h"
#include "engine/audio/AudioDevice.h"
#include "foundation/json/Json.h"

namespace Zentor::Engine {

namespace SoundBankDetail {

const std::set<std::string, std::less<>>& ActionTypes() {
    static const std::set<std::string, std::less<>> types{"Play",     "Stop",      "Pause",       "Resume",
                                                          "SetState", "SetSwitch", "SetParameter"};
    return types;
}

// Gathers the sounds from all three places an action can choose from, so a bad name fails at load
// even if its switch value is rarely set. SoundEngine counts on this check: it picks from Sounds
// by remainder, and an action with no sound at all would divide by zero there.
void CheckPlay(const SoundAction& action, const SoundBankIndex& index, const std::string& where) {
    auto known = [&](const std::string& sound) {
        for (const auto& entry : index.Sounds) {
            if (entry.Name == sound) {
                return true;
            }
        }
        return false;
    };
    std::vector<std::string> named = action.Sounds;
    for (const auto& [key, sound] : action.BySwitch) {
        named.push_back(sound);
    }
    for (const auto& [key, sound] : action.ByState) {
        named.push_back(sound);
    }
    if (named.empty()) {
        throw BundleException(index.Name, where + " plays no sound.");
    }
    for (const auto& sound : named) {
        if (!known(sound)) {
            throw BundleException(index.Name, where + " plays the sound '" + sound + "', which it does not hold.");
        }
    }
    if (!std::isfinite(action.Volume) || action.Volume < 0.0 || action.FadeInMilliseconds < 0 ||
        action.ReleaseMilliseconds < 0) {
        throw BundleException(index.Name, where + " has a negative volume or time.");
    }
}

}  // namespace SoundBankDetail

void SoundBank::Check(const SoundBankIndex& index, const std::string& bank) {
    if (index.Name.empty()) {
        throw BundleException(bank, "has no name in its index.");
    }
    for (const auto& sound : index.Sounds) {
        // Lengths must be above 0 and at most 3600 seconds. The engine steps through loops by this
        // length, so with 0 it would never get on; isfinite also catches NaN, which both
        // comparisons let through.
        if (!std::isfinite(sound.Duration) || sound.Duration <= 0.0 || sound.Duration > 3600.0) {
            throw BundleException(index.Name, "gives the sound '" + sound.Name + "' an impossible length.");
        }
    }
    for (const auto& event : index.Events) {
        for (const auto& action : event.Actions) {
            std::string where = "event '" + event.Name + "'";
            if (!SoundBankDetail::ActionTypes().contains(action.Type)) {
                throw BundleException(index.Name, where + " has an unknown action '" + action.Type + "'.");
            }
            if (action.Type == "Play") {
                SoundBankDetail::CheckPlay(action, index, where);
            }
            if (action.FadeMilliseconds < 0) {
                throw BundleException(index.Name, where + " has a negative fade.");
            }
        }
    }
}

std::shared_ptr<SoundBank> SoundBank::Load(const std::string& path, AudioDevice* device) {
    std::string label = path;
    // The label is the file name alone: 'a/b/ui.sounds' gives 'ui.sounds', and a path without a
    // slash is kept whole.
    if (auto slash = label.find_last_of('/'); slash != std::string::npos) {
        label = label.substr(slash + 1);
    }
    return FromArchive(*BundleArchive::Open(label, path), device);
}

std::shared_ptr<SoundBank> SoundBank::FromArchive(const BundleArchive& archive, AudioDevice* device) {
    auto bank = std::make_shared<SoundBank>();
    try {
        bank->_index = Commons::Json::Deserialize<SoundBankIndex>(archive.Read(SoundBankIndex::EntryName));
    } catch (const BundleException&) {
        throw;
    } catch (const std::exception& error) {
        throw BundleException(archive.Bundle(), std::string("has a damaged index: ") + error.what());
    }
    Check(bank->_index, archive.Bundle());
    for (const auto& sound : bank->_index.Sounds) {
        // Read even without a device, so that a bank with an unreadable entry fails on a silent
        // machine too.
        std::string bytes = archive.Read(sound.Entry);
        if (device != nullptr) {
            try {
                bank->_sounds[sound.Name] = device->LoadSound(sound.Name, bytes);
            } catch (const Commons::IOException& error) {
                throw BundleException(bank->Name(), std::string("has a damaged sound: ") + error.what());
            }
        }
    }
    return bank;
}

const SoundEventDefinition* SoundBank::FindEvent(std::string_view name) const {
    for (const auto& event : _index.Events) {
        if (event.Name == name) {
            return &event;
        }
    }
    return nullptr;
}

const SoundEntry* SoundBank::FindSound(std::string_view name) const {
    for (const auto& sound : _index.Sounds) {
        if (sound.Name == name) {
            return &sound;
        }
    }
    return nullptr;
}

const Sound* SoundBank::DeviceSound(std::string_view name) const {
    auto found = _sounds.find(name);
    // Null for an unknown name, and for every name when the bank was loaded with no device.
    return found == _sounds.end() ? nullptr : found->second.get();
}

}  // namespace Zentor::Engine
