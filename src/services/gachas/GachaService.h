// The gachas of the design data, and a paid draw through the backend condensed into the hero-token reward that the
// result screen shows.
#pragma once

#include "backend/gateway/ApiGatewayClient.h"
#include "domain/gachas/Gacha.h"
#include "foundation/modules/ModuleBase.h"
#include "services/catalogue/ServiceBase.h"
#include "services/resources/ResourceService.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Zentor::Tidereach::Game {

/// What the gacha result screen shows of a draw.
struct GachaReward {
    std::int32_t AmountRewardedTokens = 0;
    std::string IconAssetPath;
    std::string TokenName;
};

class GachaModel : public CatalogueModel<Gacha, std::string> {
public:
    using CatalogueModel::CatalogueModel;
};

class GachaService final : public ServiceBase<Gacha, std::string, GachaModel> {
public:
    /// gachaClient may be null (the offline back-end sells nothing): a draw then raises NotSupportedException.
    GachaService(std::shared_ptr<GachaClient> gachaClient, RepositoryPointer gachas,
                 std::shared_ptr<IResourceService> resources);
    GachaService(const ApiGatewayClient& gateway, std::shared_ptr<IResourceService> resources);

    /// Every gacha with a blueprint.
    Models GetGachas() const { return GetAll(BlueprintFilter::SkipWithoutBlueprint); }
    /// The first gacha of that name, or null.
    ModelPointer GetGachaByName(const std::string& name) const;
    /// Whether a draw may be bought now: the gacha's unlock window is open for the player. A gacha without a
    /// requirement always sells; one with a requirement sells nothing while no player is known.
    bool IsOpen(const GachaModel& model) const;
    /// The dungeon the player must still win before the gacha's window can open, or empty when there is none.
    std::string DungeonStillToWin(const GachaModel& model) const;
    /// Buys one draw, waiting for the answer on the calling thread, and applies its resources. The first reward
    /// whose resource id holds "token" becomes the result; none when no reward does.
    std::optional<GachaReward> PurchaseGacha(const GachaModel& model);

protected:
    /// A model for every blueprint whose id has none yet; stored models stay.
    Commons::Task<> CacheItemsAsync(Commons::Task<Commons::ItemList<Gacha>> getAllRepositoryItemsTask) override;
    ModelPointer CreateDefaultModel(const std::string& id, Commons::ItemPtr<Gacha> blueprint) override;

private:
    std::shared_ptr<GachaClient> _gachaClient;
    std::shared_ptr<IResourceService> _resources;
};

class GachaModule final : public Commons::ModuleBase {
public:
    /// Registers GachaService over the gateway's gacha client and repository and the wallet.
    void Initialize() override;
    Commons::Task<> Start() override;
};

}  // namespace Zentor::Tidereach::Game
