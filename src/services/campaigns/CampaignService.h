// The campaigns: regular ones are always offered; event campaigns open and close at times that follow from their
// unlock requirement and from when the player finished a given dungeon.
#pragma once

#include "domain/campaigns/Campaign.h"
#include "foundation/time/DateTime.h"
#include "services/catalogue/ServiceBase.h"
#include "services/requirements/EntryRequirementValidators.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game {

class DungeonService;

class CampaignModel : public CatalogueModel<Campaign, std::string> {
public:
    CampaignModel(std::string id, Commons::ItemPtr<Campaign> blueprint)
        : CatalogueModel(std::move(id), std::move(blueprint)) {}
    CampaignModel(const CampaignModel&) = delete;
    CampaignModel& operator=(const CampaignModel&) = delete;

    /// (stored, new); raised before the new value is stored, so handlers still read the old one from the model.
    ValueChangedCallback<bool> OnEventCampaignAvailabilityChange;

    bool IsEvent() const { return Blueprint() && Blueprint()->Type == CampaignType::Event; }
    bool IsEventAvailable() const { return _isEventAvailable; }
    void SetIsEventAvailable(bool available);

private:
    bool _isEventAvailable = false;
};

using CampaignModelPointer = std::shared_ptr<CampaignModel>;

class CampaignService final : public ServiceBase<Campaign, std::string, CampaignModel> {
public:
    /// The finished records come from the dungeon service's store; profile names the current player.
    CampaignService(RepositoryPointer campaigns, std::shared_ptr<DungeonService> dungeons, PlayerProfileSource profile);

    /// Recomputes whether the event is open now; assigns only a changed answer.
    void VerifyCampaignEventAvailability(CampaignModel& model);
    /// The open events in catalogue order, then the next one to open, if any.
    std::vector<CampaignModelPointer> GetAvailableEventsCampaign() const;
    /// The closed event that opens soonest; on equal times the earlier in the catalogue. Null when none will open.
    CampaignModelPointer GetNextCampaignToStart() const;
    /// How long the event still runs; none without an end or once it has passed.
    std::optional<Commons::TimeSpan> GetEventRemainingTime(const CampaignModel& model) const;
    /// How long until the event opens; none without a start or once it has passed.
    std::optional<Commons::TimeSpan> GetStartEventRemainingTime(const CampaignModel& model) const;

    /// "Ends in: 1d 2h" from an hour on, else "Ends in: 59 minutes".
    static std::string RemainingTimeInStringForm(const Commons::TimeSpan& span);
    /// "Start in: 0d 23h" from an hour on, else "Start in: 59 minutes".
    static std::string StartTimeInStringForm(const Commons::TimeSpan& span);
    /// The prefix by which campaign views pick the hero tokens out of a loot table.
    static std::vector<std::string> LootTableItemFilter() { return {"token_"}; }

protected:
    Commons::Task<> CacheItemsAsync(Commons::Task<Commons::ItemList<Campaign>> getAllRepositoryItemsTask) override;
    ModelPointer CreateDefaultModel(const std::string& id, Commons::ItemPtr<Campaign> blueprint) override;

private:
    std::optional<Commons::DateTime> GetStartTime(const CampaignModel& model) const;
    std::optional<Commons::DateTime> GetEndTime(const CampaignModel& model) const;
    Commons::Guid PlayerId() const;

    std::shared_ptr<DungeonService> _dungeons;
    PlayerProfileSource _profile;
};

}  // namespace Zentor::Tidereach::Game
