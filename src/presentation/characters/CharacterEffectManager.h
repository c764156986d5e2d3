// The effects of one character: recolours them with the character and makes a pool for each of its effect
// templates, from which the timelines' clips take instances by the template's name.
#pragma once

#include <memory>
#include <vector>

#include "domain/characters/Character.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace Zentor::Tidereach::Game {

class CharacterView;
class RecolorableEffect;

class CharacterEffectManager : public Engine::Component {
public:
    /// "_effectTemplates" (templates, by asset key).
    static void Describe(Engine::Fields<CharacterEffectManager>& fields);

    /// Finds and sets up every recolourable effect below the view (inactive ones too), then adds a pool for each
    /// effect template whose root carries a component, named after the template. Pools that exist stay as they are.
    void Initialize(CharacterView& view);
    void SetColor(CharacterColor color);

private:
    std::vector<Engine::AssetRef<Engine::Template>> _effectTemplates;
    std::vector<Engine::Handle<RecolorableEffect>> _recolorableEffects;
};

}  // namespace Zentor::Tidereach::Game
