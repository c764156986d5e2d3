/*
 * Stores an event's parameters in a vector searched from the front, and turns values and type
 * names into the text that is sent. Both ways of filling the map go through Add, which keeps each
 * key unique.
 */
#include "shell/analytics/AnalyticsParameters.h"

#include <algorithm>
#include <cctype>

namespace Zentor::Tidereach::Game {

void AnalyticsParameters::Add(std::string key, AnalyticsValue value) {
    if (Contains(key)) {
        throw Commons::InvalidOperationException("The analytics parameter '" + key + "' is given twice.");
    }
    _entries.emplace_back(std::move(key), std::move(value));
}

void AnalyticsParameters::Append(const AnalyticsParameters& other) {
    for (const auto& [key, value] : other) {
        // If a key is already there, Add throws and the entries appended before it stay.
        Add(key, value);
    }
}

const AnalyticsValue* AnalyticsParameters::Find(std::string_view key) const {
    auto found =
        std::find_if(_entries.begin(), _entries.end(), [key](const Entry& entry) { return entry.first == key; });
    // The pointer leads into the vector, so a later Add may leave it dangling.
    return found == _entries.end() ? nullptr : &found->second;
}

std::vector<std::string> AnalyticsParameters::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    for (const auto& entry : _entries) {
        keys.push_back(entry.first);
    }
    return keys;
}

std::string ToText(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using Held = std::decay_t<decltype(held)>;
            // Handled apart from the integers because std::to_string(true) would give "1".
            if constexpr (std::is_same_v<Held, bool>) {
                return held ? "True" : "False";
            } else if constexpr (std::is_same_v<Held, std::string>) {
                return held;
            } else {
                return std::to_string(held);
            }
        },
        value);
}

std::string EventNameFromTypeName(std::string_view qualifiedName) {
    auto lastSeparator = qualifiedName.rfind("::");
    std::string name(lastSeparator == std::string_view::npos ? qualifiedName : qualifiedName.substr(lastSeparator + 2));
    constexpr std::string_view Suffix = "Event";
    // One pass from left to right: what the removal joins up is not looked at again.
    for (auto found = name.find(Suffix); found != std::string::npos; found = name.find(Suffix, found)) {
        // The search resumes at the place of removal: "EventEventStart" loses both at position 0
        // and gives "Start", while "EvEventent" becomes "Event" and the search, now from position
        // 2, leaves it.
        name.erase(found, Suffix.size());
    }
    return Commons::ToSnakeCase(name);
}

}  // namespace Zentor::Tidereach::Game
