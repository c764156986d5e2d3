/*
 * Gathers one snapshot of the player from the profile, character, wallet, team and configuration
 * services. PlayerProfileEventFactory keeps the sources and runs a new PlayerProfileEventBuilder
 * over them for each event; each Add step fills its own fields and does nothing, or reports zero
 * amounts for the wallet, when its source is missing. The steps do not read each other's results,
 * so their order does not affect the figures. StrongestTeamNames does the one larger calculation,
 * matching team members to heroes and comparing the teams' power.
 */
#include "services/analytics/PlayerProfileEventFactory.h"

#include "backend/gateway/ApiGatewayClient.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/characters/CharacterService.h"
#include "services/profiles/PlayerProfileService.h"
#include "services/resources/ResourceService.h"

#include <algorithm>
#include <map>

namespace Zentor::Tidereach::Game {
namespace PlayerProfileEventFactoryFile {

constexpr const char* EnergyResourceId = "energy_campaign";

// The result is narrowed from 64 to 32 bits, so the value has to lie within the 32-bit range to be
// reported unchanged.
std::int32_t WholeNumber(Commons::FixedPoint value) {
    return static_cast<std::int32_t>(value.ToInt64());
}

}  // namespace PlayerProfileEventFactoryFile

PlayerProfileSources PlayerProfileSources::Registered() {
    PlayerProfileSources sources;
    // Without a gateway both the configuration and the teams stay null: the experience resource id
    // then comes from a default PlayerResourceConfig, and AddTeamFields does nothing.
    if (auto* gateway = Commons::ServiceLocator<ApiGatewayClient>::TryService()) {
        sources.ConfigHandler = gateway->ConfigHandler;
        sources.Teams = gateway->PlayerTeamClient;
    }
    sources.Characters = Commons::ServiceLocator<CharacterService>::SharedService();
    sources.Profiles = Commons::ServiceLocator<IPlayerProfileService>::SharedService();
    sources.Resources = Commons::ServiceLocator<ResourceService>::SharedService();
    return sources;
}

// The builder keeps a reference to the sources, so they must outlive it. The experience resource
// id is read here, once, because AddWalletFields needs it to look up Xp.
PlayerProfileEventBuilder::PlayerProfileEventBuilder(const PlayerProfileSources& sources) : _sources(sources) {
    PlayerResourceConfig config;
    if (_sources.ConfigHandler) {
        config = _sources.ConfigHandler->Get<PlayerResourceConfig>();
    }
    _experienceResourceId = config.PlayerExperienceResourceId;
}

PlayerProfileEventBuilder& PlayerProfileEventBuilder::AddCharacterFields() {
    if (!_sources.Characters) {
        return *this;
    }
    auto heroes = _sources.Characters->GetHeroes();
    // A null hero or one without a player combatant has no stars to compare and is not counted as
    // being at the highest rank.
    _event.HeroAtMaxRank = static_cast<std::int32_t>(std::count_if(heroes.begin(), heroes.end(), [](const auto& hero) {
        return hero && hero->PlayerCombatant() && hero->PlayerCombatant()->Stars == CharacterModel::MaxStarRank;
    }));
    _event.TotalCollectivePower = PlayerProfileEventFactoryFile::WholeNumber(_sources.Characters->GetCollectionPower());
    _event.TotalHero = static_cast<std::int32_t>(heroes.size());
    return *this;
}

PlayerProfileEventBuilder& PlayerProfileEventBuilder::AddFrameRate() {
    // Calling an empty std::function throws std::bad_function_call, so a frame rate source that
    // was not set has to be tested first.
    if (_sources.CurrentFps) {
        _event.Fps = _sources.CurrentFps();
    }
    return *this;
}

PlayerProfileEventBuilder& PlayerProfileEventBuilder::AddProfileFields() {
    if (!_sources.Profiles || !_sources.Profiles->Model()) {
        return *this;
    }
    const auto& profile = _sources.Profiles->Model()->GetPlayerProfile();
    if (profile.has_value()) {
        _event.PlayerId = profile->Id.ToString();
        _event.PlayerLevel = profile->Level;
    }
    return *this;
}

// A missing wallet service and a resource the wallet does not hold both read as 0, so the event
// does not tell them apart from an empty balance.
std::int64_t PlayerProfileEventBuilder::AmountOf(const std::string& resourceId) const {
    auto model = _sources.Resources ? _sources.Resources->Get(resourceId) : nullptr;
    return model ? model->Amount() : 0;
}

PlayerProfileEventBuilder& PlayerProfileEventBuilder::AddWalletFields() {
    _event.Energy = AmountOf(PlayerProfileEventFactoryFile::EnergyResourceId);
    _event.Hc = AmountOf(ResourceModel::HardCurrencyId);
    _event.Sc = AmountOf(ResourceModel::SoftCurrencyId);
    _event.Xp = AmountOf(_experienceResourceId);
    return *this;
}

PlayerProfileEventBuilder& PlayerProfileEventBuilder::AddTeamFields() {
    // Both sources are tested before Get() runs, so no backend request is spent when there are no
    // heroes to match the teams against.
    if (!_sources.Teams || !_sources.Characters) {
        return *this;
    }
    _event.StrongestTeam = StrongestTeamNames(_sources.Teams->Get(), *_sources.Characters);
    return *this;
}

PlayerProfileEventBuilder& PlayerProfileEventBuilder::AddMemorySize() {
    if (_sources.SystemMemorySize) {
        _event.MemoryInfo = _sources.SystemMemorySize();
    }
    return *this;
}

std::optional<std::string> StrongestTeamNames(const std::vector<PlayerTeam>& teams,
                                              const CharacterService& characters) {
    if (teams.empty()) {
        return std::nullopt;
    }
    // Teams list combatant ids, not heroes, so the heroes are indexed by combatant id once and
    // looked up for every team. If two heroes shared an id, emplace would keep the first.
    std::map<Commons::Guid, CharacterModelPointer> heroesByCombatant;
    for (const auto& hero : characters.GetHeroes()) {
        if (hero && hero->IsHero() && hero->PlayerCombatant()) {
            heroesByCombatant.emplace(hero->PlayerCombatant()->Id, hero);
        }
    }
    // Ids that match no hero are skipped, so they add neither power nor a name.
    auto heroesOf = [&heroesByCombatant](const PlayerTeam& team) {
        CharacterModelList heroes;
        for (const auto& combatantId : team.CombatantIds) {
            if (auto found = heroesByCombatant.find(combatantId); found != heroesByCombatant.end()) {
                heroes.push_back(found->second);
            }
        }
        return heroes;
    };
    // The highest combined power; on a tie the later team wins, as a stable ascending sort's last entry would.
    const PlayerTeam* strongest = nullptr;
    std::int32_t strongestPower = 0;
    for (const auto& team : teams) {
        auto power =
            PlayerProfileEventFactoryFile::WholeNumber(CharacterService::CalculateCombinedPower(heroesOf(team)));
        // The null test makes the first team the starting choice whatever its power. With powers
        // 500, 700 and 700 the third team wins, because >= replaces an equal. Powers are compared
        // after conversion to whole numbers, so teams that differ only in a lost fraction tie as
        // well.
        if (strongest == nullptr || power >= strongestPower) {
            strongest = &team;
            strongestPower = power;
        }
    }
    std::string names;
    // The early return for an empty list guarantees that a team was chosen. If none of its ids
    // match a hero, the result is an empty text, not none.
    for (const auto& hero : heroesOf(*strongest)) {
        if (!names.empty()) {
            names += ",";
        }
        names += hero->Blueprint() ? hero->Blueprint()->Name : std::string();
    }
    return names;
}

PlayerProfileEventFactory::PlayerProfileEventFactory(PlayerProfileSources sources) : _sources(std::move(sources)) {}

PlayerProfileEvent PlayerProfileEventFactory::Create() const {
    // The builder refers to this factory's own sources and ends with the call; the event is
    // returned by value and depends on neither.
    PlayerProfileEventBuilder builder(_sources);
    return builder.AddCharacterFields()
        .AddFrameRate()
        .AddProfileFields()
        .AddWalletFields()
        .AddTeamFields()
        .AddMemorySize()
        .Build();
}

}  // namespace Zentor::Tidereach::Game
