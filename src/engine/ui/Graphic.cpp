/*
 * Keeps hold of the element's RectTransform for hit tests and drawing, and turns a shader name
 * given in the fields into a new material.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace Zentor::Engine {

void Graphic::OnCreated() {
    _rect = &RectOf(GetGameObject());
}

RectTransform& Graphic::GetRectTransform() const {
    if (auto* rect = _rect.Get()) {
        return *rect;
    }
    // An empty handle is looked up again here, so the rectangle is found even before OnCreated has
    // run; _rect is mutable for this.
    _rect = &RectOf(GetGameObject());
    return *_rect;
}

bool Graphic::HitTest(glm::vec2 localPoint) const {
    return GetRectTransform().LocalRect().Contains(localPoint);
}

std::shared_ptr<Material> Graphic::MaterialForShader(const std::string& shader) {
    try {
        auto material = std::make_shared<Material>(shader);
        material->State = {BlendMode::Alpha, CullMode::Off, false, false};
        material->Queue = RenderQueue::Overlay;
        return material;
    } catch (const Commons::KeyNotFoundException&) {
        throw Commons::FormatException("There is no shader named '" + shader + "'.");
    }
}

}  // namespace Zentor::Engine
