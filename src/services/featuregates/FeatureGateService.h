// Turns every feature gate into a model with a state and the player levels still missing, and re-evaluates them all
// whenever the player's level changes. Screens read the models and follow their events; main thread only.
#pragma once

#include "foundation/lifetime/Lifetime.h"
#include "foundation/modules/ModuleBase.h"
#include "services/catalogue/ServiceBase.h"
#include "services/featuregates/FeatureGate.h"
#include "services/profiles/PlayerProfileModel.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

enum class FeatureGateState : std::int32_t { ComingSoon = 0, Locked = 1, Unlocked = 2 };
BOOST_DESCRIBE_ENUM(FeatureGateState, ComingSoon, Locked, Unlocked)

class FeatureGateModel {
public:
    /// Levels remaining for a gate that has not been evaluated.
    static constexpr std::int32_t UnevaluatedLevelsRemaining = 999;

    /// Raises nothing.
    FeatureGateModel(FeatureGate blueprint, FeatureGateState state, std::int32_t levelsRemaining)
        : _blueprint(std::move(blueprint)), _state(state), _levelsRemaining(levelsRemaining) {}

    const FeatureGate& Blueprint() const { return _blueprint; }

    FeatureGateState State() const { return _state; }
    /// Raises StateChanged on every call, also for the same state.
    void SetState(FeatureGateState state);

    /// The gate's level minus the player's; zero or negative once reached.
    std::int32_t LevelsRemaining() const { return _levelsRemaining; }
    /// Raises LevelsRemainingChanged on every call.
    void SetLevelsRemaining(std::int32_t levelsRemaining);

    ValueChangedCallback<FeatureGateState> StateChanged;
    ValueChangedCallback<std::int32_t> LevelsRemainingChanged;

private:
    FeatureGate _blueprint;
    FeatureGateState _state;
    std::int32_t _levelsRemaining;
};

class FeatureGateService {
public:
    explicit FeatureGateService(FeatureGateRepository repository);
    ~FeatureGateService() { _lifetime.End(); }
    FeatureGateService(const FeatureGateService&) = delete;
    FeatureGateService& operator=(const FeatureGateService&) = delete;

    Commons::Lifetime& GetLifetime() { return _lifetime; }

    /// Evaluates every authored gate (a later gate of the same id replaces an earlier one) and follows the player's
    /// level from now on. Raises no event.
    void Initialize(std::shared_ptr<PlayerProfileModel> profileModel);

    /// The gate's model; an unknown id gets a ComingSoon model, cached, with 999 levels remaining.
    std::shared_ptr<FeatureGateModel> Get(const std::string& id);
    /// The gates that open exactly at playerLevel, in cache order.
    std::vector<std::shared_ptr<FeatureGateModel>> GetAllUnlockedAt(std::int32_t playerLevel) const;
    /// The first gate, by level, that opens above playerLevel; null when none does.
    std::shared_ptr<FeatureGateModel> GetNext(std::int32_t playerLevel) const;

    /// The state of gate for a player of that level at that moment. The service passes the local wall-clock time:
    /// availability dates are authored as local dates, the same for every player wherever they are.
    static FeatureGateState GetGateState(const FeatureGate& gate, std::int32_t playerLevel, Commons::DateTime now);

private:
    void Evaluate(FeatureGateModel& model, std::int32_t playerLevel) const;
    std::int32_t PlayerLevel() const;
    bool IsAuthored(const std::string& id) const;

    FeatureGateRepository _repository;
    /// Cache order is the order ids were first stored.
    std::vector<std::shared_ptr<FeatureGateModel>> _models;
    std::map<std::string, std::size_t> _index;
    std::shared_ptr<PlayerProfileModel> _profileModel;
    Commons::Lifetime _lifetime;
};

class FeatureGateModule final : public Commons::ModuleBase {
public:
    /// Loads the authored gates and registers FeatureGateService.
    void Initialize() override;
    /// Evaluates the gates against the loaded profile.
    Commons::Task<> Start() override;
};

}  // namespace Zentor::Tidereach::Game
