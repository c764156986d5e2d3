/*
 * Lists the fields of the background, the room template holder and the recolouring data, and
 * drives the background. Each frame both layers are read from the settings, a layer's picture is
 * reused while its key stays the same, and picture and UV rectangle are written to that layer's
 * image.
 */
#include "devtools/previewscenes/PreviewSceneTools.h"

namespace Zentor::Tidereach::Game {

void BackgroundSettings::Describe(Engine::Fields<BackgroundSettings>& fields) {
    fields.Add("settings", &BackgroundSettings::settings)
        .Add("backImage", &BackgroundSettings::backImage)
        .Add("frontImage", &BackgroundSettings::frontImage);
}

std::shared_ptr<Engine::Texture> BackgroundSettings::PictureOf(const std::string& key) {
    std::shared_ptr<Engine::Texture> texture;
    if (!key.empty()) {
        try {
            texture = Engine::ResolveAsset<Engine::Texture>(key);
        } catch (const Commons::FormatException&) {
            texture = nullptr;  // a picture that is not there shows black, like none
        }
    }
    if (!texture) {
        // Made at the first miss and shared by later ones, so black layers do not each create a
        // texture.
        static const auto black = Engine::Texture::Solid({0, 0, 0, 255});
        texture = black;
    }
    return texture;
}

void BackgroundSettings::AssignTexture(Engine::TextureImage& image, const std::string& key) {
    image.Picture = PictureOf(key);
}

void BackgroundSettings::Show(Engine::GameObject* object, const EnvBackgroundTexture& layer, ShownLayer& shown) {
    // A missing object and an object without a TextureImage end alike: the layer is skipped and
    // its cache stays untouched.
    auto* image = object != nullptr ? object->GetComponent<Engine::TextureImage>() : nullptr;
    if (image == nullptr) {
        return;
    }
    // The null check is needed for the first call, when the cached key and the layer's key can
    // both be empty and so compare equal.
    if (!shown.Picture || shown.Key != layer.Texture) {
        shown.Key = layer.Texture;
        shown.Picture = PictureOf(layer.Texture);
    }
    image->Picture = shown.Picture;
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

}  // namespace Zentor::Tidereach::Game
