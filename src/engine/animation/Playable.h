// The graph a director builds from a timeline: one node a clip (with the behaviour its clip type made), one mixer
// node a track with the track's clips as its inputs, evaluated once a frame.
//
// Game code extends timelines by writing behaviours:
//
//     struct ShakeBehaviour : PlayableBehaviour {
//         float Strength = 0.0f;  // keyed over the clip by content ("Keys": [{"Field": "Strength", ...}])
//         void OnBehaviourPlay(Playable& playable, const FrameData& frame) override;  // the clip starts
//         void ProcessFrame(Playable& playable, const FrameData& frame, GameObject* bound) override;
//     };
//     BOOST_DESCRIBE_STRUCT(ShakeBehaviour, (), (Strength))
//
// and making them in a clip type's CreatePlayable (TimelineAsset.h) with graph.Create(behaviour). A mixer is a
// behaviour on the track's node that reads its inputs: playable.InputWeight(i) (1 inside clip i, ramping across blends
// and overlaps, 0 outside) and playable.InputBehaviour<T>(i), in the track's clip order.
//
// One evaluation calls, over the whole graph: PrepareFrame on each node before its inputs, then ProcessFrame on the
// inputs before the node, so that a mixer sees what its clips did this frame. OnBehaviourPlay and OnBehaviourPause
// come when a clip's node starts and stops playing; they reach the node's inputs too.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Zentor::Engine {

class GameObject;
class Playable;
class PlayableDirector;
class PlayableGraph;
class TimelineClip;

enum class PlayState : std::uint8_t { Paused, Playing };

struct FrameData {
    /// Seconds of the timeline that this evaluation moved on (0 for a jump or a manual evaluation).
    double DeltaTime = 0.0;
    /// This node's weight as its parent track sees it.
    float Weight = 1.0f;
    /// Paused when the node stops because its clip was left or the graph stops.
    PlayState EffectivePlayState = PlayState::Playing;
    /// False when a tool evaluates for a preview: clips that send cues to the game stay quiet then.
    bool Running = true;
};

class PlayableBehaviour {
public:
    PlayableBehaviour() = default;
    PlayableBehaviour(const PlayableBehaviour&) = default;
    PlayableBehaviour& operator=(const PlayableBehaviour&) = default;
    virtual ~PlayableBehaviour() = default;

    /// Once the graph is built, and when it is torn down.
    virtual void OnGraphStart(Playable& playable);
    virtual void OnGraphStop(Playable& playable);
    virtual void OnBehaviourPlay(Playable& playable, const FrameData& frame);
    virtual void OnBehaviourPause(Playable& playable, const FrameData& frame);
    virtual void PrepareFrame(Playable& playable, const FrameData& frame);
    /// bound is the object the director binds to the node's track (null when none, or for nodes of no track).
    virtual void ProcessFrame(Playable& playable, const FrameData& frame, GameObject* bound);
};

/// Sets a described number, flag or vector member of a behaviour by name ("Strength", "Offset.y"); false when T has
/// no such member.
using KeyedFieldSetter = std::function<bool(PlayableBehaviour&, std::string_view field, float value)>;

template <class T>
KeyedFieldSetter MakeKeyedFieldSetter();

class Playable {
public:
    struct Input {
        Playable* Node = nullptr;
        float Weight = 0.0f;
    };

    PlayableGraph& Graph() const { return *_graph; }
    PlayableBehaviour* Behaviour() const { return _behaviour.get(); }
    template <class T>
    T* BehaviourAs() const {
        return dynamic_cast<T*>(_behaviour.get());
    }

    int InputCount() const { return static_cast<int>(Inputs.size()); }
    /// Null and 0 for an index out of range.
    Playable* InputAt(int index) const;
    float InputWeight(int index) const;
    template <class T>
    T* InputBehaviour(int index) const {
        auto* input = InputAt(index);
        return input ? input->BehaviourAs<T>() : nullptr;
    }
    /// Appends an input; returns its index.
    int AddInput(Playable& node, float weight = 1.0f);

    /// The node's own time: for a clip's node, seconds into the clip (clip-in and speed applied).
    double Time = 0.0;
    double Duration = 0.0;
    /// Time given to this node passes on to its inputs (a group of controls under one clip).
    bool PropagateTime = false;
    std::vector<Input> Inputs;

    PlayState State() const { return _state; }
    /// The clip whose node this is; null for other nodes.
    const TimelineClip* Clip() const { return _clip; }

private:
    friend class PlayableGraph;
    friend class PlayableDirector;
    PlayableGraph* _graph = nullptr;
    std::unique_ptr<PlayableBehaviour> _behaviour;
    KeyedFieldSetter _fieldSetter;
    PlayState _state = PlayState::Paused;
    const TimelineClip* _clip = nullptr;
};

class PlayableGraph {
public:
    explicit PlayableGraph(PlayableDirector& director) : _director(&director) {}
    PlayableGraph(const PlayableGraph&) = delete;
    PlayableGraph& operator=(const PlayableGraph&) = delete;

    /// A node carrying a copy of behaviour; its described members can be keyed over a clip.
    template <class T>
        requires std::is_base_of_v<PlayableBehaviour, T>
    Playable& Create(T behaviour) {
        auto& node = CreateEmpty();
        node._behaviour = std::make_unique<T>(std::move(behaviour));
        node._fieldSetter = MakeKeyedFieldSetter<T>();
        return node;
    }
    /// A node without a behaviour (a plain mixer).
    Playable& CreateEmpty();

    PlayableDirector& Director() const { return *_director; }
    /// The object that carries the director.
    GameObject& Owner() const;
    /// The director's time, in seconds.
    double RootTime() const;
    /// The object the director's reference table holds for key, or null.
    GameObject* Resolve(std::string_view key) const;

    // For the director.
    void SetPlayState(Playable& node, PlayState state, const FrameData& frame);
    void SetTime(Playable& node, double time);
    void Prepare(Playable& node, const FrameData& frame);
    void Process(Playable& node, const FrameData& frame, GameObject* bound);
    void StartAll();
    void StopAll();

private:
    friend class PlayableDirector;
    PlayableDirector* _director;
    std::deque<std::unique_ptr<Playable>> _nodes;
};

namespace PlayableDetail {

template <class M>
bool SetKeyed(M& member, std::string_view channel, float value) {
    if constexpr (std::is_same_v<M, bool>) {
        member = value >= 0.5f;
        return channel.empty();
    } else if constexpr (std::is_integral_v<M>) {
        member = static_cast<M>(value < 0.0f ? value - 0.5f : value + 0.5f);
        return channel.empty();
    } else if constexpr (std::is_floating_point_v<M>) {
        member = static_cast<M>(value);
        return channel.empty();
    } else if constexpr (std::is_same_v<M, glm::vec2> || std::is_same_v<M, glm::vec3> || std::is_same_v<M, glm::vec4>) {
        static constexpr std::string_view names[] = {"x", "y", "z", "w"};
        static constexpr std::string_view colours[] = {"r", "g", "b", "a"};
        for (int index = 0; index < M::length(); ++index) {
            if (channel == names[index] || channel == colours[index]) {
                member[index] = value;
                return true;
            }
        }
        return false;
    } else {
        return false;
    }
}

}  // namespace PlayableDetail

template <class T>
KeyedFieldSetter MakeKeyedFieldSetter() {
    if constexpr (boost::describe::has_describe_members<T>::value) {
        return [](PlayableBehaviour& behaviour, std::string_view field, float value) {
            auto& target = static_cast<T&>(behaviour);
            auto dot = field.find('.');
            std::string_view name = field.substr(0, dot);
            std::string_view channel = dot == std::string_view::npos ? std::string_view() : field.substr(dot + 1);
            bool done = false;
            using Members = boost::describe::describe_members<T, boost::describe::mod_any_access>;
            boost::mp11::mp_for_each<Members>([&](auto member) {
                if (!done && name == member.name) {
                    done = PlayableDetail::SetKeyed(target.*member.pointer, channel, value);
                }
            });
            return done;
        };
    } else {
        return {};
    }
}

}  // namespace Zentor::Engine
