/*
 * Writes a small content folder of YAML and SVG files, runs the packer over it, and checks either
 * the packed output or the faults reported. The fixture lays down the same sound content before
 * each test; a test may then replace or add files with Write, and it must call Pack before it
 * looks at anything in the output folder. Most checks of good content read the files back through
 * the engine's own bundles, resources and sound engine, so writer and reader are tested against
 * each other. The refusals replace one file with a faulty one and expect a message that names the
 * file and line.
 */
#include "pack/assets/AssetPacker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <fmt/format.h>
#include <boost/json.hpp>

#include "engine/assets/AssetRef.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateFormat.h"
#include "engine/audio/SoundEngine.h"
#include "engine/core/WorldFixture.h"
#include "engine/image/Image.h"
#include "engine/scene/Collider.h"
#include "engine/scene/SceneManager.h"
#include "foundation/hashing/HashStrategy.h"

namespace Zentor::Tidereach::Pack {
namespace {

using Engine::AssetBundle;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// A component of the tests' own, with one field of each kind the packer converts.
class Badge : public Engine::Component {
public:
    // Ties the names used in the YAML to the members. A dotted name stands for a field inside a
    // nested map: "_frame: { _width: 3 }" reaches the setter of "_frame._width". The refusals rely
    // on these exact names, so "_frameWidth" must not become one of them.
    static void Describe(Engine::Fields<Badge>& fields) {
        fields.Add("_icon", &Badge::Icon)
            .Add("_tint", &Badge::Tint)
            .Add("_size", &Badge::Size)
            .Add("_title", &Badge::Title)
            .Add("_label", &Badge::Label)
            .Add("_offset", &Badge::Offset)
            .AddSetter<double>("_frame._width", [](Badge& badge, double width) { badge.FrameWidth = width; })
            .AddSetter<Engine::Handle<Engine::GameObject>>(
                "_frame._anchor", [](Badge& badge, auto anchor) { badge.FrameAnchor = anchor; });
    }
    // Written as "bundle:name". Such a reference also makes the bundle that holds the component
    // depend on the bundle that holds the picture.
    Engine::AssetRef<Engine::Image> Icon;
    Engine::Color Tint{1.0f};
    double Size = 0.0;
    std::string Title;
    // Written as "{ node: Caption }" and resolved within the template, so each instance points at
    // its own child.
    Engine::Handle<Engine::GameObject> Label;
    glm::vec2 Offset{0.0f};
    /// A record of the badge's: written "_frame: { _width, _anchor }".
    double FrameWidth = 0.0;
    Engine::Handle<Engine::GameObject> FrameAnchor;
};

// The content that packs without faults, by path below the content folder. The files lean on one
// another: the portrait extends the panel, the panel takes the title style from the theme, and the
// room places the portrait. The portrait's icon comes from the bundle "icons", which is why
// "views" depends on it. The map is built once and never changed; tests replace the written
// copies.
const std::map<std::string, std::string>& FixtureFiles() {
    static const std::map<std::string, std::string> files{
        {"theme.yaml",
         "colors:\n  gold: \"#e8b84a\"\n  navy: \"#10263a\"\nstyles:\n  title:\n    _size: 48\n"
         "    _tint: \"@gold\"\n"},
        {"pictures/coin.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"4\" viewBox=\"0 0 8 4\">"
         "<rect width=\"4\" height=\"4\" fill=\"#ff0000\"/><rect x=\"4\" width=\"4\" height=\"4\" fill=\"#0000ff\"/>"
         "</svg>"},
        {"templates/ui/panel.yaml",
         "name: Panel\ncomponents:\n  TestBadge: { style: title, _title: Base }\n"
         "children:\n  - name: Caption\n    components:\n      BoxCollider: {}\n"},
        {"templates/back.yaml", "components:\n  TestBadge: { _icon: \"views:Flag\" }\n"},
        {"templates/ui/marker.yaml", "components:\n  SphereCollider: { Radius: 2 }\n"},
        {"layouts/portrait.yaml",
         "extends: ui/panel\nname: Portrait\ncomponents:\n  TestBadge:\n    _icon: icons:Coin\n"
         "    _label: { node: Caption }\n    _offset: [1, 2]\n    _tint: \"@navy\"\n"
         "    _frame: { _width: 3, _anchor: { node: Caption } }\n"
         "children:\n  - name: Caption\n    position: [0, 1, 0]\n  - template: ui/marker\n    name: Pin\n"},
        {"scenes/room.yaml",
         "objects:\n  - template: portrait\n  - name: Floor\n    components:\n"
         "      BoxCollider: { Size: [10, 1, 10] }\n"},
        {"records/turns.yaml", "type: TurnSettings\nvalue:\n  Title: \"007\"\n  Turns: 3\n"},
        {"sounds/DefaultSoundBank.yaml",
         "sounds:\n  chime: { wave: sine, length: 0.5, notes: [523, 659], volume: 0.6, markers: { ring: 0.25 } }\n"
         "  hush: { wave: noise, length: 0.2, lowpass: 2000 }\nevents:\n  UI_Chime:\n    - play: chime\n"
         "  UI_Quiet:\n    - stop: UI_Chime\n      fade: 100\n"},
        {"sounds/DLCSoundBank.yaml",
         "downloadable: true\nsounds:\n  wind: { wave: noise, length: 1 }\n"
         "events:\n  UI_Wind:\n    - play: wind\n      loop: true\n"},
        {"bundles.yaml",
         "resources:\n  records:\n    Settings/Turns: turns\nbundles:\n  icons:\n    pictures:\n"
         "      Coin: { svg: coin.svg, size: [8, 4], parts: { Left: [0, 0, 4, 4], Right: [4, 0, 4, 4] } }\n"
         "  views:\n    templates:\n      Portrait: portrait\n    scenes:\n      Room: room\n"},
    };
    return files;
}

// The type a record file is loaded into. RecordType must equal the "type" in the file, and the
// described members must carry the names of the fields under "value".
struct TurnSettings {
    static constexpr std::string_view RecordType = "TurnSettings";
    std::string Title;
    int Turns = 0;
};
BOOST_DESCRIBE_STRUCT(TurnSettings, (), (Title, Turns))

class AssetPackerTest : public Engine::Testing::WorldFixture {
protected:
    // The process id in the folder's name keeps test programs that run side by side apart. What an
    // earlier run with the same id left behind is removed first, since old output would mislead
    // the tests that check whether a file exists.
    void SetUp() override {
        WorldFixture::SetUp();
        Root = std::filesystem::temp_directory_path() / ("asset-packer-" + std::to_string(::getpid()));
        std::filesystem::remove_all(Root);
        for (const auto& [file, text] : FixtureFiles()) {
            Write(file, text);
        }
        // This registry belongs to the test and is the one handed to the packer.
        Engine::RegisterEngineComponents(Types);
        Types.Register<Badge>("TestBadge");
        auto& shared = Engine::ComponentTypes::Shared();
        // The shared registry lives on from test to test, so it is filled just once per process;
        // finding the badge there means an earlier test has done it.
        if (!shared.Find("TestBadge")) {
            Engine::RegisterEngineComponents(shared);
            shared.Register<Badge>("TestBadge");
        }
    }
    void TearDown() override {
        // The files go before the base fixture takes its world down.
        std::filesystem::remove_all(Root);
        WorldFixture::TearDown();
    }

    // Replaces a file that is already there, folders being made as needed. Binary mode keeps the
    // line ends as written on each platform.
    void Write(const std::string& file, const std::string& text) {
        auto path = Root / "content" / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    /// Packs the content; returns the faults, one "file:line: message" each.
    std::vector<std::string> Pack() {
        // Report and context are new on each call, so a second pack in the same test does not
        // carry over faults from the first. An empty result means that the content was accepted.
        PackReport report;
        PackContext context(Root / "content", Root / "out", report);
        PackAssets(context, Types);
        std::vector<std::string> faults;
        for (const auto& fault : report.Faults()) {
            faults.emplace_back(fault.what());
        }
        return faults;
    }

    std::string Out(const std::string& relative) const { return (Root / "out" / relative).string(); }

    // Keeps the frames running until the task is done, so that steps which have to happen on the
    // main loop get their turn, and asks for the result only afterwards. The number of frames is
    // bounded so that this loop ends even if the task never completes.
    template <class T>
    T Await(Commons::Task<T> task) {
        for (int frame = 0; frame < 200000 && !task.IsCompleted(); ++frame) {
            RunFrames(1);
        }
        return task.Get();
    }

    std::filesystem::path Root;
    Engine::ComponentTypes Types;
};

TEST_F(AssetPackerTest, PackedBundlesLoadWithTheirDependencies) {
    ASSERT_THAT(Pack(), ElementsAre());
    auto manifestBundle = AssetBundle::Open(Out("bundles/mainmanifest"));
    auto manifest = manifestBundle->LoadAsset<Engine::BundleManifest>("BundleManifest");
    ASSERT_TRUE(manifest);
    // Unloading with false closes the bundle but leaves what was loaded from it alive; the
    // manifest is read after this.
    manifestBundle->Unload(false);
    EXPECT_THAT(manifest->GetAllBundles(), ElementsAre("icons", "views"));
    // The dependency was never written down as such: it follows from the portrait's icon,
    // "icons:Coin".
    EXPECT_THAT(manifest->GetAllDependencies("views"), ElementsAre("icons"));
    EXPECT_TRUE(manifest->GetAllDependencies("icons").empty());

    // Dependencies first, as a loader does it; the view opens on a worker.
    auto icons = AssetBundle::Open(Out("bundles/icons"));
    auto views = Await(AssetBundle::OpenAsync(Out("bundles/views")));
    EXPECT_THAT(views->Dependencies(), ElementsAre("icons"));
    auto portrait = Await(views->LoadAssetAsync<Engine::Template>("Portrait"));
    ASSERT_TRUE(portrait);
    // The badge gets its values from several layers. The title "Base" comes from the extended
    // panel, the size 48 from the theme's style, and the navy tint from the portrait itself, which
    // wins over the gold of the style.
    auto& made = portrait->Instantiate(*GameWorld);
    EXPECT_EQ(made.Name, "Portrait");
    auto* badge = made.GetComponent<Badge>();
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->Title, "Base");
    EXPECT_DOUBLE_EQ(badge->Size, 48.0);
    EXPECT_EQ(badge->Tint, *Engine::ParseHexColor("#10263a"));
    EXPECT_EQ(badge->Offset, glm::vec2(1.0f, 2.0f));
    // The handle must lead to the child of this instance, not to an object of the template.
    EXPECT_EQ(badge->Label.Get(), made.FindChild("Caption"));
    EXPECT_DOUBLE_EQ(badge->FrameWidth, 3.0);
    EXPECT_EQ(badge->FrameAnchor.Get(), made.FindChild("Caption"));
    // The portrait's Caption is merged by name with the panel's: it takes its position from the
    // portrait and keeps the collider that only the panel gives it.
    EXPECT_EQ(made.FindChild("Caption")->GetTransform().LocalPosition, glm::vec3(0.0f, 1.0f, 0.0f));
    ASSERT_TRUE(made.FindChild("Caption")->GetComponent<Engine::BoxCollider>());
    // A child made from another template, under the name given where it is placed.
    ASSERT_TRUE(made.FindChild("Pin")->GetComponent<Engine::SphereCollider>());
    EXPECT_FLOAT_EQ(made.FindChild("Pin")->GetComponent<Engine::SphereCollider>()->Radius, 2.0f);

    // The picture was drawn at the size asked for, and its parts are its halves.
    ASSERT_TRUE(badge->Icon);
    EXPECT_EQ(badge->Icon->Width(), 8);
    EXPECT_EQ(badge->Icon->Height(), 4);
    // The drawing is red in columns 0 to 3 and blue in 4 to 7, so one pixel from each half shows
    // that it was neither shifted nor scaled.
    EXPECT_EQ(badge->Icon->At(1, 1), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(badge->Icon->At(6, 1), glm::u8vec4(0, 0, 255, 255));
    // The two named parts, Left and Right, are stored beneath the picture.
    EXPECT_EQ(icons->Find("Coin")->SubAssets.size(), 2U);

    auto room = views->LoadAsset<Engine::SceneAsset>("Room");
    ASSERT_TRUE(room);
    // The builder holds its own reference to the scene asset, since it runs later, when the scene
    // is loaded.
    GameWorld->Scenes().RegisterBuilder("Room", [room](Engine::Scene& scene) { room->Build(scene); });
    auto& scene = GameWorld->Scenes().Load("Room");
    // The portrait placed from its template and the plain Floor, in the order of the file.
    ASSERT_EQ(scene.RootObjects().size(), 2U);
    EXPECT_EQ(scene.RootObjects()[1]->Name, "Floor");

    // The mount is shared by the whole process, which is why it is taken away again at the end of
    // the test.
    Engine::Resources::Mount(std::filesystem::path(Out("resources/resources.bundle")));
    auto turns = Engine::Resources::Load<TurnSettings>("Settings/Turns");
    ASSERT_TRUE(turns);
    // Quoted in the YAML, so it must stay text; read as a number it would come back as 7.
    EXPECT_EQ(turns->Title, "007");
    EXPECT_EQ(turns->Turns, 3);
    Engine::Resources::Unmount();
}

// One template is used in two ways in the same pack: extended by "fancy" and placed as a child by
// "copy". Were the extending layer merged into the stored template itself, the later copy would
// carry the title "Fancy".
TEST_F(AssetPackerTest, ATemplateExtendedEarlierStillCopiesAsItIsWritten) {
    Write("templates/ui/plain.yaml", "name: Plain\ncomponents:\n  TestBadge: { _title: Plain }\n");
    Write("layouts/fancy.yaml", "extends: ui/plain\nname: Fancy\ncomponents:\n  TestBadge: { _title: Fancy }\n");
    Write("layouts/copy.yaml", "name: Holder\nchildren:\n  - template: ui/plain\n    name: Copy\n");
    Write("bundles.yaml", "bundles:\n  kit:\n    templates:\n      A: fancy\n      B: copy\n");
    ASSERT_THAT(Pack(), ElementsAre());
    auto kit = AssetBundle::Open(Out("bundles/kit"));
    auto& fancy = kit->LoadAsset<Engine::Template>("A")->Instantiate(*GameWorld);
    auto& holder = kit->LoadAsset<Engine::Template>("B")->Instantiate(*GameWorld);
    EXPECT_EQ(fancy.GetComponent<Badge>()->Title, "Fancy");
    EXPECT_EQ(holder.FindChild("Copy")->GetComponent<Badge>()->Title, "Plain")
        << "extending a template leaves the template itself as written";
}

TEST_F(AssetPackerTest, SoundBanksAreSynthesisedSoftlyAndPlayByName) {
    ASSERT_THAT(Pack(), ElementsAre());
    // The mark "downloadable: true" decides the folder: the marked bank goes beside the bundles,
    // the other beside the resources.
    EXPECT_TRUE(std::filesystem::exists(Out("resources/DefaultSoundBank.sounds")));
    EXPECT_TRUE(std::filesystem::exists(Out("bundles/DLCSoundBank.sounds")));
    Engine::SoundEngine sounds;
    sounds.AddBasePath(Out("resources"));
    sounds.AddBasePath(Out("bundles"));
    ASSERT_EQ(sounds.LoadBank("DefaultSoundBank"), Engine::SoundResult::Success);
    ASSERT_EQ(sounds.LoadBank("DLCSoundBank"), Engine::SoundResult::Success);
    std::vector<std::string> markers;
    // Only marker callbacks are asked for, so the list holds nothing but labels.
    auto chime =
        sounds.PostEvent("UI_Chime", nullptr, static_cast<std::uint32_t>(Engine::SoundCallbackKind::Marker),
                         [&](auto, const Engine::SoundCallbackInfo& info) { markers.push_back(info.MarkerLabel); });
    EXPECT_NE(sounds.PostEvent("UI_Wind"), Engine::InvalidPlayingId);
    // The marker lies at 0.25 and the chime lasts at least 0.5, so this step passes the one
    // without reaching the end of the other.
    sounds.Update(0.3);
    EXPECT_THAT(markers, ElementsAre("ring"));
    // The event stops the chime with a fade of 100 ms, which the next step of 0.1 uses up. At 0.4
    // in all, the chime would still be playing if it had not been stopped.
    sounds.PostEvent("UI_Quiet");
    sounds.Update(0.1);
    EXPECT_FALSE(sounds.IsPlaying(chime));

    // Soft: the loudest sample of the chime is its volume, far from the limit.
    auto archive = Engine::BundleArchive::Open("DefaultSoundBank", Out("resources/DefaultSoundBank.sounds"));
    std::string wave = archive->Read("sounds/chime.wav");
    int loudest = 0;
    // The samples start after the 44 bytes of a plain WAV header and are 16 bits each, low byte
    // first. Both bytes are made unsigned before they are joined, as a negative low byte would
    // otherwise spread its sign over the high one. A single byte left at the end is not read.
    for (std::size_t offset = 44; offset + 1 < wave.size(); offset += 2) {
        auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(wave[offset]) |
                                                (static_cast<std::uint8_t>(wave[offset + 1]) << 8));
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    }
    // The volume of 0.6 on the 16-bit scale is about 19660. The margin of 40 leaves room for
    // rounding and for a peak that falls between two samples.
    EXPECT_NEAR(loudest, 0.6 * 32767, 40);
}

// Compares the times of last writing before and after a second pack of the same content.
TEST_F(AssetPackerTest, AnUnchangedSecondPackWritesNothing) {
    ASSERT_THAT(Pack(), ElementsAre());
    std::map<std::string, std::filesystem::file_time_type> times;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Root / "out")) {
        times[entry.path().string()] = entry.last_write_time();
    }
    // Without this, an empty output folder would pass the comparison below with nothing compared.
    ASSERT_GE(times.size(), 6U);
    ASSERT_THAT(Pack(), ElementsAre());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Root / "out")) {
        // A file that only the second pack made has no earlier time, and the lookup throws and
        // fails the test.
        EXPECT_EQ(times.at(entry.path().string()), entry.last_write_time()) << entry.path();
    }
    // A bundle taken out of the content goes from the output too.
    Write("bundles.yaml", "bundles:\n  icons:\n    pictures:\n      Coin: { svg: coin.svg, size: 8 }\n");
    // The new list of bundles no longer has "views", so its packed file is left over from the
    // packs before and must be deleted.
    ASSERT_THAT(Pack(), ElementsAre());
    EXPECT_FALSE(std::filesystem::exists(Out("bundles/views")));
}

// Gives "icons" an environment and leaves "views" without one, then checks each entry of the index
// against the file it names and the manifests against the bundles.
TEST_F(AssetPackerTest, TheIndexListsEveryDownloadableFileWithItsSizeAndHash) {
    Write("bundles.yaml",
          "bundles:\n  icons:\n    environment: purple\n    pictures:\n"
          "      Coin: { svg: coin.svg, size: 8 }\n  views:\n    templates:\n      Portrait: portrait\n");
    ASSERT_THAT(Pack(), ElementsAre());
    std::ifstream stream(Out("index.json"));
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    auto index = boost::json::parse(text).as_array();
    std::vector<std::string> names;
    for (const auto& value : index) {
        const auto& entry = value.as_object();
        std::string name(entry.at("Name").as_string());
        names.push_back(name);
        std::string file(entry.at("File").as_string());
        EXPECT_EQ(file, "bundles/" + name);
        // Read as binary, so that the size and hash are those of the bytes on disk.
        std::ifstream bytes(Out(file), std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(bytes)), std::istreambuf_iterator<char>());
        EXPECT_EQ(entry.at("Size").as_int64(), static_cast<std::int64_t>(content.size())) << name;
        auto digest = Commons::HashStrategy::Md5().Hash(content);
        std::string hex;
        for (auto byte : digest) {
            // Two digits for each byte, in lower case: the value 10 becomes "0a". Without the
            // padding the text would be too short and never match.
            hex += fmt::format("{:02x}", byte);
        }
        EXPECT_EQ(entry.at("Hash").as_string(), hex) << name;
    }
    // The order counts too: the bundles, the main manifest, the three environment manifests, then
    // the sound banks. DefaultSoundBank is missing because it is not marked as downloadable.
    EXPECT_THAT(names, ElementsAre("icons", "views", "mainmanifest", "yellow_environment_manifest",
                                   "purple_environment_manifest", "green_environment_manifest", "DLCSoundBank.sounds"));

    // Each room family's manifest lists its own bundles only; the main one lists them all.
    auto read = [this](const std::string& name) {
        auto bundle = AssetBundle::Open(Out("bundles/" + name));
        auto manifest = bundle->LoadAsset<Engine::BundleManifest>("BundleManifest");
        bundle->Unload(false);
        return manifest->GetAllBundles();
    };
    EXPECT_THAT(read("purple_environment_manifest"), ElementsAre("icons"));
    // A manifest is written even for an environment that has no bundles, and it loads as an empty
    // list.
    EXPECT_THAT(read("yellow_environment_manifest"), ElementsAre());
    EXPECT_THAT(read("mainmanifest"), ElementsAre("icons", "views"));
}

// One faulty file and the fault expected of it. The strings are literals, so the plain pointers
// stay valid for the whole run.
struct Refusal {
    // Also the name of the test once its spaces are replaced, so it must be unique and otherwise
    // made of letters, digits and underscores.
    const char* Case;
    const char* File;
    const char* Text;
    const char* Fault;
};

// Adds a parameter to the packer's fixture, so each case starts from the full sound content.
class AssetPackerRefusals : public AssetPackerTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(AssetPackerRefusals, NameFileAndLine) {
    const auto& refusal = GetParam();
    Write(refusal.File, refusal.Text);
    // One bad file can cause further faults in files that use it, so only the first is compared,
    // and as a part of the message.
    auto faults = Pack();
    ASSERT_FALSE(faults.empty()) << refusal.Case;
    EXPECT_THAT(faults.front(), HasSubstr(refusal.Fault)) << refusal.Case;
    // The output folder starts out empty in each test, so a manifest found here could only come
    // from this pack. A fault anywhere must hold back the whole output, not just the faulty
    // bundle.
    EXPECT_FALSE(std::filesystem::exists(Out("bundles/mainmanifest"))) << "nothing is written with faults";
}

// Each case breaks one rule and leaves the other fixture files as they were, so the fault may come
// from how they fit together. In the bundle cycle, "back" in "icons" uses a picture of "views",
// while the portrait in "views" uses one of "icons"; the fault is put at the line where "icons"
// begins.
INSTANTIATE_TEST_SUITE_P(
    Content, AssetPackerRefusals,
    ::testing::Values(
        Refusal{"unknown component", "layouts/portrait.yaml", "components:\n  Sparkle: {}\n",
                "layouts/portrait.yaml:2: unknown component 'Sparkle'"},
        Refusal{"unknown field", "layouts/portrait.yaml", "components:\n  BoxCollider:\n    Colour: 3\n",
                "layouts/portrait.yaml:3: the component 'BoxCollider' has no field 'Colour'"},
        Refusal{"record field by a flat name", "layouts/portrait.yaml",
                "components:\n  TestBadge:\n    _frameWidth: 3\n",
                "layouts/portrait.yaml:3: the component 'TestBadge' has no field '_frameWidth'"},
        Refusal{"record given a value", "layouts/portrait.yaml", "components:\n  TestBadge:\n    _frame: 3\n",
                "layouts/portrait.yaml:3: '_frame' of the component 'TestBadge' is a map of its fields"},
        Refusal{"unknown field in a record", "layouts/portrait.yaml",
                "components:\n  TestBadge:\n    _frame: { _height: 2 }\n",
                "layouts/portrait.yaml:3: the component 'TestBadge' has no field '_frame._height'"},
        Refusal{"dangling object", "layouts/portrait.yaml",
                "extends: ui/panel\ncomponents:\n  TestBadge:\n    _label: { node: Title }\n",
                "layouts/portrait.yaml:4: there is no object 'Title' in this template"},
        Refusal{"dangling asset", "layouts/portrait.yaml",
                "extends: ui/panel\ncomponents:\n  TestBadge:\n    _icon: icons:Gem\n",
                "layouts/portrait.yaml:4: the bundle 'icons' has no Picture 'Gem'"},
        Refusal{"room lighting naming a missing picture", "records/turns.yaml",
                "type: SceneLightingObject\nvalue:\n  CharacterMatcapStrength: 0.5\n  EnvironmentFog: icons:Gem\n",
                "records/turns.yaml:4: the bundle 'icons' has no Picture 'Gem'"},
        Refusal{"missing bundle", "layouts/portrait.yaml",
                "extends: ui/panel\ncomponents:\n  TestBadge:\n    _icon: gems:Coin\n",
                "layouts/portrait.yaml:4: there is no bundle 'gems'"},
        Refusal{"missing picture", "bundles.yaml",
                "bundles:\n  icons:\n    pictures:\n      Coin: { svg: gem.svg, size: 8 }\n",
                "bundles.yaml:4: there is no picture 'pictures/gem.svg'"},
        Refusal{"missing sound", "sounds/DefaultSoundBank.yaml",
                "sounds:\n  chime: { wave: sine, length: 0.5 }\nevents:\n  UI_Chime:\n    - play: bell\n",
                "sounds/DefaultSoundBank.yaml:5: the bank makes no sound 'bell'"},
        Refusal{"bundle cycle", "bundles.yaml",
                "bundles:\n  icons:\n    pictures:\n      Coin: { svg: coin.svg, size: 8 }\n    templates:\n"
                "      Back: back\n  views:\n    pictures:\n      Flag: { svg: coin.svg, size: 8 }\n"
                "    templates:\n      Portrait: portrait\n",
                "bundles.yaml:2: the bundles depend on one another in a circle: icons -> views -> icons"},
        Refusal{"unknown theme colour", "templates/ui/marker.yaml", "components:\n  TestBadge: { _tint: \"@coral\" }\n",
                "templates/ui/marker.yaml:2: the theme has no colour 'coral'"},
        Refusal{"template extending itself", "templates/ui/panel.yaml", "extends: ui/panel\n",
                "templates/ui/panel.yaml:1: the template 'ui/panel' contains or extends itself"},
        Refusal{"missing template", "bundles.yaml", "bundles:\n  views:\n    templates:\n      Portrait: portrayal\n",
                "bundles.yaml:4: there is no template 'portrayal'"},
        Refusal{"bank the sync would skip", "sounds/resources--Wind.yaml",
                "downloadable: true\nsounds:\n  wind: { wave: noise, length: 1 }\n",
                "sounds/resources--Wind.yaml:1: the sound bank 'resources--Wind.sounds' would never be downloaded"},
        Refusal{"unknown environment", "bundles.yaml",
                "bundles:\n  icons:\n    environment: blue\n    pictures:\n      Coin: { svg: coin.svg, size: 8 }\n",
                "bundles.yaml:3: an environment is one of yellow, purple and green"},
        Refusal{"manifest name", "bundles.yaml",
                "bundles:\n  green_environment_manifest:\n    pictures:\n      Coin: { svg: coin.svg, size: 8 }\n",
                "bundles.yaml:2: 'green_environment_manifest' cannot name a bundle"}),
    [](const auto& info) {
        // GoogleTest does not allow spaces in the names of parameterised tests, so "unknown field"
        // becomes "unknown_field".
        std::string name = info.param.Case;
        std::ranges::replace(name, ' ', '_');
        return name;
    });

}  // namespace
}  // namespace Zentor::Tidereach::Pack
