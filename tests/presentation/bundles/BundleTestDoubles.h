// Bundles made in memory for the loader's tests: a factory that counts and can hold back or fail openings, and a
// path provider that knows every name unless told otherwise.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/BundleFixture.h"
#include "foundation/text/StringExtensions.h"
#include "presentation/bundles/EngineAssetBundle.h"

namespace Zentor::Tidereach::Game::Testing {

/// The one kind of asset these bundles hold.
struct Note {
    std::string Text;
};
BOOST_DESCRIBE_STRUCT(Note, (), (Text))

inline std::string NoteJson(const std::string& text) {
    return Commons::Json::Serialize(Note{text});
}

class NamePathProvider final : public IAssetPathProvider {
public:
    std::optional<std::string> GetPath(const std::string& assetId) const override {
        if (Unknown.contains(assetId)) {
            return std::nullopt;
        }
        return "files/" + assetId;
    }
    std::vector<std::string> GetAllPaths() const override { return {}; }

    std::set<std::string> Unknown;
};

class FakeBundleFactory final : public IAssetBundleFactory {
public:
    /// The manifest bundle at "files/<name>" holds this manifest.
    void AddManifest(const std::string& name, std::map<std::string, std::vector<std::string>> allDependencies) {
        Engine::BundleManifest manifest;
        for (auto& [bundle, dependencies] : allDependencies) {
            manifest.Bundles[bundle].AllDependencies = std::move(dependencies);
        }
        _manifests["files/" + name] = std::move(manifest);
    }

    std::shared_ptr<EngineAssetBundle> CreateFromFile(const std::string& bundlePath) override {
        Commons::VerifyNotNullOrEmpty(bundlePath, "bundlePath");
        return Make(bundlePath);
    }
    Commons::Task<std::shared_ptr<EngineAssetBundle>> CreateFromFileAsync(std::string bundlePath) override {
        Commons::VerifyNotNullOrEmpty(bundlePath, "bundlePath");
        if (!HoldAsync) {
            return Commons::Task<std::shared_ptr<EngineAssetBundle>>::FromResult(Make(bundlePath));
        }
        Held.emplace_back(bundlePath, Commons::TaskSource<std::shared_ptr<EngineAssetBundle>>());
        return Held.back().second.GetTask();
    }

    /// Ends the held opening at index: with its bundle, or with an error.
    std::shared_ptr<EngineAssetBundle> Release(std::size_t index) {
        auto bundle = Make(Held.at(index).first);
        Held.at(index).second.SetResult(bundle);
        return bundle;
    }
    void Fail(std::size_t index) {
        Held.at(index).second.SetException(std::make_exception_ptr(Commons::IOException("the disk went away")));
    }

    /// Files that cannot be opened: the factory yields null for them.
    std::set<std::string> Broken;
    bool HoldAsync = false;
    std::vector<std::pair<std::string, Commons::TaskSource<std::shared_ptr<EngineAssetBundle>>>> Held;
    std::map<std::string, int> Opened;

private:
    std::shared_ptr<EngineAssetBundle> Make(const std::string& path) {
        ++Opened[path];
        if (Broken.contains(path)) {
            return nullptr;
        }
        // Each opening gets an engine name of its own, so that a test may open one file twice.
        Engine::Testing::BundleWriter writer(path + "#" + std::to_string(++_made));
        writer.Add("Note", "Record", NoteJson(path));
        if (auto found = _manifests.find(path); found != _manifests.end()) {
            writer.Add(std::string(Engine::BundleManifest::AssetName), "Record",
                       Commons::Json::Serialize(found->second), std::string(Engine::BundleManifest::RecordType));
        }
        return std::make_shared<EngineAssetBundle>(writer.Open());
    }

    std::map<std::string, Engine::BundleManifest> _manifests;
    int _made = 0;
};

}  // namespace Zentor::Tidereach::Game::Testing
