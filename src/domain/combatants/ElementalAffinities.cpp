/*
 * Fills a fixed table on construction and answers lookups from it. Red is strong to green, green
 * to blue and blue to red, each weak the other way round, while purple and yellow are strong to
 * each other and weak to nothing.
 */
#include "domain/combatants/ElementalAffinities.h"

#include "foundation/errors/Exceptions.h"

#include <string>

namespace Zentor::Tidereach {

ElementalAffinities::ElementalAffinities() {
    using enum CharacterColor;
    _affinities = {
        {None, {None, None}}, {Red, {Green, Blue}},     {Blue, {Red, Green}},
        {Green, {Blue, Red}}, {Purple, {Yellow, None}}, {Yellow, {Purple, None}},
    };
}

const ElementalAffinity& ElementalAffinities::Get(CharacterColor element) const {
    auto found = _affinities.find(element);
    if (found == _affinities.end()) {
        throw Commons::KeyNotFoundException("No elemental affinity for colour " +
                                            std::to_string(static_cast<int>(element)) + ".");
    }
    // The reference points into the table, so it must not outlive this object.
    return found->second;
}

}  // namespace Zentor::Tidereach
