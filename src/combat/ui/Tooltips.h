// The tooltips that a hold opens: a title and a text beside a small arrow, placed at the held widget and kept inside
// their parent. The details dialog's tooltip tells status effects and abilities; the combat screen's ability row has
// its own, which also tells the ability's cooldown.
#pragma once

#include "engine/core/Fields.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>

namespace Zentor::Tidereach {
struct Ability;
}

namespace Zentor::Tidereach::Game {

/// Moves rect so that its pivot lies at the world point, then back inside its parent's rectangle where it would
/// stick out. Nothing without a parent.
void PlaceInsideParent(Engine::RectTransform& rect, const glm::vec3& worldPoint);

/// The box of the details dialog's tooltip: a title (hidden when there is none) over a description.
class TooltipInfoContainer : public Engine::Component {
public:
    /// "_title", "_description".
    static void Describe(Engine::Fields<TooltipInfoContainer>& fields);

    /// The title's colour changes only when one is given.
    void Set(const std::string& title, const std::string& description, std::optional<Engine::Color> titleColor);

    Engine::Label* Title() const { return _title.Get(); }
    Engine::Label* Description() const { return _description.Get(); }

private:
    Engine::Handle<Engine::Label> _title;
    Engine::Handle<Engine::Label> _description;
};

class TooltipPresenter : public Engine::Component {
public:
    /// "_infoContainer", "_arrowTransform".
    static void Describe(Engine::Fields<TooltipPresenter>& fields);

    void Initialize();
    /// Shows the tooltip when anything differs from what it shows; otherwise shows or hides it in turn, so that
    /// holding the same thing again opens what the last release closed.
    void ShowTooltip(const glm::vec3& position, const std::string& title, const std::string& description,
                     std::optional<Engine::Color> titleColor);
    bool HasChanged(const glm::vec3& position, const std::string& title, const std::string& description) const;
    void Set(const glm::vec3& position, const std::string& title, const std::string& description,
             std::optional<Engine::Color> titleColor);
    void Show();
    void Hide();
    bool IsShown() const;

    TooltipInfoContainer* InfoContainer() const { return _infoContainer.Get(); }

private:
    void Place(const glm::vec3& position);

    Engine::Handle<TooltipInfoContainer> _infoContainer;
    Engine::Handle<Engine::RectTransform> _arrowTransform;
    std::optional<glm::vec3> _currentPosition;
    std::string _currentTitle;
    std::string _currentDescription;
};

/// The turns an ability waits between uses.
class AbilityInfoCooldownView : public Engine::Component {
public:
    /// "_text", "_format" (a "{0}" for the number).
    static void Describe(Engine::Fields<AbilityInfoCooldownView>& fields);

    void SetFormat(std::string format) { _format = std::move(format); }
    void Set(int cooldown);

    Engine::Label* Text() const { return _text.Get(); }

private:
    Engine::Handle<Engine::Label> _text;
    std::string _format = "{0}";
};

class AbilityTooltipInfoContainer : public Engine::Component {
public:
    static constexpr const char* CooldownFormat = "{0} Turn(s)";

    /// "_title", "_description", "_cooldown".
    static void Describe(Engine::Fields<AbilityTooltipInfoContainer>& fields);

    void Initialize();
    /// Name and description; the cooldown shows only for an ability that has one.
    void Set(const Ability& ability);

    Engine::Label* Title() const { return _title.Get(); }
    Engine::Label* Description() const { return _description.Get(); }
    AbilityInfoCooldownView* Cooldown() const { return _cooldown.Get(); }

private:
    Engine::Handle<Engine::Label> _title;
    Engine::Handle<Engine::Label> _description;
    Engine::Handle<AbilityInfoCooldownView> _cooldown;
};

/// The combat screen's ability tooltip.
class AbilityTooltipPresenter : public Engine::Component {
public:
    /// "_infoContainer", "_arrowTransform".
    static void Describe(Engine::Fields<AbilityTooltipPresenter>& fields);

    void Initialize();
    void Set(const Ability& ability, const glm::vec3& position);
    void Show();
    void Hide();
    bool IsShown() const;

    AbilityTooltipInfoContainer* InfoContainer() const { return _infoContainer.Get(); }

private:
    Engine::Handle<AbilityTooltipInfoContainer> _infoContainer;
    Engine::Handle<Engine::RectTransform> _arrowTransform;
};

}  // namespace Zentor::Tidereach::Game
