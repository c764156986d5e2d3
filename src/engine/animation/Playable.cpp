/*
 * Walks the node graph for a director: play state and time run down from a node to its inputs,
 * PrepareFrame runs from the top down and ProcessFrame from the bottom up. Prepare and Process
 * follow only inputs that are playing, and multiply the weights along the way. StartAll and
 * StopAll instead go over the flat list of nodes, whether connected or not. The graph owns its
 * nodes, and the pointers between them are valid as long as it lives.
 */
#include "engine/animation/Playable.h"

#include "engine/animation/PlayableDirector.h"
#include "engine/scene/GameObject.h"

namespace Zentor::Engine {

void PlayableBehaviour::OnGraphStart(Playable& /*playable*/) {}
void PlayableBehaviour::OnGraphStop(Playable& /*playable*/) {}
void PlayableBehaviour::OnBehaviourPlay(Playable& /*playable*/, const FrameData& /*frame*/) {}
void PlayableBehaviour::OnBehaviourPause(Playable& /*playable*/, const FrameData& /*frame*/) {}
void PlayableBehaviour::PrepareFrame(Playable& /*playable*/, const FrameData& /*frame*/) {}
void PlayableBehaviour::ProcessFrame(Playable& /*playable*/, const FrameData& /*frame*/, GameObject* /*bound*/) {}

// Null also comes back for a valid index whose clip produced no node, so callers must test the
// result even inside InputCount.
Playable* Playable::InputAt(int index) const {
    if (index < 0 || index >= InputCount()) {
        return nullptr;
    }
    return Inputs[static_cast<std::size_t>(index)].Node;
}

float Playable::InputWeight(int index) const {
    if (index < 0 || index >= InputCount()) {
        return 0.0f;
    }
    return Inputs[static_cast<std::size_t>(index)].Weight;
}

int Playable::AddInput(Playable& node, float weight) {
    Inputs.push_back({&node, weight});
    return InputCount() - 1;
}

Playable& PlayableGraph::CreateEmpty() {
    auto& node = _nodes.emplace_back(std::make_unique<Playable>());
    node->_graph = this;
    return *node;
}

GameObject& PlayableGraph::Owner() const {
    return _director->GetGameObject();
}

double PlayableGraph::RootTime() const {
    return _director->Time();
}

GameObject* PlayableGraph::Resolve(std::string_view key) const {
    return _director->GetReferenceValue(key);
}

// Does nothing if the node already has the state, and then its inputs are not visited either. The
// state is stored before the callback, so a behaviour that reads State() sees the new one; a node
// hears of the change before its inputs do.
void PlayableGraph::SetPlayState(Playable& node, PlayState state, const FrameData& frame) {
    if (node._state == state) {
        return;
    }
    node._state = state;
    if (node._behaviour) {
        if (state == PlayState::Playing) {
            node._behaviour->OnBehaviourPlay(node, frame);
        } else {
            node._behaviour->OnBehaviourPause(node, frame);
        }
    }
    for (const auto& input : node.Inputs) {
        if (input.Node) {
            SetPlayState(*input.Node, state, frame);
        }
    }
}

void PlayableGraph::SetTime(Playable& node, double time) {
    node.Time = time;
    // Without PropagateTime the inputs keep times of their own, as under a track mixer, where
    // every clip has its own local time.
    if (!node.PropagateTime) {
        return;
    }
    for (const auto& input : node.Inputs) {
        if (input.Node) {
            SetTime(*input.Node, time);
        }
    }
}

void PlayableGraph::Prepare(Playable& node, const FrameData& frame) {
    if (node._behaviour) {
        node._behaviour->PrepareFrame(node, frame);
    }
    for (const auto& input : node.Inputs) {
        if (input.Node && input.Node->_state == PlayState::Playing) {
            FrameData inner = frame;
            // Weights multiply down the graph: a clip at 0.5 with an input at 0.5 gives that input
            // 0.25. The copy keeps siblings from seeing each other's weight.
            inner.Weight = frame.Weight * input.Weight;
            Prepare(*input.Node, inner);
        }
    }
}

void PlayableGraph::Process(Playable& node, const FrameData& frame, GameObject* bound) {
    for (const auto& input : node.Inputs) {
        // A clip that is just being left is still Playing here with weight 0, which is how it gets
        // its last ProcessFrame.
        if (input.Node && input.Node->_state == PlayState::Playing) {
            FrameData inner = frame;
            inner.Weight = frame.Weight * input.Weight;
            Process(*input.Node, inner, bound);
        }
    }
    if (node._behaviour) {
        node._behaviour->ProcessFrame(node, frame, bound);
    }
}

void PlayableGraph::StartAll() {
    // The loop goes by index because OnGraphStart may create nodes: that would invalidate
    // iterators, and the new nodes get started too.
    for (std::size_t index = 0; index < _nodes.size(); ++index) {
        auto& node = *_nodes[index];
        if (node._behaviour) {
            node._behaviour->OnGraphStart(node);
        }
    }
}

void PlayableGraph::StopAll() {
    FrameData frame;
    frame.EffectivePlayState = PlayState::Paused;
    frame.Running = !_director->Preview;
    for (std::size_t index = 0; index < _nodes.size(); ++index) {
        auto& node = *_nodes[index];
        if (node._state == PlayState::Playing && node._behaviour) {
            // Set before the callback, as in SetPlayState. The list is flat, so inputs are reached
            // by their own turn and each playing node is paused once.
            node._state = PlayState::Paused;
            node._behaviour->OnBehaviourPause(node, frame);
        }
        node._state = PlayState::Paused;
    }
    // A second pass, so that OnGraphStop finds every node already paused, whatever the order in
    // which the nodes were made.
    for (std::size_t index = 0; index < _nodes.size(); ++index) {
        auto& node = *_nodes[index];
        if (node._behaviour) {
            node._behaviour->OnGraphStop(node);
        }
    }
}

}  // namespace Zentor::Engine
