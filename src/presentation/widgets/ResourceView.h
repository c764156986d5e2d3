// Counters of what the player owns, bound to one resource of the wallet: the amount (with the cap), the icon, and
// for a recharging resource the time until the next unit. They follow the model's events until rebound or destroyed;
// they never own the model.
#pragma once

#include "engine/core/Fields.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "foundation/events/Event.h"
#include "foundation/tasks/Task.h"
#include "presentation/bundles/GameResourcesLoaders.h"
#include "presentation/widgets/ViewBase.h"
#include "services/resources/ResourceModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Zentor::Tidereach::Game {

class ResourceView : public ViewBase {
public:
    static constexpr const char* FULL_TEXT = "FULL";

    /// "_text", "_icon", "_timeUntilRechargeText"; each may be left unset.
    static void Describe(Engine::Fields<ResourceView>& fields);

    /// Makes the icon loader.
    void Initialize() override;
    /// Follows resourceModel from now on (null stops following any), shows its icon and refreshes the texts.
    void Set(std::shared_ptr<ResourceModel> resourceModel);

    const std::shared_ptr<ResourceModel>& Resource() const { return _resource; }

protected:
    template <class T>
    static void DescribeResourceView(Engine::Fields<T>& fields) {
        fields.Add("_text", &T::_text)
            .Add("_icon", &T::_icon)
            .Add("_timeUntilRechargeText", &T::_timeUntilRechargeText);
    }

    void OnDestroyed() override;
    /// Writes the amount into the label; a cost shows the price in its place.
    virtual void SetAmountText(const std::string& amountPresentation);

    Engine::Handle<Engine::Label> _text;
    Engine::Handle<Engine::UiImage> _icon;
    Engine::Handle<Engine::Label> _timeUntilRechargeText;

private:
    void Bind(std::shared_ptr<ResourceModel> resourceModel);
    void Unbind();
    void ShowIcon();
    void Refresh();
    void RefreshRechargeText(const std::optional<Commons::TimeSpan>& timeUntilRecharge);

    std::shared_ptr<ResourceModel> _resource;
    std::unique_ptr<GameResourcesIconLoader> _iconLoader;
    Commons::Subscription _amountSubscription;
    Commons::Subscription _rechargeSubscription;
    Commons::Subscription _capSubscription;
};

/// A price: by default the label shows the price, red while the wallet holds less. Tapped while short it tells the
/// player where to find more.
class ResourceCostView : public ResourceView {
public:
    /// ResourceView's fields and "_button", "_defaultFormat", "_unavailableFormat" ({0} the amount held, {1} the
    /// price, both grouped as the wallet shows them), "_defaultColor", "_notEnoughResourceColor".
    static void Describe(Engine::Fields<ResourceCostView>& fields);

    /// Keeps the price, then follows the resource.
    void Set(std::shared_ptr<ResourceModel> resource, std::int64_t expectedAmount);

    std::int64_t ExpectedAmount() const { return _expectedAmount; }
    /// The amount held is below the price (nothing bound holds 0).
    bool IsShort() const;
    /// While short, shows the find-resource dialog and waits for its answer; otherwise nothing.
    Commons::Task<> OnClicked();

protected:
    void OnCreated() override;
    void SetAmountText(const std::string& amountPresentation) override;

private:
    Engine::Handle<Engine::Button> _button;
    std::string _defaultFormat = "{1}";
    std::string _unavailableFormat = "<color=#F00>{1}</color>";
    Engine::Color _defaultColor{1.0f};
    Engine::Color _notEnoughResourceColor{1.0f, 0.0f, 0.0f, 1.0f};
    std::int64_t _expectedAmount = 0;
};

}  // namespace Zentor::Tidereach::Game
