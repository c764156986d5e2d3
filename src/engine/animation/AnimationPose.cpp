/*
 * Gathers what clips say about each animated property in one list, blends it layer by layer and
 * writes the outcome to objects, component fields or the parameter sink. Bind maps a clip's curves
 * to places in that list once; Sample adds weighted values to the layer sums, EndLayer folds those
 * into the frame's value, and Apply writes the entries noted in _touched. Rotations travel as
 * quaternions packed in a vec4 as x, y, z, w. Objects and components are fetched through handles
 * at writing time, and a null one is skipped.
 */
#include "engine/animation/AnimationPose.h"

#include <algorithm>
#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/Fields.h"
#include "engine/scene/GameObject.h"
#include "foundation/errors/ErrorReporter.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {

namespace AnimationPoseMath {

glm::vec4 FromQuat(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

// The glm constructor takes w first, unlike the packed order. Weighted sums aren't of unit length,
// so the result is normalised; a sum near zero has no direction and becomes the identity instead
// of dividing by almost nothing.
glm::quat ToQuat(const glm::vec4& v) {
    glm::quat q(v.w, v.x, v.y, v.z);
    float length = glm::length(q);
    return length > 1e-8f ? q / length : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// The matrix is Y * X * Z, so the turn about z acts first, then x, then y. Another order would
// give other poses for the same keys.
glm::quat EulerDegrees(const glm::vec3& degrees) {
    glm::vec3 radians = glm::radians(degrees);
    return glm::quat_cast(glm::eulerAngleYXZ(radians.y, radians.x, radians.z));
}

float ClipTime(const AnimationClip& clip, float time) {
    float length = clip.Length();
    if (length <= 0.0f) {
        return 0.0f;
    }
    if (clip.Loop()) {
        // fmod keeps the sign of its first argument: with length 2, time -0.5 gives -0.5 and is
        // lifted to 1.5. Exactly 2 wraps to 0, the start.
        float wrapped = std::fmod(time, length);
        return wrapped < 0.0f ? wrapped + length : wrapped;
    }
    return std::clamp(time, 0.0f, length);
}

}  // namespace AnimationPoseMath

AnimationPose::AnimationPose(GameObject& root, ParameterSink parameters)
    : _root(root), _parameters(std::move(parameters)) {}

// The three lists go together, because the bindings and _touched hold indices into _properties.
// Rest values are read afresh from the objects at the next binding.
void AnimationPose::Rebind() {
    _properties.clear();
    _clipBindings.clear();
    _touched.clear();
}

// Returns the index of the entry for what the curve keys, adding one if needed. An entry is added
// even when the object or component isn't found, so that a clip's indices keep step with its
// curves.
int AnimationPose::FindOrAdd(const AnimationClip::Curve& curve) {
    auto* root = _root.Get();
    GameObject* object = nullptr;
    if (root) {
        object = curve.Path.empty() ? root : root->FindChild(curve.Path);
    }
    Component* component = nullptr;
    const FieldInfo* field = nullptr;
    if (object && curve.Property == CurveProperty::Field) {
        if (const auto* type = ComponentTypes::Shared().Find(curve.Component)) {
            component = type->Find ? type->Find(*object) : nullptr;
            field = type->FindField(curve.Name);
        }
    }
    for (std::size_t index = 0; index < _properties.size(); ++index) {
        const auto& existing = _properties[index];
        // Same kind, object, name and component means the same property, so curves of different
        // clips meet in one entry and can be blended.
        if (existing.Kind == curve.Property && existing.Object.Get() == object && existing.Name == curve.Name &&
            existing.Target.Get() == component) {
            return static_cast<int>(index);
        }
    }
    Property property;
    property.Kind = curve.Property;
    property.Object = object;
    property.Target = component;
    property.Field = field;
    property.Name = curve.Name;
    property.ChannelCount = static_cast<int>(curve.Channels.size());
    // The rest value is what the object held when the property was first bound, before this pose
    // wrote to it. EndLayer blends from it when no lower layer gave a value. Field and Parameter
    // entries keep a rest of zero.
    if (object) {
        auto& transform = object->GetTransform();
        switch (curve.Property) {
            case CurveProperty::Position:
                property.Rest = glm::vec4(transform.LocalPosition, 0.0f);
                break;
            case CurveProperty::Rotation:
                property.Rest = AnimationPoseMath::FromQuat(transform.LocalRotation);
                break;
            case CurveProperty::Scale:
                property.Rest = glm::vec4(transform.LocalScale, 0.0f);
                break;
            case CurveProperty::Active:
                property.Rest.x = object->IsActiveSelf() ? 1.0f : 0.0f;
                break;
            default:
                break;
        }
    }
    _properties.push_back(std::move(property));
    return static_cast<int>(_properties.size() - 1);
}

// Gives one index per curve, in curve order, which Sample relies on. The key is the clip's
// address, so a clip must live as long as its binding. References into an unordered_map survive
// later insertions, so the returned one stays good until Rebind.
const std::vector<int>& AnimationPose::Bind(const AnimationClip& clip) {
    auto found = _clipBindings.find(&clip);
    if (found != _clipBindings.end()) {
        return found->second;
    }
    std::vector<int> indices;
    for (const auto& curve : clip.Curves()) {
        indices.push_back(FindOrAdd(curve));
    }
    return _clipBindings.emplace(&clip, std::move(indices)).first->second;
}

// Channels the curve lacks stay 0. Angles become a quaternion here, before blending: turns of 350
// and 10 degrees about one axis then average to 0, where averaging the plain angles would give
// 180.
glm::vec4 AnimationPose::Evaluate(const AnimationClip::Curve& curve, float time) const {
    glm::vec4 value(0.0f);
    for (std::size_t channel = 0; channel < curve.Channels.size() && channel < 4; ++channel) {
        value[static_cast<int>(channel)] = curve.Channels[channel].Evaluate(time);
    }
    if (curve.Property == CurveProperty::Rotation) {
        return AnimationPoseMath::FromQuat(AnimationPoseMath::EulerDegrees(glm::vec3(value)));
    }
    return value;
}

// Value may stay stale, since it is read only while HasValue is set.
void AnimationPose::Begin() {
    for (int index : _touched) {
        _properties[static_cast<std::size_t>(index)].HasValue = false;
    }
    _touched.clear();
}

void AnimationPose::BeginLayer(LayerBlending blending, float weight) {
    _layerBlending = blending;
    _layerWeight = std::clamp(weight, 0.0f, 1.0f);
    // Entries that Bind adds during the layer start with zero sums of their own, so clearing the
    // existing ones is enough.
    for (auto& property : _properties) {
        property.LayerSum = glm::vec4(0.0f);
        property.LayerWeight = 0.0f;
    }
}

void AnimationPose::Sample(const AnimationClip& clip, float time, float weight) {
    // The negated test turns away a NaN weight as well. When the layer weighs nothing no sums
    // build up, and EndLayer then leaves its properties untouched.
    if (!(weight > 0.0f) || _layerWeight <= 0.0f) {
        return;
    }
    // Bind may grow _properties and move its entries, so references to them are taken only after
    // this call.
    const auto& indices = Bind(clip);
    float at = AnimationPoseMath::ClipTime(clip, time);
    bool additive = _layerBlending == LayerBlending::Additive;
    for (std::size_t curve = 0; curve < indices.size(); ++curve) {
        auto& property = _properties[static_cast<std::size_t>(indices[curve])];
        glm::vec4 value = Evaluate(clip.Curves()[curve], at);
        if (additive) {
            // An additive clip counts as its change since time 0: a position that starts at 2 and
            // is now 5 adds 3. For rotations the change stands to the right of the first pose,
            // matching the order base * delta in EndLayer.
            glm::vec4 first = Evaluate(clip.Curves()[curve], 0.0f);
            if (property.Kind == CurveProperty::Rotation) {
                value = AnimationPoseMath::FromQuat(glm::inverse(AnimationPoseMath::ToQuat(first)) *
                                                    AnimationPoseMath::ToQuat(value));
            } else {
                value -= first;
            }
        }
        // q and -q are the same rotation but would cancel in a sum, so each value is turned to the
        // side of the sum so far. The first one meets a zero sum and stays as it is.
        if (property.Kind == CurveProperty::Rotation && glm::dot(property.LayerSum, value) < 0.0f) {
            value = -value;
        }
        property.LayerSum += value * weight;
        property.LayerWeight += weight;
    }
}

void AnimationPose::EndLayer() {
    for (std::size_t index = 0; index < _properties.size(); ++index) {
        auto& property = _properties[index];
        if (property.LayerWeight <= 0.0f) {
            continue;
        }
        bool rotation = property.Kind == CurveProperty::Rotation;
        // Coverage is how much of the layer's clips key this property. One clip at weight 0.75
        // with value 4 gives a sum of 3, a mean of 4 and coverage 0.75; in an override layer of
        // weight 0.5 over a base of 0 the amount is 0.375 and the result 1.5.
        float coverage = std::min(property.LayerWeight, 1.0f);
        glm::vec4 mean = property.LayerSum / property.LayerWeight;
        glm::vec4 base = property.HasValue ? property.Value : property.Rest;
        // The first layer to pose a property in a frame lists it, so Apply writes it once however
        // many layers follow.
        if (!property.HasValue) {
            property.HasValue = true;
            _touched.push_back(static_cast<int>(index));
        }
        if (_layerBlending == LayerBlending::Additive) {
            float amount = coverage * _layerWeight;
            if (rotation) {
                // Going from the identity towards the change scales it: half of a 90 degree turn
                // is 45 degrees.
                glm::quat delta =
                    glm::slerp(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), AnimationPoseMath::ToQuat(mean), amount);
                property.Value = AnimationPoseMath::FromQuat(AnimationPoseMath::ToQuat(base) * delta);
            } else {
                property.Value = base + mean * amount;
            }
            continue;
        }
        float amount = coverage * _layerWeight;
        if (rotation) {
            property.Value = AnimationPoseMath::FromQuat(
                glm::slerp(AnimationPoseMath::ToQuat(base), AnimationPoseMath::ToQuat(mean), amount));
        } else {
            property.Value = base + (mean - base) * amount;
        }
    }
}

void AnimationPose::Apply() {
    for (int index : _touched) {
        Write(_properties[static_cast<std::size_t>(index)]);
    }
}

void AnimationPose::Write(Property& property) {
    // Parameters come before the object check because they need no object.
    if (property.Kind == CurveProperty::Parameter) {
        if (_parameters) {
            _parameters(property.Name, property.Value.x);
        }
        return;
    }
    auto* object = property.Object.Get();
    if (!object) {
        return;
    }
    auto& transform = object->GetTransform();
    switch (property.Kind) {
        case CurveProperty::Position:
            transform.LocalPosition = glm::vec3(property.Value);
            return;
        case CurveProperty::Rotation:
            transform.LocalRotation = AnimationPoseMath::ToQuat(property.Value);
            return;
        case CurveProperty::Scale:
            transform.LocalScale = glm::vec3(property.Value);
            return;
        case CurveProperty::Active: {
            bool active = property.Value.x >= 0.5f;
            // SetActive is called only on a change, not again in every frame.
            if (object->IsActiveSelf() != active) {
                object->SetActive(active);
            }
            return;
        }
        default:
            break;
    }
    auto* component = property.Target.Get();
    // Field is null when the name wasn't found at binding or an earlier write was refused.
    if (!component || !property.Field) {
        return;
    }
    try {
        WriteField(property, *component);
    } catch (const Commons::FormatException&) {
        // A value the field refuses (a fraction for a whole number, say) would fail every frame: the field is
        // reported once and left alone from then on.
        property.Field = nullptr;
        // The field stays off until Rebind drops the entry and a later binding looks the field up
        // again.
        Commons::ReportError(std::current_exception(), "animated field " + property.Name);
    }
}

// A refusal of the rounded number, or of any other kind of value, passes on to Write, which
// switches the field off. For whole-number fields 2.6 is refused and 3 is set instead.
void AnimationPose::WriteField(Property& property, Component& component) {
    switch (property.Field->Kind) {
        case FieldKind::Number:
            try {
                property.Field->Set(component, FieldValue(static_cast<double>(property.Value.x)));
            } catch (const Commons::FormatException&) {
                // A whole-number field: the nearest whole number.
                property.Field->Set(component, FieldValue(std::round(static_cast<double>(property.Value.x))));
            }
            break;
        case FieldKind::Enum:
            property.Field->Set(component, FieldValue(std::round(static_cast<double>(property.Value.x))));
            break;
        case FieldKind::Boolean:
            property.Field->Set(component, FieldValue(property.Value.x >= 0.5f));
            break;
        case FieldKind::Color:
        case FieldKind::Vector:
            property.Field->Set(component, FieldValue(property.Value));
            break;
        default:
            break;
    }
}

}  // namespace Zentor::Engine
