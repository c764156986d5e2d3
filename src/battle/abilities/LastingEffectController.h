// The life that every lasting status effect shares: applied to each living target, counted at the target's own
// turns, and ended (with what it changed taken back) when its time is up or something removes it. Each kind of
// effect says only what differs: what it reads and changes when applied, and what it undoes.
#pragma once

#include <optional>
#include <string>

#include "battle/abilities/AbilityNodeController.h"

namespace Zentor::Tidereach {

template <typename Effect>
class LastingEffectController : public StatusEffectNodeController {
public:
    using StatusEffectNodeController::StatusEffectNodeController;

    void StartOwnTurn(StatusEffectState& effect) final { OnOwnTurnStart(GetEffect<Effect>(effect)); }

    /// Runs at every turn end of the target, also for an effect removed long ago.
    void EndOwnTurn(StatusEffectState& effect) final {
        Effect& typed = GetEffect<Effect>(effect);
        OnOwnTurnEnd(typed);
        // Expiring only ever ends an effect, so one look decides both steps.
        if (typed.IsActive()) {
            return;
        }
        if (!typed.IsRemoved) {
            Expire(typed);
        }
        Remove(typed);
    }

    /// Undoes the effect's change (every time), then marks it removed (the first time only).
    void Remove(StatusEffectState& effect) final {
        Effect& typed = GetEffect<Effect>(effect);
        Undo(typed);
        typed.Remove();
    }

    void AbilityExecuted(StatusEffectState& effect, AbilityState& ability) final {
        OnAbilityExecuted(GetEffect<Effect>(effect), ability);
    }

protected:
    /// How long the effect lasts on one target and whether it helps or harms.
    struct Lasting {
        InputList<int32_t> Duration;
        std::optional<AbilityBehaviour> Behaviour;
    };

    /// The usual reading: a list of durations at one index, then the behaviour at another.
    static Lasting ReadLasting(const NodeInputs& inputs, size_t durationIndex, size_t behaviourIndex,
                               AbilityBehaviour fallback) {
        auto duration = inputs.List<int32_t>(durationIndex);
        return Lasting{duration, inputs.Optional<AbilityBehaviour>(behaviourIndex, fallback)};
    }

    /// Applies the effect to every living target in order: the target's one effect of this kind is re-initialised
    /// (`readLasting` is called at the first target), `apply` reads the kind's own inputs and makes its change for
    /// the k-th target, and the target is told.
    template <typename ReadLasting, typename Apply>
    void ApplyToTargets(const NodeInputs& inputs, ReadLasting readLasting, Apply apply) {
        const CombatantList& targets = inputs.Targets(0, TurnOrder(), _targets);
        std::optional<Lasting> lasting;
        ForEachTarget(targets, OnlyLiving, [&](CombatantState& target, size_t index) {
            // Read before the effect is made: a bad input must not leave the target an effect without a controller.
            if (!lasting) {
                lasting = readLasting();
            }
            Effect& effect = target.GetOrCreateStatusEffects<Effect>();
            Attach(effect, inputs, target, lasting->Duration.ElementAtOrLast(index), lasting->Behaviour);
            apply(effect, index);
            target.OnEffectAction(effect);
        });
    }

    /// Sets the effect's assets id; an effect is mostly applied again with the id it has, which is then not copied.
    static void SetAssetsId(Effect& effect, const std::string& assetsId) {
        if (effect.AssetsId != assetsId) {
            effect.AssetsId = assetsId;
        }
    }

    /// At the target's turn start: one turn of the effect's time has gone.
    virtual void OnOwnTurnStart(Effect& effect) { effect.StepDuration(); }
    virtual void OnOwnTurnEnd(Effect& /*effect*/) {}
    /// When the effect's time ran out at this turn end and nothing had removed it.
    virtual void Expire(Effect& effect) { Remove(effect); }
    /// Takes back what the effect changed; made at every removal.
    virtual void Undo(Effect& /*effect*/) {}
    virtual void OnAbilityExecuted(Effect& /*effect*/, AbilityState& /*ability*/) {}

private:
    CombatantList _targets;
};

}  // namespace Zentor::Tidereach
