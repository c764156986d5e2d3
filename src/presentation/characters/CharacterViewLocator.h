// The named points of a character that abilities and widgets use: where its target stands, where its health bar
// floats, where its landing ability starts.
#pragma once

#include <cstdint>

#include <boost/describe/enum.hpp>

#include "engine/core/Fields.h"
#include "engine/scene/Component.h"

namespace Zentor::Tidereach::Game {

/// Marks an empty child object as one of a character's points.
class CharacterViewLocator : public Engine::Component {
public:
    enum class Type : std::uint8_t { Target = 0, CharacterBar = 1, LandingSkillStart = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(Type, Target, CharacterBar, LandingSkillStart)

    /// "_type".
    static void Describe(Engine::Fields<CharacterViewLocator>& fields);

    Type IsType() const { return _type; }
    void SetType(Type type) { _type = type; }

private:
    Type _type = Type::Target;
};

/// A character's three locators and its head joint.
struct CharacterViewLocatorManager {
    Engine::Handle<CharacterViewLocator> TargetLocator;
    Engine::Handle<CharacterViewLocator> CharacterBarLocator;
    Engine::Handle<CharacterViewLocator> LandingSkillStartLocator;
    Engine::Handle<Engine::GameObject> HeadAnchor;
};

}  // namespace Zentor::Tidereach::Game
