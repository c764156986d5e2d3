// A button as layouts configure it: a click publishes its id on the hub, or loads a scene.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>

namespace Zentor::Tidereach::Game {

class ButtonEventHandler : public Engine::Component {
public:
    enum class EventType : std::uint8_t { Default = 0, SetScreen = 1, SetScene = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(EventType, Default, SetScreen, SetScene)

    /// "Button", "EventType", "Screen", "CustomValue".
    static void Describe(Engine::Fields<ButtonEventHandler>& fields);

    Engine::Handle<Engine::Button> Button;
    EventType Type = EventType::Default;
    /// For SetScreen: the screen to show, by its object's name.
    Engine::Handle<Engine::GameObject> Screen;
    /// For Default: the id published; for SetScene: the scene's name.
    std::string CustomValue;

    /// What a click does; ArgumentOutOfRangeException for an event type outside the three.
    void OnClick();

protected:
    void OnCreated() override;

private:
    void ShowScreen() const;
};

}  // namespace Zentor::Tidereach::Game
