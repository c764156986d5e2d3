// The battle's side of one combatant: owns the combatant's figure and its floating health bar, and turns what the
// directors ask for (arrive, run, attack, get hurt, die, revive, show a buff or a number) into animator triggers,
// timelines and widget changes. Each combatant state's Metadata holds its presentation from the moment its figure is
// made; directors, screens and dialogs find a combatant's figure only through it.
//
// Main thread only. The figure and the bar may be destroyed under it (a scene that goes): every operation then does
// nothing rather than fail.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "domain/characters/Character.h"
#include "engine/scene/GameObject.h"
#include "foundation/events/Event.h"
#include "foundation/identity/Guid.h"
#include "foundation/lifetime/Lifetime.h"
#include "presentation/characters/CharacterView.h"

namespace Zentor::Tidereach {
class CombatantState;
}  // namespace Zentor::Tidereach

namespace Zentor::Tidereach::Game {

class CharacterBar;
class CharacterViewLoader;
struct GlobalStateService;
class IStatusEffectsIconLoader;
class SceneObjectPoolService;
class UiBase;
class UiService;

/// What the combat details dialog offers the figures that open it; the dialog implements it.
class IDetailsDialog {
public:
    virtual ~IDetailsDialog() = default;
    virtual void ShowCombatant(const CombatantState& combatant) = 0;

protected:
    IDetailsDialog() = default;
    IDetailsDialog(const IDetailsDialog&) = default;
    IDetailsDialog& operator=(const IDetailsDialog&) = default;
};

/// What scripted steps (the tutorial's battle) may ask a figure to play.
enum class CharacterAnimationType : std::uint8_t {
    Arrival = 0,
    Run = 1,
    Hurt = 2,
    Death = 3,
    Victory = 4,
    EnterExhaustion = 5,
    ExitExhaustion = 6,
};

class CharacterPresentation {
public:
    static constexpr std::string_view HURT_TRIGGER = "HurtTrigger";
    static constexpr std::string_view DEATH_TRIGGER = "DeathTrigger";
    static constexpr std::string_view RUN_TRIGGER = "RunTrigger";
    static constexpr std::string_view EXHAUSTION_TRIGGER = "IncapacitatedTrigger";
    static constexpr std::string_view REVIVE_TRIGGER = "ReviveTrigger";
    static constexpr std::string_view VICTORY_TRIGGER = "VictoryTrigger";
    static constexpr std::string_view EXHAUSTION_FLAG = "KeepIncapacitatedBool";
    static constexpr std::string_view EXHAUSTION_SLEEP = "Sleep";
    static constexpr std::string_view EXHAUSTION_STUN = "Stun";
    static constexpr std::string_view STEALTH = "Stealth";
    static constexpr std::string_view CHARACTER_BAR_BUFF_FOOTER_ASSETS_ID = "Taunt";
    static constexpr std::string_view NONE_ASSETS_ID = "None";
    /// What the design data names its effects of each look: a sleep step's default name "sleep" and those it is
    /// given ("lullaby", "drowse"), a stun's "stun", a hide step's default "veil". The looks key on these as well as
    /// on the names above.
    static constexpr std::array<std::string_view, 3> SLEEP_IDS{"sleep", "lullaby", "drowse"};
    static constexpr std::array<std::string_view, 1> STUN_IDS{"stun"};
    static constexpr std::array<std::string_view, 1> STEALTH_IDS{"veil"};
    static constexpr std::array<std::string_view, 1> TAUNT_IDS{"taunt"};
    /// The pools the combat scene makes for the bars and the floating texts.
    static constexpr std::string_view CHARACTER_BAR_POOL = "CharacterBar";
    static constexpr std::string_view COMBAT_TEXT_POOL = "CombatText";
    /// The stack UI element of the combat screen.
    static constexpr std::string_view COMBAT_SCREEN_NAME = "Combat";

    /// Takes the status-effect icon loader, the pools, the global state and the UI service from the service locator
    /// (each may be missing, as in the testing room), and the open combat screen from the UI service.
    CharacterPresentation();
    ~CharacterPresentation();
    CharacterPresentation(const CharacterPresentation&) = delete;
    CharacterPresentation& operator=(const CharacterPresentation&) = delete;

    Commons::Lifetime& GetLifetime() { return _lifetime; }

    /// The combatant's id.
    Commons::Guid Id;
    /// Raised when the figure is tapped or held.
    Commons::Event<CharacterPresentation&> Selected;
    Commons::Event<CharacterPresentation&> OnHold;

    /// Loads the figure through the registered CharacterViewLoader (no parent), routes its taps and holds, initialises
    /// it, and takes a health bar from the "CharacterBar" pool under the combat screen's health-bar anchor, bound to
    /// the figure's bar locator. A second call changes nothing. The loader's errors reach the caller.
    void Load(const std::string& assetId);

    CharacterView* View() const { return _view.Get(); }
    CharacterBar* HealthBar() const;

    /// The bar's world position after it has placed itself; zero without a bar.
    glm::vec3 HealthBarPosition() const;
    /// The figure's object; null once it is gone.
    Engine::GameObject* Transform() const;
    bool IsVisible() const;

    /// Puts the figure at the parent's place (its local placement kept).
    void SetParent(Engine::GameObject& parent);
    /// Turns the figure towards the camera (mirrored when its x scale is negative); enemies also mirror their
    /// particle effects.
    void SetRotation(bool active, bool isPlayerTeam);
    void Show(bool show);

    void PlayArrival();
    void PlayRun();
    void PlayVictoryAnimation();
    void PlayHurtAnimation();
    void PlayDeathAnimation();
    /// Plays the revive trigger and brings back a figure and bar that were disabled while it was dead.
    void PlayReviveAnimation();
    void PlayExhaustionAnimation();
    void ExitExhaustionAnimation();
    /// Plays one of the animations scripted steps ask for.
    void PlayAnimation(CharacterAnimationType type);

    void PlayAbility(int abilityIndex, std::function<void()> completed);
    /// Shows the figure, puts its landing locators at the two places and plays the landing timeline.
    void PlayLandingAbility(bool isShortVersion, const Engine::GameObject& startPosition,
                            const Engine::GameObject& endPosition, std::function<void()> completed);

    TargetView* GetAbilityTargetData() const { return _view.Get(); }
    void SetAbilityResult(std::shared_ptr<const AbilityResultBase> result);
    float GetSize() const;
    /// The head anchor's screen position through the main camera; zero without a camera.
    glm::vec2 GetHeadAnchor() const;
    void SetColor(CharacterColor color);

    /// A new maximum: the bar's maximum and current value both become amount.
    void SetMaxHealth(double amount, bool animate);
    /// Only the current value; the maximum is kept.
    void SetHealth(double amount, bool animate);
    void SetShield(double value);
    void ShowHealthBar();
    void HideHealthBar();
    void SetHealthBar(bool enable);

    /// assetId is the status effect's id. A taunt is the bar's footer; a sleep or a stun also puts the figure out; a
    /// stealth fades it (the ids of each look above). Ids are compared without regard to case.
    void ShowBuff(const std::string& assetId, int cooldown);
    void RemoveBuff(const std::string& assetId);

    /// value is negative for damage: hurt (alive) or death (not alive) with the number; a heal of a figure at zero
    /// health revives it without a number; any other heal shows the number.
    void TakeDamage(double value, bool isAlive, const std::string& controller);
    void ShowHealthText(double value, const std::string& controller);
    /// Floats the text over the figure ("None" shows nothing).
    void ShowAbilityText(const std::string& text, const std::string& controller);
    /// Opens the details dialog (when it is not open) and hands it the combatant, unless the battle plays itself.
    void ShowDetails(const CombatantState& combatant);

    /// Switches the figure off and disables the bar, which then ignores ShowHealthBar until a revive.
    void DisableCharacter();
    /// Drops the figure's subscribers, returns the bar to its pool and destroys the figure. A second call changes
    /// nothing.
    void Terminate();

private:
    Engine::GameObject* HealthBarAnchor() const;
    void ShowText(const std::string& text, const std::string& controller);
    /// Brings back a figure and bar that DisableCharacter put away.
    void RestoreDisabled();

    Commons::Lifetime _lifetime;
    Engine::Handle<CharacterView> _view;
    Engine::Handle<CharacterBar> _healthBar;
    IStatusEffectsIconLoader* _statusEffectsIconLoader = nullptr;
    SceneObjectPoolService* _pools = nullptr;
    GlobalStateService* _globalState = nullptr;
    UiService* _uiService = nullptr;
    Engine::Handle<UiBase> _combatScreen;
    /// What the bar was last given, to set up a fresh bar after a revive.
    float _maxHealth = 0.0f;
    float _shield = 0.0f;
    bool _disabled = false;
    bool _loaded = false;
};

}  // namespace Zentor::Tidereach::Game
