// A hero on the profile dialog (the avatar and each member of the team): a medallion in the hero's colour with the
// hero's initial, and the name beneath it. Heroes have no portrait pictures yet; the medallion stands in for one.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"

namespace Zentor::Tidereach::Game {

class CharacterModel;

class TeamHeroIcon : public Engine::Component {
public:
    /// "_medallion" (tinted with the hero's colour), "_initial", "_nameText" (either label may be left out).
    static void Describe(Engine::Fields<TeamHeroIcon>& fields);

    /// Shows hero; null shows an empty medallion in the colourless tint, for a team that has no hero.
    void Show(const CharacterModel* hero);

private:
    Engine::Handle<Engine::UiImage> _medallion;
    Engine::Handle<Engine::Label> _initial;
    Engine::Handle<Engine::Label> _nameText;
};

}  // namespace Zentor::Tidereach::Game
