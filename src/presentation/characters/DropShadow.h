// The drop shadow under a figure, and the timeline clip that fades it.
#pragma once

#include <cstdint>
#include <memory>

#include <boost/describe/class.hpp>

#include "engine/animation/Playable.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/core/Fields.h"
#include "engine/drawing/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/tween/AnimationCurve.h"

namespace Zentor::Tidereach::Game {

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

}  // namespace Zentor::Tidereach::Game
