/*
 * Resets, dresses and animates one reusable portrait. Initialize stores the icon's rectangle and
 * clears it to a resting state; Set then gives it a combatant, and MoveTo, PlayDeath and
 * PlayTurnEnded animate it. Their tweens run on their own while the coroutine waits for the same
 * length of time. Both ending animations go through Shrink and then Clear, which makes the icon
 * ready for its next Set.
 */
#include "combat/ui/TurnOrderCharacterIcon.h"

#include "battle/state/CombatantState.h"
#include "engine/assets/AssetLoader.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"

#include <glm/common.hpp>

namespace Zentor::Tidereach::Game {

namespace TurnOrderCharacterIconDetail {

Engine::Color DeathColor() {
    return {0.85f, 0.12f, 0.1f, 1.0f};
}
constexpr float CrossPunch = 1.25f;
constexpr int CrossVibrato = 10;

}  // namespace TurnOrderCharacterIconDetail

void TurnOrderCharacterIcon::Describe(Engine::Fields<TurnOrderCharacterIcon>& fields) {
    fields.Add("_icon", &TurnOrderCharacterIcon::_icon)
        .Add("_allyBackground", &TurnOrderCharacterIcon::_allyBackground)
        .Add("_enemyBackground", &TurnOrderCharacterIcon::_enemyBackground)
        .Add("_crossIcon", &TurnOrderCharacterIcon::_crossIcon);
}

void TurnOrderCharacterIcon::Initialize(Engine::RectTransform& defaultPoint) {
    // Until this handle is set, Clear leaves position and size alone, and MoveTo and Shrink merely
    // wait.
    _transform = Engine::Handle<Engine::RectTransform>(&Engine::RectOf(GetGameObject()));
    Clear(defaultPoint);
}

void TurnOrderCharacterIcon::Clear(Engine::RectTransform& point) {
    // Tweens stop first, since one still running would overwrite the values reset below at its
    // next step.
    StopTweens();
    if (auto* cross = _crossIcon.Get()) {
        // The cross is hidden by scale, not by deactivation, so PlayDeath has to bring the scale
        // back.
        cross->GetTransform().LocalScale = glm::vec3(0.0f);
    }
    if (auto* own = _transform.Get()) {
        own->SetWorldPosition(point.WorldPosition());
        // Shrink leaves the size at zero; without this line a reused icon would stay invisible.
        own->SetSize(point.Size());
    }
    if (auto* icon = _icon.Get()) {
        icon->Tint = Engine::Color(1.0f);
    }
}

void TurnOrderCharacterIcon::Set(const CombatantState& combatantState, std::shared_ptr<Engine::Sprite> icon) {
    const bool ally = combatantState.Type == CombatantType::Player;
    if (auto* background = _allyBackground.Get()) {
        background->SetActive(ally);
    }
    if (auto* background = _enemyBackground.Get()) {
        background->SetActive(!ally);
    }
    if (auto* portrait = _icon.Get()) {
        // A reused icon with no picture of its own combatant shows the layout's, never the last combatant's.
        if (!_ownPicture) {
            _ownPicture = portrait->Picture;
        }
        portrait->Picture = icon ? std::move(icon) : *_ownPicture;
    }
}

bool TurnOrderCharacterIcon::ShowsAllyBackground() const {
    auto* background = _allyBackground.Get();
    return background != nullptr && background->IsActiveSelf();
}

Commons::Task<> TurnOrderCharacterIcon::MoveTo(Engine::Handle<Engine::RectTransform> target) {
    auto* own = _transform.Get();
    if (own != nullptr && target) {
        // Both ends are read once, so the flight does not follow a target that moves later. From x
        // 100 to x 300, progress 0.5 gives 200.
        const glm::vec3 fromPosition = own->WorldPosition();
        const glm::vec2 fromSize = own->Size();
        const glm::vec3 toPosition = target->WorldPosition();
        const glm::vec2 toSize = target->Size();
        Engine::Handle<Engine::RectTransform> moved(own);
        Engine::Tweens::Value(0.0f, 1.0f, MoveTime,
                              [moved, fromPosition, fromSize, toPosition, toSize](float progress) {
                                  // The callback holds a handle and asks it again at each step,
                                  // because the rectangle may be gone by then.
                                  if (auto* rect = moved.Get()) {
                                      rect->SetWorldPosition(glm::mix(fromPosition, toPosition, progress));
                                      rect->SetSize(glm::mix(fromSize, toSize, progress));
                                  }
                              })
            .SetTarget(this)
            .SetLink(*this);
    }
    // The wait also runs when there was nothing to move, so a caller's timing stays the same.
    co_await Engine::Seconds(MoveTime);
}

Commons::Task<> TurnOrderCharacterIcon::PlayDeath(Engine::Handle<Engine::RectTransform> defaultPosition) {
    using namespace TurnOrderCharacterIconDetail;
    if (auto* cross = _crossIcon.Get()) {
        auto& crossTransform = cross->GetTransform();
        crossTransform.LocalScale = glm::vec3(1.0f);
        Engine::Tweens::PunchScale(crossTransform, glm::vec3(CrossPunch), DeathTime, CrossVibrato, 1.0f);
    }
    if (auto* icon = _icon.Get()) {
        Engine::Handle<Engine::UiImage> portrait(icon);
        // The starting tint is captured once; mixing from the current tint at each step would
        // compound. Green goes from 1 to 0.12, so from white it stands at 0.56 halfway.
        const Engine::Color from = icon->Tint;
        Engine::Tweens::Value(0.0f, 1.0f, DeathTime,
                              [portrait, from](float progress) {
                                  if (auto* image = portrait.Get()) {
                                      image->Tint = glm::mix(from, DeathColor(), progress);
                                  }
                              })
            .SetTarget(this)
            .SetLink(*this);
    }
    // Shrinking starts after the red has had its full time: 0.42 s and then 0.17 s, about 0.59 s
    // in all.
    co_await Engine::Seconds(DeathTime);
    co_await Shrink();
    // The point is looked up after the waits, as it may have gone meanwhile; the icon then stays
    // as Shrink left it.
    if (auto* point = defaultPosition.Get()) {
        Clear(*point);
    }
}

Commons::Task<> TurnOrderCharacterIcon::PlayTurnEnded(Engine::Handle<Engine::RectTransform> defaultPosition) {
    co_await Shrink();
    if (auto* point = defaultPosition.Get()) {
        Clear(*point);
    }
}

// Changes the size alone and leaves it at zero, so callers follow it with Clear.
Commons::Task<> TurnOrderCharacterIcon::Shrink() {
    if (auto* own = _transform.Get()) {
        Engine::Handle<Engine::RectTransform> shrunk(own);
        const glm::vec2 fromSize = own->Size();
        Engine::Tweens::Value(0.0f, 1.0f, MoveTime,
                              [shrunk, fromSize](float progress) {
                                  if (auto* rect = shrunk.Get()) {
                                      rect->SetSize(glm::mix(fromSize, glm::vec2(0.0f), progress));
                                  }
                              })
            .SetTarget(this)
            .SetLink(*this);
    }
    co_await Engine::Seconds(MoveTime);
}

void TurnOrderCharacterIcon::StopTweens() {
    Engine::Tweens::Kill(this);
    if (auto* cross = _crossIcon.Get()) {
        // The cross's punch is started on its own transform without SetTarget(this), so it needs a
        // separate Kill.
        Engine::Tweens::Kill(&cross->GetTransform());
    }
}

}  // namespace Zentor::Tidereach::Game
