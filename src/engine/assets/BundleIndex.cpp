/*
 * Answers questions about the manifest by looking up its map and returning copies. Nothing is
 * computed here: indirect dependencies come back exactly as the manifest stores them.
 */
#include "engine/assets/BundleIndex.h"

namespace Zentor::Engine {

std::vector<std::string> BundleManifest::GetAllDependencies(std::string_view name) const {
    auto found = Bundles.find(std::string(name));
    return found == Bundles.end() ? std::vector<std::string>{} : found->second.AllDependencies;
}

std::vector<std::string> BundleManifest::GetDirectDependencies(std::string_view name) const {
    auto found = Bundles.find(std::string(name));
    return found == Bundles.end() ? std::vector<std::string>{} : found->second.Dependencies;
}

// The names come out in the map's sorted order, not in dependency order.
std::vector<std::string> BundleManifest::GetAllBundles() const {
    std::vector<std::string> names;
    names.reserve(Bundles.size());
    for (const auto& [name, entry] : Bundles) {
        names.push_back(name);
    }
    return names;
}

}  // namespace Zentor::Engine
