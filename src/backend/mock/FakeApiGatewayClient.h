// The offline back-end: answers the gateway's operations in memory from fixed data and simple local rules, sends
// nothing, and keeps its state only for the life of the process. Balances never change; battle rewards are checked
// only against the last signature handed out. It has no merchant, gacha, exchange or local recharge: those
// properties of the gateway client stay empty, and an operation it does not provide fails with NotSupportedException.
#pragma once

#include "backend/gateway/ApiGatewayClient.h"
#include "backend/mock/FakeRepositories.h"
#include "foundation/data/configuration/ConfigHandler.h"

#include <boost/json/value.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach {

class FakePlayerProfileFactory {
public:
    explicit FakePlayerProfileFactory(std::string deviceId) : _deviceId(std::move(deviceId)) {}

    /// A level-1 profile of the offline player with one of the five names, drawn at random.
    PlayerProfile Create() const;

    static const std::vector<std::string>& Names();

private:
    std::string _deviceId;
};

/// The balancing records of the offline back-end, each under its own key, with rows enough for start-up, the hub
/// and hero progression; the exchange table is empty.
class FakeReadOnlyConfigHandler final : public Commons::ReadOnlyConfigHandler {
public:
    FakeReadOnlyConfigHandler();

protected:
    std::optional<boost::json::value> FindValue(const std::string& key) const override;

private:
    std::map<std::string, boost::json::value> _records;
};

class FakePlayerProfileClient final : public PlayerProfileClient {
public:
    FakePlayerProfileClient(const FakePlayerProfileFactory& factory, PlayerLevelingConfig levelingConfig);

    std::optional<PlayerProfile> GetPlayerProfile() override { return _profile; }
    /// The next level of the leveling table with its rewards; InvalidOperationException past the last one.
    std::optional<PlayerLevelingResult> LevelUp() override;

    const PlayerProfile& Profile() const { return _profile; }

private:
    PlayerProfile _profile;
    PlayerLevelingConfig _levelingConfig;
};

class FakePlayerResourcesClient final : public PlayerResourcesClient {
public:
    explicit FakePlayerResourcesClient(const FakePlayerProfileClient& profiles);

    /// The six starting balances, the same fresh values every time.
    Commons::Task<std::vector<PlayerResource>> GetPlayerResourcesAsync() override;

private:
    Commons::Guid _playerId;
};

class FakePlayerCombatantsClient final : public PlayerCombatantsClient {
public:
    explicit FakePlayerCombatantsClient(const FakePlayerProfileClient& profiles);

    std::vector<PlayerCombatant> GetPlayerCombatants() override { return _heroes; }
    /// One level more, with fixed stat increments.
    std::optional<ProgressionResult> LevelUp(const Commons::Guid& combatantId) override;
    /// One star more, with the same increments.
    std::optional<ProgressionResult> StarUp(const Commons::Guid& combatantId) override;
    /// Always the same new hero, which is not added to the list.
    std::optional<ProgressionResult> Unlock(const Commons::Guid& characterId) override;

private:
    std::optional<ProgressionResult> Improve(const Commons::Guid& combatantId, bool levelUp);

    Commons::Guid _playerId;
    std::vector<PlayerCombatant> _heroes;
};

class FakeCombatClient final : public CombatClient {
public:
    FakeCombatClient();

    /// Fills in a seed and a new signature, which becomes the one a result must carry.
    std::optional<CombatContext> Start(const CombatContext& context) override;
    /// The fixed rewards; ForbiddenException unless the result carries the last signature handed out.
    std::optional<LootResults> Resolve(const CombatResult& result) override;

private:
    std::vector<ResourceQuantity> _rewards;
    std::string _lastSignature;
};

class FakeDungeonClient final : public DungeonClient {
public:
    FakeDungeonClient() : DungeonClient(nullptr) {}

    std::vector<DungeonFinished> GetAllFinished() override;
    std::optional<LootResults> Resolve(const std::string& dungeonId) override;
};

class FakeApiGatewayClient final : public ApiGatewayClient {
public:
    explicit FakeApiGatewayClient(const std::string& deviceId);

    /// Answers at once with an empty refresh token; no header is set.
    Commons::Task<std::string> AuthAsync() override;
};

class FakeApiGatewayClientFactory {
public:
    /// The offline back-end for the device "debug"; the HTTP client is not used.
    static std::shared_ptr<ApiGatewayClient> Create(const HttpClientPointer& httpClient);
};

}  // namespace Zentor::Tidereach
