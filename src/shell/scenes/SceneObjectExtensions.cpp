/*
 * Recurses depth first, writing a parent's layer before its children's; a childless object ends
 * the descent.
 */
#include "shell/scenes/SceneObjectExtensions.h"

namespace Zentor::Tidereach::Game {

void SetLayerInChildren(Engine::GameObject& object, int layer) {
    object.Layer = layer;
    for (auto* child : object.Children()) {
        SetLayerInChildren(*child, layer);
    }
}

}  // namespace Zentor::Tidereach::Game
