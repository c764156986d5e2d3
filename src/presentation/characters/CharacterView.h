// The loaded 3D model of one hero or enemy, shared by the battle, the hero and economy screens, the photo studio and
// the timelines' clips. A figure is: the root (this view, its timeline chooser, a PlayableDirector) > "Model" (the
// Animator, the input handler, the weapon controller) > "Reference" (the camera-turning node), a "Head" joint and
// "Effects" (the effect manager); the three locators sit outside "Model".
//
// References a figure's template leaves unset are looked up when the view is initialised (AutoFindComponents).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "domain/characters/Character.h"
#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "engine/drawing/MeshRenderer.h"
#include "foundation/events/Event.h"
#include "presentation/characters/CharacterViewLocator.h"
#include "presentation/characters/TargetView.h"

namespace Zentor::Engine {
class Collider;
}  // namespace Zentor::Engine

namespace Zentor::Tidereach::Game {

class CharacterEffectManager;
class CharacterInputEventHandler;
class CharacterWeaponController;
class RotateTowardsCamera;
class TimelineChooser;

/// The parts of a figure the view drives.
struct CharacterViewComponents {
    Engine::Handle<Game::TimelineChooser> TimelineChooser;
    Engine::Handle<Engine::Animator> Animator;
    Engine::Handle<CharacterEffectManager> EffectManager;
    Engine::Handle<Game::RotateTowardsCamera> RotateTowardsCamera;
    Engine::Handle<Game::CharacterInputEventHandler> CharacterInputEventHandler;
    Engine::Handle<CharacterWeaponController> WeaponController;
    /// Every drawn part of the model.
    std::vector<Engine::Handle<Engine::MeshRenderer>> SkinnedMeshRenderers;
};

class CharacterView : public TargetView {
public:
    static constexpr std::string_view CHARACTER_SHADER = "Tide Reach/Character Matcap";
    static constexpr std::string_view STEALTH_SHADER = "Tide Reach/Character Stealth";
    static constexpr std::string_view STEALTH_PROPERTY = "_Stealth";
    static constexpr std::string_view ELEMENT_PROPERTY = "_Element";

    /// The data's fields (TargetView), the parts: "_timelineChooser", "_animator", "_effectManager",
    /// "_rotateTowardsCamera", "_characterInputEventHandler", "_weaponController", "_skinnedMeshRenderers", and the
    /// locators: "_targetLocator", "_characterBarLocator", "_landingSkillStartLocator", "_headAnchor".
    static void Describe(Engine::Fields<CharacterView>& fields);

    /// Raised with this view when the player taps or holds the figure.
    Commons::Event<CharacterView&> Selected;
    Commons::Event<CharacterView&> Hold;

    Engine::Handle<Engine::Collider> Collider;

    const CharacterViewComponents& Components() const { return _components; }
    const CharacterViewLocatorManager& Locators() const { return _locators; }
    CharacterColor GetCharacterColor() const { return _characterColor; }
    /// The camera-turning node; null without one.
    Engine::GameObject* CharacterRoot() const;
    Engine::Animator* GetAnimator() const { return _components.Animator.Get(); }
    Engine::GameObject* EffectParent() const override;
    /// The head anchor.
    Engine::GameObject* ParticleHitPosition() const override;
    /// The targets the timeline chooser's clips aim at now.
    std::vector<Engine::Handle<TargetView>> AbilityTargets() const;

    /// Sets up the effect manager and routes the figure's taps and holds to Selected and Hold. A second call changes
    /// nothing.
    void Initialize();
    /// Drops every Selected and Hold subscriber.
    void Terminate();

    void SetColor(CharacterColor color);
    /// Yaw towards the camera: none when not active, else the data's offset, negated when flipped.
    void SetRotationTowardsCamera(bool active, bool flipped);
    /// Mirrors the particle effects of a figure that stands on the enemy side.
    void FlipParticleSystems();

    /// Sets the animator trigger, then plays the override timeline registered for that name, if any. Every trigger
    /// of a figure goes through here.
    void TriggerAnimation(std::string_view name);
    void ResetAnimationTrigger(std::string_view name);
    void SetBoolOnAnimator(std::string_view name, bool value);

    /// Sets "ArriveTrigger" on the animator (no override timeline), then waits a frame and the length of the state
    /// the animator goes to.
    void PlayArrival();
    /// The routine itself, for callers that wait for the arrival to end.
    Commons::Task<> PlayArrivalAsync();
    /// Plays the timeline chosen for the ability; onCompleted runs at its end.
    void PlayAbilityTimelineAsync(int abilityIndex, std::function<void()> onCompleted);
    /// The short landing timeline when asked for and present, else the landing timeline; then onCompleted.
    void PlayLandingSkill(std::function<void()> onCompleted, bool isShortVersion);
    /// World positions of where the landing ability starts and where its target stands.
    void SetLandingSkillPositions(const glm::vec3& start, const glm::vec3& end);
    /// Keeps the result, puts the target locator on its selected target and hands its targets to the chooser.
    void SetAbilityResult(std::shared_ptr<const AbilityResultBase> result);
    /// Moves the target locator to where the target stands; nothing for a null or destroyed target.
    void SetTarget(const TargetView* target);
    /// Hands the caller's own list to the timeline chooser, whose clips aim at it and which empties it once an
    /// ability has played on it; nothing without a chooser.
    void SetTargets(std::shared_ptr<std::vector<Engine::Handle<TargetView>>> targets);
    /// Above 0 swaps the figure's character materials to the stealth shader and sets "_Stealth"; 0 swaps back.
    void SetStealth(float value);

    /// Fills every unset reference from the figure: the parts below the root, "Model", the "Head" joint and the
    /// locators by their type.
    void AutoFindComponents();
    /// As AutoFindComponents, and adds what a new figure lacks (timeline chooser, animator, camera-turning node,
    /// effect manager, input handler, weapon controller, collider, director, locators), and sizes the data from the
    /// largest part when it has no size yet. For tools that build a figure.
    void AutoSetup();

private:
    void OwnMaterials();

    CharacterViewComponents _components;
    CharacterViewLocatorManager _locators;
    CharacterColor _characterColor = CharacterColor::None;
    /// The shader found by the last SetStealth.
    std::string _characterStealthShader;
    bool _initialized = false;
    bool _ownsMaterials = false;
};

}  // namespace Zentor::Tidereach::Game
