/*
 * Runs two preview components and ties the members of these scenes' components to the names
 * content uses for them. A background resolves a picture for each of its two layers and pushes it,
 * with offset and tiling, onto an image every frame. A preview figure opens its bundles at the
 * start, makes the character from them and hands its model to the SetAnimation component. From
 * then on key presses change that component's motion and play flag, and the label is rewritten
 * from the same state. Bundles opened on the way stay in a list until the component is destroyed.
 */
#include "devtools/previewscenes/PreviewSceneComponents.h"

#include <boost/describe/enum_to_string.hpp>

#include "engine/animation/AnimationAssets.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "foundation/errors/Exceptions.h"
#include "presentation/characters/CharacterView.h"

namespace Zentor::Tidereach::Game {

void BackgroundSettings::Describe(Engine::Fields<BackgroundSettings>& fields) {
    fields.Add("settings", &BackgroundSettings::settings)
        .Add("backImage", &BackgroundSettings::backImage)
        .Add("frontImage", &BackgroundSettings::frontImage);
}

std::shared_ptr<Engine::Texture> BackgroundSettings::PictureOf(const std::string& key) {
    // Stays null for an empty key, a lookup that throws FormatException and a lookup that finds
    // nothing, so the one check below covers all three. Other exceptions reach the caller.
    std::shared_ptr<Engine::Texture> texture;
    if (!key.empty()) {
        try {
            texture = Engine::ResolveAsset<Engine::Texture>(key);
        } catch (const Commons::FormatException&) {
            texture = nullptr;  // a picture that is not there shows black, like none
        }
    }
    if (!texture) {
        static const auto black = Engine::Texture::Solid({0, 0, 0, 255});
        texture = black;
    }
    return texture;
}

void BackgroundSettings::AssignTexture(Engine::TextureImage& image, const std::string& key) {
    image.Picture = PictureOf(key);
}

void BackgroundSettings::Show(Engine::GameObject* object, const EnvBackgroundTexture& layer, ShownLayer& shown) {
    auto* image = object != nullptr ? object->GetComponent<Engine::TextureImage>() : nullptr;
    if (image == nullptr) {
        return;
    }
    // A key that ended in black is kept like any other, so it is not looked up again every frame.
    // The lookup runs again only when the key differs.
    if (!shown.Picture || shown.Key != layer.Texture) {
        shown.Key = layer.Texture;
        shown.Picture = PictureOf(layer.Texture);
    }
    image->Picture = shown.Picture;
    // Offset fills the first two parts and tiling the last two: offset (0.5, 0) with tiling (2, 1)
    // gives {0.5, 0, 2, 1}. It stands outside the key check, so that edits to these numbers show
    // without a lookup.
    image->UvRect = {layer.Offset.x, layer.Offset.y, layer.Tiling.x, layer.Tiling.y};
}

void BackgroundSettings::Update() {
    if (!settings) {
        return;
    }
    Show(backImage.Get(), settings->BackTex, _back);
    Show(frontImage.Get(), settings->FrontTex, _front);
}

void CustomTemplateEnvironmentLoader::Describe(Engine::Fields<CustomTemplateEnvironmentLoader>& fields) {
    fields.Add("_template", &CustomTemplateEnvironmentLoader::_template);
}

namespace Recolor {

void CharacterColor::Describe(Engine::Fields<CharacterColor>& fields) {
    fields.Add("PreviewColor", &CharacterColor::PreviewColor)
        .Add("UpdateRealtime", &CharacterColor::UpdateRealtime)
        .Add("GradientSettings", &CharacterColor::GradientSettings)
        .Add("Character", &CharacterColor::Character);
}

}  // namespace Recolor

void PreviewFigure::Describe(Engine::Fields<PreviewFigure>& fields) {
    fields.Add("_assetId", &PreviewFigure::_assetId)
        .Add("_motions", &PreviewFigure::_motions)
        .Add("_label", &PreviewFigure::_label);
}

Engine::AssetBundle& PreviewFigure::OpenBundle(const std::filesystem::path& folder, const std::string& name) {
    auto bundle = Engine::AssetBundle::Open((folder / name).string());
    // Kept before the installation, so that OnDestroyed finds the bundle even if a later step
    // throws. The returned reference is good for as long as this list holds the bundle.
    _opened.push_back(bundle);
    // The figure's animator finds its controller by name in the shared library as it is made.
    Engine::InstallAnimationAssets(*bundle);
    return *bundle;
}

void PreviewFigure::Start() {
    // Fills the label before the loading, so that it already names the motion if a step below
    // throws.
    ShowChoice();
    const auto& resources = Engine::Resources::MountedFile();
    if (resources.empty()) {
        throw Commons::InvalidOperationException(
            "The preview figure looks for its bundles beside the built-in resources, and none are mounted from a "
            "file.");
    }
    // The packed content keeps resources/resources.bundle and bundles/<name> side by side.
    auto folder = resources.parent_path().parent_path() / "bundles";
    // With resources at data/resources/resources.bundle the folder is data/bundles. The shared
    // bundle must come before the figure is made, and it is opened for that installation alone, so
    // its result is not used.
    OpenBundle(folder, "figures");
    auto visual = OpenBundle(folder, _assetId + "3d").LoadAsset<Engine::Template>("ID_Character_Visual");
    if (!visual) {
        throw Commons::ItemNotFoundException("The bundle '" + _assetId + "3d' has no figure (ID_Character_Visual).");
    }
    auto& figure = visual->Instantiate(GetGameObject().GetWorld(), &GetGameObject());
    _figure = &figure;
    if (auto* view = figure.GetComponent<CharacterView>()) {
        view->Initialize();  // as the game's loaders do: the view finds its parts
    }
    // The model exists only from here on. Until it is set, ShowChoice has no animator to ask and
    // reports no motion as missing.
    if (auto* motions = _motions.Get()) {
        motions->model = figure.FindChild("Model");
    }
}

void PreviewFigure::Update() {
    auto* motions = _motions.Get();
    if (!motions) {
        return;
    }
    // Presses within one frame add up: Right twice and Left once move the choice by one.
    int step = 0;
    for (const auto& key : GetGameObject().GetWorld().Input().Keys) {
        if (!key.Pressed || key.Repeat) {
            continue;
        }
        if (key.Code == Engine::Key::Left || key.Code == Engine::Key::Right) {
            step += key.Code == Engine::Key::Right ? 1 : -1;
        } else if (key.Code == Engine::Key::Space || key.Code == Engine::Key::Enter) {
            motions->Play = true;
        }
    }
    if (step != 0) {
        constexpr int count = SetAnimation::AnimationCount;
        // The remainder of a negative number is negative, so count is added before the second
        // remainder. If count were 5, Left from 0 would give -1 % 5 = -1, then (-1 + 5) % 5 = 4,
        // the last motion. The cast back relies on the motions being numbered from 0 to count - 1.
        int chosen = ((static_cast<int>(motions->anim) + step) % count + count) % count;
        motions->anim = static_cast<SetAnimation::Animation>(chosen);
    }
    // Runs without a key press too, so that the label follows a motion set from elsewhere.
    ShowChoice();
}

void PreviewFigure::ShowChoice() {
    auto* label = _label.Get();
    auto* motions = _motions.Get();
    if (!label || !motions) {
        return;
    }
    const char* name = boost::describe::enum_to_string(motions->anim, "?");
    auto trigger = SetAnimation::TriggerName(motions->anim);
    // Not every figure has every motion: say so, rather than let Space seem to do nothing.
    const auto* shown = motions->model.Get();
    const auto* animator = shown ? shown->GetComponent<Engine::Animator>() : nullptr;
    // False when there is no model or no animator, so the note appears only when an animator has
    // been asked and lacks the trigger.
    bool missing = animator && !animator->HasParameter(trigger, Engine::ParameterType::Trigger);
    label->Text = std::string(name) + " (" + std::string(trigger) +
                  (missing ? ": this figure has no such motion" : "") + ")\nLeft, Right: choose    Space: play";
}

void PreviewFigure::OnDestroyed() {
    for (auto& bundle : _opened) {
        bundle->Unload(false);
    }
    _opened.clear();
}

}  // namespace Zentor::Tidereach::Game
