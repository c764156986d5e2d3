// Nodes that deal with status effects as such: counting and removing them, muting abilities, and triggering an
// ability out of turn.
#include "battle/abilities/LastingEffectController.h"
#include "battle/abilities/RandomPicker.h"

namespace Zentor::Tidereach {

// Adds conditions to the base test: the target must live and its triggered ability must be set and
// ready. The null test stands before IsReady, so an effect whose ability is not set yet reads as
// inactive instead of being dereferenced. The answer can change from one call to the next as the
// ability's readiness changes, without the effect being removed.
bool TriggerAbilityEffect::IsActive() const {
    return StatusEffectState::IsActive() && IsAlive(*Target) && TriggeredAbility != nullptr &&
           TriggeredAbility->IsReady();
}

namespace EffectNodesDetail {

/// Whether an effect is among those a handling node sees: active, of the given controller, of the given behaviour.
bool Qualifies(const StatusEffectState& effect, const std::string* controller, StatusEffectBehaviour behaviour) {
    if (!effect.IsActive()) {
        return false;
    }
    // A null pointer and an empty id both mean that effects of every controller pass.
    if (controller != nullptr && !controller->empty() && effect.Controller != *controller) {
        return false;
    }
    // A value without a case ends in the false below; ReadBehaviour throws for such values before
    // they get here.
    switch (behaviour) {
        case StatusEffectBehaviour::Any:
            return true;
        case StatusEffectBehaviour::Buff:
            return IsBuff(effect);
        case StatusEffectBehaviour::Debuff:
            return IsDebuff(effect);
    }
    return false;
}

// Reads input 1, with Any when it is absent. Both callers ask for it once per target, so a node
// without targets never rejects a bad value.
StatusEffectBehaviour ReadBehaviour(const NodeInputs& inputs) {
    const auto behaviour = inputs.Optional<StatusEffectBehaviour>(1, StatusEffectBehaviour::Any);
    // An enum can hold a number that none of its names has, so the range is tested on the integer.
    // A further behaviour needs this upper bound raised as well as its own case in Qualifies.
    if (static_cast<int32_t>(behaviour) < 0 || static_cast<int32_t>(behaviour) > 2) {
        throw Commons::NotSupportedException("Specified status effect behaviour is not supported.");
    }
    return behaviour;
}

// Yields one number per target in target order, dead targets included. Targets with two, no and
// one matching effects give 2, 0, 1; the zero is kept so that positions still line up with the
// target list.
class CountActiveEffectsController final : public AbilityNodeController {
public:
    explicit CountActiveEffectsController(CombatState& state)
        : AbilityNodeController(state, "CountStatusEffects", "HandleActiveEffectsInputs") {}

protected:
    void Run(const NodeInputs& inputs, ExecutionResult& result) override {
        const CombatantList& targets = inputs.Targets(0, TurnOrder(), _scratch);
        // Leaves the result empty, as it was on entry, instead of turning it into a number list
        // without elements.
        if (targets.empty()) {
            return;
        }
        ExecutionResult::Numbers& counts = result.SetNumbers();
        counts.reserve(targets.size());
        ForEachTarget(targets, Everyone, [&](CombatantState& target, size_t /*index*/) {
            const std::string* controller = inputs.Optional<const std::string*>(2, nullptr);
            const StatusEffectBehaviour behaviour = ReadBehaviour(inputs);
            int32_t count = 0;
            for (const auto& effect : target.StatusEffects()) {
                count += Qualifies(*effect, controller, behaviour) ? 1 : 0;
            }
            counts.push_back(FixedPoint(count));
        });
    }

private:
    CombatantList _scratch;
};

// Never edits a target's effect list itself: each removal goes through the registry to the
// controller that applied the effect, since only that one knows what has to be undone.
class RemoveActiveEffectsController final : public AbilityNodeController {
public:
    // The registry is the one this controller is added to, and it owns the controller, so the
    // reference stays valid for the controller's life. The state's random source must already be
    // set here, because it is dereferenced for the picker during construction.
    RemoveActiveEffectsController(CombatState& state, CompositeAbilityNodeController& registry)
        : AbilityNodeController(state, "RemoveActiveEffects", "RemoveActiveEffectsInputs"),
          _registry(registry),
          _picker(*state.Random) {}

protected:
    void Run(const NodeInputs& inputs, ExecutionResult& /*result*/) override {
        const CombatantList& targets = inputs.Targets(0, TurnOrder(), _scratch);
        ForEachTarget(targets, Everyone, [&](CombatantState& target, size_t /*index*/) { RemoveFrom(inputs, target); });
    }

private:
    // The limit counts per target, not per node: a maximum of 2 over three targets can remove up
    // to six effects.
    void RemoveFrom(const NodeInputs& inputs, CombatantState& target) {
        const std::string* controller = inputs.Optional<const std::string*>(2, nullptr);
        const StatusEffectBehaviour behaviour = ReadBehaviour(inputs);
        const int32_t maxCount = inputs.Optional<int32_t>(3, 0);
        const auto condition = inputs.Optional<RemoveCondition>(4, RemoveCondition::All);
        if (condition == RemoveCondition::Random) {
            // The candidates are gathered in full before the first removal and are not tested
            // again, unlike in the ordered branch below. The list holds plain pointers, so the
            // effects must stay allocated until the last pick has been handled.
            _qualifying.clear();
            for (const auto& effect : target.StatusEffects()) {
                if (Qualifies(*effect, controller, behaviour)) {
                    _qualifying.push_back(effect.get());
                }
            }
            // Each pick is drawn just before its effect is removed.
            _picker.Start(_qualifying, maxCount, Commons::RandomCondition::Unique);
            StatusEffectState* effect = nullptr;
            while (_picker.Next(effect)) {
                _registry.GetStatusEffectController(*effect).Remove(*effect);
            }
            return;
        }
        // Each effect is tested when reached: removing one can change whether a later one qualifies.
        int32_t removed = 0;
        // Walking by position and asking for the size at each step keeps the loop valid if a
        // removal changes the list, where an iterator could dangle.
        const auto& effects = target.StatusEffects();
        for (size_t i = 0; i < effects.size(); ++i) {
            // A maximum below 1 means no limit. With a maximum of 2 and effects A, B, C, D of
            // which all but B qualify, A and C are removed and the loop stops on reaching D.
            if (maxCount >= 1 && removed >= maxCount) {
                break;
            }
            StatusEffectState& effect = *effects[i];
            if (Qualifies(effect, controller, behaviour)) {
                _registry.GetStatusEffectController(effect).Remove(effect);
                removed += 1;
            }
        }
    }

    CompositeAbilityNodeController& _registry;
    RandomPicker<StatusEffectState*> _picker;
    std::vector<StatusEffectState*> _qualifying;
    CombatantList _scratch;
};

// Input 1 is the assets id, input 2 the durations, and inputs 3 to 5 say per target whether the
// second, third and fourth active abilities are muted.
class MuteAbilitiesOverTimeController final : public LastingEffectController<MuteAbilitiesOverTimeEffect> {
public:
    explicit MuteAbilitiesOverTimeController(CombatState& state)
        : LastingEffectController(state, "MuteAbilities", "MuteAbilitiesOverTimeInputs") {}

protected:
    void Run(const NodeInputs& inputs, ExecutionResult& /*result*/) override {
        struct Read {
            const std::string* AssetsId;
            InputList<bool> Second;
            InputList<bool> Third;
            InputList<bool> Fourth;
        };
        // Filled at the first effect the callback gets and shared by the later ones, so a run that
        // applies nothing does not demand the required input 1.
        std::optional<Read> read;
        // Always a debuff: the behaviour is no input.
        auto lasting = [&] { return Lasting{inputs.List<int32_t>(2), AbilityBehaviour::Debuff}; };
        ApplyToTargets(inputs, lasting, [&](MuteAbilitiesOverTimeEffect& effect, size_t index) {
            if (!read) {
                const std::string* assetsId = inputs.Required<const std::string*>(1);
                auto second = inputs.List<bool>(3);
                auto third = inputs.List<bool>(4);
                read = Read{assetsId, second, third, inputs.List<bool>(5)};
            }
            SetAssetsId(effect, *read->AssetsId);
            // A flag list shorter than the targets repeats its last element: true, false over
            // three targets gives true, false, false.
            effect.AffectAbility2 = read->Second.ElementAtOrLast(index);
            effect.AffectAbility3 = read->Third.ElementAtOrLast(index);
            effect.AffectAbility4 = read->Fourth.ElementAtOrLast(index);
            // Must follow the three assignments, because SetMuted reads the flags from the effect.
            // Undo reads the same stored flags later, which is how it finds the abilities to
            // unmute.
            SetMuted(effect, true);
        });
    }

    /// Unmutes by the current flags; made at every removal, also of an effect already removed.
    void Undo(MuteAbilitiesOverTimeEffect& effect) override { SetMuted(effect, false); }

private:
    /// Mutes or unmutes the flagged abilities; the first active ability is never touched, missing ones are ignored.
    static void SetMuted(MuteAbilitiesOverTimeEffect& effect, bool mute) {
        const bool flags[] = {effect.AffectAbility2, effect.AffectAbility3, effect.AffectAbility4};
        const auto& abilities = effect.Target->ActiveAbilities;
        // Flag i belongs to the ability at position i + 1, which leaves position 0 alone. With two
        // active abilities only the first flag can have an effect, on position 1; the other two
        // fail the size test.
        for (size_t i = 0; i < 3; ++i) {
            if (flags[i] && i + 1 < abilities.size()) {
                abilities[i + 1]->IsMuted = mute;
            }
        }
    }
};

/// Lasts until the end of the target's next own turn; the reactive pass fires it before that when it can.
class TriggerAbilityController final : public LastingEffectController<TriggerAbilityEffect> {
public:
    explicit TriggerAbilityController(CombatState& state)
        : LastingEffectController(state, "TriggerAbility", "TriggerAbilityInputs") {}

protected:
    void Run(const NodeInputs& inputs, ExecutionResult& /*result*/) override {
        const std::string* assetsId = nullptr;
        // Always one turn: the duration is no input.
        auto lasting = [&] {
            // The 1 is the duration itself, in a list made on the spot, and not an input position
            // as in the reads of inputs 1 and 2.
            return Lasting{InputList<int32_t>(1), inputs.Optional<AbilityBehaviour>(2, AbilityBehaviour::Buff)};
        };
        ApplyToTargets(inputs, lasting, [&](TriggerAbilityEffect& effect, size_t /*index*/) {
            if (assetsId == nullptr) {
                assetsId = inputs.Required<const std::string*>(1);
            }
            SetAssetsId(effect, *assetsId);
            CombatantState& target = *effect.Target;
            // Calling front on an empty container is undefined, so a target without active
            // abilities raises an error first.
            if (target.ActiveAbilities.empty()) {
                throw Commons::NoElementsException("Sequence contains no elements");
            }
            // A plain pointer to an ability the target owns; the ability must outlive the effect,
            // since IsActive follows the pointer at each call.
            effect.TriggeredAbility = target.ActiveAbilities.front().get();
        });
    }

    /// Its time is counted at the turn's end, removed or not.
    void OnOwnTurnStart(TriggerAbilityEffect& /*effect*/) override {}
    void OnOwnTurnEnd(TriggerAbilityEffect& effect) override { effect.StepDuration(); }
};

}  // namespace EffectNodesDetail

void AddEffectNodeControllers(CompositeAbilityNodeController& registry, CombatState& state) {
    using namespace EffectNodesDetail;
    registry.Add(std::make_unique<CountActiveEffectsController>(state));
    registry.Add(std::make_unique<TriggerAbilityController>(state));
    registry.Add(std::make_unique<MuteAbilitiesOverTimeController>(state));
    // Gets the registry as well, because it hands each effect back to the controller that applied
    // it.
    registry.Add(std::make_unique<RemoveActiveEffectsController>(state, registry));
}

}  // namespace Zentor::Tidereach
