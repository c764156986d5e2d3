// The battle's markers: the ring on the ground under the character whose turn it is, the arrow over the selected
// ally and the target sign over the selected enemy.
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include <glm/vec3.hpp>

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiImage.h"

namespace Zentor::Tidereach::Game {

class CombatMarkerBase : public Engine::Component {
public:
    /// Switches the marker's object on or off.
    virtual void Show(bool show);
    /// Puts the marker at a world position, and stops following.
    virtual void SetPosition(const glm::vec3& position);
    /// Puts the marker where the object stands now and keeps it there after every frame while both live: a marker
    /// over a floating bar moves with the bar, which places itself anew each frame.
    void Follow(Engine::GameObject& followed);

protected:
    void AfterAnimation() override;

private:
    Engine::Handle<Engine::GameObject> _followed;
};

/// The ring under the active character; it belongs at the figure's feet.
class TurnMarkerView : public CombatMarkerBase {};

/// The arrow that bobs over the selected ally.
class SelectedAllyMarker : public CombatMarkerBase {
public:
    /// "_arrowImage", "_speed", "_height", "_scale".
    static void Describe(Engine::Fields<SelectedAllyMarker>& fields);

protected:
    void Start() override;

private:
    Engine::Handle<Engine::GameObject> _arrowImage;
    float _speed = 0.35f;
    float _height = 60.0f;
    float _scale = 0.85f;
};

/// Four arrows closing in on the selected enemy, with a circle; it plays each time it is shown.
class EnemyTargetMarker : public CombatMarkerBase {
public:
    static constexpr int ARROW_COUNT = 4;
    static constexpr const char* SELECT_SOUND = "UI_Target_Select";

    /// "_arrows", "_arrowImages", "_circleImage", "_delay".
    static void Describe(Engine::Fields<EnemyTargetMarker>& fields);

    void Show(bool show) override;
    /// Puts every part back to its start and plays the closing-in once.
    void PlayTargetAnimation();

protected:
    void OnCreated() override;

private:
    void ResetAnimation();

    std::vector<Engine::Handle<Engine::GameObject>> _arrows;
    std::vector<Engine::Handle<Engine::UiImage>> _arrowImages;
    Engine::Handle<Engine::UiImage> _circleImage;
    float _delay = 0.5f;
    std::array<float, ARROW_COUNT> _arrowStartAngles{};
};

enum class MarkerType : std::uint8_t { ActiveCharacter = 0, SelectedAlly = 1, SelectedEnemy = 2 };

/// The three markers of a battle by kind. Markers destroyed meanwhile are skipped.
class MarkersPresentation {
public:
    /// Hides all three at once.
    MarkersPresentation(CombatMarkerBase* activeCharacter, CombatMarkerBase* selectedAlly,
                        CombatMarkerBase* selectedEnemy);

    /// Moves the marker to the position, then shows it.
    void Show(MarkerType type, const glm::vec3& position);
    /// Shows the marker over the object, following it.
    void ShowOver(MarkerType type, Engine::GameObject& followed);
    void Hide(MarkerType type);
    /// ActiveCharacter, SelectedAlly, SelectedEnemy, in that order.
    void HideAllMarkers();

    CombatMarkerBase* Marker(MarkerType type) const;

private:
    std::map<MarkerType, Engine::Handle<CombatMarkerBase>> _markers;
};

}  // namespace Zentor::Tidereach::Game
