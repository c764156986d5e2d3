// Battle environments: engine scenes, each in a bundle of its own named after it in lower case, loaded on top of the
// combat scene. Every wave names its environment by id; the loader opens the bundle (finding what it depends on in
// the three room families' manifests), loads the scene by the id as written and switches environments on and off.
//
// The loader never closes a bundle: a later battle in the same environment finds it open.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/environments/EnvironmentSettings.h"
#include "engine/scene/Handle.h"
#include "foundation/lifetime/Lifetime.h"
#include "foundation/tasks/Task.h"
#include "presentation/bundles/AssetBundleLoader.h"

namespace Zentor::Tidereach::Game {

class IEnvironmentLoader {
public:
    virtual ~IEnvironmentLoader() = default;
    /// Loads one environment and makes it the active scene; its settings.
    virtual Commons::Task<Engine::Handle<EnvironmentSettings>> LoadAsync(std::string environmentId) = 0;
    /// Loads every environment, in order, and keeps only the default one switched on; the default's settings.
    virtual Commons::Task<Engine::Handle<EnvironmentSettings>> LoadAsync(std::vector<std::string> environmentIds,
                                                                         std::string defaultEnvironmentId) = 0;
    /// Switches every root object of the loaded environment on or off; switching on also makes it the active scene.
    virtual void ActivateEnvironment(const std::string& environmentId, bool activate) = 0;

protected:
    IEnvironmentLoader() = default;
    IEnvironmentLoader(const IEnvironmentLoader&) = default;
    IEnvironmentLoader& operator=(const IEnvironmentLoader&) = default;
};

class EnvironmentLoader final : public IEnvironmentLoader {
public:
    static constexpr const char* YELLOW_MANIFEST_ASSET_ID = "yellow_environment_manifest";
    static constexpr const char* PURPLE_MANIFEST_ASSET_ID = "purple_environment_manifest";
    static constexpr const char* GREEN_MANIFEST_ASSET_ID = "green_environment_manifest";

    /// Over the asset path provider of the service locator and a new engine bundle factory.
    EnvironmentLoader();
    EnvironmentLoader(std::shared_ptr<const IAssetPathProvider> pathProvider,
                      std::shared_ptr<IAssetBundleFactory> bundleFactory);

    /// ArgumentException ("environmentId") for an empty id; NullReferenceException "Environment bundle <id> does not
    /// exist" when the bundle cannot be opened.
    Commons::Task<Engine::Handle<EnvironmentSettings>> LoadAsync(std::string environmentId) override;
    /// ArgumentException ("currentEnvironment") for an empty id among them, before any scene is loaded.
    Commons::Task<Engine::Handle<EnvironmentSettings>> LoadAsync(std::vector<std::string> environmentIds,
                                                                 std::string defaultEnvironmentId) override;
    /// ItemNotFoundException when no environment of that id is loaded.
    void ActivateEnvironment(const std::string& environmentId, bool activate) override;

    AssetBundleLoader& BundleLoader() { return *_assetBundleLoader; }
    Commons::Lifetime& GetLifetime() { return _lifetime; }

private:
    Commons::Task<> LoadBundleAsync(std::string environmentId);
    Commons::Task<> LoadSceneAsync(std::string environmentId);
    static Engine::Handle<EnvironmentSettings> ActiveSettings();

    std::shared_ptr<AssetBundleLoader> _assetBundleLoader;
    Commons::Lifetime _lifetime;
};

}  // namespace Zentor::Tidereach::Game
