// The fixed colour wheel behind elemental advantage in battle.
#pragma once

#include "domain/characters/Character.h"

#include <boost/describe.hpp>
#include <map>

namespace Zentor::Tidereach {

struct ElementalAffinity {
    /// The colour this one deals double damage to; `None` for no such colour.
    CharacterColor StrongTo = CharacterColor::None;
    /// The colour this one deals half damage to; `None` for no such colour.
    CharacterColor WeakTo = CharacterColor::None;

    bool operator==(const ElementalAffinity&) const = default;
};
BOOST_DESCRIBE_STRUCT(ElementalAffinity, (), (StrongTo, WeakTo))

class ElementalAffinities {
public:
    ElementalAffinities();

    /// KeyNotFoundException for a value outside the enumeration.
    const ElementalAffinity& Get(CharacterColor element) const;

private:
    std::map<CharacterColor, ElementalAffinity> _affinities;
};

}  // namespace Zentor::Tidereach
