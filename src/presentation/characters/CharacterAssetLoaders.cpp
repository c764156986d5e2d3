#include "presentation/characters/CharacterAssetLoaders.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/AssetRef.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/image/Image.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Template.h"
#include "foundation/common/StringExtensions.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/bundles/AssetBundleService.h"
#include "presentation/characters/CharacterView.h"
#include "presentation/characters/GachaView.h"

namespace Zentor::Tidereach::Game {

namespace CharacterAssetLoadersDetail {

std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return text;
}

/// The sprite an icon key names, or null: a missing icon is not an error here.
std::shared_ptr<Engine::Sprite> ResolveIcon(const std::string& key) {
    if (key.empty()) {
        return nullptr;
    }
    try {
        return Engine::ResolveAsset<Engine::Sprite>(key);
    } catch (const Commons::FormatException&) {
        return nullptr;
    }
}

}  // namespace CharacterAssetLoadersDetail

const std::vector<std::string>& AbilityIconsCollection::operator[](AbilityType type) const {
    switch (type) {
        case AbilityType::Active:
            return Actives;
        case AbilityType::Passive:
            return Passives;
        case AbilityType::Landing:
            return Landings;
    }
    throw Commons::ArgumentOutOfRangeException("type");
}

std::vector<Commons::Guid> CharacterExtensions::GetAbilityIds(const Character& character, AbilityType abilityType) {
    switch (abilityType) {
        case AbilityType::Landing:
            if (character.LandingAbilityId == Commons::Guid()) {
                return {};
            }
            return {character.LandingAbilityId};
        case AbilityType::Passive:
            return character.PassiveAbilityIds;
        case AbilityType::Active:
            return character.ActiveAbilityIds;
    }
    throw Commons::ArgumentOutOfRangeException("abilityType");
}

std::shared_ptr<const CharacterViewLoaderSettings> CharacterViewLoaderSettingsLoader::Load() {
    return Engine::Resources::Load<CharacterViewLoaderSettings>(ResourcePath);
}

template <class T>
AssetBundleAssetLoader<T>::AssetBundleAssetLoader(std::string assetId)
    : _assetBundleService(&Commons::ServiceLocator<AssetBundleService>::Service()), _assetId(std::move(assetId)) {}

template <class T>
T* AssetBundleAssetLoader<T>::Load(const std::string& assetBundleId, Engine::GameObject* parent,
                                   bool keepWorldPosition) {
    Commons::VerifyNotNullOrEmpty(assetBundleId, "assetBundleId");
    auto source =
        _assetBundleService->GetAssetFromBundle<Engine::Template>(ValidateAssetBundleId(assetBundleId), _assetId, true);
    return MakeInstance(source, parent, keepWorldPosition);
}

template <class T>
Commons::Task<Engine::Handle<T>> AssetBundleAssetLoader<T>::LoadAsync(std::string assetBundleId,
                                                                      Engine::Handle<Engine::GameObject> parent,
                                                                      bool keepWorldPosition) {
    Commons::VerifyNotNullOrEmpty(assetBundleId, "assetBundleId");
    bool hadParent = parent.IsAlive();
    auto source = co_await _assetBundleService->GetAssetFromBundleAsync<Engine::Template>(
        ValidateAssetBundleId(assetBundleId), _assetId, true);
    auto* liveParent = parent.Get();
    if (hadParent && (!liveParent || liveParent->IsDestroyed())) {
        co_return Engine::Handle<T>();
    }
    co_return Engine::Handle<T>(MakeInstance(source, liveParent, keepWorldPosition));
}

template <class T>
T* AssetBundleAssetLoader<T>::MakeInstance(const std::shared_ptr<Engine::Template>& source, Engine::GameObject* parent,
                                           bool keepWorldPosition) {
    if (!source) {
        return nullptr;
    }
    auto& world = Engine::World::Current();
    Engine::GameObject* object = nullptr;
    if (keepWorldPosition && parent) {
        object = &source->Instantiate(world);
        object->SetParent(parent, true);
    } else {
        object = &source->Instantiate(world, parent);
    }
    T* instance = object->GetComponent<T>();
    if (!instance) {
        world.Destroy(*object);
        return nullptr;
    }
    InitializeInstance(*instance);
    return instance;
}

template class AssetBundleAssetLoader<CharacterView>;
template class AssetBundleAssetLoader<GachaView>;

CharacterViewLoader::CharacterViewLoader(std::shared_ptr<const CharacterViewLoaderSettings> settings)
    : AssetBundleAssetLoader(std::string(CHARACTER_VISUAL_ASSET_ID)), _settings(std::move(settings)) {}

std::string CharacterViewLoader::ValidateAssetBundleId(const std::string& assetBundleId) const {
    return CharacterAssetLoadersDetail::Lower(assetBundleId) + "3d";
}

void CharacterViewLoader::InitializeInstance(CharacterView& instance) {
    instance.Initialize();
}

HdrCharacterViewLoader::HdrCharacterViewLoader(std::shared_ptr<const CharacterViewLoaderSettings> settings)
    : CharacterViewLoader(std::move(settings)) {}

void HdrCharacterViewLoader::InitializeInstance(CharacterView& instance) {
    CharacterViewLoader::InitializeInstance(instance);
    const auto& settings = Settings();
    if (!settings || settings->ShaderToReplaceWithHdr.empty()) {
        return;
    }
    for (const auto& renderer : instance.Components().SkinnedMeshRenderers) {
        if (!renderer || !renderer->Surface || !renderer->Surface->GetShader()) {
            continue;
        }
        if (renderer->Surface->GetShader()->Name() == settings->ShaderToReplaceWithHdr) {
            // The studio's copy alone takes the HDR look, not every figure that shares the material.
            renderer->Surface = renderer->Surface->Copy();
            renderer->Surface->SetShader(settings->HdrShader);
        }
    }
}

MerchantViewLoader::MerchantViewLoader() : AssetBundleAssetLoader(std::string(CHARACTER_VISUAL_ASSET_ID)) {}

std::string MerchantViewLoader::ValidateAssetBundleId(const std::string& assetBundleId) const {
    return CharacterAssetLoadersDetail::Lower(assetBundleId) + "_merchant";
}

void MerchantViewLoader::InitializeInstance(CharacterView& instance) {
    instance.Initialize();
}

GachaViewLoader::GachaViewLoader() : AssetBundleAssetLoader(std::string(GACHA_TOME_ASSET_ID)) {}

std::string GachaViewLoader::ValidateAssetBundleId(const std::string& assetBundleId) const {
    return "id_" + CharacterAssetLoadersDetail::Lower(assetBundleId) + "_gacha";
}

void GachaViewLoader::InitializeInstance(GachaView& instance) {
    instance.Initialize();
}

CharacterIconLoader::CharacterIconLoader() : CharacterIconLoader(ICON_ASSET_ID) {}

CharacterIconLoader::CharacterIconLoader(std::string_view assetName)
    : _assetBundleService(&Commons::ServiceLocator<AssetBundleService>::Service()), _assetName(assetName) {}

std::shared_ptr<Engine::Sprite> CharacterIconLoader::Load(const std::string& assetBundleId) {
    Commons::VerifyNotNullOrEmpty(assetBundleId, "assetBundleId");
    return _assetBundleService->GetAssetFromBundle<Engine::Sprite>(
        CharacterAssetLoadersDetail::Lower(assetBundleId) + "2d", _assetName, false);
}

Commons::Task<std::shared_ptr<Engine::Sprite>> CharacterIconLoader::LoadAsync(std::string assetBundleId) {
    Commons::VerifyNotNullOrEmpty(assetBundleId, "assetBundleId");
    co_return co_await _assetBundleService->GetAssetFromBundleAsync<Engine::Sprite>(
        CharacterAssetLoadersDetail::Lower(assetBundleId) + "2d", _assetName, false);
}

std::shared_ptr<Engine::Sprite> MakeMissingPictureSprite() {
    Engine::Image pixel(1, 1, {255, 0, 255, 255});
    return Engine::Sprite::FromTexture(Engine::Texture::FromImage(pixel, Engine::TextureFilter::Linear), "Missing");
}

AbilityIconsLoader::AbilityIconsLoader()
    : _assetBundleService(&Commons::ServiceLocator<AssetBundleService>::Service()) {}

const std::shared_ptr<Engine::Sprite>& AbilityIconsLoader::FallbackSprite() {
    if (!_fallbackSprite) {
        _fallbackSprite = MakeMissingPictureSprite();
    }
    return _fallbackSprite;
}

std::vector<std::shared_ptr<Engine::Sprite>> AbilityIconsLoader::LoadActiveAbilityIcons(const Character& character) {
    return LoadAbilityIcons(character, AbilityType::Active);
}

std::vector<std::shared_ptr<Engine::Sprite>> AbilityIconsLoader::LoadPassiveAbilityIcons(const Character& character) {
    return LoadAbilityIcons(character, AbilityType::Passive);
}

std::vector<std::shared_ptr<Engine::Sprite>> AbilityIconsLoader::LoadLandingAbilityIcon(const Character& character) {
    return LoadAbilityIcons(character, AbilityType::Landing);
}

std::vector<std::shared_ptr<Engine::Sprite>> AbilityIconsLoader::LoadAbilityIcons(const Character& character,
                                                                                  AbilityType type) {
    Commons::VerifyNotNullOrEmpty(character.AssetId, "characterBundleId");
    auto collection = _assetBundleService->GetAssetFromBundle<AbilityIconsCollection>(
        CharacterAssetLoadersDetail::Lower(character.AssetId) + "2d", std::string(ABILITY_ICONS_ASSET_ID), true);
    return Match(character, type, collection);
}

Commons::Task<std::vector<std::shared_ptr<Engine::Sprite>>> AbilityIconsLoader::LoadAbilityIconsAsync(
    Character character, AbilityType type) {
    Commons::VerifyNotNullOrEmpty(character.AssetId, "characterBundleId");
    auto collection = co_await _assetBundleService->GetAssetFromBundleAsync<AbilityIconsCollection>(
        CharacterAssetLoadersDetail::Lower(character.AssetId) + "2d", std::string(ABILITY_ICONS_ASSET_ID), true);
    co_return Match(character, type, collection);
}

std::vector<std::shared_ptr<Engine::Sprite>> AbilityIconsLoader::Match(
    const Character& character, AbilityType type, const std::shared_ptr<AbilityIconsCollection>& collection) {
    auto count = CharacterExtensions::GetAbilityIds(character, type).size();
    const std::vector<std::string>* keys = collection ? &(*collection)[type] : nullptr;
    std::vector<std::shared_ptr<Engine::Sprite>> icons;
    icons.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        std::shared_ptr<Engine::Sprite> icon;
        if (keys && index < keys->size()) {
            icon = CharacterAssetLoadersDetail::ResolveIcon((*keys)[index]);
        }
        icons.push_back(icon ? icon : FallbackSprite());
    }
    return icons;
}

LandingAbilityTextureLoader::LandingAbilityTextureLoader()
    : _assetBundleService(&Commons::ServiceLocator<AssetBundleService>::Service()) {}

const std::shared_ptr<Engine::Sprite>& LandingAbilityTextureLoader::FallbackSprite() {
    if (!_fallbackSprite) {
        _fallbackSprite = MakeMissingPictureSprite();
    }
    return _fallbackSprite;
}

std::shared_ptr<Engine::Sprite> LandingAbilityTextureLoader::LoadPortraitTexture(const std::string& characterBundleId) {
    Commons::VerifyNotNullOrEmpty(characterBundleId, "characterBundleId");
    auto portrait = _assetBundleService->GetAssetFromBundle<Engine::Sprite>(
        CharacterAssetLoadersDetail::Lower(characterBundleId) + "2d", std::string(PORTRAIT_TEXTURE_ID), true);
    return portrait ? portrait : FallbackSprite();
}

std::shared_ptr<Engine::Sprite> StatusEffectsIconLoader::Load(const std::string& statusEffectId) {
    if (statusEffectId.empty()) {
        return nullptr;
    }
    return Engine::Resources::Load<Engine::Sprite>(std::string(STATUS_EFFECTS_ICON_ASSET_PATH) + statusEffectId);
}

}  // namespace Zentor::Tidereach::Game
