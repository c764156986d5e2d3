// Tag questions over characters, as dungeon entry requirements ask them. Tags compare as exact texts; a character
// without tags is one whose list is absent or empty, and an absent or empty list of required tags is met by anyone.
#pragma once

#include "domain/characters/Character.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Tidereach {

using TagList = std::optional<std::vector<std::string>>;
using CharacterList = std::vector<std::shared_ptr<const Character>>;

struct CharacterExtensions {
    static bool HasTag(const Character& character, const std::string& tag);
    static bool HasAnyTag(const Character& character, const TagList& tags);
    static bool HasAllTags(const Character& character, const TagList& tags);

    /// True for no characters.
    static bool AllHasAllTags(const CharacterList& characters, const TagList& tags);
    static bool AllHasAnyTag(const CharacterList& characters, const TagList& tags);
    /// False for no characters.
    static bool AnyHasAllTags(const CharacterList& characters, const TagList& tags);
    static bool AnyHasAnyTag(const CharacterList& characters, const TagList& tags);

    /// The required tags, in their order and with repeats, that at least one character has.
    static std::vector<std::string> GetTagsInCharacters(const CharacterList& characters, const TagList& tags);
    static std::vector<std::string> GetTagsWhereAllHasAllTags(const CharacterList& characters, const TagList& tags);
    static std::vector<std::string> GetTagsWhereAllHasAnyTag(const CharacterList& characters, const TagList& tags);
    static std::vector<std::string> GetTagsWhereAnyHasAllTags(const CharacterList& characters, const TagList& tags);
    static std::vector<std::string> GetTagsWhereAnyHasAnyTag(const CharacterList& characters, const TagList& tags);
};

}  // namespace Zentor::Tidereach
