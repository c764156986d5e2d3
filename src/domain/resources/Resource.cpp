/*
 * Prices a resource by a linear scan of its optional rate list; an absent, empty or unmatched list
 * gives 1000.
 */
#include "domain/resources/Resource.h"

namespace Zentor::Tidereach {

std::int32_t Resource::GetCostInCurrency(const std::string& currencyResourceId) const {
    if (ExchangeRates) {
        for (const auto& rate : *ExchangeRates) {
            if (rate.ResourceId == currencyResourceId) {
                return rate.Cost;
            }
        }
    }
    return DefaultCost;
}

}  // namespace Zentor::Tidereach
