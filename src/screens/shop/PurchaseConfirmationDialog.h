// The question before an offer is bought: what it is, how many, how much of it the player owns, what it costs, and
// a strip of the harbour's wares and currencies (the same for every offer) that opens to show them all. Buy can
// answer only once; the dialog's opener does the buying.
#pragma once

#include "domain/resources/Resource.h"
#include "engine/core/Fields.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "foundation/data/repositories/Repository.h"
#include "shell/ui/UiBase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Zentor::Engine {
struct Sprite;
}

namespace Zentor::Tidereach::Game {

class ExpandableResources;
class UiService;

class PurchaseConfirmationDialog : public UiBaseOf<UiState> {
public:
    /// Those of every element and "_name", "_icon", "_quantity", "_youOwnText", "_description", "_costIcon",
    /// "_cost", "_buyButton", "_buyAvailableColor", "_notEnoughResourceColor", "_expandTimeline",
    /// "_shrinkTimeline", "_findItemsResources".
    static void Describe(Engine::Fields<PurchaseConfirmationDialog>& fields);

    /// Fills the dialog. Buy can be pressed only when canWithdraw; onBuyCallback is what it calls.
    void SetInfo(bool canWithdraw, std::shared_ptr<Engine::Sprite> icon, const std::string& name,
                 const std::string& description, std::int32_t quantity, std::int64_t youOwnAmount,
                 std::shared_ptr<Engine::Sprite> costIcon, std::int64_t costValue,
                 const std::vector<Commons::ItemPtr<Resource>>& listNeededResources,
                 std::function<void()> onBuyCallback);

    /// Calls the buy callback the first time only.
    void OnBuy();
    /// Closes the strip of resources and the dialog.
    void OnClose();
    void Terminate() override;

    bool IsBuyEnabled() const { return _enabledPurchaseButton; }

protected:
    void InitializeInternal(UiState& state) override;

private:
    /// Plays the expand or shrink timeline on the dialog's director, which makes room for the opened strip or gives
    /// it back.
    void OnExpand(bool expand);
    Commons::Task<> PlayResize(std::shared_ptr<const Engine::TimelineAsset> timeline);

    Engine::Handle<Engine::Label> _name;
    Engine::Handle<Engine::UiImage> _icon;
    Engine::Handle<Engine::Label> _quantity;
    Engine::Handle<Engine::Label> _youOwnText;
    Engine::Handle<Engine::Label> _description;
    Engine::Handle<Engine::UiImage> _costIcon;
    Engine::Handle<Engine::Label> _cost;
    Engine::Handle<Engine::Button> _buyButton;
    Engine::Color _buyAvailableColor{1.0f};
    Engine::Color _notEnoughResourceColor{1.0f, 0.0f, 0.0f, 1.0f};
    std::string _expandTimeline;
    std::string _shrinkTimeline;
    Engine::Handle<ExpandableResources> _findItemsResources;

    UiService* _uiService = nullptr;
    bool _enabledPurchaseButton = false;
    Engine::RoutineHandle _resizeRoutine;
    std::function<void()> _onBuyCallback;
};

}  // namespace Zentor::Tidereach::Game
