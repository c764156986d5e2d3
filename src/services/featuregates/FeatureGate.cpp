/*
 * Converts gate dates to and from text, loads the gates from the built-in record, sorts them by
 * level and answers lookups by id with copies.
 */
#include "services/featuregates/FeatureGate.h"

#include "battle/state/StableSort.h"
#include "engine/assets/Resources.h"
#include "foundation/json/Json.h"

#include <algorithm>

namespace Zentor::Tidereach::Game {

void WriteJson(boost::json::value& out, const DateTimeWrapper& value) {
    Commons::Json::Detail::WriteString(out, value.Value.ToString());
}

void ReadJson(const boost::json::value& in, DateTimeWrapper& value) {
    // Input that is not text, or does not parse, leaves value untouched, so the earliest moment
    // results when the wrapper was freshly made.
    if (!in.is_string()) {
        return;
    }
    if (auto parsed = Commons::DateTime::TryParse(std::string_view(in.as_string()))) {
        value.Value = *parsed;
    }
}

void FeatureGateRepository::Sort() {
    StableSort(FeatureGates, [](const FeatureGate& first, const FeatureGate& second) {
        return first.PlayerLevel < second.PlayerLevel;
    });
}

FeatureGate FeatureGateRepository::Get(const std::string& id) const {
    auto found = std::ranges::find(FeatureGates, id, &FeatureGate::Id);
    if (found != FeatureGates.end()) {
        return *found;
    }
    // The date keeps its default, the earliest moment, so the level alone holds an unknown gate
    // shut.
    FeatureGate unknown;
    unknown.Id = id;
    unknown.PlayerLevel = FeatureGate::UnreachableLevel;
    return unknown;
}

FeatureGateRepository FeatureGateRepository::Load() {
    FeatureGateRepository repository;
    if (auto loaded = Engine::Resources::Load<FeatureGateRepository>(ResourcePath)) {
        repository = *loaded;
    }
    repository.Sort();
    return repository;
}

}  // namespace Zentor::Tidereach::Game
