#include "domain/campaigns/Campaign.h"

#include <algorithm>
#include <functional>

namespace Zentor::Tidereach {

std::vector<const Chapter*> ChaptersInOrder(const Campaign& campaign) {
    std::vector<const Chapter*> chapters;
    chapters.reserve(campaign.Chapters.size());
    for (const auto& chapter : campaign.Chapters) {
        chapters.push_back(&chapter);
    }
    // The chapters lie in one vector, so their addresses keep the authored order among equal indices.
    std::ranges::sort(chapters, [](const Chapter* left, const Chapter* right) {
        return left->Index != right->Index ? left->Index < right->Index : std::less<>()(left, right);
    });
    return chapters;
}

}  // namespace Zentor::Tidereach
