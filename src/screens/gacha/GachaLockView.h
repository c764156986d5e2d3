// What keeps a gacha closed, on its hall card and its banner: a padlock over the offering and the level the player
// must win first. Hidden while the gacha sells.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"

#include <string>

namespace Zentor::Tidereach::Game {

class GachaModel;
class GachaService;

class GachaLockView final : public Engine::Component {
public:
    static constexpr const char* WIN_FIRST_FORMAT = "Win \"{0}\" first";
    static constexpr const char* NOT_OPEN = "Not open yet";

    /// "_lockObject" (shown while closed), "_text".
    static void Describe(Engine::Fields<GachaLockView>& fields);

    /// Why the gacha does not sell now, for the player: the level to win, or that its window has not opened (or has
    /// closed). Empty while it sells.
    static std::string ReasonClosed(const GachaService& gachas, const GachaModel& model);

    /// Shows the lock with its reason while the gacha is closed, and hides it while it sells. Returns the reason.
    std::string Show(const GachaService& gachas, const GachaModel& model);

    bool IsLocked() const;
    Engine::Label* Text() const { return _text.Get(); }

private:
    Engine::Handle<Engine::GameObject> _lockObject;
    Engine::Handle<Engine::Label> _text;
};

}  // namespace Zentor::Tidereach::Game
