// A campaign: ordered chapters of dungeons, regular or open for a limited time.
#pragma once

#include "domain/requirements/UnlockRequirement.h"
#include "foundation/data/repositories/RepositoryItem.h"

#include <boost/describe.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach {

enum class CampaignType : std::int32_t { Regular = 0, Event = 1 };
BOOST_DESCRIBE_ENUM(CampaignType, Regular, Event)

struct Chapter : Commons::IdItemBase<std::string> {
    std::string Theme;
    /// Position of the chapter in its campaign.
    std::int32_t Index = 0;
    /// The chapter's dungeons, in play order.
    std::vector<std::string> DungeonIds;
};
BOOST_DESCRIBE_STRUCT(Chapter, (Commons::IdItemBase<std::string>), (Theme, Index, DungeonIds))

struct Campaign : Commons::RepositoryItemBase<std::string> {
    std::string Name;
    std::string Description;
    std::string AssetsId;
    /// Ordered by `Index` where order matters.
    std::vector<Chapter> Chapters;
    CampaignType Type = CampaignType::Regular;
    /// The window in which the campaign is open; absent means always open.
    std::optional<UnlockRequirement> Requirement;
};
BOOST_DESCRIBE_STRUCT(Campaign, (Commons::RepositoryItemBase<std::string>),
                      (Name, Description, AssetsId, Chapters, Type, Requirement))

/// The campaign's chapters in play order: by index, equal indices in the authored order.
std::vector<const Chapter*> ChaptersInOrder(const Campaign& campaign);

}  // namespace Zentor::Tidereach
