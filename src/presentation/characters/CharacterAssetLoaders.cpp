/*
 * Turns a character's asset id into live figures, icons and portraits, by deriving a bundle name
 * from the id and fetching a fixed asset from that bundle. The figure loaders share one path:
 * fetch the template, install the bundle's animations, instantiate, then run the subclass's own
 * initialisation. The ability icon path differs: it sorts the parts of a sheet into numbered slots
 * by name, then matches them to the character's abilities, filling gaps with a placeholder.
 * Loaders look up the bundle service as they are constructed, so it has to be registered before
 * RegisterCharacterAssetLoaders runs.
 */
#include "presentation/characters/CharacterAssetLoaders.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/animation/AnimationAssets.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/image/Image.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Template.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "foundation/text/StringExtensions.h"
#include "presentation/bundles/AssetBundleService.h"
#include "presentation/characters/CharacterView.h"
#include "presentation/characters/GachaView.h"

namespace Zentor::Tidereach::Game {

namespace CharacterAssetLoadersDetail {

/// The kind and 1-based number a sheet part's name gives ("Active3" is the third active); 0 for any other name.
std::pair<std::string_view, int> PartSlot(std::string_view name) {
    // None of the three kinds is a prefix of another, so at most one can match. The returned view
    // points at the literal here, not into the name, and stays valid after the name is gone.
    for (std::string_view kind : {"Active", "Passive", "Landing"}) {
        if (!name.starts_with(kind) || name.size() == kind.size()) {
            continue;
        }
        int number = 0;
        for (char digit : name.substr(kind.size())) {
            // The size test runs before the next digit is added, so three significant digits still
            // pass: "Active999" gives 999, while "Active1000" stops at its fourth digit with 100
            // already read. This also caps how far FromSheet can grow a list.
            if (digit < '0' || digit > '9' || number > 99) {
                return {{}, 0};
            }
            number = number * 10 + (digit - '0');
        }
        return {kind, number};
    }
    return {{}, 0};
}

/// Installs a figure bundle's animator controllers and clips once, before its figure is made: the figure's animator
/// finds its controller by name when it is created.
void InstallFigureAnimations(const std::string& bundleName) {
    // Keyed by address for a quick lookup, with a weak pointer beside it because an address can be
    // used again once a bundle is closed. The weak pointer does not keep the bundle open.
    static std::map<const Engine::AssetBundle*, std::weak_ptr<Engine::AssetBundle>> installed;
    auto bundle = Engine::AssetBundle::FindOpen(bundleName);
    if (!bundle) {
        return;
    }
    auto found = installed.find(bundle.get());
    // A closed bundle's entry no longer locks, so a new bundle at the same address is installed
    // afresh and overwrites the entry.
    if (found != installed.end() && found->second.lock() == bundle) {
        return;
    }
    // Recorded only after the install returns, so an install that throws is tried again on the
    // next load.
    Engine::InstallAnimationAssets(*bundle);
    installed[bundle.get()] = bundle;
}

/// The collection a sheet and its parts make; none when the bundle has no sheet of that name.
std::optional<AbilityIconsCollection> CollectionOf(const std::vector<std::shared_ptr<Engine::Sprite>>& sheet) {
    // Besides telling "no sheet" from "a sheet without parts", this keeps begin() + 1 below within
    // range.
    if (sheet.empty()) {
        return std::nullopt;
    }
    // The first entry is the whole sheet; its parts follow.
    return AbilityIconsCollection::FromSheet({sheet.begin() + 1, sheet.end()});
}

// Removes the whole object that carries the component. Null and an object already marked destroyed
// are ignored, but the pointer must still be readable, since the check goes through it.
void DestroyUntaken(Engine::Component* instance) {
    if (instance && !instance->GetGameObject().IsDestroyed()) {
        instance->GetGameObject().GetWorld().Destroy(instance->GetGameObject());
    }
}

}  // namespace CharacterAssetLoadersDetail

// Places parts by the number in their name, not by their order in the sheet. A sheet with only
// "Active3" gives three actives, the first two null; Match later fills such gaps. When two parts
// share a name, the later one wins.
AbilityIconsCollection AbilityIconsCollection::FromSheet(const std::vector<std::shared_ptr<Engine::Sprite>>& parts) {
    AbilityIconsCollection collection;
    for (const auto& part : parts) {
        if (!part) {
            continue;
        }
        auto [kind, number] = CharacterAssetLoadersDetail::PartSlot(part->Name);
        auto* list = kind == "Active"    ? &collection.Actives
                     : kind == "Passive" ? &collection.Passives
                     : kind == "Landing" ? &collection.Landings
                                         : nullptr;
        // A number of 0, as in "Active0", has to stop here: subtracting 1 and converting to size_t
        // would ask for an enormous list.
        if (!list || number < 1) {
            continue;
        }
        auto slot = static_cast<std::size_t>(number - 1);
        // Only ever grows, so a low number that comes after a high one doesn't cut off slots
        // already filled.
        if (list->size() <= slot) {
            list->resize(slot + 1);
        }
        (*list)[slot] = part;
    }
    return collection;
}

// The reference points into this collection and is valid only as long as the collection is.
const std::vector<std::shared_ptr<Engine::Sprite>>& AbilityIconsCollection::operator[](AbilityType type) const {
    switch (type) {
        case AbilityType::Active:
            return Actives;
        case AbilityType::Passive:
            return Passives;
        case AbilityType::Landing:
            return Landings;
    }
    // Reached only by a value outside the three enumerators, such as one cast from a bad integer.
    throw Commons::ArgumentOutOfRangeException("type");
}

std::vector<Commons::Guid> CharacterExtensions::GetAbilityIds(const Character& character, AbilityType abilityType) {
    switch (abilityType) {
        case AbilityType::Landing:
            // A default Guid means the character has no landing ability, so this kind yields
            // either no id or exactly one.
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

void RegisterCharacterAssetLoaders() {
    Commons::ServiceLocator<CharacterViewLoader>::SetService(
        std::make_shared<CharacterViewLoader>(CharacterViewLoaderSettingsLoader::Load()));
    // One instance serves both the concrete type and the interface, so either lookup reaches the
    // same loader.
    auto icons = std::make_shared<CharacterIconLoader>();
    Commons::ServiceLocator<CharacterIconLoader>::SetService(icons);
    Commons::ServiceLocator<ICharacterIconLoader>::SetService(icons);
    Commons::ServiceLocator<CharacterAvatarIconLoader>::SetService(std::make_shared<CharacterAvatarIconLoader>());
    Commons::ServiceLocator<AbilityIconsLoader>::SetService(std::make_shared<AbilityIconsLoader>());
}

// Holds the service by address, without owning it, so the service must outlive the loader.
template <class T>
AssetBundleAssetLoader<T>::AssetBundleAssetLoader(std::string assetId)
    : _assetBundleService(&Commons::ServiceLocator<AssetBundleService>::Service()), _assetId(std::move(assetId)) {}

template <class T>
T* AssetBundleAssetLoader<T>::Load(const std::string& assetBundleId, Engine::GameObject* parent,
                                   bool keepWorldPosition) {
    Commons::VerifyNotNullOrEmpty(assetBundleId, "assetBundleId");
    auto bundleName = ValidateAssetBundleId(assetBundleId);
    auto source = _assetBundleService->GetAssetFromBundle<Engine::Template>(bundleName, _assetId, true);
    // Without a template there is no figure to animate, so nothing is installed and MakeInstance
    // turns the null into a null result.
    if (source) {
        CharacterAssetLoadersDetail::InstallFigureAnimations(bundleName);
    }
    return MakeInstance(source, parent, keepWorldPosition);
}

// The id is taken by value and the parent as a handle because both are used after the wait, when
// the caller's string may be gone and the parent destroyed.
template <class T>
Commons::Task<LoadedInstance<T>> AssetBundleAssetLoader<T>::LoadAsync(std::string assetBundleId,
                                                                      Engine::Handle<Engine::GameObject> parent,
                                                                      bool keepWorldPosition) {
    Commons::VerifyNotNullOrEmpty(assetBundleId, "assetBundleId");
    // Noted before the wait to tell two cases apart afterwards: a caller that gave no parent still
    // gets a figure, while one whose parent died during the load gets an empty result.
    bool hadParent = parent.IsAlive();
    auto bundleName = ValidateAssetBundleId(assetBundleId);
    auto source = co_await _assetBundleService->GetAssetFromBundleAsync<Engine::Template>(bundleName, _assetId, true);
    auto* liveParent = parent.Get();
    if (hadParent && (!liveParent || liveParent->IsDestroyed())) {
        co_return LoadedInstance<T>();
    }
    if (source) {
        CharacterAssetLoadersDetail::InstallFigureAnimations(bundleName);
    }
    co_return LoadedInstance<T>(MakeInstance(source, liveParent, keepWorldPosition));
}

template <class T>
T* AssetBundleAssetLoader<T>::MakeInstance(const std::shared_ptr<Engine::Template>& source, Engine::GameObject* parent,
                                           bool keepWorldPosition) {
    if (!source) {
        return nullptr;
    }
    auto& world = Engine::World::Current();
    Engine::GameObject* object = nullptr;
    // Here the object is made without a parent and attached afterwards, so that it keeps the
    // placement it was made with in the world. Without a parent the flag changes nothing.
    if (keepWorldPosition && parent) {
        object = &source->Instantiate(world);
        object->SetParent(parent, true);
    } else {
        object = &source->Instantiate(world, parent);
    }
    T* instance = object->GetComponent<T>();
    // The object is already in the world at this point, so a template lacking the expected
    // component must have its object destroyed or it would stay behind with no one holding it.
    if (!instance) {
        world.Destroy(*object);
        return nullptr;
    }
    // Runs last, when the object already has its parent and the component is known to exist.
    InitializeInstance(*instance);
    return instance;
}

// The template's member bodies live in this source file, so each view type needs its own
// instantiation here; a loader for a new type fails to link without one.
template class AssetBundleAssetLoader<CharacterView>;
template class AssetBundleAssetLoader<GachaView>;

CharacterViewLoader::CharacterViewLoader(std::shared_ptr<const CharacterViewLoaderSettings> settings)
    : AssetBundleAssetLoader(std::string(CHARACTER_VISUAL_ASSET_ID)), _settings(std::move(settings)) {}

// "Hero" becomes "hero3d"; the same character's flat pictures come from "hero2d".
std::string CharacterViewLoader::ValidateAssetBundleId(const std::string& assetBundleId) const {
    return Commons::ToLowerAscii(assetBundleId) + "3d";
}

void CharacterViewLoader::InitializeInstance(CharacterView& instance) {
    instance.Initialize();
}

HdrCharacterViewLoader::HdrCharacterViewLoader(std::shared_ptr<const CharacterViewLoaderSettings> settings)
    : CharacterViewLoader(std::move(settings)) {}

void HdrCharacterViewLoader::InitializeInstance(CharacterView& instance) {
    // The ordinary set-up comes first, so the figure is initialised even when the settings name no
    // shader to replace.
    CharacterViewLoader::InitializeInstance(instance);
    const auto& settings = Settings();
    if (!settings || settings->ShaderToReplaceWithHdr.empty()) {
        return;
    }
    for (const auto& renderer : instance.Components().SkinnedMeshRenderers) {
        if (!renderer || !renderer->Surface || !renderer->Surface->GetShader()) {
            continue;
        }
        // Matched by shader name; parts drawn with another shader keep their shared material.
        if (renderer->Surface->GetShader()->Name() == settings->ShaderToReplaceWithHdr) {
            // The studio's copy alone takes the HDR look, not every figure that shares the material.
            renderer->Surface = renderer->Surface->Copy();
            renderer->Surface->SetShader(settings->HdrShader);
        }
    }
}

MerchantViewLoader::MerchantViewLoader() : AssetBundleAssetLoader(std::string(CHARACTER_VISUAL_ASSET_ID)) {}

std::string MerchantViewLoader::ValidateAssetBundleId(const std::string& assetBundleId) const {
    return Commons::ToLowerAscii(assetBundleId) + "_merchant";
}

void MerchantViewLoader::InitializeInstance(CharacterView& instance) {
    instance.Initialize();
}

GachaViewLoader::GachaViewLoader() : AssetBundleAssetLoader(std::string(GACHA_TOME_ASSET_ID)) {}

// "Tome" becomes "id_tome_gacha"; unlike the other figure bundles, this one has a prefix too.
std::string GachaViewLoader::ValidateAssetBundleId(const std::string& assetBundleId) const {
    return "id_" + Commons::ToLowerAscii(assetBundleId) + "_gacha";
}

void GachaViewLoader::InitializeInstance(GachaView& instance) {
    instance.Initialize();
}

CharacterIconLoader::CharacterIconLoader() : CharacterIconLoader(ICON_ASSET_ID) {}

// Takes the asset's name so that the same lookup can serve a different picture from the
// character's "2d" bundle.
CharacterIconLoader::CharacterIconLoader(std::string_view assetName)
    : _assetBundleService(&Commons::ServiceLocator<AssetBundleService>::Service()), _assetName(assetName) {}

// Hands on the service's result as it is; no placeholder stands in here, unlike for ability icons
// and portraits.
std::shared_ptr<Engine::Sprite> CharacterIconLoader::Load(const std::string& assetBundleId) {
    Commons::VerifyNotNullOrEmpty(assetBundleId, "assetBundleId");
    return _assetBundleService->GetAssetFromBundle<Engine::Sprite>(Commons::ToLowerAscii(assetBundleId) + "2d",
                                                                   _assetName, false);
}

Commons::Task<std::shared_ptr<Engine::Sprite>> CharacterIconLoader::LoadAsync(std::string assetBundleId) {
    Commons::VerifyNotNullOrEmpty(assetBundleId, "assetBundleId");
    co_return co_await _assetBundleService->GetAssetFromBundleAsync<Engine::Sprite>(
        Commons::ToLowerAscii(assetBundleId) + "2d", _assetName, false);
}

// One opaque magenta pixel, which stands out wherever a picture could not be found.
std::shared_ptr<Engine::Sprite> MakeMissingPictureSprite() {
    Engine::Image pixel(1, 1, {255, 0, 255, 255});
    return Engine::Sprite::FromTexture(Engine::Texture::FromImage(pixel, Engine::TextureFilter::Linear), "Missing");
}

AbilityIconsLoader::AbilityIconsLoader()
    : _assetBundleService(&Commons::ServiceLocator<AssetBundleService>::Service()) {}

const std::shared_ptr<Engine::Sprite>& AbilityIconsLoader::FallbackSprite() {
    // Made on first need and kept, so every gap this loader fills shares one sprite.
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

// A list like the others, though it holds one icon at most, following the landing case of
// GetAbilityIds.
std::vector<std::shared_ptr<Engine::Sprite>> AbilityIconsLoader::LoadLandingAbilityIcon(const Character& character) {
    return LoadAbilityIcons(character, AbilityType::Landing);
}

std::vector<std::shared_ptr<Engine::Sprite>> AbilityIconsLoader::LoadAbilityIcons(const Character& character,
                                                                                  AbilityType type) {
    Commons::VerifyNotNullOrEmpty(character.AssetId, "characterBundleId");
    auto sheet = _assetBundleService->GetAssetFromBundleWithSubAssets<Engine::Sprite>(
        Commons::ToLowerAscii(character.AssetId) + "2d", std::string(ABILITY_ICONS_ASSET_ID), true);
    // Match returns its list by value because the collection passed here is a temporary that ends
    // with this statement.
    return Match(character, type, CharacterAssetLoadersDetail::CollectionOf(sheet));
}

// Takes the character by value, since its ability ids are read only after the wait.
Commons::Task<std::vector<std::shared_ptr<Engine::Sprite>>> AbilityIconsLoader::LoadAbilityIconsAsync(
    Character character, AbilityType type) {
    Commons::VerifyNotNullOrEmpty(character.AssetId, "characterBundleId");
    // The sheet itself is small; opening its bundle is the part worth doing off the main thread.
    auto bundleName = Commons::ToLowerAscii(character.AssetId) + "2d";
    auto bundle = co_await _assetBundleService->Loader().LoadBundleAsync(bundleName, true, false);
    std::vector<std::shared_ptr<Engine::Sprite>> sheet;
    // A bundle that could not be opened leaves the sheet empty, and the result is then all
    // placeholders, one for each ability.
    if (bundle) {
        sheet = bundle->LoadAssetWithSubAssets<Engine::Sprite>(std::string(ABILITY_ICONS_ASSET_ID));
    }
    co_return Match(character, type, CharacterAssetLoadersDetail::CollectionOf(sheet));
}

// The result has exactly one non-null icon for each ability id, in slot order, so callers can pair
// the two by index. With three actives and a sheet holding only "Active1" and "Active3", the
// middle icon is the placeholder; with two actives and five parts, the last three parts are
// dropped.
std::vector<std::shared_ptr<Engine::Sprite>> AbilityIconsLoader::Match(
    const Character& character, AbilityType type, const std::optional<AbilityIconsCollection>& collection) {
    auto count = CharacterExtensions::GetAbilityIds(character, type).size();
    // Null when there was no sheet, which the loop below treats like a list with no icons.
    const auto* found = collection ? &(*collection)[type] : nullptr;
    bool complete = found && found->size() == count &&
                    std::ranges::all_of(*found, [](const auto& icon) { return icon != nullptr; });
    if (complete) {
        return *found;
    }
    std::vector<std::shared_ptr<Engine::Sprite>> icons;
    icons.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        std::shared_ptr<Engine::Sprite> icon;
        // The range check covers a sheet with fewer parts than abilities; a null inside the range
        // is caught on the push.
        if (found && index < found->size()) {
            icon = (*found)[index];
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
        Commons::ToLowerAscii(characterBundleId) + "2d", std::string(PORTRAIT_TEXTURE_ID), true);
    // Callers get the placeholder in place of a portrait that wasn't found.
    return portrait ? portrait : FallbackSprite();
}

std::shared_ptr<Engine::Sprite> StatusEffectsIconLoader::Load(const std::string& statusEffectId) {
    // An empty id would leave only the path prefix to load, so it returns null before the resource
    // lookup. Other ids are appended unchanged, without the lowercasing that bundle names get.
    if (statusEffectId.empty()) {
        return nullptr;
    }
    return Engine::Resources::Load<Engine::Sprite>(std::string(STATUS_EFFECTS_ICON_ASSET_PATH) + statusEffectId);
}

}  // namespace Zentor::Tidereach::Game
