/*
 * Checks that chapters are sorted stably by index and that a campaign without chapters yields an
 * empty list.
 */
#include "domain/campaigns/Campaign.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zentor::Tidereach {
namespace {

TEST(Campaign, ChaptersPlayByIndexAndEqualIndicesKeepTheAuthoredOrder) {
    Campaign campaign;
    // Both c and d have index 2; c was added first, so it must come out before d.
    for (const auto& [id, index] : std::vector<std::pair<std::string, int>>{{"c", 2}, {"a", 0}, {"d", 2}, {"b", 1}}) {
        Chapter chapter;
        chapter.Id = id;
        chapter.Index = index;
        campaign.Chapters.push_back(chapter);
    }
    std::string order;
    for (const auto* chapter : ChaptersInOrder(campaign)) {
        order += chapter->Id;
    }
    EXPECT_EQ(order, "abcd");
    EXPECT_TRUE(ChaptersInOrder(Campaign{}).empty());
}

}  // namespace
}  // namespace Zentor::Tidereach
