// Bundles written in the test, served by name through the game's own bundle loader and service, the way the packer's
// bundles are: a factory that opens "files/<bundle>" from what the test wrote, and a figure template like the
// figures' bundles hold.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/BundleFixture.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/bundles/AssetBundleService.h"
#include "presentation/bundles/BundleTestDoubles.h"

namespace Zentor::Tidereach::Game::Testing {

class WrittenBundleFactory final : public IAssetBundleFactory {
public:
    std::shared_ptr<EngineAssetBundle> CreateFromFile(const std::string& bundlePath) override {
        auto found = Bundles.find(bundlePath.substr(bundlePath.find('/') + 1));
        if (found == Bundles.end()) {
            return nullptr;
        }
        ++Opened[found->first];
        return std::make_shared<EngineAssetBundle>(found->second.Open());
    }
    Commons::Task<std::shared_ptr<EngineAssetBundle>> CreateFromFileAsync(std::string bundlePath) override {
        return Commons::Task<std::shared_ptr<EngineAssetBundle>>::FromResult(CreateFromFile(bundlePath));
    }

    std::map<std::string, Engine::Testing::BundleWriter> Bundles;
    std::map<std::string, int> Opened;
};

/// The bundle service over written bundles, registered for the test's length.
class WrittenBundles {
public:
    WrittenBundles() : Factory(std::make_shared<WrittenBundleFactory>()) {
        auto loader = std::make_shared<AssetBundleLoader>(std::make_shared<NamePathProvider>(), Factory,
                                                          std::vector<std::string>{});
        Service = std::make_shared<AssetBundleService>(loader);
        Commons::ServiceLocator<AssetBundleService>::SetService(Service);
    }
    ~WrittenBundles() {
        Service->UnloadAllBundles();
        Commons::ServiceLocator<AssetBundleService>::SetService(nullptr);
    }
    WrittenBundles(const WrittenBundles&) = delete;
    WrittenBundles& operator=(const WrittenBundles&) = delete;

    void Add(const std::string& name, const std::function<void(Engine::Testing::BundleWriter&)>& fill) {
        auto [entry, added] = Factory->Bundles.emplace(name, Engine::Testing::BundleWriter(name));
        fill(entry->second);
    }

    std::shared_ptr<WrittenBundleFactory> Factory;
    std::shared_ptr<AssetBundleService> Service;
};

/// A figure template: the view on the root, "Model" with an animator playing the named controller, and the bar's
/// locator.
inline std::vector<Engine::TemplateNode> FigureNodes(const std::string& rootType, const std::string& controller = {}) {
    Engine::TemplateNode root;
    root.Name = "Figure";
    root.Position = {2.0f, 0.0f, 0.0f};
    root.Components.push_back({rootType, true, {}});
    Engine::TemplateNode model;
    model.Name = "Model";
    model.Parent = 0;
    if (!controller.empty()) {
        model.Components.push_back({"Animator", true, {{"Controller", Engine::FieldValue(controller)}}});
    }
    Engine::TemplateNode locator;
    locator.Name = "CharacterBarLocator";
    locator.Parent = 0;
    locator.Position = {0.0f, 3.0f, 0.0f};
    locator.Components.push_back({"CharacterViewLocator", true, {{"_type", Engine::FieldValue("CharacterBar")}}});
    return {root, model, locator};
}

}  // namespace Zentor::Tidereach::Game::Testing
