// Character and ability blueprints kept in files, as the content packer writes them.
#pragma once

#include "domain/characters/CharacterRepositories.h"
#include "foundation/data/blueprints/JsonBlueprintRepositoryBase.h"

namespace Zentor::Tidereach {

class JsonCharacterRepository final : public Commons::JsonBlueprintRepositoryBase<Character> {
public:
    using JsonBlueprintRepositoryBase::JsonBlueprintRepositoryBase;
};

class JsonAbilityRepository final : public Commons::JsonBlueprintRepositoryBase<Ability> {
public:
    using JsonBlueprintRepositoryBase::JsonBlueprintRepositoryBase;
};

}  // namespace Zentor::Tidereach
