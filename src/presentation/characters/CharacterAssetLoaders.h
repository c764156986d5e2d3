// Loaders that turn a character's AssetId into its pictures and its 3D figure. Every bundle name derives from the id
// in lower case: id + "2d" holds "Icon", "IconAvatar", "AbilityIcons" and "UI_CombatHUD_Texture_LandingSkill";
// id + "3d" the figure "ID_Character_Visual"; id + "_merchant" the merchant's figure; "id_" + id + "_gacha" the
// gacha tome "GachaTome". Status-effect icons are built-in resources at "Combat/Effects/" + the effect's id.
//
// Errors of the bundle service (a bundle that cannot be opened) reach the caller unchanged. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

#include "domain/characters/Ability.h"
#include "domain/characters/Character.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "foundation/tasks/Task.h"

namespace Zentor::Tidereach::Game {

class AssetBundleService;
class CharacterView;
class GachaView;

/// The ability icons of one character in the order of its ability lists. Content draws them as one sheet, the
/// picture "AbilityIcons" of the character's "2d" bundle, whose parts are named by kind and number: "Active1",
/// "Active2", .., "Passive1", .., "Landing1".
struct AbilityIconsCollection {
    std::vector<std::shared_ptr<Engine::Sprite>> Actives;
    std::vector<std::shared_ptr<Engine::Sprite>> Passives;
    std::vector<std::shared_ptr<Engine::Sprite>> Landings;

    /// The sheet's parts sorted into the three lists by their names; a part named otherwise, or whose number leaves
    /// a gap, is left out (the gap gets the missing-picture dot when the icons are handed out).
    static AbilityIconsCollection FromSheet(const std::vector<std::shared_ptr<Engine::Sprite>>& parts);

    /// The list for a type; ArgumentOutOfRangeException ("type") for any other value.
    const std::vector<std::shared_ptr<Engine::Sprite>>& operator[](AbilityType type) const;
};

struct CharacterExtensions {
    /// The ability ids of one type: the landing ability (none when it is the empty Guid), the passives or the
    /// actives. ArgumentOutOfRangeException ("abilityType") for any other value.
    static std::vector<Commons::Guid> GetAbilityIds(const Character& character, AbilityType abilityType);
};

/// Which shader the photo studio's figures swap for its HDR look, by shader name.
struct CharacterViewLoaderSettings {
    static constexpr std::string_view RecordType = "CharacterViewLoaderSettings";

    std::string ShaderToReplaceWithHdr;
    std::string HdrShader;
};
BOOST_DESCRIBE_STRUCT(CharacterViewLoaderSettings, (), (ShaderToReplaceWithHdr, HdrShader))

class CharacterViewLoaderSettingsLoader {
public:
    static constexpr std::string_view ResourcePath = "Settings/CharacterViewLoaderSettings";

    /// The built-in settings; null when they are not there.
    static std::shared_ptr<const CharacterViewLoaderSettings> Load();
};

/// Registers the loaders the heroes' screens and the battle look up: CharacterViewLoader (with the built-in
/// settings), CharacterIconLoader (also as ICharacterIconLoader), CharacterAvatarIconLoader and AbilityIconsLoader.
/// Needs the asset bundle service registered first. The battle's status-effect icon loader is the combat module's.
void RegisterCharacterAssetLoaders();

namespace CharacterAssetLoadersDetail {
void DestroyUntaken(Engine::Component* instance);
}

/// A copy that LoadAsync made, on its way to whoever awaits it. The caller takes it over with Take; a copy never
/// taken (its caller was destroyed after the copy was made but before it resumed, or the result was dropped) is
/// destroyed with the last handle of this result, rather than left standing at the root of the scene. Copies of the
/// result share the one copy. Main thread only.
template <class T>
class LoadedInstance {
public:
    LoadedInstance() = default;
    explicit LoadedInstance(T* instance) : _claim(instance ? std::make_shared<Claim>(instance) : nullptr) {}

    /// The copy, or null for nothing loaded or once it has been destroyed.
    T* Get() const { return _claim ? _claim->Instance.Get() : nullptr; }
    /// Hands the copy over: from here on the caller alone destroys it.
    T* Take() {
        if (!_claim) {
            return nullptr;
        }
        _claim->Taken = true;
        return Get();
    }

private:
    struct Claim {
        explicit Claim(T* instance) : Instance(instance) {}
        ~Claim() {
            if (!Taken) {
                CharacterAssetLoadersDetail::DestroyUntaken(Instance.Get());
            }
        }
        Claim(const Claim&) = delete;
        Claim& operator=(const Claim&) = delete;

        Engine::Handle<T> Instance;
        bool Taken = false;
    };
    std::shared_ptr<Claim> _claim;
};

/// Loads a template out of a bundle, makes a copy and hands out its root's T. The caller owns the copy and destroys
/// it.
template <class T>
class AssetBundleAssetLoader {
public:
    virtual ~AssetBundleAssetLoader() = default;
    AssetBundleAssetLoader(const AssetBundleAssetLoader&) = delete;
    AssetBundleAssetLoader& operator=(const AssetBundleAssetLoader&) = delete;

    /// The new copy's T under parent (at a root without one), keeping the template's placement as a world placement
    /// when asked. ArgumentException ("assetBundleId") for an empty id; null when the bundle has no such template or
    /// the copy's root has no T (the copy is then destroyed).
    T* Load(const std::string& assetBundleId, Engine::GameObject* parent = nullptr, bool keepWorldPosition = false);
    /// The same with the bundle read off the main thread; the parent may be gone by the time it is read, in which
    /// case nothing is made and the result is empty. The caller takes the copy out of the result (Take) as soon as
    /// it resumes; one it never takes is destroyed.
    Commons::Task<LoadedInstance<T>> LoadAsync(std::string assetBundleId,
                                               Engine::Handle<Engine::GameObject> parent = nullptr,
                                               bool keepWorldPosition = false);

    const std::string& AssetId() const { return _assetId; }
    /// The bundle the loader reads for an asset id.
    virtual std::string ValidateAssetBundleId(const std::string& assetBundleId) const = 0;

protected:
    /// Takes the bundle service from the service locator.
    explicit AssetBundleAssetLoader(std::string assetId);

    virtual void InitializeInstance(T& /*instance*/) {}

private:
    T* MakeInstance(const std::shared_ptr<Engine::Template>& source, Engine::GameObject* parent,
                    bool keepWorldPosition);

    AssetBundleService* _assetBundleService;
    std::string _assetId;
};

extern template class AssetBundleAssetLoader<CharacterView>;
extern template class AssetBundleAssetLoader<GachaView>;

inline constexpr std::string_view CHARACTER_VISUAL_ASSET_ID = "ID_Character_Visual";

/// id + "3d"; initialises the view.
class CharacterViewLoader : public AssetBundleAssetLoader<CharacterView> {
public:
    explicit CharacterViewLoader(std::shared_ptr<const CharacterViewLoaderSettings> settings = nullptr);

    std::string ValidateAssetBundleId(const std::string& assetBundleId) const override;
    const std::shared_ptr<const CharacterViewLoaderSettings>& Settings() const { return _settings; }

protected:
    void InitializeInstance(CharacterView& instance) override;

private:
    std::shared_ptr<const CharacterViewLoaderSettings> _settings;
};

/// As CharacterViewLoader, then every part whose material uses the settings' shader to replace gets the HDR shader.
class HdrCharacterViewLoader final : public CharacterViewLoader {
public:
    explicit HdrCharacterViewLoader(std::shared_ptr<const CharacterViewLoaderSettings> settings);

protected:
    void InitializeInstance(CharacterView& instance) override;
};

/// id + "_merchant"; initialises the view.
class MerchantViewLoader final : public AssetBundleAssetLoader<CharacterView> {
public:
    MerchantViewLoader();
    std::string ValidateAssetBundleId(const std::string& assetBundleId) const override;

protected:
    void InitializeInstance(CharacterView& instance) override;
};

/// "id_" + id + "_gacha", the template "GachaTome".
class GachaViewLoader final : public AssetBundleAssetLoader<GachaView> {
public:
    static constexpr std::string_view GACHA_TOME_ASSET_ID = "GachaTome";

    GachaViewLoader();
    std::string ValidateAssetBundleId(const std::string& assetBundleId) const override;

protected:
    void InitializeInstance(GachaView& instance) override;
};

/// A character's portrait.
class ICharacterIconLoader {
public:
    virtual ~ICharacterIconLoader() = default;
    /// What the bundle holds under the loader's name (null when nothing); ArgumentException ("assetBundleId") for an
    /// empty id.
    virtual std::shared_ptr<Engine::Sprite> Load(const std::string& assetBundleId) = 0;
    virtual Commons::Task<std::shared_ptr<Engine::Sprite>> LoadAsync(std::string assetBundleId) = 0;

protected:
    ICharacterIconLoader() = default;
    ICharacterIconLoader(const ICharacterIconLoader&) = default;
    ICharacterIconLoader& operator=(const ICharacterIconLoader&) = default;
};

/// id + "2d", the picture "Icon"; the bundle's dependencies are not opened.
class CharacterIconLoader : public ICharacterIconLoader {
public:
    static constexpr std::string_view ICON_ASSET_ID = "Icon";

    CharacterIconLoader();
    std::shared_ptr<Engine::Sprite> Load(const std::string& assetBundleId) override;
    Commons::Task<std::shared_ptr<Engine::Sprite>> LoadAsync(std::string assetBundleId) override;

protected:
    explicit CharacterIconLoader(std::string_view assetName);

private:
    AssetBundleService* _assetBundleService;
    std::string _assetName;
};

/// id + "2d", the picture "IconAvatar".
class CharacterAvatarIconLoader final : public CharacterIconLoader {
public:
    static constexpr std::string_view ICON_AVATAR_ASSET_ID = "IconAvatar";

    CharacterAvatarIconLoader() : CharacterIconLoader(ICON_AVATAR_ASSET_ID) {}
};

/// One icon for every ability of a character, in the order of its ability lists; a missing icon is a magenta dot.
class AbilityIconsLoader {
public:
    static constexpr std::string_view ABILITY_ICONS_ASSET_ID = "AbilityIcons";

    AbilityIconsLoader();

    std::vector<std::shared_ptr<Engine::Sprite>> LoadActiveAbilityIcons(const Character& character);
    std::vector<std::shared_ptr<Engine::Sprite>> LoadPassiveAbilityIcons(const Character& character);
    std::vector<std::shared_ptr<Engine::Sprite>> LoadLandingAbilityIcon(const Character& character);
    /// ArgumentException ("characterBundleId") for a character without an AssetId.
    std::vector<std::shared_ptr<Engine::Sprite>> LoadAbilityIcons(const Character& character, AbilityType type);
    Commons::Task<std::vector<std::shared_ptr<Engine::Sprite>>> LoadAbilityIconsAsync(Character character,
                                                                                      AbilityType type);

    /// The sprite given for a missing icon (made on first need: it needs the drawing context).
    const std::shared_ptr<Engine::Sprite>& FallbackSprite();

private:
    std::vector<std::shared_ptr<Engine::Sprite>> Match(const Character& character, AbilityType type,
                                                       const std::optional<AbilityIconsCollection>& collection);

    AssetBundleService* _assetBundleService;
    std::shared_ptr<Engine::Sprite> _fallbackSprite;
};

/// The landing ability's banner portrait: id + "2d", the picture "UI_CombatHUD_Texture_LandingSkill"; a magenta dot
/// when it is missing.
class LandingAbilityTextureLoader {
public:
    static constexpr std::string_view PORTRAIT_TEXTURE_ID = "UI_CombatHUD_Texture_LandingSkill";

    LandingAbilityTextureLoader();
    /// ArgumentException ("characterBundleId") for an empty id.
    std::shared_ptr<Engine::Sprite> LoadPortraitTexture(const std::string& characterBundleId);
    const std::shared_ptr<Engine::Sprite>& FallbackSprite();

private:
    AssetBundleService* _assetBundleService;
    std::shared_ptr<Engine::Sprite> _fallbackSprite;
};

/// The icon of a status effect, by its id.
class IStatusEffectsIconLoader {
public:
    virtual ~IStatusEffectsIconLoader() = default;
    /// Null when there is no icon for the id.
    virtual std::shared_ptr<Engine::Sprite> Load(const std::string& statusEffectId) = 0;

protected:
    IStatusEffectsIconLoader() = default;
    IStatusEffectsIconLoader(const IStatusEffectsIconLoader&) = default;
    IStatusEffectsIconLoader& operator=(const IStatusEffectsIconLoader&) = default;
};

/// The built-in resource "Combat/Effects/" + id.
class StatusEffectsIconLoader final : public IStatusEffectsIconLoader {
public:
    static constexpr std::string_view STATUS_EFFECTS_ICON_ASSET_PATH = "Combat/Effects/";

    std::shared_ptr<Engine::Sprite> Load(const std::string& statusEffectId) override;
};

/// A 1 x 1 magenta sprite, for a picture that is missing.
std::shared_ptr<Engine::Sprite> MakeMissingPictureSprite();

}  // namespace Zentor::Tidereach::Game
