/*
 * Blends timeline clips into the object bound to their track. CreatePlayable turns a clip asset
 * into a playable in the graph, and the track's CreateMixer supplies the mixer that takes such
 * playables as inputs. In ProcessFrame a mixer checks the bound object, starts its sums afresh,
 * walks the inputs by index, adds their values scaled by input weight, and writes the result after
 * the loop. The sums are never divided by the total weight, so weights that do not add up to 1
 * scale the result.
 */
#include "presentation/timelines/BlendTracks.h"

#include "engine/drawing/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "presentation/timelines/TweenClips.h"

#include <algorithm>
#include <cmath>

namespace Zentor::Tidereach::Game {

// ---- point light ----

Engine::Playable* PointlightControlAsset::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& /*owner*/) {
    return &graph.Create(Template);
}

void PointlightControlMixerBehaviour::ProcessFrame(Engine::Playable& playable, const Engine::FrameData& /*frame*/,
                                                   Engine::GameObject* bound) {
    auto* light = bound ? bound->GetComponent<Engine::SceneLight>() : nullptr;
    if (!light) {
        return;
    }
    // The sums are locals, so nothing carries over from the frame before. A mixer with no inputs
    // still reaches the writes below with an intensity of 0.
    float intensity = 0.0f;
    Engine::Color color{0.0f, 0.0f, 0.0f, 1.0f};
    for (int index = 0; index < playable.InputCount(); ++index) {
        const auto* clip = playable.InputBehaviour<PointlightControlBehaviour>(index);
        if (!clip) {
            continue;
        }
        float weight = playable.InputWeight(index);
        // Intensities of 2 and 4 at weights 0.25 and 0.75 add up to 0.5 + 3 = 3.5.
        intensity += weight * clip->intensity;
        color += weight * clip->color;
    }
    // The comparison is exact. Inputs that all have weight 0 leave the sum at 0 and switch the
    // light off, while a faint fade of 0.001 keeps it on.
    light->SetEnabled(intensity != 0.0f);
    light->Settings.Intensity = intensity;
    light->Settings.Tint = color;
}

// The mixer needs neither argument here: weights and values come through its inputs, and the bound
// object is passed to each ProcessFrame.
Engine::Playable& PointLightControlTrack::CreateMixer(Engine::PlayableGraph& graph, Engine::GameObject* /*bound*/,
                                                      std::span<const Engine::TimelineClip> /*clips*/) {
    return graph.Create(PointlightControlMixerBehaviour{});
}

// ---- material ----

Engine::Playable* FloatMaterialControlAsset::CreatePlayable(Engine::PlayableGraph& graph,
                                                            Engine::GameObject& /*owner*/) {
    return &graph.Create(Template);
}

Engine::Playable* ColorMaterialControlAsset::CreatePlayable(Engine::PlayableGraph& graph,
                                                            Engine::GameObject& /*owner*/) {
    return &graph.Create(Template);
}

Engine::Playable* VectorMaterialControlAsset::CreatePlayable(Engine::PlayableGraph& graph,
                                                             Engine::GameObject& /*owner*/) {
    return &graph.Create(Template);
}

void MaterialControlMixerBehaviour::ProcessFrame(Engine::Playable& playable, const Engine::FrameData& /*frame*/,
                                                 Engine::GameObject* bound) {
    auto* renderer = bound ? bound->GetComponent<Engine::MeshRenderer>() : nullptr;
    if (!renderer || !renderer->Surface) {
        return;
    }
    // These are fields that outlive the frame, so they are reset before summing. Without this the
    // values would pile up, and a name from an earlier frame would stay when no clip reaches half
    // weight.
    FloatName.clear();
    ColorName.clear();
    FloatValue = 0.0f;
    ColorValue = {0.0f, 0.0f, 0.0f, 1.0f};
    VectorSum = glm::vec4(0.0f);
    for (int index = 0; index < playable.InputCount(); ++index) {
        float weight = playable.InputWeight(index);
        // One track can mix the three clip kinds, so the kind of an input is found by asking for
        // each behaviour type in turn. An input that matches none adds nothing.
        if (const auto* floatClip = playable.InputBehaviour<FloatMaterialControlBehaviour>(index)) {
            FloatValue += weight * floatClip->Float;
            // The value takes in all float clips, but the name comes from a heavy one. Values 1
            // and 3 at weights 0.3 and 0.7 give 0.3 + 2.1 = 2.4 under the second clip's name; at
            // 0.5 each, the higher index wins.
            if (weight >= 0.5f) {
                FloatName = floatClip->PropertyName;
            }
        } else if (const auto* colorClip = playable.InputBehaviour<ColorMaterialControlBehaviour>(index)) {
            ColorValue += weight * colorClip->color;
            if (weight >= 0.5f) {
                ColorName = colorClip->PropertyName;
            }
        } else if (const auto* vectorClip = playable.InputBehaviour<VectorMaterialControlBehaviour>(index)) {
            VectorSum += weight * vectorClip->vector;
        }
    }
    // The part's own values: the material is shared by every renderer that uses it.
    auto& properties = renderer->PropertyBlock();
    properties.SetFloat(FloatName, FloatValue);
    properties.SetColor(ColorName, ColorValue);
}

Engine::Playable& MaterialControlTrack::CreateMixer(Engine::PlayableGraph& graph, Engine::GameObject* /*bound*/,
                                                    std::span<const Engine::TimelineClip> /*clips*/) {
    return graph.Create(MaterialControlMixerBehaviour{});
}

// These names go with the behaviour types that the mixer's ProcessFrame asks for. A new clip kind
// needs both an entry here and a branch there, or its inputs are passed over.
bool MaterialControlTrack::AcceptsClip(std::string_view clipType) const {
    return clipType == "FloatMaterialControlAsset" || clipType == "ColorMaterialControlAsset" ||
           clipType == "VectorMaterialControlAsset";
}

// ---- position ----

Engine::Playable* PositionControlAsset::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& /*owner*/) {
    // The template supplies progress. The two end objects are exposed references on the asset and
    // can only be looked up through the graph, so they are filled in here, before the playable is
    // created.
    PositionControlBehaviour behaviour = Template;
    behaviour.from = from.Resolve(graph);
    behaviour.to = to.Resolve(graph);
    return &graph.Create(behaviour);
}

void PositionControlMixerBehaviour::ProcessFrame(Engine::Playable& playable, const Engine::FrameData& /*frame*/,
                                                 Engine::GameObject* bound) {
    if (!bound) {
        return;
    }
    glm::vec3 position{0.0f};
    for (int index = 0; index < playable.InputCount(); ++index) {
        const auto* clip = playable.InputBehaviour<PositionControlBehaviour>(index);
        auto* from = clip ? clip->from.Get() : nullptr;
        auto* to = clip ? clip->to.Get() : nullptr;
        // A clip that lacks either end object adds nothing, and its weight is not shared out among
        // the others.
        if (!from || !to) {
            continue;
        }
        // Clamping keeps a progress curve that overshoots from carrying the point past either end
        // object.
        float progress = std::clamp(clip->progress, 0.0f, 1.0f);
        // With from at x = 2, to at x = 6 and progress 0.25, the point is x = 3; at weight 0.5 it
        // adds 1.5 to the sum. Both positions are read each frame, so moving end objects are
        // followed.
        auto between = glm::mix(from->GetTransform().Position(), to->GetTransform().Position(), progress);
        position += playable.InputWeight(index) * between;
    }
    bound->GetTransform().SetPosition(position);
}

Engine::Playable& PositionControlTrack::CreateMixer(Engine::PlayableGraph& graph, Engine::GameObject* /*bound*/,
                                                    std::span<const Engine::TimelineClip> /*clips*/) {
    return graph.Create(PositionControlMixerBehaviour{});
}

// ---- UI placement ----

Engine::Playable* UiControlAsset::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject& /*owner*/) {
    return &graph.Create(Template);
}

void UiControlMixerBehaviour::ProcessFrame(Engine::Playable& playable, const Engine::FrameData& /*frame*/,
                                           Engine::GameObject* bound) {
    auto* rect = bound ? bound->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect || playable.InputCount() == 0) {
        return;
    }
    float weights = 0.0f;
    glm::vec2 percentage{0.0f};
    glm::vec2 offset{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 scale{0.0f};
    for (int index = 0; index < playable.InputCount(); ++index) {
        const auto* clip = playable.InputBehaviour<UiControlBehaviour>(index);
        if (!clip) {
            continue;
        }
        float weight = playable.InputWeight(index);
        weights += weight;
        percentage += weight * clip->PercentagePosition;
        offset += weight * clip->OffsetPosition;
        rotation += weight * clip->Rotation;
        scale += weight * clip->Scale;
    }
    // The test needs the full total, so it follows the loop. A total of 0.6 truncates to 0 and
    // returns before anything is written, which keeps position, scale and rotation in step; 1.0
    // and 1.4 both pass.
    if (static_cast<int>(std::trunc(weights)) != 1) {
        return;
    }
    // With 25 per cent and an offset of 10, x becomes 25 * 1920 / 100 + 10 = 490. The offset is
    // added after the conversion, so it is in reference units and not in per cent.
    rect->AnchoredPosition = {percentage.x * ReferenceWidth / Percentage + offset.x,
                              percentage.y * ReferenceHeight / Percentage + offset.y};
    auto& transform = bound->GetTransform();
    transform.LocalScale = scale;
    // The angles were summed axis by axis as plain numbers and become a rotation only here: 30 and
    // 90 degrees at half weight each make 60.
    transform.SetRotation(EulerRotation(rotation));
}

Engine::Playable& UiControlTrack::CreateMixer(Engine::PlayableGraph& graph, Engine::GameObject* /*bound*/,
                                              std::span<const Engine::TimelineClip> /*clips*/) {
    return graph.Create(UiControlMixerBehaviour{});
}

}  // namespace Zentor::Tidereach::Game
