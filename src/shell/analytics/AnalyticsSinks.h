// The two places events leave the game: the remote service's analytics (through the cloud library) and the social
// network's app events (kept in a local file: nothing leaves the machine from here).
#pragma once

#include "shell/analytics/AnalyticsController.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace Nimbus {
class Analytics;
}

namespace Zentor::Tidereach::Game {

/// Where the remote sink finds the cloud library's analytics object: no value when there is no remote service at
/// all; a null object while the service's session is not open yet; else the object.
using RemoteAnalyticsSource = std::function<std::optional<std::shared_ptr<Nimbus::Analytics>>()>;

/// Sends events to the remote service with every value as text. Without a remote service events are dropped; while
/// its session is still opening they are held, and go first, in order, once it is open. A session that never opens
/// holds no more than the first HeldLimit events; later ones are dropped, with one warning.
class LanternAnalyticsController final : public IAnalyticsController {
public:
    static constexpr std::size_t HeldLimit = 1000;

    /// ArgumentNullException ("source").
    explicit LanternAnalyticsController(RemoteAnalyticsSource source);
    /// Main thread only. ArgumentException ("sourceName") for an empty name.
    void LogEvent(const std::string& eventName, const AnalyticsParameters& eventParams) override;

    std::size_t HeldCount() const { return _held.size(); }

private:
    struct TextEvent {
        std::string Name;
        std::map<std::string, std::string> Parameters;
    };

    RemoteAnalyticsSource _source;
    std::deque<TextEvent> _held;
    bool _dropping = false;
};

/// What the game asks of the social network's library.
class ISocialSdkAdapter {
public:
    virtual ~ISocialSdkAdapter() = default;
    virtual void Init(std::function<void()> onInitialized) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Activate() = 0;
    virtual void RecordEvent(const std::string& name, std::optional<float> valueToSum,
                             const AnalyticsParameters& parameters) = 0;
};

/// The social network's library on this machine: app events are appended, one JSON object a line, to a file in
/// the given folder, with their values as they are (numbers, truth values, texts). The file is started afresh, the
/// old one kept beside it, once it grows past a limit.
class LocalSocialSdkAdapter final : public ISocialSdkAdapter {
public:
    static constexpr const char* FileName = "social-events.log";
    static constexpr std::uintmax_t FileLimit = 1024 * 1024;

    explicit LocalSocialSdkAdapter(std::filesystem::path folder);

    /// Makes the folder; a folder that can't be made leaves the library uninitialised. Calls back at once.
    void Init(std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return _initialized; }
    void Activate() override;
    /// Dropped while uninitialised, as the library would; IOException when the file can't be written.
    void RecordEvent(const std::string& name, std::optional<float> valueToSum,
                     const AnalyticsParameters& parameters) override;

    std::filesystem::path File() const { return _folder / FileName; }

private:
    void Append(const std::string& line);

    std::filesystem::path _folder;
    bool _initialized = false;
};

/// Records every event as an app event of the social network, values as they are.
class SocialAnalyticsController final : public IAnalyticsController {
public:
    /// Initialises and activates the library. ArgumentNullException ("socialSdk").
    explicit SocialAnalyticsController(std::shared_ptr<ISocialSdkAdapter> socialSdk);
    /// ArgumentException ("sourceName") for an empty name.
    void LogEvent(const std::string& eventName, const AnalyticsParameters& eventParams) override;

private:
    std::shared_ptr<ISocialSdkAdapter> _socialSdk;
};

}  // namespace Zentor::Tidereach::Game
