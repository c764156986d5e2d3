/*
 * Connects a UI picture to a borrowed studio, and loads the models shown in it. A presenter picks
 * a loader in Initialize and has its view borrow the studio; Set or SetAsync then loads a model
 * and passes it through the view to the studio. Initialize must come first, as the setters throw
 * without a studio. Terminate runs the path backwards and also advances a counter, by which a load
 * still under way learns that its result is no longer wanted. The two presenters follow the same
 * pattern and differ in their loaders and in recolouring.
 */
#include "presentation/photostudio/PhotoStudioView.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/characters/CharacterAssetLoaders.h"
#include "presentation/characters/CharacterView.h"
#include "presentation/characters/GachaView.h"
#include "presentation/photostudio/PhotoStudio.h"
#include "presentation/photostudio/PhotoStudioService.h"

namespace Zentor::Tidereach::Game {

namespace PhotoStudioViewDetail {

// Destroys the model's whole game object, not just the component; null or an object already
// destroyed is left alone.
void DestroyModel(Engine::Component* model) {
    if (model && !model->GetGameObject().IsDestroyed()) {
        model->GetGameObject().GetWorld().Destroy(model->GetGameObject());
    }
}

}  // namespace PhotoStudioViewDetail

void PhotoStudioView::Describe(Engine::Fields<PhotoStudioView>& fields) {
    fields.Add("_image", &PhotoStudioView::_image);
}

// A studio marked destroyed counts as none, so callers need only a null check.
Game::PhotoStudio* PhotoStudioView::PhotoStudio() const {
    auto* photoStudio = _photoStudio.Get();
    return photoStudio && !photoStudio->IsDestroyed() ? photoStudio : nullptr;
}

Engine::TextureImage* PhotoStudioView::Image() const {
    if (auto* image = _image.Get()) {
        return image;
    }
    return GetComponent<Engine::TextureImage>();
}

void PhotoStudioView::Initialize(PhotoStudioType studioType) {
    Terminate();  // a second Initialize gives the first studio back rather than stranding it
    // Shared ownership keeps the service alive for as long as this view may have a studio to give
    // back.
    _photoStudioService = Commons::ServiceLocator<PhotoStudioService>::SharedService();
    if (!_photoStudioService) {
        throw Commons::InvalidOperationException("No photo studio service is registered.");
    }
    auto& photoStudio = _photoStudioService->Get(studioType);
    _photoStudio = Engine::Handle<Game::PhotoStudio>(photoStudio);
    auto* image = Image();
    auto* camera = photoStudio.Camera();
    // Without a picture or a camera the studio is still borrowed; it just has no texture made and
    // nothing to show it.
    if (image && camera) {
        Engine::Rect rect = image->GetRectTransform().LocalRect();
        // A rectangle of 511.9 by 300.5 gives a texture of 511 by 300.
        camera->CreateRenderTexture(static_cast<int>(std::trunc(rect.Width)),
                                    static_cast<int>(std::trunc(rect.Height)));
        image->Source = Engine::Handle<Engine::SceneCamera>(camera->Camera());
    }
    // The service hands studios out switched on, so this also switches the studio off until a
    // model is set. It has to follow the assignment of _photoStudio, through which Show finds the
    // studio.
    Show(false);
}

void PhotoStudioView::Set(Engine::Component& photoModel) {
    auto* photoStudio = PhotoStudio();
    if (!photoStudio) {
        throw Commons::InvalidOperationException("The photo studio view holds no studio.");
    }
    // Switched on before the model goes in: manipulators set animator parameters on attach, and an
    // animator forgets its parameters while switched off.
    Show(true);
    photoStudio->AttachModel(&photoModel, 0);
}

void PhotoStudioView::Set(const std::vector<Engine::Component*>& photoModels) {
    auto* photoStudio = PhotoStudio();
    if (!photoStudio) {
        throw Commons::InvalidOperationException("The photo studio view holds no studio.");
    }
    Show(true);
    photoStudio->SetPhotoModels(photoModels);
}

void PhotoStudioView::Show(bool value) {
    // The view's own object is switched even when no studio is held.
    GetGameObject().SetActive(value);
    if (auto* photoStudio = PhotoStudio()) {
        photoStudio->Show(value);
    }
}

// Can be called at any time and more than once: after the first call PhotoStudio() is null, which
// Return ignores. The picture lets go of the camera first, before the studio goes back and its
// render texture with it.
void PhotoStudioView::Terminate() {
    if (auto* image = Image()) {
        image->Source.Reset();
    }
    if (_photoStudioService) {
        _photoStudioService->Return(PhotoStudio());
    }
    _photoStudio.Reset();
}

void PhotoStudioView::OnDestroyed() {
    // A screen closed without its Terminate (a dialog closed by the back key) still gives its studio back.
    Terminate();
}

void PhotoStudioCharacterViewPresenter::Describe(Engine::Fields<PhotoStudioCharacterViewPresenter>& fields) {
    fields.Add("_photoStudioView", &PhotoStudioCharacterViewPresenter::_photoStudioView);
}

PhotoStudioCharacterViewPresenter::PhotoStudioCharacterViewPresenter() = default;
PhotoStudioCharacterViewPresenter::~PhotoStudioCharacterViewPresenter() = default;

PhotoStudioView* PhotoStudioCharacterViewPresenter::View() const {
    if (auto* view = _photoStudioView.Get()) {
        return view;
    }
    return GetComponent<PhotoStudioView>();
}

Game::CharacterView* PhotoStudioCharacterViewPresenter::CharacterView() const {
    auto* view = _characterView.Get();
    return view && !view->IsDestroyed() ? view : nullptr;
}

// The loader is set before the view is checked, so a loader alone does not prove that Initialize
// succeeded; the setters therefore check the view and its studio too.
void PhotoStudioCharacterViewPresenter::Initialize(PhotoStudioType studioType) {
    if (studioType == PhotoStudioType::Merchant) {
        _characterViewLoader = std::make_shared<MerchantViewLoader>();
    } else {
        _characterViewLoader = std::make_shared<HdrCharacterViewLoader>(CharacterViewLoaderSettingsLoader::Load());
    }
    auto* view = View();
    if (!view) {
        throw Commons::InvalidOperationException("The presenter has no photo studio view.");
    }
    view->Initialize(studioType);
}

// Callers must have checked that the view exists and holds a studio. The colour is set first, so
// the figure is not shown in its old one.
void PhotoStudioCharacterViewPresenter::Attach(Game::CharacterView& view, std::optional<CharacterColor> recoloring) {
    if (recoloring) {
        view.SetColor(*recoloring);
    }
    _characterView = Engine::Handle<Game::CharacterView>(view);
    View()->Set(view);
}

void PhotoStudioCharacterViewPresenter::Set(const std::string& characterAssetsId,
                                            std::optional<CharacterColor> recoloring) {
    // Checked before loading, so that no figure is made without a studio to own it. Nothing
    // suspends between here and Attach, so one check is enough, unlike in SetAsync.
    if (!_characterViewLoader || !View() || !View()->PhotoStudio()) {
        throw Commons::InvalidOperationException("The presenter is not initialised.");
    }
    auto* view = _characterViewLoader->Load(characterAssetsId);
    if (!view) {
        throw Commons::ItemNotFoundException("The figure of '" + characterAssetsId + "' cannot be found.");
    }
    Attach(*view, recoloring);
}

// The id is taken by value because the coroutine outlives the call and the caller's string may be
// gone when it resumes.
Commons::Task<> PhotoStudioCharacterViewPresenter::SetAsync(std::string characterAssetsId,
                                                            std::optional<CharacterColor> recoloring) {
    if (!_characterViewLoader || !View() || !View()->PhotoStudio()) {
        throw Commons::InvalidOperationException("The presenter is not initialised.");
    }
    int generation = _generation;
    auto loader = _characterViewLoader;  // kept for the load even if Initialize changes it meanwhile
    // Taken before anything else can end this routine: a figure this presenter never took is destroyed with the
    // load's result.
    auto* view = (co_await loader->LoadAsync(characterAssetsId)).Take();
    if (!view) {
        throw Commons::ItemNotFoundException("The figure of '" + characterAssetsId + "' cannot be found.");
    }
    // The counter catches what the studio check alone would miss. A load begun at generation 0
    // finds 1 after Terminate, and its figure is destroyed even if a new Initialize has borrowed
    // another studio by then. The other two checks cover a view that went away without this
    // presenter's Terminate.
    if (generation != _generation || !View() || !View()->PhotoStudio()) {
        // Its screen has gone meanwhile: nobody would ever show or destroy it.
        PhotoStudioViewDetail::DestroyModel(view);
        co_return;
    }
    Attach(*view, recoloring);
}

// Needs a studio but no loader. The models are not recorded here, so CharacterView() does not
// report them.
void PhotoStudioCharacterViewPresenter::SetTeam(const std::vector<Engine::Component*>& photoModels) {
    auto* view = View();
    if (!view || !view->PhotoStudio()) {
        throw Commons::InvalidOperationException("The presenter is not initialised.");
    }
    view->Set(photoModels);
}

// Changes visibility only: a load under way carries on, and shows the view again when its figure
// is set.
void PhotoStudioCharacterViewPresenter::Show(bool value) {
    if (auto* view = View()) {
        view->Show(value);
    }
}

void PhotoStudioCharacterViewPresenter::Terminate() {
    // Stands outside the check for a view, so pending loads are called off even when the view has
    // already gone.
    ++_generation;
    if (auto* view = View()) {
        view->Terminate();
    }
    _characterView.Reset();
}

void PhotoStudioGachaViewPresenter::Describe(Engine::Fields<PhotoStudioGachaViewPresenter>& fields) {
    fields.Add("_photoStudioView", &PhotoStudioGachaViewPresenter::_photoStudioView);
}

PhotoStudioGachaViewPresenter::PhotoStudioGachaViewPresenter() = default;
PhotoStudioGachaViewPresenter::~PhotoStudioGachaViewPresenter() = default;

PhotoStudioView* PhotoStudioGachaViewPresenter::View() const {
    if (auto* view = _photoStudioView.Get()) {
        return view;
    }
    return GetComponent<PhotoStudioView>();
}

Game::GachaView* PhotoStudioGachaViewPresenter::GachaView() const {
    auto* view = _gachaView.Get();
    return view && !view->IsDestroyed() ? view : nullptr;
}

// One loader serves every studio type here; the type only decides which studio is borrowed.
void PhotoStudioGachaViewPresenter::Initialize(PhotoStudioType studioType) {
    _gachaViewLoader = std::make_shared<GachaViewLoader>();
    auto* view = View();
    if (!view) {
        throw Commons::InvalidOperationException("The presenter has no photo studio view.");
    }
    view->Initialize(studioType);
}

void PhotoStudioGachaViewPresenter::Set(const std::string& characterAssetsId) {
    if (!_gachaViewLoader || !View() || !View()->PhotoStudio()) {
        throw Commons::InvalidOperationException("The presenter is not initialised.");
    }
    auto* gacha = _gachaViewLoader->Load(characterAssetsId);
    if (!gacha) {
        throw Commons::ItemNotFoundException("The gacha machine of '" + characterAssetsId + "' cannot be found.");
    }
    // Recorded only once the load has succeeded, so after an error GachaView() still gives the
    // machine shown before.
    _gachaView = Engine::Handle<Game::GachaView>(gacha);
    View()->Set(*gacha);
}

Commons::Task<> PhotoStudioGachaViewPresenter::SetAsync(std::string characterAssetsId) {
    if (!_gachaViewLoader || !View() || !View()->PhotoStudio()) {
        throw Commons::InvalidOperationException("The presenter is not initialised.");
    }
    int generation = _generation;
    // This copy keeps the loader alive across the wait, even if Initialize replaces the member.
    auto loader = _gachaViewLoader;
    // From here the machine is this routine's to place: it must end up either in the studio or
    // destroyed.
    auto* gacha = (co_await loader->LoadAsync(characterAssetsId)).Take();
    if (!gacha) {
        throw Commons::ItemNotFoundException("The gacha machine of '" + characterAssetsId + "' cannot be found.");
    }
    // Compared after the wait, since Terminate may have run during it; the same rule as for
    // characters.
    if (generation != _generation || !View() || !View()->PhotoStudio()) {
        PhotoStudioViewDetail::DestroyModel(gacha);
        co_return;
    }
    _gachaView = Engine::Handle<Game::GachaView>(gacha);
    View()->Set(*gacha);
}

void PhotoStudioGachaViewPresenter::SetTeam(const std::vector<Engine::Component*>& photoModels) {
    auto* view = View();
    if (!view || !view->PhotoStudio()) {
        throw Commons::InvalidOperationException("The presenter is not initialised.");
    }
    view->Set(photoModels);
}

void PhotoStudioGachaViewPresenter::Show(bool value) {
    if (auto* view = View()) {
        view->Show(value);
    }
}

void PhotoStudioGachaViewPresenter::Terminate() {
    ++_generation;
    if (auto* view = View()) {
        view->Terminate();
    }
    // Only forgets the machine; destroying it is left to the studio's return to its pool.
    _gachaView.Reset();
}

}  // namespace Zentor::Tidereach::Game
