/*
 * Swaps in a new finished record, then raises the change event with old and new.
 */
#include "services/dungeons/DungeonModel.h"

namespace Zentor::Tidereach::Game {

void DungeonModel::SetDungeonFinished(Commons::ItemPtr<Tidereach::DungeonFinished> finished) {
    auto previous = std::exchange(_finished, std::move(finished));
    DungeonFinishedChanged.Raise(previous, _finished);
}

}  // namespace Zentor::Tidereach::Game
