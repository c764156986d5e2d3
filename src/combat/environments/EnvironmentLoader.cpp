/*
 * Brings battle environments into the world in two steps: a bundle is opened and its scene asset
 * registered as a builder under the environment id, then the scene manager is asked to load a
 * scene of that id. The order is fixed, because the second step relies on the builder the first
 * one registered. Both LoadAsync overloads run on these steps and finish by fetching the settings
 * from the world; the one for several ids also switches root objects on and off through
 * ActivateEnvironment.
 */
#include "combat/environments/EnvironmentLoader.h"

#include "engine/assets/TemplateFormat.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "foundation/text/StringExtensions.h"
#include "shell/logging/Log.h"

namespace Zentor::Tidereach::Game {

namespace EnvironmentLoaderFile {

/// Bundle names are the environment id in lower case; the scene keeps the id as written.
std::string BundleNameOf(const std::string& environmentId) {
    return Commons::ToLowerAscii(environmentId);
}

}  // namespace EnvironmentLoaderFile

EnvironmentLoader::EnvironmentLoader()
    : EnvironmentLoader(Commons::ServiceLocator<IAssetPathProvider>::SharedService(),
                        std::make_shared<EngineAssetBundleFactory>()) {}

EnvironmentLoader::EnvironmentLoader(std::shared_ptr<const IAssetPathProvider> pathProvider,
                                     std::shared_ptr<IAssetBundleFactory> bundleFactory)
    : _assetBundleLoader(std::make_shared<AssetBundleLoader>(
          std::move(pathProvider), std::move(bundleFactory),
          std::vector<std::string>{YELLOW_MANIFEST_ASSET_ID, PURPLE_MANIFEST_ASSET_ID, GREEN_MANIFEST_ASSET_ID})) {}

// The id is taken by value because the coroutine suspends while bundle and scene load, and a
// reference could by then point to a string the caller has dropped.
Commons::Task<Engine::Handle<EnvironmentSettings>> EnvironmentLoader::LoadAsync(std::string environmentId) {
    Commons::VerifyNotNullOrEmpty(environmentId, "environmentId");
    co_await LoadBundleAsync(environmentId);
    co_await LoadSceneAsync(environmentId);
    auto& scenes = Engine::World::Current().Scenes();
    scenes.SetActiveScene(*scenes.Find(environmentId));
    co_return ActiveSettings();
}

Commons::Task<Engine::Handle<EnvironmentSettings>> EnvironmentLoader::LoadAsync(std::vector<std::string> environmentIds,
                                                                                std::string defaultEnvironmentId) {
    // Every bundle is opened before the first scene is loaded, so one bad id stops the call while
    // the world has gained no scene from it. With A and B listed and B's bundle missing, A's
    // builder is registered but A is not loaded.
    for (const auto& environmentId : environmentIds) {
        Log::Instance().Info("SCENE  " + environmentId);
        Commons::VerifyNotNullOrEmpty(environmentId, "currentEnvironment");
        co_await LoadBundleAsync(environmentId);
    }
    for (const auto& environmentId : environmentIds) {
        co_await LoadSceneAsync(environmentId);
    }
    // Ids are compared exactly, case included. With A and B listed and B as the default, A's roots
    // go off and B's go on; a default that is not in the list leaves every listed environment off.
    for (const auto& environmentId : environmentIds) {
        ActivateEnvironment(environmentId, environmentId == defaultEnvironmentId);
    }
    auto& scenes = Engine::World::Current().Scenes();
    // A listed default is already active through ActivateEnvironment. This lookup also serves a
    // default that was loaded earlier but is not in the list, and changes nothing when no such
    // scene is found.
    if (auto* defaultScene = scenes.Find(defaultEnvironmentId)) {
        scenes.SetActiveScene(*defaultScene);
    }
    co_return ActiveSettings();
}

void EnvironmentLoader::ActivateEnvironment(const std::string& environmentId, bool activate) {
    auto& scenes = Engine::World::Current().Scenes();
    auto* scene = scenes.Find(environmentId);
    // Checked before any root is touched, for switching off as well as on, so a wrong id changes
    // nothing.
    if (!scene) {
        throw Commons::ItemNotFoundException("The environment '" + environmentId + "' is not loaded.");
    }
    for (auto* root : scene->RootObjects()) {
        root->SetActive(activate);
    }
    // Switching off leaves the choice of active scene alone; it moves on when another environment
    // is switched on.
    if (activate) {
        Log::Instance().Info("ACTIVATE " + scene->Name());
        scenes.SetActiveScene(*scene);
    }
}

Commons::Task<> EnvironmentLoader::LoadBundleAsync(std::string environmentId) {
    std::string bundleName = EnvironmentLoaderFile::BundleNameOf(environmentId);
    // A bundle the device doesn't know of is as missing as one whose file can't be opened.
    auto path = _assetBundleLoader->GetBundlePath(bundleName);
    std::shared_ptr<EngineAssetBundle> bundle;
    if (path && !path->empty()) {
        bundle = co_await _assetBundleLoader->LoadBundleAsync(bundleName, true, false);
    }
    if (!bundle) {
        throw Commons::NullReferenceException("Environment bundle " + environmentId + " does not exist");
    }
    // The bundle goes by the lower-case name, the asset inside by the id as written: "Cave_01"
    // opens the bundle "cave_01" and asks it for "Cave_01".
    auto scene = bundle->LoadAsset<Engine::SceneAsset>(environmentId);
    if (!scene) {
        throw Commons::ItemNotFoundException("The environment bundle " + bundle->Bundle()->Name() +
                                             " holds no scene named " + environmentId + ".");
    }
    // Registered again at every load: the scene is built from the bundle that is open now.
    Engine::World::Current().Scenes().RegisterBuilder(environmentId,
                                                      [scene](Engine::Scene& built) { scene->Build(built); });
}

Commons::Task<> EnvironmentLoader::LoadSceneAsync(std::string environmentId) {
    co_await Engine::World::Current().Scenes().LoadAsync(environmentId, Engine::SceneLoadMode::Additive);
}

Engine::Handle<EnvironmentSettings> EnvironmentLoader::ActiveSettings() {
    return Engine::Handle<EnvironmentSettings>(Engine::World::Current().FindObjectOfType<EnvironmentSettings>());
}

}  // namespace Zentor::Tidereach::Game
