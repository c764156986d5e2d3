// The gacha main screen: the game's two gachas, one paid in soft currency and one in another currency, each with its
// name and price, and the way into the banner screen of either.
#pragma once

#include "engine/core/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/events/Event.h"
#include "screens/gacha/GachaLockView.h"
#include "services/gachas/GachaService.h"
#include "shell/ui/UiBase.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Zentor::Tidereach::Game {

class UiService;

/// The two kinds of gacha: the one paid in soft currency, and the other.
enum class GachaTypes : std::int32_t { normal = 0, fancy = 1 };

class GachasMainScreen final : public UiBaseOf<UiState> {
public:
    static constexpr std::string_view CURRENCY_SOFT_ID = "currency_soft";

    /// Those of every element and "_backButton", "_normalGachaButton", "_fancyGachaButton", "_normalGachaTitle",
    /// "_normalGachaCost", "_fancyGachaTitle", "_fancyGachaCost", "_normalGachaLock", "_fancyGachaLock" (what keeps
    /// each closed).
    static void Describe(Engine::Fields<GachasMainScreen>& fields);

    /// The kind a gacha's price makes it.
    static GachaTypes TypeOf(const Gacha& gacha);
    GachaLockView* FancyLock() const { return _fancyGachaLock.Get(); }
    GachaLockView* NormalLock() const { return _normalGachaLock.Get(); }
    void Terminate() override;

protected:
    void InitializeInternal(UiState& state) override;

private:
    Engine::Handle<Engine::Button> _backButton;
    Engine::Handle<Engine::Button> _normalGachaButton;
    Engine::Handle<Engine::Button> _fancyGachaButton;
    Engine::Handle<Engine::Label> _normalGachaTitle;
    Engine::Handle<Engine::Label> _normalGachaCost;
    Engine::Handle<Engine::Label> _fancyGachaTitle;
    Engine::Handle<Engine::Label> _fancyGachaCost;
    Engine::Handle<GachaLockView> _normalGachaLock;
    Engine::Handle<GachaLockView> _fancyGachaLock;
    GachaService* _gachaService = nullptr;
    UiService* _uiService = nullptr;
    std::vector<std::shared_ptr<GachaModel>> _gachas;
    std::vector<Commons::Subscription> _buttonSubscriptions;
};

}  // namespace Zentor::Tidereach::Game
