/*
 * Passes battle events on to a figure and a pooled health bar, each held through a handle that may
 * go empty on its own. Load fills both handles; after that, Transform() and HealthBar() act as the
 * gates that nearly every operation passes before it touches either object. The last maximum
 * health and shield are remembered here, because a revive after DisableCharacter swaps the
 * disabled bar for one from the pool and has to set it up again. Terminate gives both objects up,
 * and the instance cannot load another figure afterwards.
 */
#include "combat/presentation/CharacterPresentation.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "combat/ui/CharacterBar.h"
#include "combat/ui/CombatScreen.h"
#include "combat/ui/CombatText.h"
#include "engine/core/World.h"
#include "engine/scene/SceneCamera.h"
#include "engine/ui/UiSystem.h"
#include "foundation/modules/ServiceLocator.h"
#include "foundation/text/StringExtensions.h"
#include "presentation/characters/CharacterAssetLoaders.h"
#include "services/globalstate/GlobalStateService.h"
#include "shell/cameras/MainCamera.h"
#include "shell/logging/Log.h"
#include "shell/pools/SceneObjectPoolService.h"
#include "shell/ui/UiService.h"

namespace Zentor::Tidereach::Game {

namespace CharacterPresentationDetail {

/// Status-effect ids come from design data in lower case ("stun", "taunt"); the figure's own names are capitalised.
bool SameId(std::string_view id, std::string_view name) {
    return Commons::IsSame(id, name);
}

// Tries the figure's own name first, then the design data's names. For example, "drowse" does not
// match "Sleep" but matches the third entry of SLEEP_IDS.
template <std::size_t Count>
bool AnyOf(std::string_view id, std::string_view name, const std::array<std::string_view, Count>& names) {
    return SameId(id, name) || std::ranges::any_of(names, [id](std::string_view known) { return SameId(id, known); });
}

// Sleep and stun share one look on the figure, so ShowBuff and RemoveBuff ask this single question
// for both.
bool IsExhaustion(std::string_view id) {
    return AnyOf(id, CharacterPresentation::EXHAUSTION_SLEEP, CharacterPresentation::SLEEP_IDS) ||
           AnyOf(id, CharacterPresentation::EXHAUSTION_STUN, CharacterPresentation::STUN_IDS);
}

bool IsStealth(std::string_view id) {
    return AnyOf(id, CharacterPresentation::STEALTH, CharacterPresentation::STEALTH_IDS);
}

bool IsTaunt(std::string_view id) {
    return AnyOf(id, CharacterPresentation::CHARACTER_BAR_BUFF_FOOTER_ASSETS_ID, CharacterPresentation::TAUNT_IDS);
}

std::string NumberText(double value) {
    return fmt::format("{}", static_cast<long long>(std::llround(std::abs(value))));
}

}  // namespace CharacterPresentationDetail

CharacterPresentation::CharacterPresentation()
    : _statusEffectsIconLoader(Commons::ServiceLocator<IStatusEffectsIconLoader>::TryService()),
      _pools(Commons::ServiceLocator<SceneObjectPoolService>::TryService()),
      _globalState(Commons::ServiceLocator<GlobalStateService>::TryService()),
      _uiService(Commons::ServiceLocator<UiService>::TryService()) {
    // The screen is looked up only here. A presentation made before the combat screen is open
    // never finds it, and its bar and texts are then requested with a null anchor.
    if (_uiService) {
        _combatScreen = _uiService->GetById(COMBAT_SCREEN_NAME);
    }
}

// Does not call Terminate: whoever owns the presentation has to do that first, so that the bar
// goes back to its pool and the figure is destroyed.
CharacterPresentation::~CharacterPresentation() = default;

// Gives null both for an empty handle and for a bar already marked destroyed, so callers need only
// one null check.
CharacterBar* CharacterPresentation::HealthBar() const {
    auto* bar = _healthBar.Get();
    return bar && !bar->IsDestroyed() ? bar : nullptr;
}

// The handle holds a plain UiBase, so the cast also turns away a screen of another type registered
// under the same name.
Engine::GameObject* CharacterPresentation::HealthBarAnchor() const {
    auto* screen = dynamic_cast<CombatScreen*>(_combatScreen.Get());
    if (!screen || screen->IsDestroyed()) {
        return nullptr;
    }
    auto* anchor = screen->HealthBarsAnchor();
    return anchor ? &anchor->GetGameObject() : nullptr;
}

void CharacterPresentation::Load(const std::string& assetId) {
    if (_loaded) {
        return;
    }
    auto& loader = Commons::ServiceLocator<CharacterViewLoader>::Service();
    auto* view = loader.Load(assetId, nullptr, false);
    if (!view) {
        throw Commons::ItemNotFoundException("The bundle of '" + assetId + "' holds no character figure.");
    }
    // Set only after the loader has delivered a view, so a load that threw can be tried again.
    _loaded = true;
    _view = view;
    // The view's events are raised again with this presentation as the argument, so listeners
    // never deal with the view. Both subscriptions are in place before Initialize runs.
    view->Selected.Subscribe(*this, [this](CharacterView&) { Selected.Raise(*this); });
    view->Hold.Subscribe(*this, [this](CharacterView&) { OnHold.Raise(*this); });
    view->Initialize();
    auto* locator = view->Locators().CharacterBarLocator.Get();
    // Without pools, a locator or a bar from the pool, the figure still loads. The handle stays
    // empty, and the later health, shield and buff calls skip the bar.
    if (_pools && locator) {
        if (auto* bar = _pools->GetObject<CharacterBar>(std::string(CHARACTER_BAR_POOL), HealthBarAnchor())) {
            _healthBar = bar;
            bar->Initialize(locator->GetGameObject());
        }
    }
}

glm::vec3 CharacterPresentation::HealthBarPosition() const {
    auto* bar = HealthBar();
    if (!bar) {
        return glm::vec3(0.0f);
    }
    // The bar places itself after every frame's updates; where it stands now is where it was put last.
    return bar->GetTransform().Position();
}

// The check for a living figure: the methods below dereference _view only after this has returned
// an object.
Engine::GameObject* CharacterPresentation::Transform() const {
    auto* view = _view.Get();
    return view && !view->IsDestroyed() ? &view->GetGameObject() : nullptr;
}

bool CharacterPresentation::IsVisible() const {
    auto* object = Transform();
    return object && object->IsActiveInHierarchy();
}

void CharacterPresentation::SetParent(Engine::GameObject& parent) {
    if (auto* object = Transform()) {
        object->SetParent(&parent, false);
    }
}

void CharacterPresentation::SetRotation(bool active, bool isPlayerTeam) {
    auto* object = Transform();
    if (!object) {
        return;
    }
    auto& view = *_view;
    // The scale is read at the moment of the call, so a mirroring scale has to be set on the
    // figure beforehand. An x scale of -1 passes true, and 1 passes false.
    view.SetRotationTowardsCamera(active, object->GetTransform().LocalScale.x < 0.0f);
    if (!isPlayerTeam) {
        view.FlipParticleSystems();
    }
}

void CharacterPresentation::Show(bool show) {
    if (auto* object = Transform()) {
        object->SetActive(show);
    }
}

void CharacterPresentation::PlayArrival() {
    // The figure is switched on before the arrival starts, since it may have been hidden until
    // now.
    Show(true);
    if (Transform()) {
        _view->PlayArrival();
    }
}

void CharacterPresentation::PlayRun() {
    if (Transform()) {
        _view->TriggerAnimation(RUN_TRIGGER);
    }
}

void CharacterPresentation::PlayVictoryAnimation() {
    if (Transform()) {
        _view->TriggerAnimation(VICTORY_TRIGGER);
    }
}

void CharacterPresentation::PlayHurtAnimation() {
    if (Transform()) {
        _view->TriggerAnimation(HURT_TRIGGER);
    }
}

void CharacterPresentation::PlayDeathAnimation() {
    if (Transform()) {
        _view->TriggerAnimation(DEATH_TRIGGER);
    }
}

void CharacterPresentation::PlayReviveAnimation() {
    // Runs before the trigger, so that a figure switched off while dead is active again when its
    // animator receives it.
    RestoreDisabled();
    if (Transform()) {
        _view->TriggerAnimation(REVIVE_TRIGGER);
    }
}

void CharacterPresentation::RestoreDisabled() {
    // A figure that died but was never disabled keeps its current bar; only DisableCharacter sets
    // this flag.
    if (!_disabled) {
        return;
    }
    // A figure put away while dead (a wave changed meanwhile) comes back with its bar when it is revived.
    _disabled = false;
    // The figure comes back even if the bar cannot be replaced below.
    Show(true);
    auto* bar = HealthBar();
    auto* view = _view.Get();
    auto* locator = view ? view->Locators().CharacterBarLocator.Get() : nullptr;
    if (!bar || !_pools || !locator) {
        return;
    }
    // A disabled bar ignores ShowHealthBar; a bar taken from the pool again is alive.
    float maximum = _maxHealth;
    float shield = _shield;
    // The old bar goes back before a new one is requested, so the pool may hand out the same
    // object again. The handle is cleared in between, so it does not keep pointing at a returned
    // bar if the pool gives nothing.
    _pools->ReturnObject(*bar, std::string(CHARACTER_BAR_POOL));
    _healthBar.Reset();
    if (auto* fresh = _pools->GetObject<CharacterBar>(std::string(CHARACTER_BAR_POOL), HealthBarAnchor())) {
        _healthBar = fresh;
        fresh->Initialize(locator->GetGameObject());
        // The first call sets the maximum and the second, with a maximum of zero, lowers only the
        // current value. With a remembered maximum of 120 the bar goes to 120 of 120, then to 0 of
        // 120, ready for the heal that follows the revive.
        fresh->SetHealth(maximum, maximum, false);
        fresh->SetHealth(0.0f, 0.0f, false);
        if (shield > 0.0f) {
            fresh->SetShield(shield);
        }
        fresh->ShowHealthBar();
    }
}

void CharacterPresentation::PlayExhaustionAnimation() {
    if (Transform()) {
        // The flag is raised before the trigger, so it already holds when the animator reacts.
        // Leaving the state needs no trigger: ExitExhaustionAnimation only lowers the flag.
        _view->SetBoolOnAnimator(EXHAUSTION_FLAG, true);
        _view->TriggerAnimation(EXHAUSTION_TRIGGER);
    }
}

void CharacterPresentation::ExitExhaustionAnimation() {
    if (Transform()) {
        _view->SetBoolOnAnimator(EXHAUSTION_FLAG, false);
    }
}

void CharacterPresentation::PlayAnimation(CharacterAnimationType type) {
    // Goes through the same methods the battle uses, so their side effects come along: Arrival
    // also switches the figure on. A value outside the enum plays nothing.
    switch (type) {
        case CharacterAnimationType::Arrival:
            PlayArrival();
            break;
        case CharacterAnimationType::Run:
            PlayRun();
            break;
        case CharacterAnimationType::Hurt:
            PlayHurtAnimation();
            break;
        case CharacterAnimationType::Death:
            PlayDeathAnimation();
            break;
        case CharacterAnimationType::Victory:
            PlayVictoryAnimation();
            break;
        case CharacterAnimationType::EnterExhaustion:
            PlayExhaustionAnimation();
            break;
        case CharacterAnimationType::ExitExhaustion:
            ExitExhaustionAnimation();
            break;
    }
}

void CharacterPresentation::PlayAbility(int abilityIndex, std::function<void()> completed) {
    if (!Transform()) {
        // The battle waits for this: a figure that is gone must not hold it up.
        if (completed) {
            completed();
        }
        return;
    }
    // The callback is moved into the view, which from here on is responsible for calling it.
    _view->PlayAbilityTimelineAsync(abilityIndex, std::move(completed));
}

void CharacterPresentation::PlayLandingAbility(bool isShortVersion, const Engine::GameObject& startPosition,
                                               const Engine::GameObject& endPosition, std::function<void()> completed) {
    // Shown before the check, because a landing may be the first time the figure appears. A figure
    // that is gone still reports completion, as in PlayAbility.
    Show(true);
    if (!Transform()) {
        if (completed) {
            completed();
        }
        return;
    }
    // The positions are handed over before the timeline starts. Only the two points are passed on,
    // not the objects they come from.
    _view->SetLandingSkillPositions(startPosition.GetTransform().Position(), endPosition.GetTransform().Position());
    _view->PlayLandingSkill(std::move(completed), isShortVersion);
}

void CharacterPresentation::SetAbilityResult(std::shared_ptr<const AbilityResultBase> result) {
    if (Transform()) {
        _view->SetAbilityResult(std::move(result));
    }
}

float CharacterPresentation::GetSize() const {
    return Transform() ? _view->Data().NormalizedSize : 0.0f;
}

glm::vec2 CharacterPresentation::GetHeadAnchor() const {
    auto* object = Transform();
    if (!object) {
        // Zero stands for "no position", here and below when the camera or the UI system is
        // missing. It is also a real screen point, so callers cannot tell the two apart.
        return glm::vec2(0.0f);
    }
    auto* head = _view->Locators().HeadAnchor.Get();
    auto* camera = FindMainCamera(object->GetWorld());
    auto* ui = Engine::UiSystem::TryCurrent();
    if (!camera || !ui) {
        return glm::vec2(0.0f);
    }
    // A figure without a head anchor is measured at its own origin instead.
    glm::vec3 point = (head ? *head : *object).GetTransform().Position();
    return glm::vec2(camera->Current().WorldToScreenPoint(point, ui->ScreenSize));
}

void CharacterPresentation::SetColor(CharacterColor color) {
    if (Transform()) {
        _view->SetColor(color);
    }
}

void CharacterPresentation::SetMaxHealth(double amount, bool animate) {
    // Remembered even when there is no bar at the moment, since RestoreDisabled reads it to set up
    // a fresh one.
    _maxHealth = static_cast<float>(amount);
    if (auto* bar = HealthBar()) {
        bar->SetHealth(static_cast<float>(amount), static_cast<float>(amount), animate);
    }
}

void CharacterPresentation::SetHealth(double amount, bool animate) {
    if (auto* bar = HealthBar()) {
        // A maximum of zero tells the bar to keep the one it has. The current value is not
        // remembered here, because a restored bar starts at zero.
        bar->SetHealth(static_cast<float>(amount), 0.0f, animate);
    }
}

void CharacterPresentation::SetShield(double value) {
    // Kept for RestoreDisabled, like the maximum. A value of zero is stored too, so a shield that
    // was used up does not return with a fresh bar.
    _shield = static_cast<float>(value);
    if (auto* bar = HealthBar()) {
        bar->SetShield(static_cast<float>(value));
    }
}

void CharacterPresentation::ShowHealthBar() {
    if (auto* bar = HealthBar()) {
        bar->ShowHealthBar();
    }
}

void CharacterPresentation::HideHealthBar() {
    if (auto* bar = HealthBar()) {
        bar->HideHealthBar();
    }
}

void CharacterPresentation::SetHealthBar(bool enable) {
    if (enable) {
        ShowHealthBar();
    } else {
        HideHealthBar();
    }
}

void CharacterPresentation::ShowBuff(const std::string& assetId, int cooldown) {
    using CharacterPresentationDetail::SameId;
    if (assetId.empty() || SameId(assetId, NONE_ASSETS_ID)) {
        return;
    }
    auto* bar = HealthBar();
    // Tested before anything else, and returns: a taunt gets the footer but no icon in the buff
    // list. RemoveBuff makes the same test, so both take the same branch for an id.
    if (CharacterPresentationDetail::IsTaunt(assetId)) {
        if (bar) {
            bar->ShowBuffFooter();
        }
        return;
    }
    if (bar) {
        // Without an icon loader the buff is still added, with a null icon and its cooldown.
        bar->AddBuff(assetId, _statusEffectsIconLoader ? _statusEffectsIconLoader->Load(assetId) : nullptr, cooldown);
    }
    // The figure's look does not depend on the bar: a sleeping figure without one still plays its
    // exhaustion.
    if (CharacterPresentationDetail::IsExhaustion(assetId)) {
        PlayExhaustionAnimation();
    } else if (CharacterPresentationDetail::IsStealth(assetId) && Transform()) {
        // Half strength while the effect lasts; RemoveBuff sets it back to zero.
        _view->SetStealth(0.5f);
    }
}

void CharacterPresentation::RemoveBuff(const std::string& assetId) {
    using CharacterPresentationDetail::SameId;
    if (SameId(assetId, NONE_ASSETS_ID)) {
        return;
    }
    auto* bar = HealthBar();
    if (CharacterPresentationDetail::IsTaunt(assetId)) {
        if (bar) {
            bar->HideBuffFooter();
        }
        return;
    }
    // Undoes the look that ShowBuff gave for the same id. Other ids leave the figure alone and
    // only lose their entry on the bar.
    if (CharacterPresentationDetail::IsExhaustion(assetId)) {
        ExitExhaustionAnimation();
    } else if (CharacterPresentationDetail::IsStealth(assetId) && Transform()) {
        _view->SetStealth(0.0f);
    }
    if (bar) {
        bar->RemoveBuff(assetId);
    }
}

void CharacterPresentation::TakeDamage(double value, bool isAlive, const std::string& controller) {
    // With the bar at 45, a value of -30 on a living figure plays the hurt animation and floats
    // "30", while 20 only floats "20". A figure that is not alive plays its death whatever the
    // sign, and the number still appears.
    if (value < 0.0 && isAlive) {
        PlayHurtAnimation();
    } else if (!isAlive) {
        PlayDeathAnimation();
    } else if (auto* bar = HealthBar(); bar && bar->CurrentHealth() <= 0.0f) {
        // Decided by the health the bar shows now, so a heal must be reported here before
        // SetHealth raises the bar; at 20 instead of 0 the revive would not play. Without a bar
        // this branch is never taken.
        PlayReviveAnimation();
        return;
    }
    ShowText(CharacterPresentationDetail::NumberText(value), controller);
}

void CharacterPresentation::ShowHealthText(double value, const std::string& controller) {
    ShowText(CharacterPresentationDetail::NumberText(value), controller);
}

void CharacterPresentation::ShowAbilityText(const std::string& text, const std::string& controller) {
    if (CharacterPresentationDetail::SameId(text, NONE_ASSETS_ID)) {
        return;
    }
    ShowText(text, controller);
}

void CharacterPresentation::ShowText(const std::string& text, const std::string& controller) {
    auto* object = Transform();
    if (!object || !_pools) {
        return;
    }
    // Texts hang under the same anchor as the health bars. If the pool has none to give, the
    // number is dropped and the battle goes on.
    auto* combatText = _pools->GetObject<CombatText>(std::string(COMBAT_TEXT_POOL), HealthBarAnchor());
    if (!combatText) {
        return;
    }
    // The text turns the figure's world position into its place on screen itself.
    combatText->Show(text, object->GetTransform().Position(), controller);
}

void CharacterPresentation::ShowDetails(const CombatantState& combatant) {
    // Only a known auto mode blocks the dialog; with no global state or no auto-combat model it
    // may open.
    if (_globalState && _globalState->AutoCombatModel &&
        _globalState->AutoCombatModel->InputMode() == PlayerInputMode::Auto) {
        return;
    }
    if (!_uiService) {
        return;
    }
    // A dialog that is already open is reused and simply given the new combatant.
    auto* dialog = _uiService->GetById("DetailsDialog");
    if (!dialog) {
        try {
            // Only a missing dialog entry is caught below; other errors from creating it reach the
            // caller.
            dialog = &_uiService->CreateAndShow(UiId::DetailsDialog);
        } catch (const Commons::KeyNotFoundException&) {
            // A build whose UI lists no details dialog: holding a figure shows nothing.
            Log::Instance().Warning("There is no details dialog to show the combatant in.");
            return;
        }
    }
    if (auto* details = dynamic_cast<IDetailsDialog*>(dialog)) {
        details->ShowCombatant(combatant);
    }
}

void CharacterPresentation::DisableCharacter() {
    // Set even when the figure or bar is already gone. The disabled bar stays in _healthBar, so
    // RestoreDisabled can return it to the pool.
    _disabled = true;
    Show(false);
    if (auto* bar = HealthBar()) {
        bar->DisableCharacterBar();
    }
}

void CharacterPresentation::Terminate() {
    if (auto* view = _view.Get(); view && !view->IsDestroyed()) {
        // The view is shut down while its object still exists; only then is the object handed to
        // its world to be destroyed.
        view->Terminate();
        view->GetGameObject().GetWorld().Destroy(view->GetGameObject());
    }
    // Clearing both handles is what makes a second call do nothing. _loaded stays true, so a later
    // Load returns at once.
    _view.Reset();
    if (auto* bar = HealthBar(); bar && _pools) {
        _pools->ReturnObject(*bar, std::string(CHARACTER_BAR_POOL));
    }
    _healthBar.Reset();
}

}  // namespace Zentor::Tidereach::Game
