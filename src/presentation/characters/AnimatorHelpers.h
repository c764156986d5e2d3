// Small components that give figures and effects life outside the abilities' timelines: the hero screens' level-up
// and star-up effect, the drop shadow under a figure (and the timeline clip that fades it), random animator values
// that keep idle figures out of step, a copy of one part's mesh onto others, and two authoring helpers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "domain/characters/Character.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Playable.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/core/Fields.h"
#include "engine/drawing/MeshRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/tween/AnimationCurve.h"
#include "presentation/characters/TargetView.h"
#include "shell/messaging/Message.h"

namespace Zentor::Tidereach::Game {

class CharacterView;
class RecolorableEffect;

/// The lengths in seconds that UI animations share.
struct Animations {
    struct Speed {
        static constexpr float Fast = 0.2f;
        static constexpr float Normal = 0.5f;
        static constexpr float Slower = 1.0f;
        static constexpr float Slowest = 2.0f;
    };
};

/// The effect on the hero screens' stage when a hero levels up, gains a star or ascends.
class LevelUpEffect : public Engine::Component {
public:
    enum class Type : std::uint8_t { LevelUp = 0, StarUp = 1, Ascend = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(Type, LevelUp, StarUp, Ascend)

    static constexpr const char* UPGRADE_SOUND = "UI_Upgrade";

    /// "_levelUpDirector", "_particleSystem", "_starUpDirector", "_enterTimeline", "_exitTimeline" (timelines by name).
    static void Describe(Engine::Fields<LevelUpEffect>& fields);

    /// StarUp: shows the star-up director, plays its enter timeline and the upgrade sound; LevelUp: plays the
    /// level-up director and the particles; Ascend: nothing (the hero screen plays it).
    void LevelUp(Type type);
    void SetColor(CharacterColor heroColor);
    /// Every recolourable effect below this one, collected and set up on first use.
    const std::vector<Engine::Handle<RecolorableEffect>>& GetRecolorables();
    /// Closes the star-up ring that LevelUp(StarUp) opened; nothing when none is open.
    void PlayLevelUpComplete();
    bool IsStarUpOpen() const { return _starUpOpen; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Handle<Engine::PlayableDirector> _levelUpDirector;
    Engine::Handle<Engine::ParticleSystem> _particleSystem;
    Engine::Handle<Engine::PlayableDirector> _starUpDirector;
    std::string _enterTimeline;
    std::string _exitTimeline;
    std::vector<Engine::Handle<RecolorableEffect>> _recolorables;
    bool _recolorablesCollected = false;
    bool _starUpOpen = false;
    /// Ends the hub subscriptions when disabled.
    std::unique_ptr<Commons::Lifetime> _subscriptions;
};

/// Asks the level-up effect to play the effect of a kind.
class LevelUpMessage final : public SimpleMessageBase {
public:
    explicit LevelUpMessage(LevelUpEffect::Type type) : Type(type) {}
    LevelUpEffect::Type Type;
};

/// A hero's upgrade animation reached its end cue.
class LevelUpCompleteMessage final : public SimpleMessageBase {};

/// A soft shadow under a figure that shrinks and fades as the figure rises.
class DropShadow : public Engine::Component {
public:
    /// "baseSize", "heightFade", "model", "_affectsScale", "_scaleCurve", "_affectsOpacity", "_opacityCurve",
    /// "_meshRenderer", "_groundHeight".
    static void Describe(Engine::Fields<DropShadow>& fields);

    /// 1 on the ground to 0 at heightFade or above.
    static float Fade(float height, float heightFade);
    /// The vertex alpha for an opacity value: ceiling(clamp(influence x value, 0, 1) x 255).
    static std::uint8_t Alpha(float timelineInfluence, float value);

    void SetTimelineInfluence(float shadowAmount) { _timelineInfluence = shadowAmount; }
    float TimelineInfluence() const { return _timelineInfluence; }
    /// Every vertex colour of the shadow's own mesh becomes white with the alpha for the value.
    void UpdateMesh(float opacityAffects);
    Engine::Mesh* OwnMesh() const { return _mesh.get(); }

    float baseSize = 1.0f;                     // NOLINT(readability-identifier-naming): the name content writes
    float heightFade = 2.0f;                   // NOLINT(readability-identifier-naming)
    Engine::Handle<Engine::GameObject> model;  // NOLINT(readability-identifier-naming)

protected:
    void Start() override;
    void OnEnabled() override;
    void AfterAnimation() override;

private:
    float _affectsScale = 1.0f;
    Engine::AnimationCurve _scaleCurve = Engine::AnimationCurve::Linear();
    float _affectsOpacity = 1.0f;
    /// The world height the shadow lies at: just above a floor at 0, or above the stands a room puts figures on.
    float _groundHeight = 0.01f;
    Engine::AnimationCurve _opacityCurve = Engine::AnimationCurve::Linear();
    Engine::Handle<Engine::MeshRenderer> _meshRenderer;
    std::shared_ptr<Engine::Mesh> _mesh;
    float _timelineInfluence = 1.0f;
};

/// Keyed over the shadow-control clip: whether the shadow shows, and how strongly.
struct ShadowControlBehaviour : Engine::PlayableBehaviour {
    bool ShadowActive = true;
    float ShadowAmount = 1.0f;
    Engine::Handle<DropShadow> Shadow;

    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& frame, Engine::GameObject* bound) override;
};
BOOST_DESCRIBE_STRUCT(ShadowControlBehaviour, (), (ShadowActive, ShadowAmount))

/// Fades the first active drop shadow under the director's object.
struct ShadowControlAsset : Engine::ClipAsset {
    ShadowControlBehaviour Template;
    Engine::Playable* CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& owner) override;
};
BOOST_DESCRIBE_STRUCT(ShadowControlAsset, (), ())

/// Sets the float "RandomCycleOffset" to a random value from 0 to 1 when its state is entered.
class SetRandomCycleOffset final : public Engine::StateMachineBehaviour {
public:
    static constexpr const char* PARAMETER = "RandomCycleOffset";
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& state) override;
};

/// On a character's model beside its animator: the animation events of the model's clips call it by name. The event
/// "LevelUpComplete", at the end of the hero's upgrade motion, tells the level-up effect to play its exit.
class CharacterAnimationEventReciever : public Engine::Component {
public:
    static constexpr std::string_view LEVEL_UP_COMPLETE_EVENT = "LevelUpComplete";

    static void Describe(Engine::Fields<CharacterAnimationEventReciever>& /*fields*/) {}

    /// Publishes LevelUpCompleteMessage.
    void LevelUpComplete();

protected:
    /// Listens to the animator on its own object (nothing without one).
    void OnCreated() override;
};

/// Sets the float "RandomNumber" of the animators below it to a new random value every 1 to 6 frames.
class SetRandomNumberOnAnimator : public Engine::Component {
public:
    static constexpr const char* PARAMETER = "RandomNumber";

    static void Describe(Engine::Fields<SetRandomNumberOnAnimator>& fields);

    int FramesToWait() const { return _framesToWait; }
    /// One frame's step; the frame loop calls it through Update, tests directly.
    void Step();

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<Engine::Handle<Engine::Animator>> _animators;
    int _framesToWait = 0;
};

/// Copies the mesh of one part onto others every frame, so that they follow its shape.
class MeshTransfer : public Engine::Component {
public:
    /// "to", "from".
    static void Describe(Engine::Fields<MeshTransfer>& fields);

protected:
    void Start() override;
    void AfterAnimation() override;

private:
    std::vector<Engine::Handle<Engine::MeshRenderer>> to;  // NOLINT(readability-identifier-naming)
    Engine::Handle<Engine::MeshRenderer> from;             // NOLINT(readability-identifier-naming)
};

/// Marks its object static or not as it is made (GameObject::IsStatic): a room's fixed floor, walls and props, whose
/// placement the scene renderer then works out once.
class ToggleStaticAtRuntime : public Engine::Component {
public:
    /// "_shouldBeStatic".
    static void Describe(Engine::Fields<ToggleStaticAtRuntime>& fields);

protected:
    void OnCreated() override;

private:
    bool _shouldBeStatic = false;
};

/// Draws a mesh as a stand-in figure in that colour, or hides it: what a preview target looks like.
void ShowDummyCharacter(Engine::MeshRenderer& mesh, const Engine::Color& color, bool shown);

/// Gives a character up to three preview targets to aim its ability timelines at while authoring: one on this
/// object, then one to each side, each drawn as a stand-in figure in the preview's colour. No content places it;
/// a tool or a test adds it to a figure's target locator.
class MultiTargetPreview : public Engine::Component {
public:
    static constexpr int MAX_PREVIEW = 3;

    /// Finds the character among the parents and the targets below, adds the first when there is none, and hands
    /// them to the character.
    void Validate();
    void AddTarget();
    /// A target at position with this object's rotation; nothing at three or without a character.
    void AddTarget(const glm::vec3& position);
    /// Destroys the last target while more than one is left.
    void RemoveTarget();
    TargetView& CreateTargetViewAtObject(Engine::GameObject& object);
    glm::vec3 PositionByAmount(int amount) const;

    const std::vector<Engine::Handle<TargetView>>& Targets() const { return _targets; }

private:
    void CollectTargets();

    Engine::Handle<CharacterView> _character;
    Engine::Color _color{1.0f, 0.7f, 0.1f, 0.2f};
    float _width = 5.0f;
    std::vector<Engine::Handle<TargetView>> _targets;
};

}  // namespace Zentor::Tidereach::Game
