// A backdrop that tiles its picture to the window's shape and, under a horizontally scrolling screen, drifts with the
// scroll at a fraction of the content's pace: the far shore moves slower than the cards in front of it.
#pragma once

#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiImage.h"

#include <glm/vec2.hpp>

namespace Zentor::Tidereach::Game {

class MainSceneBackgroundController : public Engine::Component {
public:
    /// The share of the picture's width one unit of window aspect shows.
    static constexpr float WidthPerAspect = 0.55f;
    /// The picture's drift across a full scroll, per 100 units of content width.
    static constexpr float DriftPerHundredUnits = 0.005f;

    /// "_image" (the picture, drawn through its texture rectangle), "_picture" (the picture it shows; the layout's
    /// only way to give a texture image one), "_scrollRect" and "_contentRect" (both or neither: the scroll it
    /// follows).
    static void Describe(Engine::Fields<MainSceneBackgroundController>& fields);

    /// The texture rectangle's width for a window of that many pixels.
    static float FittedWidth(float screenWidth, float screenHeight);
    /// How far the picture drifts across a full scroll of content that wide.
    static float SpeedFor(float contentWidth);

    void OnScrolling(glm::vec2 scrollPercentage);
    float Speed() const { return _speed; }

protected:
    void OnCreated() override;

private:
    Engine::Handle<Engine::TextureImage> _image;
    Engine::AssetRef<Engine::Sprite> _picture;
    Engine::Handle<Engine::ScrollView> _scrollRect;
    Engine::Handle<Engine::RectTransform> _contentRect;
    float _speed = 0.0f;
};

}  // namespace Zentor::Tidereach::Game
