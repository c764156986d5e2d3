// An analytics entry that keeps what it is given: each event's name and parameters, in order.
#pragma once

#include "foundation/errors/Exceptions.h"
#include "shell/analytics/AnalyticsAdapter.h"

#include <string>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {

class RecordingAnalyticsAdapter final : public IAnalyticsAdapter {
public:
    void LogParameters(const std::string& eventName, const AnalyticsParameters& eventParams) override {
        Names.push_back(eventName);
        Parameters.push_back(eventParams);
    }

    /// The value under key of the event at index; KeyNotFoundException when the event lacks it.
    const AnalyticsValue& Value(const std::string& key, std::size_t index = 0) const {
        const auto* found = Parameters.at(index).Find(key);
        if (found == nullptr) {
            throw Commons::KeyNotFoundException(key);
        }
        return *found;
    }
    std::string Text(const std::string& key, std::size_t index = 0) const { return ToText(Value(key, index)); }

    std::vector<std::string> Names;
    std::vector<AnalyticsParameters> Parameters;
};

}  // namespace Zentor::Tidereach::Game::Testing
