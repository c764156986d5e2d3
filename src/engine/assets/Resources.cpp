/*
 * Holds the one mounted bundle and its file path as function-local statics shared by the whole
 * program, and splits asset keys. The two statics change together.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/AssetRef.h"

namespace Zentor::Engine {

namespace ResourcesDetail {

std::shared_ptr<AssetBundle>& MountedBundle() {
    static std::shared_ptr<AssetBundle> bundle;
    return bundle;
}

std::filesystem::path& MountedPath() {
    static std::filesystem::path path;
    return path;
}

}  // namespace ResourcesDetail

void Resources::Mount(const std::filesystem::path& file) {
    // Unmounting comes first, so if the open fails nothing is left mounted.
    Unmount();
    Mount(AssetBundle::Open(file.string()));
    // Set last, because the other Mount clears the path.
    ResourcesDetail::MountedPath() = file;
}

void Resources::Mount(std::shared_ptr<AssetBundle> bundle) {
    if (!bundle) {
        throw Commons::ArgumentNullException("bundle");
    }
    auto& mounted = ResourcesDetail::MountedBundle();
    // Mounting the bundle that is already mounted must not unload it.
    if (mounted && mounted != bundle) {
        mounted->Unload(true);
    }
    mounted = std::move(bundle);
    ResourcesDetail::MountedPath().clear();
}

void Resources::Unmount() {
    auto& mounted = ResourcesDetail::MountedBundle();
    if (mounted) {
        mounted->Unload(true);
        mounted.reset();
    }
    ResourcesDetail::MountedPath().clear();
}

bool Resources::IsMounted() {
    return ResourcesDetail::MountedBundle() != nullptr;
}

std::shared_ptr<AssetBundle> Resources::Mounted() {
    return ResourcesDetail::MountedBundle();
}

const std::filesystem::path& Resources::MountedFile() {
    return ResourcesDetail::MountedPath();
}

AssetKey AssetKey::Parse(std::string_view key) {
    // Only the first colon splits: "a:b:c" gives bundle "a" and asset "b:c".
    auto colon = key.find(':');
    if (colon == std::string_view::npos) {
        return {"", std::string(key)};
    }
    return {std::string(key.substr(0, colon)), std::string(key.substr(colon + 1))};
}

}  // namespace Zentor::Engine
