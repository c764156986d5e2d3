/*
 * Keeps one cached model per gate id, works out its state and missing levels, and updates the
 * authored gates when the player's level changes. Initialize subscribes to the profile and fills
 * the cache; later level changes go through Evaluate, which raises the models' events. _index maps
 * an id to its position in _models, so entries are replaced in place or appended, and positions
 * must not shift. The module registers the service first and calls Initialize in Start, which
 * needs the profile service.
 */
#include "services/featuregates/FeatureGateService.h"

#include "battle/state/StableSort.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "foundation/time/DateTimeProvider.h"
#include "services/profiles/PlayerProfileService.h"

#include <algorithm>
#include <limits>

namespace Zentor::Tidereach::Game {

// The field changes before the event is raised, so a handler that calls State reads the new value.
void FeatureGateModel::SetState(FeatureGateState state) {
    auto previous = std::exchange(_state, state);
    StateChanged.Raise(previous, _state);
}

void FeatureGateModel::SetLevelsRemaining(std::int32_t levelsRemaining) {
    auto previous = std::exchange(_levelsRemaining, levelsRemaining);
    LevelsRemainingChanged.Raise(previous, _levelsRemaining);
}

// Sorting here covers a repository that did not come from Load; Initialize then walks the gates in
// level order.
FeatureGateService::FeatureGateService(FeatureGateRepository repository) : _repository(std::move(repository)) {
    _repository.Sort();
}

// The date is tested first, so a gate before its date is ComingSoon whatever the player's level.
// Both bounds are inclusive: a gate of level 5 is Unlocked for a player of level 5 at the exact
// availability moment.
FeatureGateState FeatureGateService::GetGateState(const FeatureGate& gate, std::int32_t playerLevel,
                                                  Commons::DateTime now) {
    if (now < gate.AvailabilityDate.Value) {
        return FeatureGateState::ComingSoon;
    }
    if (playerLevel < gate.PlayerLevel) {
        return FeatureGateState::Locked;
    }
    return FeatureGateState::Unlocked;
}

bool FeatureGateService::IsAuthored(const std::string& id) const {
    return std::ranges::any_of(_repository.GetAll(), [&id](const FeatureGate& gate) { return gate.Id == id; });
}

// Without a profile the level is 0, so dated-in gates above level 0 start as Locked until a
// profile arrives.
std::int32_t FeatureGateService::PlayerLevel() const {
    const auto& profile = _profileModel ? _profileModel->GetPlayerProfile() : std::nullopt;
    return profile ? profile->Level : 0;
}

void FeatureGateService::Evaluate(FeatureGateModel& model, std::int32_t playerLevel) const {
    const auto& gate = model.Blueprint();
    // 64 bits: the unreachable level of an unknown gate minus a negative level must not wrap.
    auto remaining = static_cast<std::int64_t>(gate.PlayerLevel) - playerLevel;
    // A gate at 2147483647 and a player at -1 give 2147483648, which the clamp lowers to
    // 2147483647 so that the cast below keeps the value.
    remaining = std::clamp<std::int64_t>(remaining, std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max());
    // The state is set before the levels, so a StateChanged handler still reads the old
    // LevelsRemaining. When a player goes from 4 to 5, the handler of a level 5 gate sees Unlocked
    // with 1 level remaining.
    model.SetState(GetGateState(gate, playerLevel, Commons::DateTimeProvider::LocalNow()));
    model.SetLevelsRemaining(static_cast<std::int32_t>(remaining));
}

void FeatureGateService::Initialize(std::shared_ptr<PlayerProfileModel> profileModel) {
    if (!profileModel) {
        throw Commons::ArgumentNullException("profileModel");
    }
    _profileModel = std::move(profileModel);
    _profileModel->PlayerProfileChanged.Subscribe(
        *this, [this](const std::optional<PlayerProfile>& previous, const std::optional<PlayerProfile>& current) {
            // A first profile has no previous one and passes this check. Profile changes at the
            // same level are dropped, so dates are compared again at a level change, not as time
            // passes.
            if (!current || (previous && previous->Level == current->Level)) {
                return;
            }
            // By index: a handler of one gate may ask for another, which then joins the cache.
            for (std::size_t index = 0; index < _models.size(); ++index) {
                // Copies the pointer, because a handler that adds a gate may make the vector
                // reallocate while this model is in use.
                auto model = _models[index];
                if (IsAuthored(model->Blueprint().Id)) {  // an unknown gate stays coming soon
                    Evaluate(*model, current->Level);
                }
            }
        });
    auto level = PlayerLevel();
    auto now = Commons::DateTimeProvider::LocalNow();
    for (const auto& gate : _repository.GetAll()) {
        auto remaining = static_cast<std::int32_t>(std::clamp<std::int64_t>(
            static_cast<std::int64_t>(gate.PlayerLevel) - level, std::numeric_limits<std::int32_t>::min(),
            std::numeric_limits<std::int32_t>::max()));
        auto model = std::make_shared<FeatureGateModel>(gate, GetGateState(gate, level, now), remaining);
        // With two gates of one id at levels 3 and 7, the level 7 model takes over the position of
        // the level 3 one.
        auto found = _index.find(gate.Id);
        if (found != _index.end()) {
            _models[found->second] = model;
        } else {
            _index.emplace(gate.Id, _models.size());
            _models.push_back(model);
        }
    }
}

std::shared_ptr<FeatureGateModel> FeatureGateService::Get(const std::string& id) {
    auto found = _index.find(id);
    if (found != _index.end()) {
        return _models[found->second];
    }
    // ComingSoon is given directly: GetGateState would call this gate Locked, as its date is the
    // earliest moment and its level is out of reach.
    auto model = std::make_shared<FeatureGateModel>(_repository.Get(id), FeatureGateState::ComingSoon,
                                                    FeatureGateModel::UnevaluatedLevelsRemaining);
    _index.emplace(id, _models.size());
    _models.push_back(model);
    return model;
}

std::vector<std::shared_ptr<FeatureGateModel>> FeatureGateService::GetAllUnlockedAt(std::int32_t playerLevel) const {
    std::vector<std::shared_ptr<FeatureGateModel>> unlocked;
    for (const auto& model : _models) {
        // Compares the levels, not State, so a gate whose date has not come is included too.
        if (model->Blueprint().PlayerLevel == playerLevel) {
            unlocked.push_back(model);
        }
    }
    return unlocked;
}

std::shared_ptr<FeatureGateModel> FeatureGateService::GetNext(std::int32_t playerLevel) const {
    // Sorts a copy because _index depends on the order of _models. The cache itself can be out of
    // level order after a replacement in place or a late addition by Get.
    auto ordered = _models;
    StableSort(ordered, [](const auto& first, const auto& second) {
        return first->Blueprint().PlayerLevel < second->Blueprint().PlayerLevel;
    });
    auto next = std::ranges::find_if(
        ordered, [playerLevel](const auto& model) { return model->Blueprint().PlayerLevel > playerLevel; });
    return next == ordered.end() ? nullptr : *next;
}

void FeatureGateModule::Initialize() {
    Commons::RegisterService<FeatureGateService>(std::make_shared<FeatureGateService>(FeatureGateRepository::Load()));
}

Commons::Task<> FeatureGateModule::Start() {
    auto profiles = Commons::ServiceLocator<PlayerProfileService>::SharedService();
    if (!profiles) {
        throw Commons::InvalidOperationException("The feature gates start after the player profile.");
    }
    Commons::ServiceLocator<FeatureGateService>::Service().Initialize(profiles->Model());
    return Commons::CompletedTask();
}

}  // namespace Zentor::Tidereach::Game
