// The authored rules that open hub features: from a player level, and not before a date. They ship with the game in
// the built-in record "Settings/FeatureGateSettings", not in the backend's design data.
#pragma once

#include "foundation/json/JsonFwd.h"
#include "foundation/time/DateTime.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach::Game {

/// A moment stored as text. Text that does not read as a date leaves the earliest moment, so that a gate with a
/// mistyped date counts as available rather than never opening.
struct DateTimeWrapper {
    DateTimeWrapper() = default;
    explicit DateTimeWrapper(Commons::DateTime value) : Value(value) {}

    Commons::DateTime Value = Commons::DateTime::MinValue;
};
void WriteJson(boost::json::value& out, const DateTimeWrapper& value);
void ReadJson(const boost::json::value& in, DateTimeWrapper& value);

struct FeatureGate {
    /// What an unknown gate asks for: a level nobody reaches.
    static constexpr std::int32_t UnreachableLevel = std::numeric_limits<std::int32_t>::max();

    /// The key screens ask for the gate by.
    std::string Id;
    /// The feature's name, put into the locked message.
    std::string Name;
    /// The player level from which the feature opens.
    std::int32_t PlayerLevel = 0;
    /// Before this moment the feature does not exist yet.
    DateTimeWrapper AvailabilityDate;
    /// Authored with the gate; nothing reads it yet.
    std::string AssetsId;
};
BOOST_DESCRIBE_STRUCT(FeatureGate, (), (Id, Name, PlayerLevel, AvailabilityDate, AssetsId))

/// The authored gates, ordered by level once loaded; gates of one level keep their authored order.
struct FeatureGateRepository {
    static constexpr std::string_view RecordType = "FeatureGateRepository";
    static constexpr std::string_view ResourcePath = "Settings/FeatureGateSettings";

    std::vector<FeatureGate> FeatureGates;

    /// Orders the gates by level, keeping the authored order within a level.
    void Sort();
    const std::vector<FeatureGate>& GetAll() const { return FeatureGates; }
    /// The first gate of that id; for an unknown id a new gate of that id at the unreachable level (not added).
    FeatureGate Get(const std::string& id) const;

    /// The built-in record, sorted; an empty repository when the resources hold none.
    static FeatureGateRepository Load();
};
BOOST_DESCRIBE_STRUCT(FeatureGateRepository, (), (FeatureGates))

}  // namespace Zentor::Tidereach::Game
