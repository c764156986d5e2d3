/*
 * Resets a preview target's data to the defaults, then sets its size.
 */
#include "presentation/characters/TargetView.h"

namespace Zentor::Tidereach::Game {

void PreviewCharacterView::Setup(float radius, int height) {
    _data = CharacterViewData();
    _data.SetValues(radius, static_cast<float>(height));
}

}  // namespace Zentor::Tidereach::Game
