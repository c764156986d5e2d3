/*
 * Turns the tutorial's authored battle data into typed values. A resource path becomes a variant
 * holding whichever kind of director blueprint is stored there, Guid text becomes a Guid or an
 * exception naming the text, and authored floats pass through decimal text into fixed point. The
 * functions share no state, so they may be called in any order.
 */
#include "combat/tutorial/FtueDirectorBlueprints.h"

#include "engine/assets/Resources.h"
#include "foundation/errors/Exceptions.h"

#include <fmt/format.h>

namespace Zentor::Tidereach::Game {

// An authored 0.1 is held as the float 0.100000001490116; printed with seven significant digits it
// is "0.1" again, and that text is parsed. Converting the float directly would carry the binary
// error into the fixed-point amounts.
Commons::FixedPoint FtueAuthoredFixedPoint(float value) {
    // Seven significant digits are all a float holds; the decimal text, not the float's binary value, is meant.
    return Commons::FixedPoint::Parse(fmt::format("{:.7g}", static_cast<double>(value)));
}

Commons::FixedPoint FtueAbilityEffect::AmountModifiedValue() const {
    return FtueAuthoredFixedPoint(AmountModified);
}

Commons::FixedPoint FtueAbilityEffect::CurrentValueValue() const {
    return FtueAuthoredFixedPoint(CurrentValue);
}

Commons::FixedPoint FtueAbilityEffect::DeltaValue() const {
    return FtueAuthoredFixedPoint(Delta);
}

Commons::Guid ParseFtueGuid(const std::string& text) {
    auto parsed = Commons::Guid::TryParse(text);
    if (!parsed) {
        throw Commons::FormatException("'" + text + "' in the tutorial's battle script is not a Guid.");
    }
    return *parsed;
}

FtueCombatDirectorBlueprint LoadFtueCombatDirectorBlueprint(std::string_view path) {
    if (path.empty()) {
        return {};
    }
    // The types are tried in turn and the first load that yields a record wins; a null result only
    // means trying the next type. A new blueprint type needs its own branch here as well as its
    // place in the variant.
    if (auto blueprint = Engine::Resources::Load<FtueCombatInitializedDirectorBlueprint>(path)) {
        return std::shared_ptr<const FtueCombatInitializedDirectorBlueprint>(std::move(blueprint));
    }
    if (auto blueprint = Engine::Resources::Load<FtueWaveStartedDirectorBlueprint>(path)) {
        return std::shared_ptr<const FtueWaveStartedDirectorBlueprint>(std::move(blueprint));
    }
    if (auto blueprint = Engine::Resources::Load<FtueTurnStartedDirectorBlueprint>(path)) {
        return std::shared_ptr<const FtueTurnStartedDirectorBlueprint>(std::move(blueprint));
    }
    if (auto blueprint = Engine::Resources::Load<FtueAbilityExecutionDirectorBlueprint>(path)) {
        return std::shared_ptr<const FtueAbilityExecutionDirectorBlueprint>(std::move(blueprint));
    }
    if (auto blueprint = Engine::Resources::Load<FtueCombatEndedDirectorBlueprint>(path)) {
        return std::shared_ptr<const FtueCombatEndedDirectorBlueprint>(std::move(blueprint));
    }
    return {};
}

}  // namespace Zentor::Tidereach::Game
