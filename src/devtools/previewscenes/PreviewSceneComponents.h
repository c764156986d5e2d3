// Small pieces for the scenes in which artists preview characters and rooms: a background of two layered pictures
// with their own offset and tiling, a holder of a room template, the data of the character recolouring tool, and a
// character's figure whose motions the keys play.
// Nothing in the game calls them; they are placed in preview scenes (the preview room, tidereach --scene PreviewRoom).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>
#include <glm/vec2.hpp>

#include "domain/characters/Character.h"
#include "engine/animation/VectorJson.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Fields.h"
#include "engine/drawing/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "presentation/effects/MotionComponents.h"

namespace Zentor::Tidereach::Game {

struct EnvBackgroundTexture {
    /// An asset key of a picture; empty shows black.
    std::string Texture;
    glm::vec2 Offset{0.0f};
    glm::vec2 Tiling{1.0f};
};
BOOST_DESCRIBE_STRUCT(EnvBackgroundTexture, (), (Texture, Offset, Tiling))

struct EnvBackgroundObject {
    static constexpr std::string_view RecordType = "EnvBackgroundObject";

    EnvBackgroundTexture FrontTex;
    EnvBackgroundTexture BackTex;
};
BOOST_DESCRIBE_STRUCT(EnvBackgroundObject, (), (FrontTex, BackTex))

/// Shows the two layers of its settings on two texture images, every frame, so that edits show at once. Without
/// settings it touches nothing.
class BackgroundSettings : public Engine::Component {
public:
    /// "settings", "backImage", "frontImage" (objects carrying a TextureImage each).
    static void Describe(Engine::Fields<BackgroundSettings>& fields);

    /// The image shows the picture of key, or black when there is none.
    static void AssignTexture(Engine::TextureImage& image, const std::string& key);

protected:
    void Update() override;

private:
    /// A layer's picture, looked up again only when its key changes.
    struct ShownLayer {
        std::string Key;
        std::shared_ptr<Engine::Texture> Picture;
    };

    static std::shared_ptr<Engine::Texture> PictureOf(const std::string& key);
    static void Show(Engine::GameObject* object, const EnvBackgroundTexture& layer, ShownLayer& shown);

    Engine::AssetRef<EnvBackgroundObject> settings;  // NOLINT(readability-identifier-naming): the name content writes
    Engine::Handle<Engine::GameObject> backImage;    // NOLINT(readability-identifier-naming)
    Engine::Handle<Engine::GameObject> frontImage;   // NOLINT(readability-identifier-naming)
    ShownLayer _back;
    ShownLayer _front;
};

/// Holds the room template a template preview scene puts up.
class CustomTemplateEnvironmentLoader : public Engine::Component {
public:
    /// "_template".
    static void Describe(Engine::Fields<CustomTemplateEnvironmentLoader>& fields);
    const std::shared_ptr<Engine::Template>& Template() const { return _template.Shared(); }

private:
    Engine::AssetRef<Engine::Template> _template;
};

/// Puts up the figure of one character, from its "3d" bundle in the packed bundles folder beside the built-in
/// resources, and lets the keys drive its SetAnimation switch: Left and Right choose the motion, Space or Enter plays
/// it. The label names the motion chosen.
class PreviewFigure : public Engine::Component {
public:
    /// "_assetId" (a character's asset id, "kestrel"), "_motions" (the SetAnimation the keys set), "_label".
    static void Describe(Engine::Fields<PreviewFigure>& fields);

    /// The figure put up; null before the first frame or when its bundle could not be read.
    Engine::GameObject* Figure() const { return _figure.Get(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroyed() override;

private:
    Engine::AssetBundle& OpenBundle(const std::filesystem::path& folder, const std::string& name);
    void ShowChoice();

    std::string _assetId;
    Engine::Handle<SetAnimation> _motions;
    Engine::Handle<Engine::Label> _label;
    Engine::Handle<Engine::GameObject> _figure;
    /// What this preview opened, given up again when it goes.
    std::vector<std::shared_ptr<Engine::AssetBundle>> _opened;
};

struct RecolorGradients {
    /// Each a list of colour stops, from dark to light.
    std::vector<Engine::Color> First;
    std::vector<Engine::Color> Second;
    std::vector<Engine::Color> Third;
};
BOOST_DESCRIBE_STRUCT(RecolorGradients, (), (First, Second, Third))

struct GradientObject {
    static constexpr std::string_view RecordType = "GradientObject";

    /// An asset key of the baked gradients.
    std::string GradientTexture;
    RecolorGradients Red;
    RecolorGradients Blue;
    RecolorGradients Green;
    RecolorGradients Purple;
    RecolorGradients Yellow;
};
BOOST_DESCRIBE_STRUCT(GradientObject, (), (GradientTexture, Red, Blue, Green, Purple, Yellow))

namespace Recolor {

/// The recolouring tool's settings for one character; data only.
class CharacterColor : public Engine::Component {
public:
    /// "PreviewColor", "UpdateRealtime", "GradientSettings", "Character".
    static void Describe(Engine::Fields<CharacterColor>& fields);

    Tidereach::CharacterColor PreviewColor = Tidereach::CharacterColor::None;
    bool UpdateRealtime = false;
    Engine::AssetRef<GradientObject> GradientSettings;
    Engine::Handle<Engine::MeshRenderer> Character;
};

}  // namespace Recolor

}  // namespace Zentor::Tidereach::Game
