/*
 * Drives one character figure: it finds or creates the components the figure needs, then passes
 * requests for animation, abilities, colour, stealth and targets on to them. Initialize comes
 * first, because the other methods work through the handles it fills and quietly skip a part that
 * is absent. Colour and stealth both write to materials, so both first give the figure its own
 * copies. Ability and landing timelines run through the timeline chooser, and their completion
 * callback is called at once when there is no chooser. AutoSetup builds a bare model up into a
 * full figure and measures it.
 */
#include "presentation/characters/CharacterView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

#include "engine/animation/PlayableDirector.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Collider.h"
#include "presentation/characters/CharacterEffectManager.h"
#include "presentation/characters/CharacterWeaponController.h"
#include "presentation/characters/GachaView.h"
#include "presentation/characters/RecolorableEffect.h"
#include "presentation/widgets/RotateTowardsCamera.h"
#include "shell/input/CharacterInputEventHandler.h"

#include "presentation/timelines/TimelineChooser.h"

#include "presentation/abilities/AbilityResultBase.h"

namespace Zentor::Tidereach::Game {

namespace CharacterViewDetail {

constexpr std::string_view ArriveTrigger = "ArriveTrigger";

// Searches depth first and returns the first match, so a deep match under an early child wins over
// a direct child further on. The root's own name is not tested, and everything below a destroyed
// child is skipped.
Engine::GameObject* FindByName(Engine::GameObject& root, std::string_view name) {
    for (auto* child : root.Children()) {
        if (child->IsDestroyed()) {
            continue;
        }
        if (child->Name == name) {
            return child;
        }
        if (auto* found = FindByName(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// A handle that is already set is kept, so references assigned in content win over the search.
// Inactive objects are searched too, and the handle stays empty when nothing is found.
template <class T>
void FillIfMissing(Engine::Handle<T>& handle, Engine::GameObject& root) {
    if (!handle) {
        handle = root.GetComponentInChildren<T>(true);
    }
}

// The new component is written back to the handle, so a second call returns the same one instead
// of adding another. The object passed in is used just when the handle is empty.
template <class T>
T& AddIfMissing(Engine::Handle<T>& handle, Engine::GameObject& object) {
    if (!handle) {
        handle = &object.template AddComponent<T>();
    }
    return *handle;
}

// Gives a copy of the list, so a caller can change it freely. No chooser and no targets set yet
// both come out as an empty list.
std::vector<Engine::Handle<TargetView>> ChooserTargets(const CharacterViewComponents& components) {
    auto* chooser = components.TimelineChooser.Get();
    if (!chooser || !chooser->AbilityTargets()) {
        return {};
    }
    return *chooser->AbilityTargets();
}
void ChooserSetTargets(const CharacterViewComponents& components, std::vector<Engine::Handle<TargetView>> targets) {
    if (auto* chooser = components.TimelineChooser.Get()) {
        chooser->SetTargets(std::make_shared<TargetViewList>(std::move(targets)));
    }
}
void ChooserPlayOverride(const CharacterViewComponents& components, std::string_view name) {
    if (auto* chooser = components.TimelineChooser.Get()) {
        chooser->PlayTimelineAnimationTriggerOverride(name);
    }
}
// The callback is taken by reference because it is moved out just when there is a chooser. On
// false the caller still holds it intact and has to call it itself; on true it must not use it
// again.
bool ChooserPlayAbility(const CharacterViewComponents& components, int abilityIndex, std::function<void()>& done) {
    auto* chooser = components.TimelineChooser.Get();
    if (!chooser) {
        return false;
    }
    // Not tied to the view: a figure destroyed while its ability plays still lets the battle go on.
    auto routine = chooser->PlayAbilityTimeline(abilityIndex, std::move(done));
    return true;
}
bool ChooserPlayLanding(const CharacterViewComponents& components, std::function<void()>& done, bool isShort) {
    auto* chooser = components.TimelineChooser.Get();
    if (!chooser) {
        return false;
    }
    auto picked = isShort ? chooser->ShortLandingTimeline() : nullptr;
    // A short landing is optional: when it was asked for but the chooser has none, the full
    // landing plays instead.
    if (!picked) {
        picked = chooser->LandingTimeline();
    }
    // Not tied to the view, as an ability: a figure destroyed mid-leap still lets the battle go on.
    auto routine = chooser->PlayTimeline(std::move(picked), std::move(done));
    return true;
}
const TargetView* SelectedTarget(const AbilityResultBase& result) {
    return result.SelectedTargetView();
}
std::vector<Engine::Handle<TargetView>> ResultTargets(const AbilityResultBase& result) {
    std::vector<Engine::Handle<TargetView>> targets;
    for (auto* view : result.TargetsViews()) {
        targets.emplace_back(view);
    }
    return targets;
}

/// The stealth look of a part when the shader library has no stealth shader: see-through by the stealth value (0.5
/// is half), drawn after the solid scene; 0 makes it solid again.
void FadeForStealth(Engine::MeshRenderer& renderer, float value) {
    // Writes straight into the renderer's material, so the caller must have run OwnMaterials
    // first; otherwise figures that share the material would fade as well.
    auto& material = *renderer.Surface;
    bool hidden = value > 0.0f;
    material.State.Blend = hidden ? Engine::BlendMode::Alpha : Engine::BlendMode::Opaque;
    material.State.DepthWrite = !hidden;
    material.Queue = hidden ? Engine::RenderQueue::Transparent : Engine::RenderQueue::Opaque;
    material.Properties.SetFloat(std::string(CharacterView::STEALTH_PROPERTY), value);
    auto& own = renderer.PropertyBlock();
    // The part's own colour override is preferred over the material's, so a tint set earlier
    // survives. The alpha is replaced, not multiplied, so repeated calls don't add up: 0.5 gives
    // alpha 0.5, 1 gives 0, and 0 gives 1 again.
    glm::vec4 color = own.Has("_Color") ? own.GetColor("_Color") : material.Properties.GetColor("_Color");
    color.a = std::clamp(1.0f - value, 0.0f, 1.0f);
    own.SetColor("_Color", color);
}

}  // namespace CharacterViewDetail

// Setters are used because these references live inside the nested _components and _locators
// structs. Whatever content sets here is kept by AutoFindComponents, which fills just the empty
// handles.
void CharacterView::Describe(Engine::Fields<CharacterView>& fields) {
    DescribeData(fields);
    fields
        .AddSetter<Engine::Handle<Game::TimelineChooser>>(
            "_timelineChooser", [](CharacterView& view, auto value) { view._components.TimelineChooser = value; })
        .AddSetter<Engine::Handle<Engine::Animator>>(
            "_animator", [](CharacterView& view, auto value) { view._components.Animator = value; })
        .AddSetter<Engine::Handle<CharacterEffectManager>>(
            "_effectManager", [](CharacterView& view, auto value) { view._components.EffectManager = value; })
        .AddSetter<Engine::Handle<Game::RotateTowardsCamera>>(
            "_rotateTowardsCamera",
            [](CharacterView& view, auto value) { view._components.RotateTowardsCamera = value; })
        .AddSetter<Engine::Handle<Game::CharacterInputEventHandler>>(
            "_characterInputEventHandler",
            [](CharacterView& view, auto value) { view._components.CharacterInputEventHandler = value; })
        .AddSetter<Engine::Handle<CharacterWeaponController>>(
            "_weaponController", [](CharacterView& view, auto value) { view._components.WeaponController = value; })
        .AddSetter<std::vector<Engine::Handle<Engine::MeshRenderer>>>(
            "_skinnedMeshRenderers",
            [](CharacterView& view, auto value) { view._components.SkinnedMeshRenderers = std::move(value); })
        .AddSetter<Engine::Handle<CharacterViewLocator>>(
            "_targetLocator", [](CharacterView& view, auto value) { view._locators.TargetLocator = value; })
        .AddSetter<Engine::Handle<CharacterViewLocator>>(
            "_characterBarLocator", [](CharacterView& view, auto value) { view._locators.CharacterBarLocator = value; })
        .AddSetter<Engine::Handle<CharacterViewLocator>>(
            "_landingSkillStartLocator",
            [](CharacterView& view, auto value) { view._locators.LandingSkillStartLocator = value; })
        .AddSetter<Engine::Handle<Engine::GameObject>>(
            "_headAnchor", [](CharacterView& view, auto value) { view._locators.HeadAnchor = value; });
}

Engine::GameObject* CharacterView::CharacterRoot() const {
    auto* rotator = _components.RotateTowardsCamera.Get();
    return rotator ? &rotator->GetGameObject() : nullptr;
}

Engine::GameObject* CharacterView::EffectParent() const {
    auto* manager = _components.EffectManager.Get();
    return manager ? &manager->GetGameObject() : nullptr;
}

Engine::GameObject* CharacterView::ParticleHitPosition() const {
    return _locators.HeadAnchor.Get();
}

std::vector<Engine::Handle<TargetView>> CharacterView::AbilityTargets() const {
    return CharacterViewDetail::ChooserTargets(_components);
}

// Runs once; later calls return at the flag. AutoFindComponents must come first, since the effect
// manager and the input handler used below may be known only after the search.
void CharacterView::Initialize() {
    if (_initialized) {
        return;
    }
    _initialized = true;
    AutoFindComponents();
    if (auto* manager = _components.EffectManager.Get()) {
        manager->Initialize(*this);
    }
    if (auto* input = _components.CharacterInputEventHandler.Get()) {
        // The handler may outlive the view by a frame: it reaches the view through a handle.
        Engine::Handle<CharacterView> self(*this);
        input->OnClickCallback = [self] {
            if (auto* view = self.Get(); view && !view->IsDestroyed()) {
                view->Selected.Raise(*view);
            }
        };
        input->OnHoldCallback = [self] {
            if (auto* view = self.Get(); view && !view->IsDestroyed()) {
                view->Hold.Raise(*view);
            }
        };
    }
}

// Drops the listeners of both events but leaves the input callbacks in place. The initialized flag
// stays set, so a later Initialize does nothing.
void CharacterView::Terminate() {
    Selected.Clear();
    Hold.Clear();
}

// The part list must be filled before the first call: the flag is set even when there was nothing
// to copy, and parts added later would keep their shared material. Copying once also keeps a
// colour from being lost when stealth is set afterwards, since both then write to the same copy.
void CharacterView::OwnMaterials() {
    if (_ownsMaterials) {
        return;
    }
    _ownsMaterials = true;
    // Figures of one kind share their materials; a colour or a stealth look belongs to this figure alone.
    for (const auto& renderer : _components.SkinnedMeshRenderers) {
        if (renderer && renderer->Surface) {
            renderer->Surface = renderer->Surface->Copy();
        }
    }
}

void CharacterView::SetColor(CharacterColor color) {
    // Remembered even for a figure that can't be recoloured; such a figure's materials and effects
    // are both left untouched.
    _characterColor = color;
    if (!_data.Recolorable) {
        return;
    }
    OwnMaterials();
    for (const auto& renderer : _components.SkinnedMeshRenderers) {
        if (renderer && renderer->Surface) {
            // The shader receives the enum's number as a float, so renumbering CharacterColor
            // changes what the figure's material is given.
            renderer->Surface->Properties.SetFloat(std::string(ELEMENT_PROPERTY), static_cast<float>(color));
        }
    }
    if (auto* manager = _components.EffectManager.Get()) {
        manager->SetColor(color);
    }
}

void CharacterView::SetRotationTowardsCamera(bool active, bool flipped) {
    // With a RotationOffset of 30, an active figure is turned by 30, an active flipped one by -30,
    // and an inactive one by 0 whatever flipped says.
    float amount = 0.0f;
    if (active) {
        amount = flipped ? -_data.RotationOffset : _data.RotationOffset;
    }
    if (auto* rotator = _components.RotateTowardsCamera.Get()) {
        rotator->Rotate(amount);
    }
}

void CharacterView::FlipParticleSystems() {
    FlipParticleSystemsBelow(GetGameObject());
}

// The name goes to both the animator and the timeline chooser. Either may be missing without
// stopping the other.
void CharacterView::TriggerAnimation(std::string_view name) {
    if (auto* animator = _components.Animator.Get()) {
        animator->SetTrigger(name);
    }
    CharacterViewDetail::ChooserPlayOverride(_components, name);
}

void CharacterView::ResetAnimationTrigger(std::string_view name) {
    if (auto* animator = _components.Animator.Get()) {
        animator->ResetTrigger(name);
    }
}

void CharacterView::SetBoolOnAnimator(std::string_view name, bool value) {
    if (auto* animator = _components.Animator.Get()) {
        animator->SetBool(name, value);
    }
}

void CharacterView::PlayArrival() {
    StartRoutine(PlayArrivalAsync());
}

Commons::Task<> CharacterView::PlayArrivalAsync() {
    auto* animator = _components.Animator.Get();
    if (!animator) {
        co_return;
    }
    animator->SetTrigger(CharacterViewDetail::ArriveTrigger);
    // The trigger is not acted on at once. Waiting a frame gives the animator time to begin the
    // transition whose length is read below.
    co_await Engine::NextFrame();
    // The figure may have lost its animator during the wait, so the handle is read again rather
    // than trusting the old pointer.
    animator = _components.Animator.Get();
    if (!animator) {
        co_return;
    }
    // While a transition is running, the arrival is the state being entered, so its length counts.
    // If none is running, the current state's length is used: with a next state of 2 seconds and a
    // current one of 5, the wait is 2.
    auto next = animator->NextState(0);
    float length = next ? next->Length : animator->CurrentState(0).Length;
    // An animator on a named clock is waited for on that same clock, so the wait keeps step with
    // the animation when the clock runs slower or faster.
    if (animator->ClockName.empty()) {
        co_await Engine::Seconds(length);
    } else {
        co_await Engine::Seconds(length, animator->ClockName);
    }
}

void CharacterView::PlayAbilityTimelineAsync(int abilityIndex, std::function<void()> onCompleted) {
    // The battle waits for the callback: a figure without timelines must not hold it up.
    if (!CharacterViewDetail::ChooserPlayAbility(_components, abilityIndex, onCompleted) && onCompleted) {
        onCompleted();
    }
}

void CharacterView::PlayLandingSkill(std::function<void()> onCompleted, bool isShortVersion) {
    // The callback is tested only after a false result, when it has not been moved away. A figure
    // without a chooser thus reports its landing as finished immediately.
    if (!CharacterViewDetail::ChooserPlayLanding(_components, onCompleted, isShortVersion) && onCompleted) {
        onCompleted();
    }
}

// The end point moves the same locator that SetTarget moves, so whichever of the two is called
// last decides where it stands.
void CharacterView::SetLandingSkillPositions(const glm::vec3& start, const glm::vec3& end) {
    if (auto* locator = _locators.LandingSkillStartLocator.Get()) {
        locator->GetTransform().SetPosition(start);
    }
    if (auto* locator = _locators.TargetLocator.Get()) {
        locator->GetTransform().SetPosition(end);
    }
}

void CharacterView::SetAbilityResult(std::shared_ptr<const AbilityResultBase> result) {
    _abilityResult = std::move(result);
    // A null result clears the stored one but leaves the target locator and the chooser's targets
    // as they were.
    if (!_abilityResult) {
        return;
    }
    // The selected target places the locator, while the full target list goes to the chooser. With
    // no selected target the locator keeps its old place, yet the list is still replaced.
    SetTarget(CharacterViewDetail::SelectedTarget(*_abilityResult));
    CharacterViewDetail::ChooserSetTargets(_components, CharacterViewDetail::ResultTargets(*_abilityResult));
}

void CharacterView::SetTarget(const TargetView* target) {
    if (!target || target->IsDestroyed()) {
        return;
    }
    if (auto* locator = _locators.TargetLocator.Get()) {
        // The position is copied once, so the locator does not follow a target that moves
        // afterwards.
        locator->GetTransform().SetPosition(target->GetTransform().Position());
    }
}

void CharacterView::SetTargets(std::shared_ptr<std::vector<Engine::Handle<TargetView>>> targets) {
    if (auto* chooser = _components.TimelineChooser.Get()) {
        chooser->SetTargets(std::move(targets));
    }
}

void CharacterView::SetStealth(float value) {
    // Any value above 0 picks the stealth look, and 0 returns to the normal one. The amount itself
    // is passed on separately below.
    _characterStealthShader = std::string(value > 0.0f ? STEALTH_SHADER : CHARACTER_SHADER);
    OwnMaterials();
    auto& library = Engine::ShaderLibrary::Instance();
    // Both looks must be there to swap between them; a library without them fades the figure instead.
    bool canSwap = library.Find(std::string(STEALTH_SHADER)) && library.Find(std::string(CHARACTER_SHADER));
    for (const auto& renderer : _components.SkinnedMeshRenderers) {
        if (!renderer || !renderer->Surface || !renderer->Surface->GetShader()) {
            continue;
        }
        auto& material = *renderer->Surface;
        if (material.GetShader()->Name().find("Character") == std::string::npos) {
            continue;  // parts of other shaders are left as they are
        }
        if (!canSwap) {
            CharacterViewDetail::FadeForStealth(*renderer, value);
            continue;
        }
        material.SetShader(_characterStealthShader);
        if (material.Properties.Has(std::string(STEALTH_PROPERTY))) {
            material.Properties.SetFloat(std::string(STEALTH_PROPERTY), value);
        }
    }
}

void CharacterView::AutoFindComponents() {
    using CharacterViewDetail::FillIfMissing;
    auto& root = GetGameObject();
    FillIfMissing(_components.Animator, root);
    FillIfMissing(_components.TimelineChooser, root);
    FillIfMissing(_components.EffectManager, root);
    FillIfMissing(_components.RotateTowardsCamera, root);
    FillIfMissing(_components.CharacterInputEventHandler, root);
    FillIfMissing(_components.WeaponController, root);
    if (_components.SkinnedMeshRenderers.empty()) {
        // The model's parts only: effects and locators carry drawn parts of their own.
        auto* model = CharacterViewDetail::FindByName(root, "Model");
        for (auto* renderer : (model ? *model : root).GetComponentsInChildren<Engine::MeshRenderer>(true)) {
            _components.SkinnedMeshRenderers.emplace_back(renderer);
        }
    }
    if (!_locators.HeadAnchor) {
        _locators.HeadAnchor = CharacterViewDetail::FindByName(root, "Head");
    }
    // Locators are told apart by their type, not by their object's name. The first one found of a
    // type fills the handle; further ones of that type are ignored, as is each one whose handle
    // content has already set.
    for (auto* locator : root.GetComponentsInChildren<CharacterViewLocator>(true)) {
        switch (locator->IsType()) {
            case CharacterViewLocator::Type::Target:
                FillIfMissing(_locators.TargetLocator, locator->GetGameObject());
                break;
            case CharacterViewLocator::Type::CharacterBar:
                FillIfMissing(_locators.CharacterBarLocator, locator->GetGameObject());
                break;
            case CharacterViewLocator::Type::LandingSkillStart:
                FillIfMissing(_locators.LandingSkillStartLocator, locator->GetGameObject());
                break;
        }
    }
    if (!Collider) {
        Collider = root.GetComponentInChildren<Engine::Collider>(true);
    }
}

// Searches before adding, so running it again on a finished figure reuses what is there. The order
// below matters: the animator has to exist before the camera rotator is given it and before the
// weapon controller is placed on its object.
void CharacterView::AutoSetup() {
    using CharacterViewDetail::AddIfMissing;
    using CharacterViewDetail::FindByName;
    AutoFindComponents();
    auto& root = GetGameObject();
    auto* model = FindByName(root, "Model");
    AddIfMissing(_components.TimelineChooser, root);
    if (!_components.Animator && model) {
        AddIfMissing(_components.Animator, *model);
    }
    // Just a rotator added here is handed the animator; one that was already present keeps its own
    // setting. Without a "Reference" object below the model no rotator is added.
    if (auto* reference = model ? FindByName(*model, "Reference") : nullptr;
        reference && !_components.RotateTowardsCamera) {
        AddIfMissing(_components.RotateTowardsCamera, *reference).SetAnimator(_components.Animator.Get());
    }
    if (!_components.EffectManager) {
        auto* effects = FindByName(root, "Effects");
        // An existing "Effects" object is reused, and a new one is made under the root only when
        // none is found.
        AddIfMissing(_components.EffectManager, effects ? *effects : Engine::CreateObject("Effects", &root));
    }
    // Input and the click area belong on the model, so a figure without one gets neither.
    if (model) {
        AddIfMissing(_components.CharacterInputEventHandler, *model);
        if (!Collider) {
            auto& box = model->AddComponent<Engine::BoxCollider>();
            box.Center = {0.0f, 1.38f, 0.0f};
            box.Size = {1.74f, 3.0f, 1.74f};
            Collider = &box;
        }
    }
    if (auto* animator = _components.Animator.Get()) {
        AddIfMissing(_components.WeaponController, animator->GetGameObject());
    }
    if (!root.GetComponent<Engine::PlayableDirector>()) {
        // Playback on awake is turned off so that the director waits for a timeline to be started.
        // A director already on the root is left as it is.
        root.AddComponent<Engine::PlayableDirector>().PlayOnAwake = false;
    }
    // The folder is looked up or made only when at least one locator is missing, so a complete
    // figure gains no empty object.
    if (!_locators.TargetLocator || !_locators.CharacterBarLocator || !_locators.LandingSkillStartLocator) {
        auto* folder = FindByName(root, "Locators");
        auto& locators = folder ? *folder : Engine::CreateObject("Locators", &root);
        auto make = [&locators](Engine::Handle<CharacterViewLocator>& handle, const char* name,
                                CharacterViewLocator::Type type) {
            if (!handle) {
                auto& locator = Engine::CreateObject(name, &locators).AddComponent<CharacterViewLocator>();
                // The type has to be set, because AutoFindComponents recognises a locator by it on
                // a later search.
                locator.SetType(type);
                handle = &locator;
            }
        };
        make(_locators.TargetLocator, "TargetLocator", CharacterViewLocator::Type::Target);
        make(_locators.CharacterBarLocator, "CharacterBarLocator", CharacterViewLocator::Type::CharacterBar);
        make(_locators.LandingSkillStartLocator, "LandingSkillStartLocator",
             CharacterViewLocator::Type::LandingSkillStart);
    }
    // The sizes are kept only when all three are set. If one is 0, all three are measured again: a
    // Radius of 0.5 with a Height of 0 loses the 0.5 as well.
    if (_data.Radius != 0.0f && _data.Height != 0.0f && _data.NormalizedSize != 0.0f) {
        return;
    }
    // Sized from the part with the most vertices.
    Engine::MeshRenderer* largest = nullptr;
    for (const auto& renderer : _components.SkinnedMeshRenderers) {
        // With equal vertex counts the later part wins, because of the >=. Empty handles are
        // skipped, and without any part the sizes stay unchanged.
        if (renderer && (!largest || renderer->GetMesh().Vertices().size() >= largest->GetMesh().Vertices().size())) {
            largest = renderer.Get();
        }
    }
    if (largest) {
        auto bounds = largest->GetMesh().ComputeBounds();
        glm::vec3 size = bounds.Max - bounds.Min;
        // A mesh measuring 1 x 2 x 0.6 gives a NormalizedSize of 1, a Radius of 0.3 and a Height
        // of 2. The radius comes from the z extent alone; the width along x plays no part. A mesh
        // without extent gives 0 for all three, so the next AutoSetup measures again.
        _data.NormalizedSize = glm::length2(size) > 0.0f ? 1.0f : 0.0f;
        _data.Radius = size.z / 2.0f;
        _data.Height = size.y;
    }
}

void FlipParticleSystemsBelow(Engine::GameObject& root) {
    for (auto* system : root.GetComponentsInChildren<Engine::ParticleSystem>(true)) {
        auto& object = system->GetGameObject();
        // An effect with this component decides for itself how it is turned. It gets the half turn
        // when its method asks for that, and with another method it is left alone here; in both
        // cases the angle calculation below is skipped.
        if (auto* rotate = object.GetComponent<RotateEffectWhenMirrored>()) {
            if (rotate->Method() == RotateEffectWhenMirrored::RotationMethod::Rotate180AlongY) {
                rotate->Rotate180();
            }
            continue;
        }
        glm::vec3 forward = object.GetTransform().Forward();
        // An emitter pointing straight up or down has no direction in the ground plane to mirror.
        constexpr float Flat = 1e-6f;
        if (std::abs(forward.x) < Flat && std::abs(forward.z) < Flat) {
            continue;
        }
        // Along the z axis the angle is a quarter turn either way, and both give the same half turn.
        float half = std::abs(forward.x) < Flat ? std::numbers::pi_v<float> / 2.0f : std::atan(forward.z / forward.x);
        float degrees = -2.0f * glm::degrees(half);
        auto& transform = object.GetTransform();
        // Multiplying on the right turns the emitter about its own Y axis, on top of the local
        // rotation it already has.
        transform.LocalRotation =
            transform.LocalRotation * glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
    }
}

}  // namespace Zentor::Tidereach::Game
