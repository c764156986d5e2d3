// One tab of a row of chapter or page tabs: a toggle in the row's toggle group that looks selected while it is on
// and reports its position when the player turns it on.
#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/core/Fields.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "foundation/events/Event.h"

#include <functional>

namespace Zentor::Tidereach::Game {

class LevelTab : public Engine::Component {
public:
    /// "_text", "_selected" and "_regular" (sprites), "_selectedColor", "_regularColor", "_target", "_toggle".
    static void Describe(Engine::Fields<LevelTab>& fields);

    /// Keeps the tab's position and what to call when it is turned on; a second call replaces both.
    void Set(int index, std::function<void(int)> callback);
    /// Turns the toggle on and refreshes the look.
    void SetDefault();
    void UpdateGraphic();
    /// The toggle's change handler: calls back with the tab's position when it came on.
    void OnChapterSelected(bool selected);
    /// Forgets the callback, so that a closing screen is never called back.
    void Terminate();

    Engine::Toggle* Toggle() const { return _toggle.Get(); }
    int Index() const { return _index; }

protected:
    void Start() override;

private:
    Engine::Handle<Engine::Label> _text;
    Engine::AssetRef<Engine::Sprite> _selected;
    Engine::AssetRef<Engine::Sprite> _regular;
    Engine::Color _selectedColor{1.0f};
    Engine::Color _regularColor{1.0f};
    Engine::Handle<Engine::UiImage> _target;
    Engine::Handle<Engine::Toggle> _toggle;
    std::function<void(int)> _callback;
    int _index = 0;
    Commons::Subscription _valueChanged;
};

}  // namespace Zentor::Tidereach::Game
