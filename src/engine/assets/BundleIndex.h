// What a bundle says about itself, and the manifest of how bundles depend on one another. Both are plain records:
// the packer writes them, the reader checks them like any other outside input.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

namespace Zentor::Engine {

/// A named part of a picture, in pixels from its top left: a frame of a sprite sheet.
struct SubAssetEntry {
    std::string Name;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};
BOOST_DESCRIBE_STRUCT(SubAssetEntry, (), (Name, X, Y, Width, Height))

/// One asset of a bundle. Type is one of "Picture", "Template", "Scene", "Material", "Mesh", "Manifest", "Text" or
/// "Record" (a described record, RecordType naming its kind).
struct AssetEntry {
    std::string Name;
    std::string Type;
    std::string RecordType;
    /// The archive entry that holds its bytes.
    std::string Entry;
    std::vector<SubAssetEntry> SubAssets;
    /// Pictures: nine-slice borders in pixels (left, bottom, right, top), none when empty, and how many of the
    /// picture's pixels make one unit of the reference layout.
    std::vector<float> Borders;
    float PixelsPerUnit = 1.0f;
};
BOOST_DESCRIBE_STRUCT(AssetEntry, (), (Name, Type, RecordType, Entry, SubAssets, Borders, PixelsPerUnit))

/// The entry "bundle.json" of every bundle.
struct BundleIndex {
    static constexpr std::string_view EntryName = "bundle.json";

    std::string Name;
    /// The bundles this one refers into, directly.
    std::vector<std::string> Dependencies;
    std::vector<AssetEntry> Assets;
};
BOOST_DESCRIBE_STRUCT(BundleIndex, (), (Name, Dependencies, Assets))

struct BundleManifestEntry {
    std::vector<std::string> Dependencies;
    /// Direct and indirect, each bundle after the ones it needs.
    std::vector<std::string> AllDependencies;
};
BOOST_DESCRIBE_STRUCT(BundleManifestEntry, (), (Dependencies, AllDependencies))

/// The asset "BundleManifest" of a manifest bundle such as "mainmanifest".
class BundleManifest {
public:
    static constexpr std::string_view AssetName = "BundleManifest";
    static constexpr std::string_view RecordType = "BundleManifest";

    std::map<std::string, BundleManifestEntry> Bundles;

    /// Every bundle that name needs, direct and indirect, in the order they should be opened; none for a bundle the
    /// manifest does not list.
    std::vector<std::string> GetAllDependencies(std::string_view name) const;
    std::vector<std::string> GetDirectDependencies(std::string_view name) const;
    std::vector<std::string> GetAllBundles() const;
};
BOOST_DESCRIBE_STRUCT(BundleManifest, (), (Bundles))

}  // namespace Zentor::Engine
