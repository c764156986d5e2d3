// Shows the cloud library's pages the game's own way. The library asks for the terms of service, the erasure of the
// player's data and the privacy page; the first two become questions on the generic dialog, whose answer goes back
// to the library, and the privacy page opens in the player's browser.
//
// It lives on a persistent object, so a question still open when a scene changes keeps its answer; it uninstalls
// itself when its object goes.
#pragma once

#include "cloudsdk/pages/Pages.h"
#include "engine/scene/Component.h"
#include "foundation/tasks/Task.h"

#include <functional>
#include <string>

namespace Zentor::Engine {
class World;
}

namespace Zentor::Tidereach::Game {

class CloudPagePresenter final : public Engine::Component {
public:
    static constexpr const char* TermsText = "Before you set sail, please accept the terms of service.";
    static constexpr const char* AcceptText = "Accept";
    static constexpr const char* DeclineText = "Decline";
    static constexpr const char* ErasureText = "Erase all of your progress? This cannot be undone.";
    static constexpr const char* EraseText = "Erase";
    static constexpr const char* KeepText = "Keep";

    /// A presenter on a persistent object of its own, installed at once.
    static CloudPagePresenter& Create(Engine::World& world, std::function<void(const std::string&)> openAddress);

    void Present(const Nimbus::PageRequest& request);

protected:
    void OnDestroyed() override;

private:
    Commons::Task<> Ask(Nimbus::PageRequest request, std::string text, std::string yes, std::string no);

    std::function<void(const std::string&)> _openAddress;
};

}  // namespace Zentor::Tidereach::Game
