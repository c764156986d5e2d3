// Small bundles made in memory for the tests: a picture, a template, a record, written as the packer writes them.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <boost/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/TemplateFormat.h"
#include "engine/image/Image.h"
#include "foundation/json/Json.h"

namespace Zentor::Engine::Testing {

/// PNG bytes of a small picture of one colour.
inline std::string PictureBytes(int width, int height, glm::u8vec4 colour) {
    // The picture is encoded by way of a file, which is read back and removed. The name depends
    // only on the process, so two calls must not run at the same time in one program.
    auto file = std::filesystem::temp_directory_path() / ("bundle-picture-" + std::to_string(::getpid()) + ".png");
    Image(width, height, colour).SavePng(file);
    std::ifstream stream(file, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    return bytes;
}

// Collects an index and the matching archive entries. The adding methods return the writer, so a
// bundle can be built and opened in one expression.
class BundleWriter {
public:
    explicit BundleWriter(std::string name) { _index.Name = std::move(name); }

    BundleWriter& Add(const std::string& name, const std::string& type, std::string bytes,
                      const std::string& recordType = "") {
        std::string entry = "assets/" + name;
        // The index and the archive must use the same entry path, for example "assets/Coin", or
        // the asset could be listed but not read.
        _index.Assets.push_back({name, type, recordType, entry, {}});
        _entries.emplace_back(entry, std::move(bytes));
        return *this;
    }
    BundleWriter& AddTemplate(const std::string& name, const std::vector<TemplateNode>& nodes) {
        return Add(name, "Template", boost::json::serialize(TemplateToJson(name, nodes)));
    }
    BundleWriter& DependsOn(const std::string& bundle) {
        _index.Dependencies.push_back(bundle);
        return *this;
    }
    // Needs at least one asset added, and the reference may dangle after the next Add, which can
    // move the list.
    AssetEntry& Last() { return _index.Assets.back(); }

    std::string Bytes() const {
        // The index is serialized on each call, so changes made through Last are included, and it
        // comes first in the archive.
        std::vector<std::pair<std::string, std::string>> entries{
            {std::string(BundleIndex::EntryName), Commons::Json::Serialize(_index)}};
        entries.insert(entries.end(), _entries.begin(), _entries.end());
        return BundleArchive::Write(entries);
    }
    std::shared_ptr<AssetBundle> Open() const {
        return AssetBundle::FromArchive(BundleArchive::FromBytes(_index.Name, Bytes()));
    }

private:
    BundleIndex _index;
    std::vector<std::pair<std::string, std::string>> _entries;
};

}  // namespace Zentor::Engine::Testing
