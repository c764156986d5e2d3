// The time window in which a campaign or a gacha is open.
#pragma once

#include "foundation/time/DateTime.h"

#include <boost/describe.hpp>
#include <cstdint>
#include <optional>
#include <string>

namespace Zentor::Tidereach {

struct UnlockRequirement {
    /// The dungeon whose finishing opens the window; empty means no such condition.
    std::string DungeonPlayed;
    /// Hours after finishing that dungeon before the window opens.
    std::uint32_t DungeonPlayedHoursDelay = 0;
    /// The earliest opening time.
    std::optional<Commons::DateTime> DateTimeMustHavePassed;
    /// Length of the window in hours; absent or 0 means it never closes.
    std::optional<std::uint32_t> ActiveHours;
};
BOOST_DESCRIBE_STRUCT(UnlockRequirement, (),
                      (DungeonPlayed, DungeonPlayedHoursDelay, DateTimeMustHavePassed, ActiveHours))

enum class UnlockStatus : std::int32_t { NotStarted = 0, Active = 1, Ended = 2 };
BOOST_DESCRIBE_ENUM(UnlockStatus, NotStarted, Active, Ended)

struct UnlockDetails {
    UnlockStatus CurrentStatus = UnlockStatus::NotStarted;
    std::optional<Commons::DateTime> StartTime;
    std::optional<Commons::DateTime> EndTime;
};
BOOST_DESCRIBE_STRUCT(UnlockDetails, (), (CurrentStatus, StartTime, EndTime))

}  // namespace Zentor::Tidereach
