// Every route of the protocol and the rule that answers it.
#pragma once

#include "standins/gateway/rules/Battles.h"
#include "standins/gateway/server/Router.h"

#include <filesystem>

namespace Zentor::Tidereach::Gateway {

/// Sign-in by device id: a random bearer, of which only a hash is stored.
class Sessions {
public:
    explicit Sessions(Database& database) : _database(database) {}
    /// A new bearer for the player.
    std::string Open(const Commons::Guid& playerId);
    /// The player of a bearer; UnauthorizedAccessException for none or an unknown one.
    Commons::Guid PlayerOf(const std::string& authorization);
    void CloseAll(const Commons::Guid& playerId);

private:
    Database& _database;
};

struct RouteServices {
    Database& Store;
    PlayerRules& Rules;
    Battles& Combat;
    Sessions& Logins;
    /// The store's file, for the routes that must keep its copy in step with what they remove.
    std::filesystem::path StoreFile;
};

void AddPlayerRoutes(Router& router, const RouteServices& services);
void AddHeroRoutes(Router& router, const RouteServices& services);
void AddShopRoutes(Router& router, const RouteServices& services);
void AddBattleRoutes(Router& router, const RouteServices& services);
void AddBlueprintRoutes(Router& router, const Blueprints& blueprints);
void AddDebugRoutes(Router& router, const RouteServices& services);

/// Reads "yyyy-MM-dd HH:mm:ssZ" (a "T" may stand for the blank); FormatException otherwise.
Commons::DateTime ParseSortableTime(const std::string& text);

}  // namespace Zentor::Tidereach::Gateway
