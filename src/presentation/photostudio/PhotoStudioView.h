// The menu side of a photo studio: a UI picture that borrows a studio of one type, gives the studio's camera a render
// texture of the picture's size and shows it, and presenters that load the model to show into it.
//
//     presenter->Initialize(PhotoStudioType::Portrait);     // borrows the studio (shown once a model is in)
//     co_await presenter->SetAsync("Orla");                  // loads the figure and puts it at anchor 0
//     presenter->Terminate();                                // gives the studio back; destroying the view does too
//
// A model that arrives after its presenter was terminated, or its view destroyed, is destroyed. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/characters/Character.h"
#include "engine/core/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiImage.h"
#include "foundation/tasks/Task.h"
#include "presentation/photostudio/PhotoStudioType.h"

namespace Zentor::Tidereach::Game {

class CharacterView;
class GachaView;
class GachaViewLoader;
class PhotoStudio;
class PhotoStudioService;
template <class T>
class AssetBundleAssetLoader;

class PhotoStudioView : public Engine::Component {
public:
    /// "_image": the picture that shows the studio (the one on this object when not set).
    static void Describe(Engine::Fields<PhotoStudioView>& fields);

    /// Borrows a studio of that type (giving back one held before), sizes its texture to the picture's rectangle in
    /// UI units (whole units, rounded down) and hides the view until a model is set. InvalidOperationException when
    /// the service has no studio of that type.
    void Initialize(PhotoStudioType studioType);
    /// Shows the view and puts the model at anchor 0. InvalidOperationException without a studio.
    void Set(Engine::Component& photoModel);
    /// Shows the view and puts model i at anchor i. InvalidOperationException without a studio.
    void Set(const std::vector<Engine::Component*>& photoModels);
    /// Switches the view, and the studio it holds, on or off.
    void Show(bool value);
    /// Gives the studio back. Nothing without one.
    void Terminate();

    /// The studio held now, or null.
    Game::PhotoStudio* PhotoStudio() const;
    Engine::TextureImage* Image() const;

protected:
    void OnDestroyed() override;

private:
    Engine::Handle<Engine::TextureImage> _image;
    std::shared_ptr<PhotoStudioService> _photoStudioService;
    Engine::Handle<Game::PhotoStudio> _photoStudio;
};

/// Loads a hero (or, for the merchant studio, the merchant) and shows it in its view's studio.
class PhotoStudioCharacterViewPresenter : public Engine::Component {
public:
    /// "_photoStudioView" (the one on this object when not set).
    static void Describe(Engine::Fields<PhotoStudioCharacterViewPresenter>& fields);

    PhotoStudioCharacterViewPresenter();
    ~PhotoStudioCharacterViewPresenter() override;

    PhotoStudioView* View() const;
    /// The model shown now; null when none is (or it has been destroyed).
    Game::CharacterView* CharacterView() const;

    /// Picks the loader for the type (the merchant's figures for Merchant, the heroes' HDR figures otherwise) and
    /// borrows the view's studio.
    void Initialize(PhotoStudioType studioType);
    /// Loads the character's figure now, recolours it when asked, and shows it. Loader errors reach the caller, and
    /// the studio keeps what it showed; InvalidOperationException before Initialize.
    void Set(const std::string& characterAssetsId, std::optional<CharacterColor> recoloring = std::nullopt);
    /// The same with the bundle read in the background. When the load ends after Terminate (or the view is gone),
    /// the figure is destroyed and the task ends quietly; of two overlapping loads the later one to finish wins.
    Commons::Task<> SetAsync(std::string characterAssetsId, std::optional<CharacterColor> recoloring = std::nullopt);
    /// Puts models the caller made (the team, in order) at anchors 0, 1, ...; the studio owns them from then on.
    void SetTeam(const std::vector<Engine::Component*>& photoModels);
    /// As SetTeam, for a list of views.
    template <class T>
    void SetTeam(const std::vector<T*>& photoModels) {
        SetTeam(std::vector<Engine::Component*>(photoModels.begin(), photoModels.end()));
    }
    void Show(bool value);
    /// Gives the studio back and forgets the model (which the studio destroys).
    void Terminate();

private:
    void Attach(Game::CharacterView& view, std::optional<CharacterColor> recoloring);

    Engine::Handle<PhotoStudioView> _photoStudioView;
    Engine::Handle<Game::CharacterView> _characterView;
    std::shared_ptr<AssetBundleAssetLoader<Game::CharacterView>> _characterViewLoader;
    /// Counts Terminate calls, so that a load begun before one knows that its studio has gone.
    int _generation = 0;
};

/// Loads a gacha's machine and shows it in its view's studio. The machine has no colour to set.
class PhotoStudioGachaViewPresenter : public Engine::Component {
public:
    /// "_photoStudioView" (the one on this object when not set).
    static void Describe(Engine::Fields<PhotoStudioGachaViewPresenter>& fields);

    PhotoStudioGachaViewPresenter();
    ~PhotoStudioGachaViewPresenter() override;

    PhotoStudioView* View() const;
    Game::GachaView* GachaView() const;

    void Initialize(PhotoStudioType studioType);
    void Set(const std::string& characterAssetsId);
    Commons::Task<> SetAsync(std::string characterAssetsId);
    void SetTeam(const std::vector<Engine::Component*>& photoModels);
    void Show(bool value);
    void Terminate();

private:
    Engine::Handle<PhotoStudioView> _photoStudioView;
    Engine::Handle<Game::GachaView> _gachaView;
    std::shared_ptr<GachaViewLoader> _gachaViewLoader;
    int _generation = 0;
};

}  // namespace Zentor::Tidereach::Game
