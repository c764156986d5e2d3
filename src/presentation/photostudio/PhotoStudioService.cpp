/*
 * Adds a studio pool for each template given, then lends studios out of those pools by type. The
 * text of the enum value joins the two halves: a pool is added, and later asked for, under that
 * same name. A vector of handles records which studio stands where; Get writes a handle into it
 * and turns its index into a world position, and Return clears the handle but keeps the slot for
 * the next studio.
 */
#include "presentation/photostudio/PhotoStudioService.h"

#include <algorithm>
#include <string>

#include <boost/describe/enum_to_string.hpp>

#include "engine/assets/AssetRef.h"
#include "engine/core/World.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "shell/logging/Log.h"
#include "shell/pools/SceneObjectPoolService.h"

namespace Zentor::Tidereach::Game {

namespace PhotoStudioServiceDetail {

// Portrait gives "Portrait"; a value outside the described enumerators gives "Unknown", so Get
// still has a name to ask for and to put in its message.
std::string PoolIdentifier(PhotoStudioType type) {
    return boost::describe::enum_to_string(type, "Unknown");
}

std::vector<std::shared_ptr<const Engine::Template>> ResolveTemplates(const PhotoStudioServiceSettings& settings) {
    std::vector<std::shared_ptr<const Engine::Template>> templates;
    for (const auto& key : settings.PhotoStudios) {
        // Caught inside the loop, so one bad key costs only its own studio; the result can be
        // shorter than the settings' list.
        try {
            templates.push_back(Engine::ResolveAsset<Engine::Template>(key));
        } catch (const Commons::Exception& error) {
            Log::Instance().Error("The photo studio template '" + key + "' cannot be found: " + error.what());
        }
    }
    return templates;
}

}  // namespace PhotoStudioServiceDetail

// The settings are copied here, not moved: ResolveTemplates reads the same object, and the order
// in which arguments are evaluated is not fixed.
PhotoStudioService::PhotoStudioService(Engine::World& world, PhotoStudioServiceSettings settings)
    : PhotoStudioService(world, settings, PhotoStudioServiceDetail::ResolveTemplates(settings)) {}

PhotoStudioService::PhotoStudioService(Engine::World& world, PhotoStudioServiceSettings settings,
                                       const std::vector<std::shared_ptr<const Engine::Template>>& templates)
    : _settings(std::move(settings)) {
    auto& container = world.CreateObject("PhotoStudios");
    container.Hidden = true;
    container.MarkPersistent();
    _container = Engine::Handle<Engine::GameObject>(container);
    _sceneObjectPoolService = &Commons::ServiceLocator<SceneObjectPoolService>::Service();
    // Must come last, as it adds the pools through the service pointer set just above.
    SetupPools(templates);
}

PhotoStudioService::~PhotoStudioService() = default;

PhotoStudioType PhotoStudioService::TemplateType(const Engine::Template& studioTemplate) {
    // Reads the type from the template's data without making a studio. Only the first node counts,
    // so a template needs at least one.
    for (const auto& component : studioTemplate.Nodes().front().Components) {
        if (component.Type != "PhotoStudio") {
            continue;
        }
        for (const auto& [name, value] : component.Fields) {
            if (name == "_type") {
                return Engine::FieldDetail::Convert<PhotoStudioType>(value);
            }
        }
    }
    return PhotoStudioType::Hero;
}

void PhotoStudioService::SetupPools(const std::vector<std::shared_ptr<const Engine::Template>>& templates) {
    for (const auto& studioTemplate : templates) {
        if (!studioTemplate) {
            continue;
        }
        _sceneObjectPoolService->AddPool<PhotoStudio>(
            studioTemplate, PhotoStudioServiceDetail::PoolIdentifier(TemplateType(*studioTemplate)), 0,
            [](PhotoStudio& photoStudio) { photoStudio.Initialize(); });
    }
}

PhotoStudio& PhotoStudioService::Get(PhotoStudioType type) {
    auto* photoStudio = _sceneObjectPoolService->GetObject<PhotoStudio>(PhotoStudioServiceDetail::PoolIdentifier(type),
                                                                        _container.Get());
    if (!photoStudio) {
        throw Commons::InvalidOperationException("There is no photo studio of the type '" +
                                                 PhotoStudioServiceDetail::PoolIdentifier(type) + "'.");
    }
    // Reached only with a studio in hand, so a failed Get takes no slot. The studio is moved
    // before it is switched on, so it never runs at the place it had before.
    int index = Register(*photoStudio);
    auto& object = photoStudio->GetGameObject();
    object.GetTransform().SetPosition(CalculateOffset(index));
    object.SetActive(true);
    return *photoStudio;
}

void PhotoStudioService::Return(PhotoStudio* photoStudio) {
    if (!photoStudio || photoStudio->IsDestroyed() || photoStudio->GetGameObject().IsDestroyed()) {
        return;
    }
    Unregister(*photoStudio);
    ReturnToPool(*photoStudio);
}

// With the default settings slot 0 is at (0, 0, -10000) and slot 2 at (500, 0, -10000).
glm::vec3 PhotoStudioService::CalculateOffset(int index) const {
    return _settings.PlacementStartPosition + _settings.PlacementOffset * static_cast<float>(index);
}

// With slots 0 to 2 held, a fourth studio gets 3; had slot 1 been freed, it would get 1. Slots are
// never erased, since that would shift the indexes of studios already placed.
int PhotoStudioService::Register(PhotoStudio& photoStudio) {
    auto free = std::ranges::find_if(_photoStudios, [](const auto& slot) { return !slot.IsAlive(); });
    if (free == _photoStudios.end()) {
        _photoStudios.emplace_back(photoStudio);
        return static_cast<int>(_photoStudios.size()) - 1;
    }
    *free = Engine::Handle<PhotoStudio>(photoStudio);
    return static_cast<int>(free - _photoStudios.begin());
}

void PhotoStudioService::Unregister(const PhotoStudio& photoStudio) {
    // No match is no error, which is what lets a studio be returned twice.
    auto held = std::ranges::find_if(_photoStudios, [&](const auto& slot) { return slot.Get() == &photoStudio; });
    if (held != _photoStudios.end()) {
        held->Reset();
    }
}

std::vector<PhotoStudio*> PhotoStudioService::Slots() const {
    std::vector<PhotoStudio*> slots;
    slots.reserve(_photoStudios.size());
    for (const auto& slot : _photoStudios) {
        slots.push_back(slot.Get());
    }
    return slots;
}

int PhotoStudioService::InUseCount() const {
    // Counts living handles, as the vector's size includes freed slots.
    return static_cast<int>(std::ranges::count_if(_photoStudios, [](const auto& slot) { return slot.IsAlive(); }));
}

}  // namespace Zentor::Tidereach::Game
