// The team leader's landing ability on battle preparation: its title, then its name and description.
#pragma once

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "foundation/identity/Guid.h"

#include <string>
#include <string_view>

namespace Zentor::Tidereach::Game {

class BattlePreparationLandingAbilityView : public Engine::Component {
public:
    static constexpr std::string_view LEADER_SKILL_TITLE = "Leader Skill";

    /// "_titleText", "_descriptionText", "_skillNameColor" (the name stands out from the description in it).
    static void Describe(Engine::Fields<BattlePreparationLandingAbilityView>& fields);

    /// The ability from the design data; a leader without one (the empty id) or an id the design data lacks shows
    /// the title over an empty description.
    void Set(const Commons::Guid& landingAbilityId);
    void SetTitle();
    void SetDescription(const std::string& skillName, const std::string& description);

    std::string DescriptionText() const { return _descriptionText ? _descriptionText->Text : std::string(); }

private:
    Engine::Handle<Engine::Label> _titleText;
    Engine::Handle<Engine::Label> _descriptionText;
    std::string _skillNameColor = "#e8b84a";
};

}  // namespace Zentor::Tidereach::Game
