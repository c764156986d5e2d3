/*
 * Works out why a gacha does not sell and puts the answer on a lock object and a label.
 * ReasonClosed yields an empty string for an open gacha, and Show uses that one string for the
 * text, the lock's visibility and its return value, so the three agree.
 */
#include "screens/gacha/GachaLockView.h"

#include "foundation/modules/ServiceLocator.h"
#include "services/dungeons/DungeonService.h"
#include "services/gachas/GachaService.h"

#include <fmt/format.h>

namespace Zentor::Tidereach::Game {

void GachaLockView::Describe(Engine::Fields<GachaLockView>& fields) {
    fields.Add("_lockObject", &GachaLockView::_lockObject).Add("_text", &GachaLockView::_text);
}

std::string GachaLockView::ReasonClosed(const GachaService& gachas, const GachaModel& model) {
    if (gachas.IsOpen(model)) {
        return {};
    }
    // No dungeon left to win means something else keeps the gacha closed, so the general text is
    // given.
    const auto dungeonId = gachas.DungeonStillToWin(model);
    if (dungeonId.empty()) {
        return NOT_OPEN;
    }
    // The level as its card names it; its id when the design data has no such level.
    std::string name = dungeonId;
    if (auto* dungeons = Commons::ServiceLocator<DungeonService>::TryService()) {
        if (auto dungeon = dungeons->Get(dungeonId); dungeon && dungeon->Blueprint()) {
            name = dungeon->Blueprint()->Name;
        }
    }
    return fmt::format(fmt::runtime(WIN_FIRST_FORMAT), name);
}

std::string GachaLockView::Show(const GachaService& gachas, const GachaModel& model) {
    auto reason = ReasonClosed(gachas, model);
    if (auto* lock = _lockObject.Get()) {
        lock->SetActive(!reason.empty());
    }
    if (auto* text = _text.Get()) {
        text->Text = reason;
    }
    return reason;
}

// Without a lock object this is false, even when Show returned a reason.
bool GachaLockView::IsLocked() const {
    auto* lock = _lockObject.Get();
    return lock != nullptr && lock->IsActiveSelf();
}

}  // namespace Zentor::Tidereach::Game
