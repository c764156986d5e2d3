// One resource of the player's wallet: its blueprint and the player's record of it, with the amount, the cap and the
// time until the next recharge step that screens show and listen to.
//
// Models change, and raise their events, on the main thread.
#pragma once

#include "domain/resources/PlayerResource.h"
#include "domain/resources/Resource.h"
#include "foundation/time/DateTime.h"
#include "services/catalogue/ServiceBase.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Zentor::Tidereach::Game {

class ResourceModel : public CatalogueModel<Resource, std::string> {
public:
    static constexpr const char* SoftCurrencyId = "currency_soft";
    static constexpr const char* HardCurrencyId = "currency_hard";
    static constexpr const char* HeroTokenPrefix = "token";

    /// Takes the record as an assignment would, but raises nothing for the record, the cap or the time.
    ResourceModel(std::string id, Commons::ItemPtr<Resource> blueprint, std::optional<PlayerResource> playerResource,
                  std::int64_t cap = 0, std::optional<Commons::TimeSpan> timeUntilRecharge = std::nullopt);

    /// The player's record, none while the player holds none.
    const std::optional<PlayerResource>& GetPlayerResource() const { return _playerResource; }
    /// Stores the record, sets the amount from it (0 for none), then raises PlayerResourceChanged, on every call.
    void SetPlayerResource(std::optional<PlayerResource> playerResource);

    std::int64_t Amount() const { return _amount; }
    /// New minus old amount of the last assignment; 0 when it did not change.
    std::int64_t AmountChangedDiff() const { return _amountChangedDiff; }

    /// 0 for none.
    std::int64_t Cap() const { return _cap; }
    /// Raises CapChanged when the cap changes.
    void SetCap(std::int64_t cap);

    const std::optional<Commons::TimeSpan>& TimeUntilRecharge() const { return _timeUntilRecharge; }
    /// Raises TimeUntilRechargeChanged when presence or value changes.
    void SetTimeUntilRecharge(std::optional<Commons::TimeSpan> timeUntilRecharge);

    /// The blueprint's base cap is above 0.
    bool HasCap() const;
    /// No cap, or the amount has reached it.
    bool IsCapped() const;
    /// "1 250", or "12/30" for a capped resource.
    std::string GetAmountPresentation() const;
    /// Somebody shows the amount: only such resources recharge locally.
    bool ShouldBeUpdated() const { return AmountChanged.Count() > 0; }
    bool IsRechargeable() const;
    /// The predicates below are false for a resource that the design data does not know.
    bool IsHeroToken() const;
    bool IsCurrency() const;
    bool IsItem() const;

    ValueChangedCallback<std::optional<PlayerResource>> PlayerResourceChanged;
    ValueChangedCallback<std::int64_t> AmountChanged;
    ValueChangedCallback<std::int64_t> CapChanged;
    ValueChangedCallback<std::optional<Commons::TimeSpan>> TimeUntilRechargeChanged;

private:
    void SetAmount(std::int64_t amount);

    std::optional<PlayerResource> _playerResource;
    std::int64_t _amount = 0;
    std::int64_t _amountChangedDiff = 0;
    std::int64_t _cap = 0;
    std::optional<Commons::TimeSpan> _timeUntilRecharge;
};

}  // namespace Zentor::Tidereach::Game
