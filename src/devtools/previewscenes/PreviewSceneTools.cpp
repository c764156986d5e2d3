#include "devtools/previewscenes/PreviewSceneTools.h"

namespace Zentor::Tidereach::Game {

void BackgroundSettings::Describe(Engine::Fields<BackgroundSettings>& fields) {
    fields.Add("settings", &BackgroundSettings::settings)
        .Add("backImage", &BackgroundSettings::backImage)
        .Add("frontImage", &BackgroundSettings::frontImage);
}

void BackgroundSettings::AssignTexture(Engine::TextureImage& image, const std::string& key) {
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
    image.Picture = texture;
}

void BackgroundSettings::Show(Engine::GameObject* object, const EnvBackgroundTexture& layer) {
    auto* image = object != nullptr ? object->GetComponent<Engine::TextureImage>() : nullptr;
    if (image == nullptr) {
        return;
    }
    AssignTexture(*image, layer.Texture);
    image->UvRect = {layer.Offset.x, layer.Offset.y, layer.Tiling.x, layer.Tiling.y};
}

void BackgroundSettings::Update() {
    if (!settings) {
        return;
    }
    Show(backImage.Get(), settings->BackTex);
    Show(frontImage.Get(), settings->FrontTex);
}

void CustomTemplateEnvironmentLoader::Describe(Engine::Fields<CustomTemplateEnvironmentLoader>& fields) {
    fields.Add("_template", &CustomTemplateEnvironmentLoader::_template);
}

void CharacterColorPreview::Describe(Engine::Fields<CharacterColorPreview>& fields) {
    fields.Add("PreviewColor", &CharacterColorPreview::PreviewColor)
        .Add("UpdateRealtime", &CharacterColorPreview::UpdateRealtime)
        .Add("GradientSettings", &CharacterColorPreview::GradientSettings)
        .Add("Character", &CharacterColorPreview::Character);
}

}  // namespace Zentor::Tidereach::Game
