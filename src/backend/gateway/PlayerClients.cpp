/*
 * Turns each backend operation into a path, an HTTP verb and, where needed, a body, then passes it
 * to the JSON client obtained from Http(). Segment builds the variable parts of the paths, and
 * OrEmpty turns an absent list into an empty one, while single results stay optional. Two parts do
 * more than forward: the merchant lookup by resource searches the blueprint data before it sends a
 * request, and the balance updater works locally on a stored copy of the player.
 */
#include "backend/gateway/PlayerClients.h"

#include "backend/http/UriEscaping.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Tidereach {
namespace PlayerClientsFile {

// Needs no escaping, since the text form of a Guid holds nothing that could end or split a path
// segment.
std::string Segment(const Commons::Guid& id) {
    return id.ToString();
}

// Keeps an id within one segment: "a/b" goes out as "a%2Fb" instead of adding a path level.
// paramName tells the escaper which argument it is handling.
std::string Segment(const std::string& id, std::string_view paramName) {
    return Commons::EscapePathSegment(id, paramName);
}

// Callers cannot tell a reply without content from an empty list; both come back as an empty
// vector. The list is taken by value so that its elements can be moved out, not copied.
template <typename T>
std::vector<T> OrEmpty(std::optional<std::vector<T>> list) {
    return list ? std::move(*list) : std::vector<T>();
}

}  // namespace PlayerClientsFile

using PlayerClientsFile::OrEmpty;
using PlayerClientsFile::Segment;

// Checked at each request and not at construction, so a derived client that answers by itself can
// be built with a null pointer. Being const yet returning a mutable client, it also serves the
// const reads of PlayerTeamClient.
Commons::JsonClient& GatewayClientBase::Http() const {
    if (!_httpClient) {
        throw Commons::NotSupportedException("This client has no connection to the backend.");
    }
    return *_httpClient;
}

std::vector<PlayerCombatant> PlayerCombatantsClient::GetPlayerCombatants() {
    return OrEmpty(Http().Get<std::vector<PlayerCombatant>>("player/combatants"));
}

// Goes out as a GET without a body, like the other progression calls below: the path alone carries
// the combatant and the operation.
std::optional<ProgressionResult> PlayerCombatantsClient::LevelUp(const Commons::Guid& combatantId) {
    return Http().Get<ProgressionResult>("player/combatants/" + Segment(combatantId) + "/levelup");
}

std::optional<ProgressionResult> PlayerCombatantsClient::StarUp(const Commons::Guid& combatantId) {
    return Http().Get<ProgressionResult>("player/combatants/" + Segment(combatantId) + "/starup");
}

std::optional<ProgressionResult> PlayerCombatantsClient::Ascend(const Commons::Guid& combatantId) {
    return Http().Get<ProgressionResult>("player/combatants/" + Segment(combatantId) + "/ascend");
}

// Both ids are Guids, so the compiler accepts them swapped; the combatant comes first, as in the
// path.
std::optional<ProgressionResult> PlayerCombatantsClient::UpgradeAbility(const Commons::Guid& combatantId,
                                                                        const Commons::Guid& abilityId) {
    return Http().Get<ProgressionResult>("player/combatants/" + Segment(combatantId) + "/abilities/" +
                                         Segment(abilityId) + "/upgrade");
}

// The path starts at characters/ and not at player/combatants/, in line with the different kind of
// id.
std::optional<ProgressionResult> PlayerCombatantsClient::Unlock(const Commons::Guid& characterId) {
    return Http().Get<ProgressionResult>("characters/" + Segment(characterId) + "/unlock");
}

std::optional<PlayerProfile> PlayerProfileClient::GetPlayerProfile() {
    return Http().Get<PlayerProfile>("player/profile");
}

std::optional<PlayerLevelingResult> PlayerProfileClient::LevelUp() {
    return Http().Get<PlayerLevelingResult>("player/profile/levelup");
}

// The name travels as the request body, so it needs no path escaping.
std::optional<PlayerProfile> PlayerProfileClient::SelectName(const std::string& name) {
    return Http().Post<PlayerProfile>("player/profile/name", name);
}

// After the await only the local reply is used, no member of this client.
Commons::Task<std::vector<PlayerResource>> PlayerResourcesClient::GetPlayerResourcesAsync() {
    auto reply = co_await Http().GetAsync<std::vector<PlayerResource>>("player/resources");
    co_return OrEmpty(std::move(reply));
}

std::vector<PlayerTeam> PlayerTeamClient::Get() {
    return OrEmpty(Http().Get<std::vector<PlayerTeam>>("player/teams"));
}

// Moves the decoded team into a shared, read-only object, the form the repository interface asks
// for.
Commons::ItemPtr<PlayerTeam> PlayerTeamClient::Get(const Commons::Guid& id) const {
    auto team = Http().Get<PlayerTeam>("player/teams/" + Segment(id));
    return team ? std::make_shared<const PlayerTeam>(std::move(*team)) : nullptr;
}

// Keeps the order of the reply and wraps each hero in its own shared, read-only object. No entry
// is null, and a reply without content gives an empty list.
Commons::ItemList<PlayerCombatant> PlayerTeamClient::GetCombatants(const Commons::Guid& id) const {
    auto combatants = OrEmpty(Http().Get<std::vector<PlayerCombatant>>("player/teams/" + Segment(id) + "/combatants"));
    Commons::ItemList<PlayerCombatant> result;
    result.reserve(combatants.size());
    // The loop variable is a non-const reference so that each hero is moved out of the temporary
    // vector; a const one would silently copy.
    for (auto& combatant : combatants) {
        result.push_back(std::make_shared<const PlayerCombatant>(std::move(combatant)));
    }
    return result;
}

std::optional<PlayerTeam> PlayerTeamClient::SetCombatants(const Commons::Guid& teamId,
                                                          const std::vector<Commons::Guid>& combatantIds) {
    return Http().Post<PlayerTeam>("player/teams/" + Segment(teamId) + "/combatants", combatantIds);
}

// Both ids are in the path, team first, and std::nullopt marks the POST as having no body.
std::optional<PlayerTeam> PlayerTeamClient::SetLeader(const Commons::Guid& teamId, const Commons::Guid& combatantId) {
    return Http().Post<PlayerTeam>("player/teams/" + Segment(teamId) + "/leader/" + Segment(combatantId), std::nullopt);
}

std::optional<PlayerMerchant> PlayerMerchantClient::Get(const std::string& merchantId) {
    return Http().Get<PlayerMerchant>("player/merchant/" + Segment(merchantId, "merchantId"));
}

std::optional<PlayerMerchantResult> PlayerMerchantClient::Purchase(const std::string& merchantId,
                                                                   const Commons::Guid& itemId) {
    return Http().Get<PlayerMerchantResult>("player/merchant/" + Segment(merchantId, "merchantId") + "/purchase/" +
                                            Segment(itemId));
}

std::optional<PlayerMerchantResult> PlayerMerchantClient::Refresh(const std::string& merchantId) {
    return Http().Get<PlayerMerchantResult>("player/merchant/" + Segment(merchantId, "merchantId") + "/refresh");
}

// Finds the merchant by its currency, then asks for its stock. With merchants A for gold, B for
// gems and C for gold, "gems" requests B, "gold" throws on reaching C, and "wood" throws after the
// loop.
std::optional<PlayerMerchant> PlayerMerchantClient::GetByResourceId(const std::string& resourceId) {
    if (!_merchants) {
        throw Commons::InvalidOperationException("There is no merchant data.");
    }
    std::optional<std::string> merchantId;
    for (const auto& merchant : _merchants->GetAll()) {
        if (merchant->CurrencyResourceId != resourceId) {
            continue;
        }
        // The loop runs on after a first match, because stopping there would hide a second
        // merchant with the same currency.
        if (merchantId) {
            throw Commons::InvalidOperationException("More than one merchant sells for '" + resourceId + "'.");
        }
        merchantId = merchant->Id;
    }
    if (!merchantId) {
        throw Commons::InvalidOperationException("No merchant sells for '" + resourceId + "'.");
    }
    // Get is virtual, so a derived client that overrides it answers this lookup as well.
    return Get(*merchantId);
}

std::vector<DungeonFinished> DungeonClient::GetAllFinished() {
    return OrEmpty(Http().Get<std::vector<DungeonFinished>>("dungeons/finished"));
}

std::optional<LootResults> DungeonClient::Resolve(const std::string& dungeonId) {
    return Http().Post<LootResults>("dungeons/" + Segment(dungeonId, "dungeonId") + "/resolve", std::nullopt);
}

std::optional<LootResults> GachaClient::Purchase(const std::string& gachaId) {
    return Http().Get<LootResults>("gachas/" + Segment(gachaId, "gachaId") + "/purchase");
}

// Purchase("gold", "gems") requests purchase/gems/using/gold. Both arguments are strings, so a
// swapped pair compiles and asks for the opposite exchange.
std::optional<ExchangeResult> PurchaseClient::Purchase(const std::string& sourceResourceId,
                                                       const std::string& targetResourceId) {
    return Http().Get<ExchangeResult>("purchase/" + Segment(targetResourceId, "targetResourceId") + "/using/" +
                                      Segment(sourceResourceId, "sourceResourceId"));
}

// Uses the path of Purchase plus /count; without that suffix the same GET would be the purchase
// itself.
std::optional<ExchangeResult> PurchaseClient::GetCurrentCount(const std::string& sourceResourceId,
                                                              const std::string& targetResourceId) {
    return Http().Get<ExchangeResult>("purchase/" + Segment(targetResourceId, "targetResourceId") + "/using/" +
                                      Segment(sourceResourceId, "sourceResourceId") + "/count");
}

std::optional<CombatContext> CombatClient::Start(const CombatContext& context) {
    return Http().Post<CombatContext>("combat/start", context);
}

std::optional<LootResults> CombatClient::Resolve(const CombatResult& result) {
    return Http().Post<LootResults>("combat/resolve", result);
}

// Blocks until the answer arrives. DeleteAsync hands back the response itself and not a decoded
// value, so the outcome has to be checked explicitly here.
void DebugClient::DeletePlayer() {
    auto response = Http().DeleteAsync("debug/player").Get();
    Commons::AsyncJsonClient::VerifySuccessful(response);
}

std::optional<PlayerResource> DebugClient::CreateResource(const PlayerResource& resource) {
    return Http().Post<PlayerResource>("debug/player/resource", resource);
}

// Shares its path with CreateResource; only the verb, PUT against POST, tells the two apart.
std::optional<PlayerResource> DebugClient::UpdateResource(const PlayerResource& resource) {
    return Http().Put<PlayerResource>("debug/player/resource", resource);
}

std::optional<LootResults> DebugClient::PlayDungeons(const std::vector<std::string>& dungeonIds) {
    return Http().Post<LootResults>("debug/dungeon/play", dungeonIds);
}

// resources must not be null, as it is dereferenced here. Members are initialized in declaration
// order, so _resources and _capResolver must stay declared before _balanceUpdater, which is built
// from both.
BalanceUpdaterClient::BalanceUpdaterClient(std::shared_ptr<const IReadOnlyResourceRepository> resources)
    : _resources(std::move(resources)), _balanceUpdater(*_resources, _capResolver) {}

// The player has to be stored before the update, because the resolver ignores the id it is asked
// for and returns the stored profile. It is a copy: later changes to the caller's profile count
// only from the next call.
PlayerResource& BalanceUpdaterClient::Update(PlayerResource& playerResource, const PlayerProfile& player) {
    _capResolver.Player = std::make_shared<const PlayerProfile>(player);
    return _balanceUpdater.Update(playerResource);
}

// Replaces the stored player too, so the cap is worked out for the profile given here and not for
// that of an earlier call.
std::int64_t BalanceUpdaterClient::GetCap(const Resource& resource, const PlayerProfile& player) {
    _capResolver.Player = std::make_shared<const PlayerProfile>(player);
    return _capResolver.GetCap(resource, player.Id);
}

}  // namespace Zentor::Tidereach
