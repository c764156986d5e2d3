/*
 * Answers tag questions in three layers: HasTag looks at one tag of one character, HasAnyTag and
 * HasAllTags combine it over the required tags, and the list versions combine those over the
 * characters. The GetTagsWhere methods use a list question as a gate and return either the
 * required tags or those of them found, and an empty list when the gate fails. Nothing is kept
 * between calls.
 */
#include "domain/characters/CharacterExtensions.h"

#include "foundation/errors/Exceptions.h"

#include <algorithm>

namespace Zentor::Tidereach {

namespace CharacterExtensionsFile {

bool IsEmpty(const TagList& tags) {
    return !tags || tags->empty();
}

// Throws only for a null entry that is actually reached: the searches below stop as soon as their
// answer is settled, so a null after that point goes unnoticed.
const Character& Checked(const std::shared_ptr<const Character>& character) {
    if (!character) {
        throw Commons::ArgumentNullException("character");
    }
    return *character;
}

}  // namespace CharacterExtensionsFile

using CharacterExtensionsFile::Checked;
using CharacterExtensionsFile::IsEmpty;

bool CharacterExtensions::HasTag(const Character& character, const std::string& tag) {
    if (IsEmpty(character.Tags)) {
        return false;
    }
    return std::find(character.Tags->begin(), character.Tags->end(), tag) != character.Tags->end();
}

bool CharacterExtensions::HasAnyTag(const Character& character, const TagList& tags) {
    // Needed for the result as well as for the dereference: any_of over an empty list would give
    // false, while no required tags must count as met.
    if (IsEmpty(tags)) {
        return true;
    }
    return std::any_of(tags->begin(), tags->end(), [&](const std::string& tag) { return HasTag(character, tag); });
}

bool CharacterExtensions::HasAllTags(const Character& character, const TagList& tags) {
    if (IsEmpty(tags)) {
        return true;
    }
    return std::all_of(tags->begin(), tags->end(), [&](const std::string& tag) { return HasTag(character, tag); });
}

bool CharacterExtensions::AllHasAllTags(const CharacterList& characters, const TagList& tags) {
    return std::all_of(characters.begin(), characters.end(),
                       [&](const auto& character) { return HasAllTags(Checked(character), tags); });
}

// The characters need not share a tag: with x and y required, one character holding x and another
// holding y pass.
bool CharacterExtensions::AllHasAnyTag(const CharacterList& characters, const TagList& tags) {
    return std::all_of(characters.begin(), characters.end(),
                       [&](const auto& character) { return HasAnyTag(Checked(character), tags); });
}

// A single character must hold the whole set: with x and y required, one holding only x and
// another only y do not pass.
bool CharacterExtensions::AnyHasAllTags(const CharacterList& characters, const TagList& tags) {
    return std::any_of(characters.begin(), characters.end(),
                       [&](const auto& character) { return HasAllTags(Checked(character), tags); });
}

bool CharacterExtensions::AnyHasAnyTag(const CharacterList& characters, const TagList& tags) {
    return std::any_of(characters.begin(), characters.end(),
                       [&](const auto& character) { return HasAnyTag(Checked(character), tags); });
}

std::vector<std::string> CharacterExtensions::GetTagsInCharacters(const CharacterList& characters,
                                                                  const TagList& tags) {
    std::vector<std::string> found;
    if (!tags) {
        return found;
    }
    // Walking the required tags rather than the characters keeps their order and repeats: for x,
    // y, x and a character holding only x, the result is x, x.
    for (const auto& tag : *tags) {
        if (std::any_of(characters.begin(), characters.end(),
                        [&](const auto& character) { return HasTag(Checked(character), tag); })) {
            found.push_back(tag);
        }
    }
    return found;
}

std::vector<std::string> CharacterExtensions::GetTagsWhereAllHasAllTags(const CharacterList& characters,
                                                                        const TagList& tags) {
    // An absent list passes the gate question as met, so it must be tested first to keep *tags
    // valid. With no characters the gate holds too, and the full required list comes back.
    return tags && AllHasAllTags(characters, tags) ? *tags : std::vector<std::string>{};
}

std::vector<std::string> CharacterExtensions::GetTagsWhereAllHasAnyTag(const CharacterList& characters,
                                                                       const TagList& tags) {
    // With x, y and z required, characters holding x and y respectively give x, y; adding a
    // character without tags makes the result empty. No characters also give an empty result,
    // although the gate holds.
    return tags && AllHasAnyTag(characters, tags) ? GetTagsInCharacters(characters, tags) : std::vector<std::string>{};
}

std::vector<std::string> CharacterExtensions::GetTagsWhereAnyHasAllTags(const CharacterList& characters,
                                                                        const TagList& tags) {
    // One character holding the whole set is enough, whatever the others hold.
    return tags && AnyHasAllTags(characters, tags) ? *tags : std::vector<std::string>{};
}

std::vector<std::string> CharacterExtensions::GetTagsWhereAnyHasAnyTag(const CharacterList& characters,
                                                                       const TagList& tags) {
    return tags && AnyHasAnyTag(characters, tags) ? GetTagsInCharacters(characters, tags) : std::vector<std::string>{};
}

}  // namespace Zentor::Tidereach
