/*
 * Binds the gateway's paths to the rule handlers and keeps the sign-in sessions. Each Add function
 * registers one group of routes whose handlers read the captures and body, call a rule or store
 * and turn the result into JSON with ToJson. The "auth" route opens a session through Sessions,
 * and later requests are traced back to their player by the bearer it returned. Handlers report
 * refusals by throwing, which the gateway turns into error replies. They capture references to the
 * rules, sessions, battles and store, which must therefore outlive the router.
 */
#include "standins/gateway/server/Routes.h"

#include "domain/wire/AppEnv.h"
#include "domain/wire/AuthResponse.h"
#include "foundation/hashing/HashStrategy.h"
#include "foundation/hashing/Hex.h"
#include "foundation/json/Json.h"
#include "standins/gateway/store/StoreRecovery.h"

#include <cstdio>
#include <regex>

namespace Zentor::Tidereach::Gateway {

namespace RoutesDetail {
// The general case, for plain values. The overloads for item pointers and item lists are more
// specialized, so overload resolution prefers them where they fit.
template <typename T>
boost::json::value ToJson(const T& value) {
    return Commons::Json::ToValue(value);
}

template <typename T>
boost::json::value ToJson(const Commons::ItemPtr<T>& item) {
    // A null item becomes a 404, as the gateway maps this exception to that status.
    if (!item) {
        throw Commons::ItemNotFoundException("Cannot find the item.");
    }
    return Commons::Json::ToValue(*item);
}

template <typename T>
boost::json::value ToJson(const Commons::ItemList<T>& items) {
    boost::json::array list;
    for (const auto& item : items) {
        list.push_back(Commons::Json::ToValue(*item));
    }
    return list;
}

template <typename T>
T ReadBody(const RouteCall& call) {
    // Tested ahead of the parser, so that an absent body is reported as such and not as malformed
    // JSON.
    if (call.Body.empty()) {
        throw Commons::ArgumentNullException("body", "The request needs a body.");
    }
    return Commons::Json::Deserialize<T>(call.Body);
}

/// A balance as a debug client may set it: of a named resource, never below zero.
PlayerResource CheckedBalance(PlayerResource balance) {
    if (balance.ResourceId.empty()) {
        throw Commons::ArgumentException("A balance needs a resource.", "ResourceId");
    }
    if (balance.Amount < 0) {
        throw Commons::ArgumentOutOfRangeException("Amount", "A balance cannot be negative.");
    }
    return balance;
}

std::string Sha256(const std::string& text) {
    // Built on the first call and reused by later ones.
    static const Commons::HashStrategy sha256("SHA256");
    return Commons::Hex(sha256.Hash(text));
}
}  // namespace RoutesDetail

using RoutesDetail::ReadBody;
using RoutesDetail::ToJson;

// The table receives the SHA-256 hash and the caller the bearer itself, so a bearer can't be read
// back from the store afterwards. Sessions the player already has stay open.
std::string Sessions::Open(const Commons::Guid& playerId) {
    std::string bearer = Commons::RandomHex(32);
    _database.Prepare("INSERT INTO sessions(token_hash, player) VALUES(?1, ?2)")
        .Bind(1, RoutesDetail::Sha256(bearer))
        .Bind(2, playerId.ToString())
        .Run();
    return bearer;
}

Commons::Guid Sessions::PlayerOf(const std::string& authorization) {
    constexpr std::string_view scheme = "Bearer ";
    // The header must be longer than the 7 characters of "Bearer ", so a scheme with nothing
    // behind it is refused before substr cuts it off. The comparison is case-sensitive: "bearer
    // abc" is refused too.
    if (authorization.size() <= scheme.size() || authorization.compare(0, scheme.size(), scheme) != 0) {
        throw Commons::UnauthorizedAccessException("Sign in first.");
    }
    auto statement = _database.Prepare("SELECT player FROM sessions WHERE token_hash = ?1");
    // Must hash the bearer exactly as Open does, or no session would be found. For "Bearer abc"
    // the text hashed is "abc".
    statement.Bind(1, RoutesDetail::Sha256(authorization.substr(scheme.size())));
    if (!statement.Step()) {
        throw Commons::UnauthorizedAccessException("Sign in first.");
    }
    return Commons::Guid::Parse(statement.Text(0));
}

// Ends every session of the player, including the one whose bearer came with the current request.
void Sessions::CloseAll(const Commons::Guid& playerId) {
    _database.Prepare("DELETE FROM sessions WHERE player = ?1").Bind(1, playerId.ToString()).Run();
}

void AddPlayerRoutes(Router& router, const RouteServices& services) {
    auto& rules = services.Rules;
    auto& logins = services.Logins;
    // The one route in this file registered with needsPlayer false: its caller has no bearer yet.
    router.Add(
        "POST", "auth",
        [&rules, &logins](const RouteCall& call) {
            auto environment = ReadBody<AppEnv>(call);
            if (!environment.DeviceAccountId || environment.DeviceAccountId->empty()) {
                throw Commons::ArgumentNullException("DeviceAccountId", "Sign-in needs the device account id.");
            }
            // The profile is loaded first because the session is stored under its id. Both steps
            // run in the request's transaction, so a failed sign-in leaves no session behind.
            auto profile = rules.ProfileLoader.Load(*environment.DeviceAccountId, "", "");
            AuthResponse reply{logins.Open(profile->Id), std::string()};
            return ToJson(reply);
        },
        false);
    // The player id comes from the session, here and in the routes below, and not from the path.
    router.Add("GET", "player/profile",
               [&rules](const RouteCall& call) { return ToJson(Commons::GetNonNull(rules.Profiles, call.PlayerId)); });
    router.Add("GET", "player/profile/levelup",
               [&rules](const RouteCall& call) { return ToJson(rules.PlayerLeveling.Progress(call.PlayerId)); });
    router.Add("POST", "player/profile/name", [&rules](const RouteCall& call) {
        auto name = ReadBody<std::string>(call);
        // Compiled on the first call only, since building a regex is costly. regex_match has to
        // cover the whole name, so a valid part inside a longer text isn't enough.
        static const std::regex pattern{std::string(PlayerNameBuilder::NameValidationPattern)};
        if (!std::regex_match(name, pattern)) {
            throw Commons::ArgumentException("A name has 3 to 30 letters, digits or blanks.", "name");
        }
        // Works on a copy of the stored profile and changes the name alone, so the other fields go
        // back to the store as they were read.
        PlayerProfile profile = *Commons::GetNonNull(rules.Profiles, call.PlayerId);
        profile.Name = name;
        return ToJson(rules.Profiles.Update(profile));
    });
    // Asks TransactionLog, which was built with the recharge updater, instead of reading the
    // Balances store directly.
    router.Add("GET", "player/resources",
               [&rules](const RouteCall& call) { return ToJson(rules.TransactionLog.RechargedAll(call.PlayerId)); });
    router.Add("GET", "dungeons/finished", [&rules](const RouteCall& call) {
        return ToJson(rules.Finished.GetByCriteria(PlayerDungeonCriteria{call.PlayerId, std::nullopt}));
    });
    // A dungeon's id is text, so the capture is passed on as it is; GuidAt is for the "{g}"
    // placeholders.
    router.Add("POST", "dungeons/{id}/resolve", [&rules](const RouteCall& call) {
        return ToJson(rules.Looter.QuickLoot(call.Captures[0], call.PlayerId));
    });
}

// Captures are counted by placeholder from 0, whatever literal segments stand between them. The
// router has checked each "{g}" for the form of a Guid before a handler runs, so GuidAt gets a
// text that parses.
void AddHeroRoutes(Router& router, const RouteServices& services) {
    auto& rules = services.Rules;
    router.Add("GET", "player/combatants", [&rules](const RouteCall& call) {
        return ToJson(rules.Combatants.GetByCriteria(Commons::PlayerCriteria{call.PlayerId}));
    });
    router.Add("GET", "player/combatants/{g}/levelup", [&rules](const RouteCall& call) {
        return ToJson(rules.Leveling.Progress(call.GuidAt(0), call.PlayerId));
    });
    router.Add("GET", "player/combatants/{g}/starup", [&rules](const RouteCall& call) {
        return ToJson(rules.StarRating.Progress(call.GuidAt(0), call.PlayerId));
    });
    router.Add("GET", "player/combatants/{g}/ascend", [&rules](const RouteCall& call) {
        return ToJson(rules.Ascension.Progress(call.GuidAt(0), call.PlayerId));
    });
    // The first Guid is the combatant and the second the ability. Swapping the indexes would still
    // compile, as both have the same type.
    router.Add("GET", "player/combatants/{g}/abilities/{g}/upgrade", [&rules](const RouteCall& call) {
        return ToJson(rules.AbilityUpgrade.Upgrade(call.GuidAt(0), call.GuidAt(1), call.PlayerId));
    });
    router.Add("GET", "characters/{g}/unlock", [&rules](const RouteCall& call) {
        return ToJson(rules.Unlocking.Unlock(call.GuidAt(0), call.PlayerId));
    });
    router.Add("GET", "player/teams",
               [&rules](const RouteCall& call) { return ToJson(rules.TeamRules.GetAll(call.PlayerId)); });
    router.Add("GET", "player/teams/{g}",
               [&rules](const RouteCall& call) { return ToJson(rules.TeamRules.Get(call.GuidAt(0), call.PlayerId)); });
    router.Add("GET", "player/teams/{g}/combatants", [&rules](const RouteCall& call) {
        return ToJson(rules.TeamRules.GetCombatants(call.GuidAt(0), call.PlayerId));
    });
    // The body is a JSON list of combatant ids; the team comes from the path and the player from
    // the session.
    router.Add("POST", "player/teams/{g}/combatants", [&rules](const RouteCall& call) {
        auto ids = ReadBody<std::vector<Commons::Guid>>(call);
        return ToJson(rules.TeamRules.SetCombatants(call.GuidAt(0), call.PlayerId, ids));
    });
    // SetLeader takes the player between the two captures: team, player, then leader.
    router.Add("POST", "player/teams/{g}/leader/{g}", [&rules](const RouteCall& call) {
        return ToJson(rules.TeamRules.SetLeader(call.GuidAt(0), call.PlayerId, call.GuidAt(1)));
    });
}

// The verb doesn't tell reads from actions in this group: Purchase, Refresh and Roll are reached
// by GET as well. They run in the same kind of transaction as the other routes.
void AddShopRoutes(Router& router, const RouteServices& services) {
    auto& rules = services.Rules;
    router.Add("GET", "player/merchant/{id}", [&rules](const RouteCall& call) {
        return ToJson(rules.Merchants.Get(call.Captures[0], call.PlayerId));
    });
    // The placeholders differ in kind: capture 0 is the merchant's text key, capture 1 the Guid of
    // what is bought.
    router.Add("GET", "player/merchant/{id}/purchase/{g}", [&rules](const RouteCall& call) {
        return ToJson(rules.Merchants.Purchase(call.Captures[0], call.PlayerId, call.GuidAt(1)));
    });
    router.Add("GET", "player/merchant/{id}/refresh", [&rules](const RouteCall& call) {
        return ToJson(rules.Merchants.Refresh(call.Captures[0], call.PlayerId));
    });
    // Roll takes the player first and the gacha second, the reverse of the merchant calls above.
    router.Add("GET", "gachas/{id}/purchase",
               [&rules](const RouteCall& call) { return ToJson(rules.Gachas.Roll(call.PlayerId, call.Captures[0])); });
    // The target comes first in these paths, the source second.
    router.Add("GET", "purchase/{id}/using/{id}", [&rules](const RouteCall& call) {
        // For "purchase/gold/using/gems" the captures are "gold" and "gems", and Exchange gets
        // "gems" and then "gold". The count route below must swap them in the same way, or it
        // would count another pair.
        return ToJson(rules.Exchanger.Exchange(call.PlayerId, call.Captures[1], call.Captures[0]));
    });
    router.Add("GET", "purchase/{id}/using/{id}/count", [&rules](const RouteCall& call) {
        return ToJson(rules.Exchanger.GetCurrentPurchaseCount(call.PlayerId, call.Captures[1], call.Captures[0]));
    });
}

void AddBattleRoutes(Router& router, const RouteServices& services) {
    auto& combat = services.Combat;
    // The acting player is passed on from the session, apart from the context read out of the
    // body.
    router.Add("POST", "combat/start", [&combat](const RouteCall& call) {
        return ToJson(combat.Start(call.PlayerId, ReadBody<CombatContext>(call)));
    });
    router.Add("POST", "combat/resolve", [&combat](const RouteCall& call) {
        return ToJson(combat.Resolve(call.PlayerId, ReadBody<CombatResult>(call)));
    });
}

void AddDebugRoutes(Router& router, const RouteServices& services) {
    auto& rules = services.Rules;
    auto& logins = services.Logins;
    auto& store = services.Store;
    // The file's path is captured by value, so the handler doesn't depend on the services bundle,
    // which is a local of the gateway's constructor.
    router.Add("DELETE", "debug/player", [&rules, &logins, &store, file = services.StoreFile](const RouteCall& call) {
        // The same device signs in as the same player again, so nothing of the old one may be left for it to find:
        // neither its open battles nor the rules' counters, stock and locks, whose keys all name the player. Nor the
        // store's copy: the next start would take the emptied store for a damaged one and restore the player from it.
        // The copy goes first, so that a deletion that fails halfway only costs a copy the next start makes again.
        DropBackup(file);
        const std::string player = call.PlayerId.ToString();
        store.Prepare("DELETE FROM battles WHERE player = ?1").Bind(1, player).Run();
        // Finds the id anywhere in the key, so this depends on the keys holding the player's id in
        // the same text form that ToString gives.
        store.Prepare("DELETE FROM cache WHERE instr(key, ?1) > 0").Bind(1, player).Run();
        rules.Teams.DeleteForPlayer(call.PlayerId);
        rules.Combatants.DeleteForPlayer(call.PlayerId);
        rules.Balances.DeleteForPlayer(call.PlayerId);
        rules.TransactionLog.DeleteForPlayer(call.PlayerId);
        rules.Claims.DeleteForPlayer(call.PlayerId);
        rules.Finished.DeleteForPlayer(call.PlayerId);
        rules.Profiles.Delete(call.PlayerId);
        // The caller's own bearer goes too, so the next request needs a new sign-in. This request
        // is unaffected, as its player was looked up before the handler began.
        logins.CloseAll(call.PlayerId);
        return boost::json::value(true);
    });
    // A balance is always the caller's own, whatever player the body names, and one a resource.
    router.Add("POST", "debug/player/resource", [&rules](const RouteCall& call) {
        auto given = RoutesDetail::CheckedBalance(ReadBody<PlayerResource>(call));
        // Keeps to one balance for a player and resource; an existing one is changed by the PUT
        // route below.
        if (!rules.Balances.GetByCriteria(PlayerResourceCriteria{{call.PlayerId}, given.ResourceId}).empty()) {
            throw Commons::ArgumentException("The player already has a balance of " + given.ResourceId + ".",
                                             "ResourceId");
        }
        // Built afresh from chosen fields, so an id or a player sent in the body has no effect.
        PlayerResource balance;
        balance.PlayerId = call.PlayerId;
        balance.ResourceId = given.ResourceId;
        balance.Amount = given.Amount;
        balance.LastRecharge = given.LastRecharge;
        return ToJson(rules.Balances.Create(balance));
    });
    router.Add("PUT", "debug/player/resource", [&rules](const RouteCall& call) {
        auto given = RoutesDetail::CheckedBalance(ReadBody<PlayerResource>(call));
        auto stored = rules.Balances.Get(given.Id);
        // Another player's balance gets the same 404 as a missing one, so the reply doesn't reveal
        // that the id exists.
        if (!stored || stored->PlayerId != call.PlayerId) {
            throw Commons::ItemNotFoundException("Cannot find item with id '" + given.Id.ToString() + "'.");
        }
        // Changing the resource could leave the player with two balances of one resource, which
        // the POST route refuses to create.
        if (stored->ResourceId != given.ResourceId) {
            throw Commons::ArgumentException("A balance keeps its resource.", "ResourceId");
        }
        // Starts from the stored record, so only the amount and the recharge time can change; the
        // id, player and resource stay.
        PlayerResource balance = *stored;
        balance.Amount = given.Amount;
        balance.LastRecharge = given.LastRecharge;
        return ToJson(rules.Balances.Update(balance));
    });
    router.Add("POST", "debug/dungeon/play", [&rules](const RouteCall& call) {
        // Starts with two empty lists rather than absent ones, so a request that names no dungeons
        // still gets a result to return.
        LootResults results{std::vector<ResourceQuantity>{}, std::vector<PlayerResource>{}};
        for (const auto& dungeonId : ReadBody<std::vector<std::string>>(call)) {
            // Called for its check alone, before anything is written for this dungeon. An error at
            // a later id also undoes the dungeons already played, as the request is one
            // transaction.
            Commons::GetNonNull(*rules.Design.Dungeons, dungeonId);
            // The looter is built over the Finished store too, so the dungeon is marked as
            // finished before its loot is rolled.
            rules.Finished.SetFinished(dungeonId, call.PlayerId, DungeonFinished::MaxRating);
            results = LootResults::Merge(results, rules.Looter.Loot(dungeonId, call.PlayerId));
        }
        return ToJson(results);
    });
}

// Takes a UTC time with a blank or "T" in the middle and "Z" at the end. In a query the blank may
// come as "+", which QueryValue has already decoded.
Commons::DateTime ParseSortableTime(const std::string& text) {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    char separator = 0;
    char zone = 0;
    int consumed = 0;
    // NOLINTNEXTLINE(cert-err34-c): every field is range-checked by the DateTime constructor below
    int fields = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%c%n", &year, &month, &day, &separator, &hour,
                             &minute, &second, &zone, &consumed);
    // The 8 fields are six numbers, the separator and the zone; "%n" isn't counted but stores how
    // far the scan got. "2024-03-05T10:20:30Z" gives 8 fields and 20 characters, its full length.
    // With one more character behind the "Z" the length is 21 against 20, and the text is refused.
    if (fields != 8 || consumed != static_cast<int>(text.size()) || (separator != ' ' && separator != 'T') ||
        zone != 'Z') {
        throw Commons::FormatException("The time '" + text + "' is not of the form yyyy-MM-dd HH:mm:ssZ.");
    }
    // Numbers that fit the form may still name no real time, such as 2024-02-30. The constructor's
    // ArgumentException is changed to a FormatException, so both kinds of bad time reach the
    // caller as the same type.
    try {
        return Commons::DateTime(year, month, day, hour, minute, second);
    } catch (const Commons::ArgumentException&) {
        throw Commons::FormatException("The time '" + text + "' does not exist.");
    }
}

}  // namespace Zentor::Tidereach::Gateway
