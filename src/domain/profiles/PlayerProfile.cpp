/*
 * Looks up rows of the configured level table, treating a missing or repeated level as an error.
 */
#include "domain/profiles/PlayerProfile.h"

#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach {

const PlayerLevel& PlayerLevelingConfig::GetLevel(std::int32_t level) const {
    const PlayerLevel* match = nullptr;
    for (const auto& row : Levels) {
        if (row.Level != level) {
            continue;
        }
        // The search continues past the first hit to find duplicates, which would leave
        // requirement and rewards ambiguous.
        if (match != nullptr) {
            throw Commons::InvalidOperationException("The level table holds level " + std::to_string(level) +
                                                     " more than once.");
        }
        match = &row;
    }
    if (match == nullptr) {
        throw Commons::InvalidOperationException("The level table has no level " + std::to_string(level) + ".");
    }
    return *match;
}

std::int32_t PlayerLevelingConfig::GetMaxLevel() const {
    if (Levels.empty()) {
        throw Commons::InvalidOperationException("The level table is empty.");
    }
    // Takes the last row without comparing, so the table must be listed in ascending order of
    // level.
    return Levels.back().Level;
}

}  // namespace Zentor::Tidereach
