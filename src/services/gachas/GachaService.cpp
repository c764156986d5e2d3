/*
 * Caches gacha models, tells whether a gacha is open to the player and buys draws through the
 * gateway's client. IsOpen and DungeonStillToWin look up the dungeon service and the profile at
 * call time, so their answers follow the finished records held at that moment. PurchaseGacha sends
 * the request, passes the affected resources to the resource service and picks one hero token
 * reward to show. The module registers the service before Start fills it.
 */
#include "services/gachas/GachaService.h"

#include "domain/requirements/RequirementValidators.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "services/dungeons/DungeonService.h"
#include "services/requirements/EntryRequirementValidators.h"

namespace Zentor::Tidereach::Game {

// The resource service is required here, while a null client is accepted and makes PurchaseGacha
// throw instead.
GachaService::GachaService(std::shared_ptr<GachaClient> gachaClient, RepositoryPointer gachas,
                           std::shared_ptr<IResourceService> resources)
    : ServiceBase(std::move(gachas)), _gachaClient(std::move(gachaClient)), _resources(std::move(resources)) {
    if (!_resources) {
        throw Commons::ArgumentNullException("resourceService");
    }
}

GachaService::GachaService(const ApiGatewayClient& gateway, std::shared_ptr<IResourceService> resources)
    : GachaService(gateway.GachaClient, gateway.Blueprints ? gateway.Blueprints->GachaRepository : nullptr,
                   std::move(resources)) {}

GachaService::ModelPointer GachaService::GetGachaByName(const std::string& name) const {
    for (const auto& model : GetGachas()) {
        if (model->Blueprint()->Name == name) {
            return model;
        }
    }
    return nullptr;
}

// A gacha without a requirement is open. With one, a missing dungeon service or profile means it
// cannot be judged and counts as closed; otherwise an empty result from Verify means open.
bool GachaService::IsOpen(const GachaModel& model) const {
    const auto& requirement = model.RequireBlueprint().Requirement;
    if (!requirement) {
        return true;
    }
    auto* dungeons = Commons::ServiceLocator<DungeonService>::TryService();
    // The first call returns the profile source and the second reads it; the result may be empty.
    auto profile = CurrentPlayerProfile()();
    if (dungeons == nullptr || !profile) {
        return false;
    }
    // The same rule the gateway applies before it charges anything.
    UnlockRequirementsDispatcher dispatcher(dungeons->FinishedRepository());
    return dispatcher.Verify(requirement, std::make_shared<const PlayerProfile>(*profile)).empty();
}

// Returns the id of the dungeon the gacha asks for, or an empty string when it asks for none or
// the player has a finished time for it. Without the dungeon service or a profile the dungeon
// counts as not won, in line with IsOpen.
std::string GachaService::DungeonStillToWin(const GachaModel& model) const {
    const auto& requirement = model.RequireBlueprint().Requirement;
    if (!requirement || requirement->DungeonPlayed.empty()) {
        return {};
    }
    auto* dungeons = Commons::ServiceLocator<DungeonService>::TryService();
    auto profile = CurrentPlayerProfile()();
    const bool won = dungeons != nullptr && profile &&
                     dungeons->FinishedRepository().GetFinishedTime(requirement->DungeonPlayed, profile->Id);
    return won ? std::string() : requirement->DungeonPlayed;
}

std::optional<GachaReward> GachaService::PurchaseGacha(const GachaModel& model) {
    const auto& gacha = model.RequireBlueprint();
    if (!_gachaClient) {
        throw Commons::NotSupportedException("This back-end sells no gacha draws.");
    }
    auto results = _gachaClient->Purchase(gacha.Id);
    if (!results) {
        return std::nullopt;
    }
    // A gacha without a Cost is reported as HcMysteryBox, as is one paid in another resource.
    bool paidInSoftCurrency = gacha.Cost && gacha.Cost->ResourceId == ResourceModel::SoftCurrencyId;
    // Applied before the rewards are looked at, so the resource changes are kept even when there
    // is no reward to show.
    if (results->AffectedResources) {
        _resources->UpdateWithResults(*results->AffectedResources, paidInSoftCurrency
                                                                       ? AnalyticsEventSource::ScMysteryBox
                                                                       : AnalyticsEventSource::HcMysteryBox);
    }
    if (!results->Rewards) {
        return std::nullopt;
    }
    // Returns at the first reward whose id contains the prefix at any position; later rewards are
    // not shown, though their resources may already be updated above.
    for (const auto& reward : *results->Rewards) {
        if (reward.ResourceId.find(ResourceModel::HeroTokenPrefix) == std::string::npos) {
            continue;
        }
        auto token = _resources->CreateOrGet(reward.ResourceId);
        GachaReward shown;
        shown.AmountRewardedTokens = reward.Quantity;
        // Without a blueprint the amount is still returned, with icon and name left at their
        // defaults.
        if (token->HasBlueprint()) {
            shown.IconAssetPath = token->Blueprint()->IconAssetPath;
            shown.TokenName = token->Blueprint()->Name;
        }
        return shown;
    }
    // An empty result can therefore follow a purchase that went through but held no hero token.
    return std::nullopt;
}

Commons::Task<> GachaService::CacheItemsAsync(Commons::Task<Commons::ItemList<Gacha>> getAllRepositoryItemsTask) {
    auto blueprints = co_await std::move(getAllRepositoryItemsTask);
    for (const auto& blueprint : blueprints) {
        // A model that is already stored stays in place, so holders of it keep the current one;
        // among blueprints with the same id the first wins.
        if (!Get(blueprint->Id)) {
            StoreModel(blueprint->Id, std::make_shared<GachaModel>(blueprint->Id, blueprint));
        }
    }
}

GachaService::ModelPointer GachaService::CreateDefaultModel(const std::string& id, Commons::ItemPtr<Gacha> blueprint) {
    return std::make_shared<GachaModel>(id, std::move(blueprint));
}

void GachaModule::Initialize() {
    const auto& gateway = Commons::ServiceLocator<ApiGatewayClient>::Service();
    // The resource service must be registered by now, because the GachaService constructor throws
    // on null.
    auto resources = Commons::ServiceLocator<IResourceService>::SharedService();
    Commons::RegisterService<GachaService>(std::make_shared<GachaService>(gateway, resources));
}

Commons::Task<> GachaModule::Start() {
    auto service = Commons::ServiceLocator<GachaService>::SharedService();
    if (!service) {
        throw Commons::InvalidOperationException("The gacha module starts after it has registered its service.");
    }
    co_await service->CacheAllAsync();
}

}  // namespace Zentor::Tidereach::Game
