/*
 * Serves the design data for reading, with two GET routes for each kind: a list and a single item.
 * AddBlueprintRoutes registers the kinds, Serve makes the two routes of one kind, and Query
 * chooses between a lookup by ids and a filter by time. The routes keep the router's default and
 * so need a signed-in player. Their handlers share ownership of the repository.
 */
#include "foundation/json/Json.h"
#include "standins/gateway/server/Routes.h"

namespace Zentor::Tidereach::Gateway {

namespace BlueprintRoutesDetail {
template <typename TId>
TId ParseId(const std::string& text) {
    // Some kinds have Guid ids and others plain text. The branch not taken is dropped at compile
    // time, so each has to fit only its own id type.
    if constexpr (std::is_same_v<TId, Commons::Guid>) {
        return Commons::Guid::Parse(text);
    } else {
        return text;
    }
}

template <typename TItem>
boost::json::value ToList(const Commons::ItemList<TItem>& items) {
    boost::json::array list;
    for (const auto& item : items) {
        list.push_back(Commons::Json::ToValue(*item));
    }
    return list;
}

template <typename TItem, typename TId>
boost::json::value Query(const Commons::IBlueprintRepository<TItem, TId>& repository, const RouteCall& call) {
    // Ids win over createdAfter when both are sent. An empty value, as in "ids=", still counts as
    // given and asks for an empty range, while leaving ids out leads to the criteria below.
    if (auto ids = call.QueryList("ids")) {
        std::vector<TId> wanted;
        for (const auto& id : *ids) {
            wanted.push_back(ParseId<TId>(id));
        }
        return ToList(repository.GetRange(wanted));
    }
    Commons::BlueprintCriteria criteria;
    // A time that doesn't parse raises a FormatException, which the gateway answers with 400.
    if (auto after = call.QueryValue("createdAfter")) {
        criteria.CreatedOrModifiedAfter = ParseSortableTime(*after);
    }
    return ToList(repository.GetByCriteria(criteria));
}

template <typename TItem, typename TId>
void Serve(Router& router, const std::string& resource,
           std::shared_ptr<const Commons::IBlueprintRepository<TItem, TId>> repository) {
    router.Add("GET", resource, [repository](const RouteCall& call) { return Query(*repository, call); });
    // The pattern takes any non-empty text, even for kinds with Guid ids, so a malformed Guid gets
    // as far as ParseId instead of being turned down by the router.
    router.Add("GET", resource + "/{id}", [repository](const RouteCall& call) {
        auto item = repository->Get(ParseId<TId>(call.Captures[0]));
        if (!item) {
            throw Commons::ItemNotFoundException("Cannot find item with id '" + call.Captures[0] + "'.");
        }
        return Commons::Json::ToValue(*item);
    });
}
}  // namespace BlueprintRoutesDetail

void AddBlueprintRoutes(Router& router, const Blueprints& blueprints) {
    using BlueprintRoutesDetail::Serve;
    // Before "campaigns/{id}", which would take "requirements" for a campaign's id.
    Serve<EntryRequirements, std::string>(router, "campaigns/requirements", blueprints.EntryRequirements);
    // The type arguments are spelled out because template deduction doesn't look through the
    // conversion from a concrete repository's pointer to the interface's.
    Serve<Commons::ConfigItem, std::string>(router, "configs", blueprints.Configs);
    Serve<Ability, Commons::Guid>(router, "abilities", blueprints.Abilities);
    Serve<Campaign, std::string>(router, "campaigns", blueprints.Campaigns);
    Serve<Character, Commons::Guid>(router, "characters", blueprints.Characters);
    Serve<Dungeon, std::string>(router, "dungeons", blueprints.Dungeons);
    Serve<Gacha, std::string>(router, "gachas", blueprints.Gachas);
    Serve<LootTable, std::string>(router, "loottables", blueprints.LootTables);
    Serve<Resource, std::string>(router, "resources", blueprints.Resources);
    Serve<Merchant, std::string>(router, "merchants", blueprints.Merchants);
}

}  // namespace Zentor::Tidereach::Gateway
