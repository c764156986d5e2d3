/*
 * Delivers events to their two destinations. The remote sink turns values into text and holds
 * events until its source yields an analytics object, while the social sink passes typed values to
 * an adapter that writes them as JSON lines. The social sink's constructor starts the adapter,
 * because the local one ignores events until Init has made its folder.
 */
#include "shell/analytics/AnalyticsSinks.h"

#include "cloudsdk/ads/Ads.h"
#include "foundation/json/Json.h"
#include "foundation/time/DateTimeProvider.h"
#include "shell/logging/Log.h"

#include <boost/json.hpp>

#include <fstream>
#include <system_error>

namespace Zentor::Tidereach::Game {
namespace AnalyticsSinksFile {

void RequireName(const std::string& eventName) {
    if (eventName.empty()) {
        throw Commons::ArgumentException("The event needs a name.", "sourceName");
    }
}

boost::json::value ToJson(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& held) -> boost::json::value {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::string>) {
                return boost::json::string(held);
            } else {
                // Integers and truth values keep their JSON type, so 5 is written as 5 and not as
                // "5".
                return boost::json::value(held);
            }
        },
        value);
}

boost::json::object ToJson(const AnalyticsParameters& parameters) {
    boost::json::object object;
    for (const auto& [key, value] : parameters) {
        object[key] = ToJson(value);
    }
    return object;
}

}  // namespace AnalyticsSinksFile

LanternAnalyticsController::LanternAnalyticsController(RemoteAnalyticsSource source) : _source(std::move(source)) {
    if (!_source) {
        throw Commons::ArgumentNullException("source");
    }
}

void LanternAnalyticsController::LogEvent(const std::string& eventName, const AnalyticsParameters& eventParams) {
    AnalyticsSinksFile::RequireName(eventName);
    // Asked anew for each event, so an opened session is noticed at the next event, with no
    // callback needed.
    auto analytics = _source();
    if (!analytics.has_value()) {
        return;
    }
    TextEvent event{eventName, {}};
    for (const auto& [key, value] : eventParams) {
        event.Parameters.emplace(key, ToText(value));
    }
    // The optional holds a value here, so this tests the pointer inside it: null means the session
    // is not open yet.
    if (!*analytics) {
        // Events 1 to 1000 are held; the 1001st sets _dropping and warns, and the ones after it
        // are dropped silently.
        if (_held.size() < HeldLimit) {
            _held.push_back(std::move(event));
        } else if (!_dropping) {
            _dropping = true;
            Log::Instance().Warning("The remote service's session is not open: analytics events past the first " +
                                    std::to_string(HeldLimit) + " are dropped.");
        }
        return;
    }
    // Reset so that a session that closes again can give a new warning.
    _dropping = false;
    while (!_held.empty()) {
        // Taken off the queue before it is sent: if Log throws, this event is not repeated, and
        // the ones behind it stay held for the next call.
        auto held = std::move(_held.front());
        _held.pop_front();
        (*analytics)->Log(held.Name, held.Parameters);
    }
    (*analytics)->Log(event.Name, event.Parameters);
}

LocalSocialSdkAdapter::LocalSocialSdkAdapter(std::filesystem::path folder) : _folder(std::move(folder)) {}

void LocalSocialSdkAdapter::Init(std::function<void()> onInitialized) {
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    // A folder that exists already is no error. The flag must be set before the callback, which
    // reads it through IsInitialized.
    _initialized = !error;
    if (onInitialized) {
        onInitialized();
    }
}

void LocalSocialSdkAdapter::Activate() {
    if (_initialized) {
        Append(boost::json::serialize(
            boost::json::object{{"Activated", true}, {"Time", Commons::DateTimeProvider::UtcNow().ToString()}}));
    }
}

void LocalSocialSdkAdapter::RecordEvent(const std::string& name, std::optional<float> valueToSum,
                                        const AnalyticsParameters& parameters) {
    if (!_initialized) {
        return;
    }
    boost::json::object line{{"Event", name}, {"Time", Commons::DateTimeProvider::UtcNow().ToString()}};
    if (valueToSum.has_value()) {
        line["ValueToSum"] = *valueToSum;
    }
    line["Parameters"] = AnalyticsSinksFile::ToJson(parameters);
    Append(boost::json::serialize(line));
}

void LocalSocialSdkAdapter::Append(const std::string& line) {
    auto file = File();
    std::error_code error;
    // For a missing file, file_size returns the largest uintmax_t and sets error, so the size test
    // alone would pass; the check of error, evaluated second, prevents a pointless rename. A file
    // of exactly 1048576 bytes is still appended to.
    if (std::filesystem::file_size(file, error) > FileLimit && !error) {
        auto previous = file;
        previous += ".1";
        // Replaces an earlier ".1", so at most one old file is kept. If the rename fails, the line
        // goes into the current file.
        std::filesystem::rename(file, previous, error);
    }
    std::ofstream stream(file, std::ios::app | std::ios::binary);
    stream << line << '\n';
    // Pushes the buffered line out now, so that a failed write shows in the stream's state tested
    // below.
    stream.flush();
    if (!stream) {
        throw Commons::IOException("Cannot write the social network's events to '" + file.string() + "'.");
    }
}

SocialAnalyticsController::SocialAnalyticsController(std::shared_ptr<ISocialSdkAdapter> socialSdk)
    : _socialSdk(std::move(socialSdk)) {
    if (!_socialSdk) {
        throw Commons::ArgumentNullException("socialSdk");
    }
    if (_socialSdk->IsInitialized()) {
        _socialSdk->Activate();
        return;
    }
    // The callback holds the adapter weakly: an adapter that stored a callback owning it would
    // keep itself alive. The local adapter runs the callback before Init returns.
    std::weak_ptr<ISocialSdkAdapter> weakSdk = _socialSdk;
    _socialSdk->Init([weakSdk] {
        auto sdk = weakSdk.lock();
        if (!sdk) {
            return;
        }
        if (sdk->IsInitialized()) {
            sdk->Activate();
        } else {
            Log::Instance().Warning("Failed to initialize the social network SDK.");
        }
    });
}

void SocialAnalyticsController::LogEvent(const std::string& eventName, const AnalyticsParameters& eventParams) {
    AnalyticsSinksFile::RequireName(eventName);
    // No value to sum is given, so the local adapter writes the line without "ValueToSum".
    _socialSdk->RecordEvent(eventName, std::nullopt, eventParams);
}

}  // namespace Zentor::Tidereach::Game
