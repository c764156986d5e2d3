// Crash reporting: when an error escapes everything and the process is about to end, a report is written to the
// game's data folder (nothing leaves the machine). It is switched on by the first start-up module.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "foundation/modules/ModuleBase.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Zentor::Engine {
class World;
}

namespace Zentor::Tidereach::Game {

/// The crash-reporting library: started from its settings object, then told to report uncaught errors.
class CrashReports {
public:
    struct Settings {
        std::filesystem::path Folder;
        std::string ApplicationKey;
        std::string Version;
    };

    static void Start(Settings settings);
    static bool IsStarted();
    /// On: an error that escapes to the end of the process (std::terminate) first writes a report. Needs Start.
    static void SetReportUncaughtExceptions(bool report);
    static bool IsReportingUncaughtExceptions();

    /// Writes one report (beside its final name, then renamed) and returns its path; empty when not started or the
    /// folder can't be written. error may be null.
    static std::filesystem::path WriteReport(std::string_view reason, const std::exception_ptr& error);
};

/// The library's settings object, built into the game. Made in the scene, it starts the library with its settings.
class CrashReporter final : public Engine::Component {
public:
    static constexpr const char* DefaultFolder = "crashes";

    /// "_applicationKey"; "_reportFolder", a folder name inside the game's data folder.
    static void Describe(Engine::Fields<CrashReporter>& fields);

    /// The data folder the reports go into, set by the module before it makes the object. Empty: the game's data
    /// folder.
    static void SetDataFolder(std::filesystem::path folder);

protected:
    void OnCreated() override;

private:
    std::string _applicationKey;
    std::string _reportFolder = DefaultFolder;
};

struct CrashReporterLoader {
    static constexpr std::string_view ResourcePath = "Settings/CrashReporter";
    static std::shared_ptr<const Engine::Template> Load();
};

/// The first start-up module, so that reporting is on before any other module runs.
class CrashReportModule final : public Commons::ModuleBase {
public:
    using TemplateLoader = std::function<std::shared_ptr<const Engine::Template>()>;

    /// Reports go into dataFolder (empty: the game's data folder).
    CrashReportModule(Engine::World& world, std::filesystem::path dataFolder, TemplateLoader loader = {});

    /// Makes the settings object and switches reporting on. ItemNotFoundException when the settings are missing.
    void Initialize() override;

private:
    Engine::World* _world;
    std::filesystem::path _dataFolder;
    TemplateLoader _loader;
};

}  // namespace Zentor::Tidereach::Game
