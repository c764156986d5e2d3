// Lends out the off-screen photo studios: one pool of studios a studio type, each studio in use standing at its own
// slot on a line far from the rest of the world, so that no studio's camera sees another.
//
//     auto& studio = ServiceLocator<PhotoStudioService>::Service().Get(PhotoStudioType::Portrait);
//     ...
//     service.Return(&studio);   // its models are destroyed, its render texture let go
//
// Slot i stands at PlacementStartPosition + i x PlacementOffset; a studio taken takes the lowest free slot, so the
// line stays short. Main thread only. The service and its "PhotoStudios" container live for the process.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Handle.h"
#include "engine/scene/Template.h"
#include "presentation/photostudio/PhotoStudio.h"
#include "presentation/photostudio/PhotoStudioServiceSettings.h"

namespace Zentor::Engine {
class World;
}  // namespace Zentor::Engine

namespace Zentor::Tidereach::Game {

class SceneObjectPoolService;

class PhotoStudioService {
public:
    /// Resolves the settings' studio templates by asset key; a key that names no template is logged as an error and
    /// left out. Takes the pool service from the service locator.
    PhotoStudioService(Engine::World& world, PhotoStudioServiceSettings settings);
    /// The same with the templates given (one a type; a second one of a type is ignored).
    PhotoStudioService(Engine::World& world, PhotoStudioServiceSettings settings,
                       const std::vector<std::shared_ptr<const Engine::Template>>& templates);
    ~PhotoStudioService();
    PhotoStudioService(const PhotoStudioService&) = delete;
    PhotoStudioService& operator=(const PhotoStudioService&) = delete;

    /// A studio of that type, switched on and placed at the lowest free slot. InvalidOperationException when no
    /// template of that type was given.
    PhotoStudio& Get(PhotoStudioType type);
    /// Frees the studio's slot and gives it back to its pool, which destroys its models and lets its render texture
    /// go. Nothing for null or a destroyed studio; a studio given back twice stays in its pool once.
    void Return(PhotoStudio* photoStudio);

    /// Where slot index stands.
    glm::vec3 CalculateOffset(int index) const;
    const PhotoStudioServiceSettings& Settings() const { return _settings; }
    /// The slots in order: the studio in use there, or null for a free slot.
    std::vector<PhotoStudio*> Slots() const;
    /// Studios lent out now.
    int InUseCount() const;
    Engine::GameObject* Container() const { return _container.Get(); }

    /// The studio type a template's root says it is (Hero when it says nothing).
    static PhotoStudioType TemplateType(const Engine::Template& studioTemplate);

private:
    void SetupPools(const std::vector<std::shared_ptr<const Engine::Template>>& templates);
    int Register(PhotoStudio& photoStudio);
    void Unregister(const PhotoStudio& photoStudio);

    PhotoStudioServiceSettings _settings;
    SceneObjectPoolService* _sceneObjectPoolService;
    std::vector<Engine::Handle<PhotoStudio>> _photoStudios;
    Engine::Handle<Engine::GameObject> _container;
};

}  // namespace Zentor::Tidereach::Game
