// Built-in resources: the assets that ship with the program, found by path ("UI/UIService", "Settings/Colors").
// They are one bundle, "resources", which the application mounts at start.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/assets/AssetBundle.h"

namespace Zentor::Engine {

class Resources {
public:
    static constexpr std::string_view BundleName = "resources";

    /// Opens the built-in bundle file and makes it the one paths are looked up in; BundleException when it can't.
    static void Mount(const std::filesystem::path& file);
    static void Mount(std::shared_ptr<AssetBundle> bundle);
    static void Unmount();
    static bool IsMounted();
    /// The mounted bundle itself (to walk its assets), or null.
    static std::shared_ptr<AssetBundle> Mounted();
    /// The file the mounted bundle was opened from; empty when none is mounted or it came from memory.
    static const std::filesystem::path& MountedFile();

    /// The resource at path as T; null when there is none of that type (or nothing is mounted).
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        auto bundle = Mounted();
        return bundle ? bundle->LoadAsset<T>(path) : nullptr;
    }
    template <class T>
    static Commons::Task<std::shared_ptr<T>> LoadAsync(std::string path) {
        auto bundle = Mounted();
        if (!bundle) {
            co_return nullptr;
        }
        co_return co_await bundle->LoadAssetAsync<T>(std::move(path));
    }
};

}  // namespace Zentor::Engine
