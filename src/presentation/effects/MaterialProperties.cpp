/*
 * Writes one stored float into the materials of groups of pictures, and gives a group one material
 * copy to share. The writes change the material object itself, so every holder of it sees them. A
 * split therefore has to come before the first write that should stay within the group.
 */
#include "presentation/effects/MaterialProperties.h"

namespace Zentor::Tidereach::Game {

namespace MaterialPropertiesParts {

void SetProperty(Engine::Graphic* graphic, const std::string& name, float value) {
    if (graphic && graphic->CustomMaterial) {
        graphic->CustomMaterial->Properties.SetFloat(name, value);
    }
}

}  // namespace MaterialPropertiesParts

void MaterialProperties::Describe(Engine::Fields<MaterialProperties>& fields) {
    // Only stores the number; the materials receive it at the next SetMaterials, which enabling
    // the component or SetValue runs.
    fields.AddSetter<float>("_value", [](MaterialProperties& properties, float value) { properties._value = value; });
    fields.AddSetter<std::vector<Engine::Handle<Engine::UiImage>>>(
        "Images", [](MaterialProperties& properties, const std::vector<Engine::Handle<Engine::UiImage>>& images) {
            // FirstEntry makes the entry when it is missing, so these three fields can arrive in
            // any order.
            properties.FirstEntry().Images = images;
        });
    fields.AddSetter<std::vector<Engine::Handle<Engine::TextureImage>>>(
        "RawImages",
        [](MaterialProperties& properties, const std::vector<Engine::Handle<Engine::TextureImage>>& images) {
            properties.FirstEntry().RawImages = images;
        });
    fields.AddSetter<std::string>("PropertyName", [](MaterialProperties& properties, const std::string& name) {
        properties.FirstEntry().PropertyName = name;
    });
}

// The reference holds only until the list grows, since adding an entry can move the others.
NormalizedRangeProperties& MaterialProperties::FirstEntry() {
    if (_normalizedRangeProperties.empty()) {
        _normalizedRangeProperties.emplace_back();
    }
    return _normalizedRangeProperties.front();
}

void MaterialProperties::SetValue(float value) {
    _value = value;
    SetMaterials();
}

void MaterialProperties::SetMaterials() {
    for (const auto& entry : _normalizedRangeProperties) {
        for (const auto& image : entry.Images) {
            MaterialPropertiesParts::SetProperty(image.Get(), entry.PropertyName, _value);
        }
        for (const auto& image : entry.RawImages) {
            MaterialPropertiesParts::SetProperty(image.Get(), entry.PropertyName, _value);
        }
    }
}

void UiMaterialSplit::Describe(Engine::Fields<UiMaterialSplit>& fields) {
    fields.Add("_images", &UiMaterialSplit::_images).Add("_rawImages", &UiMaterialSplit::_rawImages);
}

void UiMaterialSplit::Initialize() {
    DoImages();
    DoRawImages();
}

template <class T>
void UiMaterialSplit::Split(const std::vector<Engine::Handle<T>>& graphics) {
    if (graphics.empty()) {
        return;
    }
    auto* first = graphics.front().Get();
    // The first element alone decides: when it is gone or has no material, the rest stay unsplit
    // too.
    if (!first || !first->CustomMaterial) {
        return;
    }
    _material = first->CustomMaterial;
    // A second call copies the copy made before, as the first picture holds that one by then.
    _newMaterial = _material->Copy();
    for (const auto& graphic : graphics) {
        if (auto* alive = graphic.Get()) {
            // Every live picture gets the copy, including one that had a different material or
            // none.
            alive->CustomMaterial = _newMaterial;
        }
    }
}

void UiMaterialSplit::DoImages() {
    Split(_images);
}

void UiMaterialSplit::DoRawImages() {
    Split(_rawImages);
}

}  // namespace Zentor::Tidereach::Game
