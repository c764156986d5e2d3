/*
 * Keeps each battle as a database row found by its signature, and settles that row from the
 * client's log. Start checks the entry, fixes the seed and stores context and team as JSON;
 * Resolve reads them back, replays the actions and has the shared rules record and pay the
 * outcome. The result column carries the state between calls: null means unpaid, anything else is
 * the answer to repeat. Resolve takes only the signature and the actions from the client.
 */
#include "standins/gateway/rules/Battles.h"

#include "battle/engine/CombatManager.h"
#include "battle/engine/CombatReplay.h"
#include "battle/state/CombatStateFactory.h"
#include "foundation/hashing/Hex.h"
#include "foundation/json/Json.h"

#include <array>
#include <cstring>

namespace Zentor::Tidereach::Gateway {

namespace BattlesDetail {
/// The team's heroes as they were when the battle was signed, whatever the player changed since.
class TeamSnapshot final : public IReadOnlyPlayerTeamRepository {
public:
    explicit TeamSnapshot(Commons::ItemList<PlayerCombatant> combatants) : _combatants(std::move(combatants)) {}
    // Only the heroes are held, so a caller asking for the team itself gets null.
    Commons::ItemPtr<PlayerTeam> Get(const Commons::Guid& /*id*/) const override { return nullptr; }
    Commons::ItemList<PlayerCombatant> GetCombatants(const Commons::Guid& /*id*/) const override { return _combatants; }

private:
    Commons::ItemList<PlayerCombatant> _combatants;
};

struct StoredBattle {
    CombatContext Context;
    std::vector<PlayerCombatant> Team;
    std::optional<std::string> Result;
};

template <typename T>
using NonNullShared = std::shared_ptr<const T>;

/// A shared pointer that does not own: the blueprints outlive every replay.
template <typename T>
NonNullShared<T> Borrow(const std::shared_ptr<T>& owner) {
    // The aliasing constructor shares the owner's reference count, so the blueprints live at least
    // as long as the returned pointer.
    return NonNullShared<T>(owner, owner.get());
}
}  // namespace BattlesDetail

CombatContext Battles::Start(const Commons::Guid& playerId, CombatContext context) {
    _rules.Verifier.Verify(context, playerId);
    auto dungeon = Commons::GetNonNull(*_rules.Design.Dungeons, context.DungeonId);
    // Start only compares and deducts nothing: at a cost of 5, a balance of 4 or none at all is
    // refused and 5 passes.
    if (dungeon->Cost && dungeon->Cost->ResourceAmount > 0) {
        auto balance = _rules.TransactionLog.Recharged(playerId, dungeon->Cost->ResourceId);
        if (!balance || balance->Amount < dungeon->Cost->ResourceAmount) {
            throw NonSufficientResourcesException("Not enough " + dungeon->Cost->ResourceId + ".");
        }
    }
    std::uint32_t seed = 0;
    if (_seed) {
        // The casts here and below keep the bits: a fixed seed of -1 becomes 4294967295 and then
        // -1 again.
        seed = static_cast<std::uint32_t>(*_seed);
    } else {
        std::array<std::uint8_t, sizeof(seed)> bytes{};
        Commons::SecureRandomBytes(bytes);
        std::memcpy(&seed, bytes.data(), sizeof(seed));
    }
    // Seed and signature replace whatever the caller sent, and must be set before the context is
    // serialized, because Resolve replays the stored copy.
    context.Seed = static_cast<std::int32_t>(seed);
    context.Signature = Commons::RandomHex(24);
    boost::json::array team;
    for (const auto& combatant : _rules.Teams.GetCombatants(context.PlayerTeamId)) {
        team.push_back(Commons::Json::ToValue(*combatant));
    }
    _database.Prepare("INSERT INTO battles(signature, player, context, team) VALUES(?1, ?2, ?3, ?4)")
        .Bind(1, context.Signature)
        .Bind(2, playerId.ToString())
        .Bind(3, Commons::Json::Serialize(context))
        .Bind(4, Commons::Json::Write(team))
        .Run();
    return context;
}

LootResults Battles::Resolve(const Commons::Guid& playerId, const CombatResult& result) {
    using namespace BattlesDetail;
    auto statement =
        _database.Prepare("SELECT context, team, result FROM battles WHERE signature = ?1 AND player = ?2");
    statement.Bind(1, result.Signature).Bind(2, playerId.ToString());
    if (result.Signature.empty() || !statement.Step()) {
        // Another player's signature reads as unknown: it tells nobody that the battle exists.
        throw Commons::ItemNotFoundException("No battle was started with this signature.");
    }
    // Already paid: the stored loot is returned before any replay, so the actions sent this time
    // are not looked at.
    if (!statement.IsNull(2)) {
        return Commons::Json::Deserialize<LootResults>(statement.Text(2));
    }
    auto context = Commons::Json::Deserialize<CombatContext>(statement.Text(0));
    auto team = Commons::Json::Deserialize<std::vector<PlayerCombatant>>(statement.Text(1));
    Commons::ItemList<PlayerCombatant> heroes;
    for (auto& hero : team) {
        heroes.push_back(std::make_shared<const PlayerCombatant>(std::move(hero)));
    }

    const auto& design = _rules.Design;
    auto factory =
        std::make_shared<CombatStateFactory>(std::make_shared<TeamSnapshot>(std::move(heroes)), Borrow(design.Dungeons),
                                             Borrow(design.Characters), Borrow(design.Abilities));
    CombatManager manager(factory);
    manager.Initialize(context);
    // The replay must finish before the state is rated. An exception from here leaves the result
    // null, so the signature can be tried again.
    CombatReplay::Run(manager, result.Actions);

    _rules.Finished.SetFinished(context.DungeonId, playerId, EvaluateRating(*manager.State()));
    LootResults loot = _rules.Looter.Loot(context.DungeonId, playerId);
    // Placeholders are bound by number, not by their place in the text. From here on, the null
    // check above finds the loot.
    _database.Prepare("UPDATE battles SET result = ?2 WHERE signature = ?1")
        .Bind(1, result.Signature)
        .Bind(2, Commons::Json::Serialize(loot))
        .Run();
    return loot;
}

}  // namespace Zentor::Tidereach::Gateway
