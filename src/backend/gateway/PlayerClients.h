// The typed clients of the gateway: one request an operation, sent through the blocking face of the HTTP client and
// answered with the decoded reply (none for a 204). They check nothing locally and catch nothing: every error of the
// HTTP client reaches the caller as it is.
//
// Ids that come from downloaded data (dungeon, merchant, gacha and resource keys) are percent-encoded into the path,
// so that no id can name another resource; Guids travel in their 36-character form.
//
// Every operation is virtual so that the offline back-end can answer it instead; a client built without an HTTP
// client fails every request it is asked to send with NotSupportedException.
#pragma once

#include "backend/http/JsonClient.h"
#include "battle/state/CombatAction.h"
#include "domain/campaigns/DungeonFinished.h"
#include "domain/combat/CombatContext.h"
#include "domain/combatants/CombatantRepositories.h"
#include "domain/combatants/ProgressionResult.h"
#include "domain/loot/LootTable.h"
#include "domain/merchants/Merchant.h"
#include "domain/profiles/PlayerProfile.h"
#include "domain/profiles/PlayerProfileFactory.h"
#include "domain/resources/BalanceUpdater.h"
#include "domain/resources/ResourceRepositories.h"
#include "foundation/data/blueprints/BlueprintRepository.h"
#include "foundation/tasks/Task.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach {

using HttpClientPointer = std::shared_ptr<Commons::JsonClient>;

/// What the typed clients share: the HTTP client they send through.
class GatewayClientBase {
public:
    explicit GatewayClientBase(HttpClientPointer httpClient) : _httpClient(std::move(httpClient)) {}
    virtual ~GatewayClientBase() = default;
    GatewayClientBase(const GatewayClientBase&) = delete;
    GatewayClientBase& operator=(const GatewayClientBase&) = delete;

protected:
    /// The HTTP client; NotSupportedException when this client was built without one.
    Commons::JsonClient& Http() const;

private:
    HttpClientPointer _httpClient;
};

/// The player's heroes and their progression.
class PlayerCombatantsClient : public GatewayClientBase {
public:
    using GatewayClientBase::GatewayClientBase;

    virtual std::vector<PlayerCombatant> GetPlayerCombatants();
    virtual std::optional<ProgressionResult> LevelUp(const Commons::Guid& combatantId);
    virtual std::optional<ProgressionResult> StarUp(const Commons::Guid& combatantId);
    virtual std::optional<ProgressionResult> Ascend(const Commons::Guid& combatantId);
    virtual std::optional<ProgressionResult> UpgradeAbility(const Commons::Guid& combatantId,
                                                            const Commons::Guid& abilityId);
    /// Takes a character (blueprint) id, unlike the others, which take the player's combatant id.
    virtual std::optional<ProgressionResult> Unlock(const Commons::Guid& characterId);
};

class PlayerProfileClient : public GatewayClientBase {
public:
    using GatewayClientBase::GatewayClientBase;

    virtual std::optional<PlayerProfile> GetPlayerProfile();
    virtual std::optional<PlayerLevelingResult> LevelUp();
    virtual std::optional<PlayerProfile> SelectName(const std::string& name);
};

class PlayerResourcesClient : public GatewayClientBase {
public:
    using GatewayClientBase::GatewayClientBase;

    /// The one asynchronous operation: the request runs on a worker, the caller awaits it.
    virtual Commons::Task<std::vector<PlayerResource>> GetPlayerResourcesAsync();
};

/// The player's teams; also the team store that the battle reads a team's heroes from.
class PlayerTeamClient : public GatewayClientBase, public virtual IReadOnlyPlayerTeamRepository {
public:
    using GatewayClientBase::GatewayClientBase;

    virtual std::vector<PlayerTeam> Get();
    /// The team, or null (a 204).
    Commons::ItemPtr<PlayerTeam> Get(const Commons::Guid& id) const override;
    Commons::ItemList<PlayerCombatant> GetCombatants(const Commons::Guid& id) const override;
    /// Sends the ids as a bare JSON array, in team order.
    virtual std::optional<PlayerTeam> SetCombatants(const Commons::Guid& teamId,
                                                    const std::vector<Commons::Guid>& combatantIds);
    virtual std::optional<PlayerTeam> SetLeader(const Commons::Guid& teamId, const Commons::Guid& combatantId);
};

class PlayerMerchantClient : public GatewayClientBase {
public:
    using MerchantRepositoryPointer = std::shared_ptr<const Commons::IBlueprintClientRepository<Merchant, std::string>>;

    PlayerMerchantClient(HttpClientPointer httpClient, MerchantRepositoryPointer merchants)
        : GatewayClientBase(std::move(httpClient)), _merchants(std::move(merchants)) {}

    virtual std::optional<PlayerMerchant> Get(const std::string& merchantId);
    virtual std::optional<PlayerMerchantResult> Purchase(const std::string& merchantId, const Commons::Guid& itemId);
    virtual std::optional<PlayerMerchantResult> Refresh(const std::string& merchantId);
    /// The stock of the one merchant that sells for resourceId. InvalidOperationException, with no merchant request,
    /// when no merchant or more than one does.
    virtual std::optional<PlayerMerchant> GetByResourceId(const std::string& resourceId);

private:
    MerchantRepositoryPointer _merchants;
};

class DungeonClient : public GatewayClientBase {
public:
    using GatewayClientBase::GatewayClientBase;

    virtual std::vector<DungeonFinished> GetAllFinished();
    /// Quick loot of a dungeon already finished with full stars; a POST without a body.
    virtual std::optional<LootResults> Resolve(const std::string& dungeonId);
};

class GachaClient : public GatewayClientBase {
public:
    using GatewayClientBase::GatewayClientBase;

    virtual std::optional<LootResults> Purchase(const std::string& gachaId);
};

/// The resource exchange. The path names the target first, although the operations take the source first.
class PurchaseClient : public GatewayClientBase {
public:
    using GatewayClientBase::GatewayClientBase;

    virtual std::optional<ExchangeResult> Purchase(const std::string& sourceResourceId,
                                                   const std::string& targetResourceId);
    virtual std::optional<ExchangeResult> GetCurrentCount(const std::string& sourceResourceId,
                                                          const std::string& targetResourceId);
};

/// Signed battles: the start hands out the seed and signature, the result goes back with that signature.
class CombatClient : public GatewayClientBase {
public:
    using GatewayClientBase::GatewayClientBase;

    virtual std::optional<CombatContext> Start(const CombatContext& context);
    virtual std::optional<LootResults> Resolve(const CombatResult& result);
};

/// The backend's debug paths; a developer tool that nothing in the game builds.
class DebugClient : public GatewayClientBase {
public:
    using GatewayClientBase::GatewayClientBase;

    void DeletePlayer();
    std::optional<PlayerResource> CreateResource(const PlayerResource& resource);
    std::optional<PlayerResource> UpdateResource(const PlayerResource& resource);
    std::optional<LootResults> PlayDungeons(const std::vector<std::string>& dungeonIds);
};

/// The cap resolver of the local recharge: the player is whoever the last call named.
class ClientResourceCapResolver final : public ResourceCapResolverBase {
public:
    Commons::ItemPtr<PlayerProfile> Player;

protected:
    Commons::ItemPtr<PlayerProfile> GetPlayer(const Commons::Guid& /*playerId*/) const override { return Player; }
};

/// Local recharge of balances between backend answers; sends nothing. Keeps the player between the two steps of a
/// call, so it belongs to one thread (the main thread's recharge loop).
class BalanceUpdaterClient {
public:
    explicit BalanceUpdaterClient(std::shared_ptr<const IReadOnlyResourceRepository> resources);
    BalanceUpdaterClient(const BalanceUpdaterClient&) = delete;
    BalanceUpdaterClient& operator=(const BalanceUpdaterClient&) = delete;

    /// The balance recharged since its last recharge, up to the cap; the record is changed in place and returned.
    PlayerResource& Update(PlayerResource& playerResource, const PlayerProfile& player);
    /// 0 means no cap.
    std::int64_t GetCap(const Resource& resource, const PlayerProfile& player);

private:
    std::shared_ptr<const IReadOnlyResourceRepository> _resources;
    ClientResourceCapResolver _capResolver;
    BalanceUpdater _balanceUpdater;
};

}  // namespace Zentor::Tidereach
