// Driving material values of UI pictures: one normalised value written into a named float of the materials of a
// group of images (a card's burn, an icon's tint), and a splitter that first gives such a group a private copy of
// the material they share, so that the value reaches only them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiImage.h"

namespace Zentor::Tidereach::Game {

/// One float property of the materials of some images and raw (texture) images.
struct NormalizedRangeProperties {
    std::vector<Engine::Handle<Engine::UiImage>> Images;
    std::vector<Engine::Handle<Engine::TextureImage>> RawImages;
    std::string PropertyName;
};

class MaterialProperties : public Engine::Component {
public:
    /// "_value"; "Images", "RawImages" and "PropertyName" set the first entry (code may add more).
    static void Describe(Engine::Fields<MaterialProperties>& fields);

    float Value() const { return _value; }
    /// Stores the value and writes it into every entry's materials.
    void SetValue(float value);
    /// Every entry in list order, each image and then each raw image: its property set to the value. Elements
    /// without a material of their own are left alone: the batch's default material is shared by every picture.
    void SetMaterials();

    std::vector<NormalizedRangeProperties> _normalizedRangeProperties;

protected:
    void OnEnabled() override { SetMaterials(); }

private:
    NormalizedRangeProperties& FirstEntry();

    float _value = 0.0f;
};

class UiMaterialSplit : public Engine::Component {
public:
    /// "_images", "_rawImages".
    static void Describe(Engine::Fields<UiMaterialSplit>& fields);

    /// DoImages then DoRawImages; the owner of the pictures calls it before it drives their material.
    void Initialize();
    /// The images all get one new copy of the first image's material (nothing when there are none, or when the
    /// first has no material of its own).
    void DoImages();
    /// The same for the raw images, with the first raw image's material.
    void DoRawImages();

    std::vector<Engine::Handle<Engine::UiImage>> _images;
    std::vector<Engine::Handle<Engine::TextureImage>> _rawImages;

private:
    template <class T>
    void Split(const std::vector<Engine::Handle<T>>& graphics);

    std::shared_ptr<Engine::Material> _material;
    std::shared_ptr<Engine::Material> _newMaterial;
};

}  // namespace Zentor::Tidereach::Game
