/*
 * A view binds to one resource model and redraws from it: amount and cap changes refresh both
 * texts, a recharge change only the recharge text. The amount goes through the virtual
 * SetAmountText, which the cost view overrides to compare the amount held with a price and pick
 * the format and colour. Binding comes before drawing, because the drawing steps read the bound
 * model.
 */
#include "presentation/widgets/ResourceView.h"

#include "foundation/errors/Exceptions.h"
#include "shell/dialogs/GenericDialog.h"
#include "shell/formatting/ValuePresentation.h"

#include <fmt/format.h>

namespace Zentor::Tidereach::Game {

void ResourceView::Describe(Engine::Fields<ResourceView>& fields) {
    DescribeResourceView(fields);
}

void ResourceView::Initialize() {
    _iconLoader = std::make_unique<GameResourcesIconLoader>();
}

void ResourceView::Set(std::shared_ptr<ResourceModel> resourceModel) {
    Bind(std::move(resourceModel));
    ShowIcon();
    Refresh();
}

void ResourceView::Bind(std::shared_ptr<ResourceModel> resourceModel) {
    // Drops the old subscriptions first, so the previous model cannot refresh a view that now
    // shows another.
    Unbind();
    _resource = std::move(resourceModel);
    if (!_resource) {
        return;
    }
    _amountSubscription =
        _resource->AmountChanged.Subscribe(*this, [this](const auto& /*previous*/, const auto&) { Refresh(); });
    _rechargeSubscription = _resource->TimeUntilRechargeChanged.Subscribe(
        *this, [this](const auto& /*previous*/, const std::optional<Commons::TimeSpan>& current) {
            RefreshRechargeText(current);
        });
    _capSubscription = _resource->CapChanged.Subscribe(*this, [this](const auto&, const auto&) { Refresh(); });
}

void ResourceView::Unbind() {
    _amountSubscription.Unsubscribe();
    _rechargeSubscription.Unsubscribe();
    _capSubscription.Unsubscribe();
    _resource.reset();
}

void ResourceView::ShowIcon() {
    auto* icon = _icon.Get();
    if (!icon) {
        return;
    }
    if (!_iconLoader) {
        Initialize();  // a view set before its controller started still shows its icon
    }
    std::shared_ptr<Engine::Sprite> sprite;
    // Nothing bound, or no blueprint, leaves the sprite null and the image hidden.
    if (_resource && _resource->HasBlueprint()) {
        sprite = _iconLoader->Load(_resource->Blueprint()->IconAssetPath);
    }
    // With no picture the image would draw as a bare square; it is hidden instead.
    icon->Picture = sprite;
    icon->SetEnabled(sprite != nullptr);
}

void ResourceView::Refresh() {
    // With nothing bound the amount text is empty and the recharge label is switched off.
    SetAmountText(_resource ? _resource->GetAmountPresentation() : std::string());
    RefreshRechargeText(_resource ? _resource->TimeUntilRecharge() : std::nullopt);
}

void ResourceView::RefreshRechargeText(const std::optional<Commons::TimeSpan>& timeUntilRecharge) {
    auto* label = _timeUntilRechargeText.Get();
    if (!label) {
        return;
    }
    const bool rechargeable = _resource && _resource->IsRechargeable();
    // The label's whole object goes off for a resource that does not recharge, and comes back when
    // a rechargeable one is bound.
    label->GetGameObject().SetActive(rechargeable);
    if (!rechargeable) {
        return;
    }
    // A capped resource reads as full even if a time is still given; no time also means full.
    if (_resource->IsCapped() || !timeUntilRecharge) {
        label->Text = FULL_TEXT;
        return;
    }
    label->Text =
        "Next " + _resource->Blueprint()->Name + " in: " + TimeSpanExtensions::ToPresentation(*timeUntilRecharge);
}

void ResourceView::SetAmountText(const std::string& amountPresentation) {
    if (auto* label = _text.Get()) {
        label->Text = amountPresentation;
    }
}

void ResourceView::OnDestroyed() {
    Unbind();
}

void ResourceCostView::Describe(Engine::Fields<ResourceCostView>& fields) {
    // Fields is typed by class, so the shared entries are added through the template rather than
    // through ResourceView::Describe.
    DescribeResourceView(fields);
    fields.Add("_button", &ResourceCostView::_button)
        .Add("_defaultFormat", &ResourceCostView::_defaultFormat)
        .Add("_unavailableFormat", &ResourceCostView::_unavailableFormat)
        .Add("_defaultColor", &ResourceCostView::_defaultColor)
        .Add("_notEnoughResourceColor", &ResourceCostView::_notEnoughResourceColor);
}

void ResourceCostView::OnCreated() {
    if (auto* button = _button.Get()) {
        button->Clicked.Subscribe(*this, [this] { StartRoutine(OnClicked()); });
    }
}

void ResourceCostView::Set(std::shared_ptr<ResourceModel> resource, std::int64_t expectedAmount) {
    // Must be stored before the base Set, whose refresh reaches SetAmountText and compares against
    // this price.
    _expectedAmount = expectedAmount;
    ResourceView::Set(std::move(resource));
}

bool ResourceCostView::IsShort() const {
    const std::int64_t amount = Resource() ? Resource()->Amount() : 0;
    // Strictly below: with a price of 80, holding 50 is short and holding 80 is not.
    return amount < _expectedAmount;
}

void ResourceCostView::SetAmountText(const std::string& /*amountPresentation*/) {
    auto* label = _text.Get();
    if (!label) {
        return;
    }
    const bool isShort = IsShort();
    // The override ignores the text it is given and reads the amount itself, since the format
    // needs both numbers.
    const std::int64_t amount = Resource() ? Resource()->Amount() : 0;
    const std::string& format = isShort ? _unavailableFormat : _defaultFormat;
    // The format comes from layout data and is checked only when it is used. A bad one is rethrown
    // with the format and the object's name, so that the faulty layout can be found.
    try {
        label->Text = fmt::format(fmt::runtime(format), ValuePresentationExtensions::ToPresentation(amount),
                                  ValuePresentationExtensions::ToPresentation(_expectedAmount));
    } catch (const fmt::format_error& error) {
        throw Commons::FormatException("The price format '" + format + "' of '" + GetGameObject().Name +
                                       "' does not read: " + error.what());
    }
    label->Tint = isShort ? _notEnoughResourceColor : _defaultColor;
}

Commons::Task<> ResourceCostView::OnClicked() {
    if (!IsShort()) {
        co_return;
    }
    // Lives in the coroutine's frame, so it lasts until the player has answered.
    FindResourceDialogHandler dialog;
    co_await dialog.ShowAsync();
}

}  // namespace Zentor::Tidereach::Game
