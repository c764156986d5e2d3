/*
 * Opens engine bundles and wraps them for the loaders. The blocking and the awaited way share one
 * failure rule: a BundleException ends as a warning and a null result, while an empty path and
 * other exceptions are not caught here.
 */
#include "presentation/bundles/EngineAssetBundle.h"

#include "engine/assets/BundleArchive.h"
#include "shell/logging/Log.h"

namespace Zentor::Tidereach::Game {

EngineAssetBundle::EngineAssetBundle(std::shared_ptr<Engine::AssetBundle> bundle) : _bundle(std::move(bundle)) {
    // The member is tested because the parameter has been moved from and is already null here.
    if (!_bundle) {
        throw Commons::ArgumentNullException("bundle");
    }
}

std::shared_ptr<EngineAssetBundle> EngineAssetBundleFactory::CreateFromFile(const std::string& bundlePath) {
    Commons::VerifyNotNullOrEmpty(bundlePath, "bundlePath");
    try {
        return std::make_shared<EngineAssetBundle>(Engine::AssetBundle::Open(bundlePath));
    } catch (const Engine::BundleException& error) {
        Log::Instance().Warning(std::string("An asset bundle could not be opened: ") + error.what());
        return nullptr;
    }
}

// The path is taken by value so that the coroutine owns it while it is suspended, even if the
// caller's string is gone by then.
Commons::Task<std::shared_ptr<EngineAssetBundle>> EngineAssetBundleFactory::CreateFromFileAsync(
    std::string bundlePath) {
    Commons::VerifyNotNullOrEmpty(bundlePath, "bundlePath");
    std::shared_ptr<Engine::AssetBundle> opened;
    try {
        opened = co_await Engine::AssetBundle::OpenAsync(bundlePath);
    } catch (const Engine::BundleException& error) {
        Log::Instance().Warning(std::string("An asset bundle could not be opened: ") + error.what());
        co_return nullptr;
    }
    co_return std::make_shared<EngineAssetBundle>(std::move(opened));
}

}  // namespace Zentor::Tidereach::Game
