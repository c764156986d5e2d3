/*
 * Turns a hero into a tinted medallion, an initial and a name. Show reads colour and name from the
 * hero's blueprint, and a null hero or a missing blueprint takes the same path with no colour and
 * an empty name.
 */
#include "screens/profile/TeamHeroIcon.h"

#include "services/characters/CharacterModel.h"
#include "shell/views/ColorSettings.h"

#include <string>

namespace Zentor::Tidereach::Game {

namespace TeamHeroIconDetail {

/// The first letter of name as UTF-8, so that a name starting with an accented letter keeps it whole.
std::string Initial(const std::string& name) {
    if (name.empty()) {
        return {};
    }
    std::size_t length = 1;
    // Where char is signed, a byte such as 0xC3 would be negative and fail every comparison below,
    // hence the cast.
    auto lead = static_cast<unsigned char>(name[0]);
    // The first byte of a UTF-8 character tells its length, tested from the longest down: "É"
    // starts with 0xC3 and takes 2 bytes, "€" with 0xE2 takes 3. Plain ASCII keeps the 1 set
    // above.
    if (lead >= 0xF0) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = 3;
    } else if (lead >= 0xC0) {
        length = 2;
    }
    return name.substr(0, length);
}

}  // namespace TeamHeroIconDetail

void TeamHeroIcon::Describe(Engine::Fields<TeamHeroIcon>& fields) {
    fields.Add("_medallion", &TeamHeroIcon::_medallion)
        .Add("_initial", &TeamHeroIcon::_initial)
        .Add("_nameText", &TeamHeroIcon::_nameText);
}

void TeamHeroIcon::Show(const CharacterModel* hero) {
    const auto* blueprint = hero != nullptr ? hero->Blueprint().get() : nullptr;
    auto color = blueprint != nullptr ? blueprint->BaseColor : Tidereach::CharacterColor::None;
    if (_medallion) {
        auto settings = ColorSettingsLoader::Load();
        const auto* item = settings ? (*settings)[color] : nullptr;
        // The fixed grey covers both missing colour settings and a colour they have no entry for.
        _medallion->Tint = item != nullptr ? item->GraphicsColor : Engine::Color(0.54f, 0.6f, 0.64f, 1.0f);
    }
    std::string name = blueprint != nullptr ? blueprint->Name : std::string();
    if (_initial) {
        _initial->Text = TeamHeroIconDetail::Initial(name);
    }
    if (_nameText) {
        _nameText->Text = name;
    }
    GetGameObject().SetActive(true);
}

}  // namespace Zentor::Tidereach::Game
