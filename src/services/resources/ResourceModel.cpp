/*
 * Keeps a wallet resource's amount in step with the player's record and tells listeners about
 * changes. The amount is only ever set through the record, while cap and recharge time have
 * setters of their own that stay silent when nothing changes. The predicates read the blueprint
 * and check for its presence first, so a resource without one answers false instead of
 * dereferencing null.
 */
#include "services/resources/ResourceModel.h"

#include "shell/formatting/ValuePresentation.h"

#include <utility>

namespace Zentor::Tidereach::Game {

ResourceModel::ResourceModel(std::string id, Commons::ItemPtr<Resource> blueprint,
                             std::optional<PlayerResource> playerResource, std::int64_t cap,
                             std::optional<Commons::TimeSpan> timeUntilRecharge)
    : CatalogueModel(std::move(id), std::move(blueprint)), _cap(cap), _timeUntilRecharge(timeUntilRecharge) {
    SetPlayerResource(std::move(playerResource));  // nobody can listen yet
}

void ResourceModel::SetPlayerResource(std::optional<PlayerResource> playerResource) {
    auto previous = std::exchange(_playerResource, std::move(playerResource));
    // The record is already replaced when AmountChanged fires, and PlayerResourceChanged comes
    // after it, so handlers of either see record and amount agree.
    SetAmount(_playerResource ? _playerResource->Amount : 0);
    PlayerResourceChanged.Raise(previous, _playerResource);
}

void ResourceModel::SetAmount(std::int64_t amount) {
    // Wrapping, so that a corrupt record can't make the difference undefined.
    _amountChangedDiff =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(amount) - static_cast<std::uint64_t>(_amount));
    if (amount == _amount) {
        return;
    }
    auto previous = std::exchange(_amount, amount);
    AmountChanged.Raise(previous, _amount);
}

void ResourceModel::SetCap(std::int64_t cap) {
    if (cap == _cap) {
        return;
    }
    auto previous = std::exchange(_cap, cap);
    CapChanged.Raise(previous, _cap);
}

void ResourceModel::SetTimeUntilRecharge(std::optional<Commons::TimeSpan> timeUntilRecharge) {
    if (timeUntilRecharge == _timeUntilRecharge) {
        return;
    }
    auto previous = std::exchange(_timeUntilRecharge, timeUntilRecharge);
    TimeUntilRechargeChanged.Raise(previous, _timeUntilRecharge);
}

// Looks at the blueprint's base cap, not at the current cap, which may still be 0 for a capped
// resource.
bool ResourceModel::HasCap() const {
    return HasBlueprint() && Blueprint()->DefaultCap > 0;
}

bool ResourceModel::IsCapped() const {
    return !HasCap() || _amount >= _cap;
}

std::string ResourceModel::GetAmountPresentation() const {
    auto text = ValuePresentationExtensions::ToPresentation(_amount);
    if (HasCap()) {
        text += "/" + ValuePresentationExtensions::ToPresentation(_cap);
    }
    return text;
}

bool ResourceModel::IsRechargeable() const {
    return HasBlueprint() && Blueprint()->RechargeRate > 0;
}

bool ResourceModel::IsHeroToken() const {
    return HasBlueprint() && Blueprint()->Id.starts_with(HeroTokenPrefix);
}

bool ResourceModel::IsCurrency() const {
    return HasBlueprint() && (Blueprint()->Id == SoftCurrencyId || Blueprint()->Id == HardCurrencyId);
}

// Items are whatever remains after tokens and currencies, so a new kind of resource counts as an
// item until it gets a predicate that is excluded here.
bool ResourceModel::IsItem() const {
    return HasBlueprint() && !IsHeroToken() && !IsCurrency();
}

}  // namespace Zentor::Tidereach::Game
