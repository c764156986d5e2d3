/*
 * Turns pictures, templates, scenes, records, materials, timelines and sounds into bundle
 * archives, sound banks, manifests and a download index. Packer first plans in memory: each asset
 * becomes an index entry plus its bytes, and the references it makes are noted with their places.
 * Once the plan is complete, references are resolved into bundle dependencies, circles are looked
 * for, and download names are checked. Content faults go to the context's report, so one run can
 * show many of them. Files are written only if this step added no fault, and stale outputs are
 * removed last.
 */
#include "pack/assets/AssetPacker.h"

#include <boost/json.hpp>

#include <array>
#include <charconv>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

#include "engine/animation/TimelineAsset.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/BundleIndex.h"
#include "engine/assets/EngineComponents.h"
#include "engine/audio/SoundBank.h"
#include "foundation/hashing/HashStrategy.h"
#include "foundation/io/WholeFile.h"
#include "pack/assets/PictureRenderer.h"
#include "pack/assets/SoundRecipes.h"
#include "pack/assets/TemplateCompiler.h"
#include "pack/assets/TimelineSources.h"

namespace Zentor::Tidereach::Pack {

namespace AssetPackerDetail {

/// One bundle as it is being put together.
struct PlannedBundle {
    std::string Name;
    // Where faults about the bundle as a whole are reported, such as a circle of dependencies.
    SourcePlace Place;
    // Its asset list grows during planning; its dependency list is filled only in Write, just
    // before it is serialized.
    Engine::BundleIndex Index;
    // Path inside the archive and the bytes stored there. AddAsset appends here and to
    // Index.Assets together, so both lists keep the same order.
    std::vector<std::pair<std::string, std::string>> Entries;
    // Gathered while planning and resolved in CheckReferences, because an asset may refer to a
    // bundle that is planned later.
    std::vector<AssetReference> References;
    // The bundles this one refers to directly, without itself and the built-in resources. A set,
    // so ten references to one bundle make one dependency, and the order is by name.
    std::set<std::string> Dependencies;
    /// The room family whose environment manifest lists it too ("yellow", "purple", "green"); empty for none.
    std::string Environment;
};

/// The room families, each with a manifest of its own that the environment loader reads beside "mainmanifest".
constexpr std::array<const char*, 3> EnvironmentFamilies{"yellow", "purple", "green"};

// For "yellow" this is "yellow_environment_manifest". PlanBundles keeps that ending free, so no
// planned bundle can take the name.
std::string EnvironmentManifestName(const std::string& family) {
    return family + "_environment_manifest";
}

/// Whether the game's asset sync would leave this name on the server: hero data files are fetched, hero bundles,
/// built-in resources, other data files and manifests are not. The game keeps the same rule; a downloadable asset
/// must never fall under it.
bool SkippedAtSync(const std::string& name) {
    // The hero prefix is tested first because it turns the rule for .json round:
    // "characters--heroes--ember.json" is fetched, while "items.json" is skipped by the last line.
    if (name.starts_with("characters--heroes--")) {
        return !name.ends_with(".json");
    }
    return name.starts_with("resources--") || name.ends_with(".json") || name.ends_with(".manifest");
}

// Two digits for each byte, high half first: 0xAF gives "af" and 0x0A gives "0a", so an MD5 of 16
// bytes is 32 characters long.
std::string LowerHex(const std::vector<std::uint8_t>& bytes) {
    static constexpr const char* Digits = "0123456789abcdef";
    std::string hex;
    for (auto byte : bytes) {
        hex.push_back(Digits[byte >> 4U]);
        hex.push_back(Digits[byte & 0x0FU]);
    }
    return hex;
}

// Gives plain YAML scalars the JSON type they look like, trying the narrowest first: 12 becomes a
// whole number, 1.5 a floating-point number, 12abc stays text. Maps and sequences are converted by
// recursion, and a node without a value becomes null.
boost::json::value YamlToJson(const YAML::Node& node) {
    if (node.IsMap()) {
        boost::json::object object;
        for (const auto& member : node) {
            object[member.first.Scalar()] = YamlToJson(member.second);
        }
        return object;
    }
    if (node.IsSequence()) {
        boost::json::array array;
        for (const auto& element : node) {
            array.push_back(YamlToJson(element));
        }
        return array;
    }
    if (!node.IsScalar()) {
        return nullptr;
    }
    const std::string& text = node.Scalar();
    // yaml-cpp tags a quoted scalar with "!", so "12" in quotes stays text while a bare 12 becomes
    // a number. This test must come before the ones that look at the characters.
    if (node.Tag() == "!") {
        return boost::json::value(text);  // quoted: text whatever it looks like
    }
    if (text == "true" || text == "false") {
        return text == "true";
    }
    if (text == "null" || text == "~") {
        return nullptr;
    }
    std::int64_t whole = 0;
    // The number must use up the whole text: for 12abc the parse ends after 12 and the value is
    // not taken. A whole number too large for 64 bits fails here and is tried as a floating-point
    // number next.
    if (auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), whole);
        error == std::errc() && end == text.data() + text.size() && !text.empty()) {
        return whole;
    }
    double number = 0;
    if (auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        error == std::errc() && end == text.data() + text.size() && !text.empty()) {
        return number;
    }
    return boost::json::value(text);
}

// An empty name is refused, and so is one with a character outside the set: "room_1" passes,
// "Room_1" and "room-1" do not.
bool ValidBundleName(const std::string& name) {
    return !name.empty() && name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos;
}

class Packer {
public:
    Packer(PackContext& context, const Engine::ComponentTypes& types) : _context(context), _templates(context, types) {}

    void Run();

private:
    void PlanBundles();
    void PlanBundle(PlannedBundle& bundle, const YamlSource& source, const YAML::Node& contents);
    void PackBuildInfo();
    void AddAsset(PlannedBundle& bundle, const std::string& name, const std::string& type, std::string bytes,
                  const std::string& extension, const std::string& recordType = "");
    void AddPicture(PlannedBundle& bundle, const YamlSource& source, const std::string& name, const YAML::Node& spec);
    void AddRecord(PlannedBundle& bundle, const YamlSource& source, const std::string& name, const YAML::Node& spec);
    void AddMaterial(PlannedBundle& bundle, const YamlSource& source, const std::string& name, const YAML::Node& spec);
    void CheckReferences();
    void CheckCycles();
    void Write();
    void PackSounds();
    void CheckDownloadNames();
    std::string ManifestBundle(const std::string& name, const Engine::BundleManifest& manifest);
    const Engine::AssetEntry* FindAsset(const std::string& bundle, const std::string& asset) const;

    PackContext& _context;
    // Its sources are loaded at the start of Run, before the planning asks it for templates,
    // scenes and theme colours.
    TemplateCompiler _templates;
    // Keyed by bundle name. The map's order makes index and manifests list the bundles alike in
    // each run, and its elements stay in place while others are inserted, so references to them
    // hold.
    std::map<std::string, PlannedBundle> _bundles;
    // The built-in bundle, meant by asset keys that name no bundle. It is kept out of _bundles, so
    // it appears neither in the manifests nor in the download index.
    PlannedBundle _resources;
    std::vector<PackedBank> _banks;
};

// The order matters. Timelines and build information are added before CheckReferences, so that
// references to them resolve; CheckCycles walks the dependencies which CheckReferences fills in;
// and Write follows dependencies by recursion, which ends only because CheckCycles found no
// circle.
void Packer::Run() {
    // The report may already hold faults from another step. Only new ones block the writing: with
    // 2 before and 2 after, the assets are written; with 3 after, none are.
    std::size_t faultsBefore = _context.Report().Faults().size();
    _templates.LoadSources();
    // Named before PlanBundles, which refuses a content bundle with the same name.
    _resources.Name = std::string(Engine::Resources::BundleName);
    _resources.Index.Name = _resources.Name;
    PackSounds();
    PlanBundles();
    // The timelines of content/timelines are built-in: characters, screens and effects find them by name.
    for (auto& timeline : PackTimelines(_context)) {
        AddAsset(_resources, "Timelines/" + timeline.Name, "Record", boost::json::serialize(timeline.Record), ".json",
                 std::string(Engine::TimelineData::RecordType));
    }
    PackBuildInfo();
    CheckReferences();
    CheckCycles();
    CheckDownloadNames();
    if (_context.Report().Faults().size() == faultsBefore) {
        Write();
    }
}

// Adds the build information, if a file was given, as a built-in record. Parsing and serializing
// it again drops the file's own spacing.
void Packer::PackBuildInfo() {
    if (_context.BuildInfoFile.empty()) {
        return;
    }
    // An unreadable file counts as empty text, which is no JSON, so it ends in the same error as a
    // malformed one. That error is no PackError: it leaves Run and stops the step.
    std::string text = Commons::TryReadFileBytes(_context.BuildInfoFile).value_or(std::string());
    boost::system::error_code error;
    auto json = boost::json::parse(text, error);
    if (error || !json.is_object()) {
        throw std::runtime_error("the build information " + _context.BuildInfoFile.string() + " is no JSON object");
    }
    AddAsset(_resources, "Debugging/BuildInfo", "Record", boost::json::serialize(json), ".json", "BuildInfo");
}

void Packer::PackSounds() {
    for (const auto& file : _context.FilesUnder("sounds", ".yaml")) {
        // Caught file by file, so a fault in one sound source does not hide those in the next.
        try {
            auto source = YamlSource::Load(_context.ContentRoot(), file);
            // The bank is named after its file without the ending: sounds/menu.yaml becomes the
            // bank "menu".
            _banks.push_back(PackSoundBank(source, file.stem().string()));
        } catch (const PackError& error) {
            _context.Report().Add(error);
        }
    }
}

// Reads bundles.yaml into _resources and _bundles. Without that file there are no content bundles,
// but the built-in bundle is still written with the timelines and build information that Run adds.
void Packer::PlanBundles() {
    if (!std::filesystem::exists(_context.ContentRoot() / "bundles.yaml")) {
        return;
    }
    try {
        auto source = YamlSource::Load(_context.ContentRoot(), "bundles.yaml");
        source.CheckKeys(source.Root(), {"bundles", "resources"});
        if (auto resources = source.Optional(source.Root(), "resources"); resources.IsDefined()) {
            _resources.Place = source.PlaceOf(resources);
            PlanBundle(_resources, source, resources);
        }
        auto bundles = source.Optional(source.Root(), "bundles");
        if (!bundles.IsDefined()) {
            return;
        }
        for (const auto& entry : bundles) {
            std::string name = source.Text(entry.first);
            // Write puts the manifests into the same folder as the bundles, so a bundle with a
            // manifest's name would share its file. A refused bundle is not planned at all, and
            // references into it are then reported as well.
            if (!ValidBundleName(name) || name == "mainmanifest" || name == _resources.Name ||
                name.ends_with("_environment_manifest")) {
                _context.Report().Add(source.PlaceOf(entry.first),
                                      "'" + name +
                                          "' cannot name a bundle: use lower-case letters, digits and "
                                          "underscores, and neither 'mainmanifest', 'resources' nor a name ending in "
                                          "'_environment_manifest'");
                continue;
            }
            auto& bundle = _bundles[name];
            bundle.Name = name;
            bundle.Index.Name = name;
            bundle.Place = source.PlaceOf(entry.first);
            PlanBundle(bundle, source, entry.second);
        }
    } catch (const PackError& error) {
        // Faults of single assets are caught inside PlanBundle. What arrives here concerns the
        // structure, such as an unknown key or environment, and ends the planning of the bundles
        // that follow.
        _context.Report().Add(error);
    }
}

// Adds the assets kind by kind in the fixed order below, which also settles the number each one
// gets in the archive. An unknown key or environment throws before any asset is added.
void Packer::PlanBundle(PlannedBundle& bundle, const YamlSource& source, const YAML::Node& contents) {
    source.CheckKeys(contents, {"pictures", "templates", "scenes", "records", "materials", "environment"});
    if (auto environment = source.Optional(contents, "environment"); environment.IsDefined()) {
        bundle.Environment = source.Text(environment);
        if (std::ranges::find(EnvironmentFamilies, bundle.Environment) == EnvironmentFamilies.end()) {
            throw source.ErrorAt(environment, "an environment is one of yellow, purple and green");
        }
    }
    // Runs add for each asset of one kind. An absent kind is fine, and one that is not a map
    // throws out of PlanBundle; a fault in a single asset is only reported, so the remaining
    // assets are still looked at.
    auto each = [&](std::string_view kind, const std::function<void(const std::string&, const YAML::Node&)>& add) {
        auto list = source.Optional(contents, kind);
        if (!list.IsDefined()) {
            return;
        }
        if (!list.IsMap()) {
            throw source.ErrorAt(list, "a bundle's " + std::string(kind) + " are a map from asset name to source");
        }
        for (const auto& asset : list) {
            std::string name = source.Text(asset.first);
            try {
                // Names are shared by all kinds in a bundle: a picture and a record cannot both be
                // called "door", because FindAsset looks an asset up by name alone.
                if (bundle.Index.Assets.end() !=
                    std::ranges::find(bundle.Index.Assets, name, &Engine::AssetEntry::Name)) {
                    throw source.ErrorAt(asset.first, "the bundle has a second asset named '" + name + "'");
                }
                add(name, asset.second);
            } catch (const PackError& error) {
                _context.Report().Add(error);
            }
        }
    };
    each("pictures", [&](const std::string& name, const YAML::Node& spec) { AddPicture(bundle, source, name, spec); });
    each("templates", [&](const std::string& name, const YAML::Node& spec) {
        auto compiled = _templates.Compile(source.Text(spec), source.PlaceOf(spec));
        AddAsset(bundle, name, "Template", boost::json::serialize(compiled.Json), ".json");
        // What the template refers to becomes the bundle's own references, so CheckReferences can
        // turn them into dependencies of this bundle.
        bundle.References.insert(bundle.References.end(), compiled.References.begin(), compiled.References.end());
    });
    each("scenes", [&](const std::string& name, const YAML::Node& spec) {
        std::string scene = source.Text(spec);
        // Looked up here because CompileScene is given only the name; this way the fault points at
        // the line in bundles.yaml.
        if (!std::filesystem::exists(_context.ContentRoot() / "scenes" / (scene + ".yaml"))) {
            throw source.ErrorAt(spec, "there is no scene 'scenes/" + scene + ".yaml'");
        }
        auto compiled = _templates.CompileScene(scene);
        AddAsset(bundle, name, "Scene", boost::json::serialize(compiled.Json), ".json");
        bundle.References.insert(bundle.References.end(), compiled.References.begin(), compiled.References.end());
    });
    each("records", [&](const std::string& name, const YAML::Node& spec) { AddRecord(bundle, source, name, spec); });
    each("materials",
         [&](const std::string& name, const YAML::Node& spec) { AddMaterial(bundle, source, name, spec); });
}

// Puts the description into the index and the bytes under a numbered path: the third asset, a PNG,
// gets "assets/2.png". As the path does not use the asset's name, names such as
// "Debugging/BuildInfo" may contain slashes. The record type stays empty for assets other than
// records.
void Packer::AddAsset(PlannedBundle& bundle, const std::string& name, const std::string& type, std::string bytes,
                      const std::string& extension, const std::string& recordType) {
    std::string entry = "assets/" + std::to_string(bundle.Index.Assets.size()) + extension;
    bundle.Index.Assets.push_back({name, type, recordType, entry, {}});
    bundle.Entries.emplace_back(entry, std::move(bytes));
}

// Renders the SVG at the wanted size and stores it as PNG, then adds the optional nine-slice
// borders, density and parts to the index entry. Borders and parts are counted in pixels of the
// rendered picture.
void Packer::AddPicture(PlannedBundle& bundle, const YamlSource& source, const std::string& name,
                        const YAML::Node& spec) {
    source.CheckKeys(spec, {"svg", "size", "parts", "borders", "pixels_per_unit"});
    auto svg = source.Require(spec, "svg");
    auto file = _context.ContentRoot() / "pictures" / source.Text(svg);
    if (!std::filesystem::is_regular_file(file)) {
        throw source.ErrorAt(svg, "there is no picture 'pictures/" + source.Text(svg) + "'");
    }
    auto size = source.Require(spec, "size");
    int width = 0;
    int height = 0;
    // [64, 32] is width and height; a single 64 makes a square of 64 by 64.
    if (size.IsSequence() && size.size() == 2) {
        width = static_cast<int>(source.Integer(size[0]));
        height = static_cast<int>(source.Integer(size[1]));
    } else {
        width = height = static_cast<int>(source.Integer(size));
    }
    std::string png;
    try {
        png = RenderSvg(file, width, height);
    } catch (const Commons::FormatException& error) {
        // The renderer's error knows no YAML line, so it is thrown again with the place of the svg
        // field.
        throw source.ErrorAt(svg, error.what());
    }
    AddAsset(bundle, name, "Picture", std::move(png), ".png");
    // Refers into the bundle's asset vector, so no other asset may be added to this bundle while
    // it is in use. A fault found from here on leaves the asset in the plan, where references to
    // it still resolve, but keeps Write from running.
    auto& picture = bundle.Index.Assets.back();
    if (auto borders = source.Optional(spec, "borders"); borders.IsDefined()) {
        if (!borders.IsSequence() || borders.size() != 4) {
            throw source.ErrorAt(borders, "nine-slice borders are [left, bottom, right, top] in pixels");
        }
        for (const auto& border : borders) {
            picture.Borders.push_back(static_cast<float>(source.Number(border)));
        }
    }
    if (auto density = source.Optional(spec, "pixels_per_unit"); density.IsDefined()) {
        picture.PixelsPerUnit = static_cast<float>(source.Number(density));
        // Written as a negated comparison so that NaN, which compares false with everything, would
        // be refused too.
        if (!(picture.PixelsPerUnit > 0.0f)) {
            throw source.ErrorAt(density, "pixels per unit must be more than 0");
        }
    }
    if (auto parts = source.Optional(spec, "parts"); parts.IsDefined()) {
        for (const auto& part : parts) {
            if (!part.second.IsSequence() || part.second.size() != 4) {
                throw source.ErrorAt(part.second, "a part is [x, y, width, height] in pixels");
            }
            Engine::SubAssetEntry made{source.Text(part.first), static_cast<int>(source.Integer(part.second[0])),
                                       static_cast<int>(source.Integer(part.second[1])),
                                       static_cast<int>(source.Integer(part.second[2])),
                                       static_cast<int>(source.Integer(part.second[3]))};
            // Touching the edge is allowed. In a picture 64 wide, a part with x 48 and width 16
            // ends at 64 and fits; with x 49 it ends at 65 and is refused.
            if (made.Width <= 0 || made.Height <= 0 || made.X < 0 || made.Y < 0 || made.X + made.Width > width ||
                made.Y + made.Height > height) {
                throw source.ErrorAt(part.second, "the part lies outside the picture");
            }
            picture.SubAssets.push_back(std::move(made));
        }
    }
}

// Loads the record's own file, converts its value to JSON and adds it under its type. A missing
// file is reported at the line in bundles.yaml, while faults inside the record are reported in the
// record's file.
void Packer::AddRecord(PlannedBundle& bundle, const YamlSource& source, const std::string& name,
                       const YAML::Node& spec) {
    // A record is content/records/<file>.yaml: its kind under "type", its members under "value".
    std::filesystem::path file = std::filesystem::path("records") / (source.Text(spec) + ".yaml");
    if (!std::filesystem::exists(_context.ContentRoot() / file)) {
        throw source.ErrorAt(spec, "there is no record '" + file.generic_string() + "'");
    }
    auto record = YamlSource::Load(_context.ContentRoot(), file);
    record.CheckKeys(record.Root(), {"type", "value"});
    std::string type = record.Text(record.Require(record.Root(), "type"));
    const auto& value = record.Require(record.Root(), "value");
    auto json = YamlToJson(value);
    // A room's lighting names the pictures of its figures' matcap and of its mist.
    if (type == "SceneLightingObject") {
        for (const char* member : {"CharacterMatcap", "EnvironmentFog"}) {
            if (auto key = record.Optional(value, member); key.IsDefined()) {
                // Without this the pictures would be mere text in the JSON: nobody would check
                // that they exist, and their bundle would not become a dependency.
                bundle.References.push_back({record.Text(key), "Picture", record.PlaceOf(key)});
            }
        }
    }
    if (type == Engine::TimelineData::RecordType) {
        try {
            CheckTimelineRecord(json);
        } catch (const Commons::Exception& error) {
            // CheckTimelineRecord sees only JSON and knows no line, so its error is placed at the
            // record's root.
            throw record.ErrorAt(record.Root(), error.what());
        }
    }
    AddAsset(bundle, name, "Record", boost::json::serialize(json), ".json", type);
}

// Turns a material source into JSON. The shader is required; queue, blend, cull and the depth
// switches are left out when the source does not set them, whereas Floats, Vectors and Textures
// are written even when empty.
void Packer::AddMaterial(PlannedBundle& bundle, const YamlSource& source, const std::string& name,
                         const YAML::Node& spec) {
    std::filesystem::path file = std::filesystem::path("materials") / (source.Text(spec) + ".yaml");
    if (!std::filesystem::exists(_context.ContentRoot() / file)) {
        throw source.ErrorAt(spec, "there is no material '" + file.generic_string() + "'");
    }
    auto material = YamlSource::Load(_context.ContentRoot(), file);
    const auto& root = material.Root();
    material.CheckKeys(
        root, {"shader", "queue", "blend", "cull", "depth_test", "depth_write", "floats", "colors", "textures"});
    boost::json::object json{{"Shader", material.Text(material.Require(root, "shader"))}};
    if (auto queue = material.Optional(root, "queue"); queue.IsDefined()) {
        json["Queue"] = material.Integer(queue);
    }
    // Each pair holds the key in the source and the member it becomes in the JSON.
    for (const auto& [key, member] : {std::pair{"blend", "Blend"}, {"cull", "Cull"}}) {
        if (auto value = material.Optional(root, key); value.IsDefined()) {
            json[member] = material.Text(value);
        }
    }
    for (const auto& [key, member] : {std::pair{"depth_test", "DepthTest"}, {"depth_write", "DepthWrite"}}) {
        if (auto value = material.Optional(root, key); value.IsDefined()) {
            json[member] = material.Boolean(value);
        }
    }
    boost::json::object floats;
    // An absent map comes back as an undefined node, which yaml-cpp iterates as empty, so no check
    // is needed here or in the two loops below.
    for (const auto& entry : material.Optional(root, "floats")) {
        floats[material.Text(entry.first)] = material.Number(entry.second);
    }
    json["Floats"] = std::move(floats);
    boost::json::object vectors;
    for (const auto& entry : material.Optional(root, "colors")) {
        std::string text = material.Text(entry.second);
        // A text starting with @ names a theme colour and is looked up through the template
        // compiler; other text is taken as the hex colour itself. Both go through the same parser,
        // and a fault quotes what the source says, not the looked-up value.
        std::string hex = text.starts_with("@") ? _templates.ThemeColor(material, entry.second) : text;
        auto colour = Engine::ParseHexColor(hex);
        if (!colour) {
            throw material.ErrorAt(entry.second, "'" + text + "' is not a colour");
        }
        vectors[material.Text(entry.first)] = boost::json::array{colour->r, colour->g, colour->b, colour->a};
    }
    json["Vectors"] = std::move(vectors);
    boost::json::object textures;
    for (const auto& entry : material.Optional(root, "textures")) {
        std::string key = material.Text(entry.second);
        textures[material.Text(entry.first)] = key;
        // The key is kept twice: as text in the material and as a reference, so that the picture
        // is checked and its bundle becomes a dependency.
        bundle.References.push_back({key, "Picture", material.PlaceOf(entry.second)});
    }
    json["Textures"] = std::move(textures);
    AddAsset(bundle, name, "Material", boost::json::serialize(json), ".json");
}

// Returns null for an unknown bundle and for an unknown asset alike; CheckReferences tests the
// bundle first to tell them apart. The pointer leads into the asset vector and holds only until an
// asset is added to that bundle.
const Engine::AssetEntry* Packer::FindAsset(const std::string& bundle, const std::string& asset) const {
    const PlannedBundle* planned = nullptr;
    if (bundle.empty()) {
        planned = &_resources;
    } else if (auto found = _bundles.find(bundle); found != _bundles.end()) {
        planned = &found->second;
    }
    if (planned == nullptr) {
        return nullptr;
    }
    auto found = std::ranges::find(planned->Index.Assets, asset, &Engine::AssetEntry::Name);
    return found == planned->Index.Assets.end() ? nullptr : &*found;
}

// Resolves each noted reference and derives the direct dependencies: if a template in "heroes"
// uses a picture from "shared", "heroes" gets the dependency "shared". A reference that fails is
// reported at its own place and adds no dependency, so Dependencies holds only names found in
// _bundles.
void Packer::CheckReferences() {
    auto check = [&](PlannedBundle& bundle) {
        for (const auto& reference : bundle.References) {
            auto key = Engine::AssetKey::Parse(reference.Key);
            if (!key.Bundle.empty() && !_bundles.contains(key.Bundle)) {
                _context.Report().Add(reference.Place, "there is no bundle '" + key.Bundle + "'");
                continue;
            }
            const auto* asset = FindAsset(key.Bundle, key.Asset);
            std::string where =
                key.Bundle.empty() ? std::string("the built-in resources") : "the bundle '" + key.Bundle + "'";
            // The asset must be of the kind the reference asks for: a name that exists as a
            // Picture does not satisfy a reference to a Material. For records only the kind
            // "Record" is compared, not the record type.
            if (asset == nullptr || (reference.AssetType != "Record" && asset->Type != reference.AssetType) ||
                (reference.AssetType == "Record" && asset->Type != "Record")) {
                _context.Report().Add(reference.Place,
                                      where + " has no " + reference.AssetType + " '" + key.Asset + "'");
                continue;
            }
            // Neither case needs another bundle. Recording a bundle as its own dependency would
            // also make CheckCycles report a circle.
            if (key.Bundle.empty() || key.Bundle == bundle.Name) {
                continue;
            }
            if (&bundle == &_resources) {
                _context.Report().Add(reference.Place, "the built-in resources cannot refer into the bundle '" +
                                                           key.Bundle + "', which is downloaded later");
                continue;
            }
            bundle.Dependencies.insert(key.Bundle);
        }
    };
    check(_resources);
    for (auto& [name, bundle] : _bundles) {
        check(bundle);
    }
}

void Packer::CheckCycles() {
    // Depth first; a bundle met again while it is still on the path closes a circle.
    std::map<std::string, int> state;
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& name) {
        state[name] = 1;
        path.push_back(name);
        for (const auto& dependency : _bundles.at(name).Dependencies) {
            if (state[dependency] == 1) {
                std::string circle;
                // The circle starts where the dependency first stands on the path. With a -> b ->
                // c and c depending on b, the path is a, b, c and the message reads "b -> c -> b",
                // without a.
                for (auto at = std::ranges::find(path, dependency); at != path.end(); ++at) {
                    circle += *at + " -> ";
                }
                _context.Report().Add(_bundles.at(dependency).Place,
                                      "the bundles depend on one another in a circle: " + circle + dependency);
            } else if (state[dependency] == 0) {
                visit(dependency);
            }
        }
        path.pop_back();
        // A finished bundle is not walked again, and meeting it is no circle: two bundles may both
        // depend on a third.
        state[name] = 2;
    };
    for (const auto& [name, bundle] : _bundles) {
        if (state[name] == 0) {
            visit(name);
        }
    }
}

// Wraps a manifest as the single asset of a bundle of its own, so it is stored in the same archive
// form as the content bundles. The bundle is a local one outside _bundles, so manifests do not
// list themselves.
std::string Packer::ManifestBundle(const std::string& name, const Engine::BundleManifest& manifest) {
    PlannedBundle bundle;
    bundle.Name = name;
    bundle.Index.Name = name;
    AddAsset(bundle, std::string(Engine::BundleManifest::AssetName), "Record", Commons::Json::Serialize(manifest),
             ".json", std::string(Engine::BundleManifest::RecordType));
    std::vector<std::pair<std::string, std::string>> entries{
        {std::string(Engine::BundleIndex::EntryName), Commons::Json::Serialize(bundle.Index)}};
    entries.insert(entries.end(), bundle.Entries.begin(), bundle.Entries.end());
    return Engine::BundleArchive::Write(entries);
}

// Reports names that the sync rule in SkippedAtSync would pass over. Banks that are not
// downloadable are exempt, since Write puts them into resources/.
void Packer::CheckDownloadNames() {
    for (const auto& [name, bundle] : _bundles) {
        if (SkippedAtSync(name)) {
            _context.Report().Add(bundle.Place, "the bundle '" + name + "' would never be downloaded: rename it");
        }
    }
    for (const auto& bank : _banks) {
        std::string file = bank.Name + std::string(Engine::SoundBankIndex::Extension);
        if (bank.Downloadable && SkippedAtSync(file)) {
            // A packed bank keeps no source place, so the fault points at the first line of its
            // file.
            _context.Report().Add(SourcePlace{"sounds/" + bank.Name + ".yaml", 1},
                                  "the sound bank '" + file + "' would never be downloaded: rename it");
        }
    }
}

// Writes the built-in bundle, the content bundles, the manifests, the sound banks and the index,
// then removes leftovers. It relies on the checks in Run having passed.
void Packer::Write() {
    auto archive = [](PlannedBundle& bundle) {
        // The dependencies must be in the index before it is serialized on the next line.
        bundle.Index.Dependencies.assign(bundle.Dependencies.begin(), bundle.Dependencies.end());
        std::vector<std::pair<std::string, std::string>> entries{
            {std::string(Engine::BundleIndex::EntryName), Commons::Json::Serialize(bundle.Index)}};
        entries.insert(entries.end(), bundle.Entries.begin(), bundle.Entries.end());
        return Engine::BundleArchive::Write(entries);
    };
    std::set<std::string> written;
    auto output = [&](const std::filesystem::path& relative, const std::string& bytes) {
        _context.WriteOutput(relative, bytes);
        // Noted whether or not WriteOutput had to change the file. Otherwise the clean-up at the
        // end would delete outputs that were already up to date.
        written.insert(relative.generic_string());
    };
    output("resources/resources.bundle", archive(_resources));

    Engine::BundleManifest manifest;
    // Lists direct and indirect dependencies, deepest first and each once: if a needs b and b
    // needs c, the list for a is c, b.
    std::function<void(const std::string&, std::vector<std::string>&)> collect = [&](const std::string& name,
                                                                                     std::vector<std::string>& all) {
        for (const auto& dependency : _bundles.at(name).Dependencies) {
            collect(dependency, all);
            if (std::ranges::find(all, dependency) == all.end()) {
                all.push_back(dependency);
            }
        }
    };
    for (auto& [name, bundle] : _bundles) {
        auto& entry = manifest.Bundles[name];
        entry.Dependencies.assign(bundle.Dependencies.begin(), bundle.Dependencies.end());
        collect(name, entry.AllDependencies);
    }
    // What the cloud stand-in serves: every bundle, the manifests and the downloadable banks, with size and MD5.
    boost::json::array index;
    // Writes a file into bundles/ and lists it in the index from the same bytes, so size and hash
    // match what was written.
    auto download = [&](const std::string& name, const std::string& bytes) {
        std::string file = "bundles/" + name;
        output(file, bytes);
        index.push_back(boost::json::object{{"Name", name},
                                            {"Size", static_cast<std::int64_t>(bytes.size())},
                                            {"Hash", LowerHex(Commons::HashStrategy::Md5().Hash(bytes))},
                                            {"File", file}});
    };
    for (auto& [name, bundle] : _bundles) {
        download(name, archive(bundle));
    }
    // Comes after the loop that fills the manifest, as the bytes are fixed here.
    download("mainmanifest", ManifestBundle("mainmanifest", manifest));
    for (const std::string family : EnvironmentFamilies) {
        Engine::BundleManifest environment;
        for (const auto& [name, bundle] : _bundles) {
            if (bundle.Environment == family) {
                // Copied from the main manifest, so both give the same dependencies, which may
                // name bundles outside this family. A family without bundles still gets a
                // manifest, an empty one.
                environment.Bundles[name] = manifest.Bundles.at(name);
            }
        }
        download(EnvironmentManifestName(family), ManifestBundle(EnvironmentManifestName(family), environment));
    }
    for (const auto& bank : _banks) {
        std::string file = bank.Name + std::string(Engine::SoundBankIndex::Extension);
        if (bank.Downloadable) {
            download(file, bank.Bytes);
        } else {
            // Built-in banks lie beside resources.bundle and are not entered in the index.
            output("resources/" + file, bank.Bytes);
        }
    }
    // Written directly, not through output: it lies outside the two folders cleaned below, so it
    // needs no entry in written.
    _context.WriteOutput("index.json", boost::json::serialize(index));
    // A bundle or bank taken out of the content must not linger where the game and the cloud stand-in find them.
    // bundles/ is this step's alone; in resources/ only its own kinds of file go.
    for (const char* folder : {"bundles", "resources"}) {
        auto root = _context.OutputRoot() / folder;
        if (!std::filesystem::is_directory(root)) {
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(root)) {
            // Built in the same form as the names in written, folder and file joined by a slash,
            // since the two are compared as text.
            std::string relative = std::string(folder) + "/" + entry.path().filename().string();
            bool ours = std::string_view(folder) == "bundles" ||
                        entry.path().extension() == Engine::SoundBankIndex::Extension ||
                        entry.path().filename() == "resources.bundle";
            // A bank that changes from downloadable to built-in is covered too: its new file is in
            // resources/, and the old one in bundles/ is no longer in written and goes.
            if (entry.is_regular_file() && ours && !written.contains(relative)) {
                std::filesystem::remove(entry.path());
            }
        }
    }
}

}  // namespace AssetPackerDetail

// For callers without component types of their own: templates are compiled with the engine's
// components alone.
void PackAssets(PackContext& context) {
    Engine::ComponentTypes types;
    Engine::RegisterEngineComponents(types);
    PackAssets(context, types);
}

// Each call plans afresh with its own Packer. Content faults that the packer catches are left in
// the context's report, so the caller has to look there to learn whether anything was written.
void PackAssets(PackContext& context, const Engine::ComponentTypes& types) {
    AssetPackerDetail::Packer packer(context, types);
    packer.Run();
}

}  // namespace Zentor::Tidereach::Pack
