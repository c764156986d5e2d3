// The pools of the hub's repeated item views. The hub's screens never make those views themselves: they take them
// from the pools registered here when the main scene starts, and give them back. The scene's end removes the pools;
// an item given back after that (a screen that closes after its scene) is destroyed by the pool service.
#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace Zentor::Tidereach::Game {

class MainSceneListItemPoolInitializer : public Engine::Component {
public:
    /// "_textMessageTemplate". The hero items, ability views, shop offers and gacha results join as their views come.
    static void Describe(Engine::Fields<MainSceneListItemPoolInitializer>& fields);

    /// Registers the pools; those that exist already stay as they are.
    void Initialize();
    /// Removes the pools that belong to one visit of the hub.
    void Terminate();

private:
    Engine::AssetRef<Engine::Template> _textMessageTemplate;
};

}  // namespace Zentor::Tidereach::Game
