// One process-wide slot a service type, filled by the modules at start-up and read wherever a service is needed.
//
// A service is registered under the type by which it is looked up: its concrete type and, where it has one, its
// interface (`RegisterService<ResourceService, IResourceService>(service)`). Each type is its own slot: a service
// stored under its interface is not found under its class, and the other way round.
#pragma once

#include "foundation/errors/Exceptions.h"

#include <boost/core/demangle.hpp>

#include <memory>
#include <mutex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Zentor::Commons {

namespace ServiceLocatorDetail {
/// The slots filled so far, in the order they were first filled; what ClearAllServices empties.
struct Slots {
    std::mutex Mutex;
    std::vector<void (*)()> Clearers;
};
inline Slots& FilledSlots() {
    static Slots slots;
    return slots;
}
}  // namespace ServiceLocatorDetail

/// Empties every slot, the last filled first: the end of one run of the game, so that nothing of it outlives its
/// world (the play-through tests run the game several times in one process).
inline void ClearAllServices() {
    std::vector<void (*)()> clearers;
    {
        auto& slots = ServiceLocatorDetail::FilledSlots();
        std::scoped_lock lock(slots.Mutex);
        clearers = slots.Clearers;
    }
    for (auto clearer = clearers.rbegin(); clearer != clearers.rend(); ++clearer) {
        (*clearer)();
    }
}

template <typename T>
class ServiceLocator {
public:
    /// The service stored for T; raises `InvalidOperationException` when none is, which is a start-up order fault.
    static T& Service() {
        T* service = TryService();
        if (service == nullptr) {
            throw InvalidOperationException("No service of type " + boost::core::demangle(typeid(T).name()) +
                                            " is registered.");
        }
        return *service;
    }

    /// The service stored for T, or null.
    static T* TryService() {
        std::scoped_lock lock(_mutex);
        return _service.get();
    }

    static std::shared_ptr<T> SharedService() {
        std::scoped_lock lock(_mutex);
        return _service;
    }

    /// Stores service for T, replacing any earlier one; null empties the slot.
    static void SetService(std::shared_ptr<T> service) {
        std::call_once(_listed, [] {
            auto& slots = ServiceLocatorDetail::FilledSlots();
            std::scoped_lock lock(slots.Mutex);
            slots.Clearers.push_back([] { SetService(nullptr); });
        });
        std::shared_ptr<T> previous;
        {
            std::scoped_lock lock(_mutex);
            previous = std::exchange(_service, std::move(service));
        }
        // The replaced service is released outside the lock: its destructor may look up other services.
    }

private:
    static inline std::mutex _mutex;
    static inline std::shared_ptr<T> _service;
    static inline std::once_flag _listed;
};

/// Stores one service under its own type and under each of the given interfaces.
template <typename TService, typename... TInterfaces>
std::shared_ptr<TService> RegisterService(std::shared_ptr<TService> service) {
    (ServiceLocator<TInterfaces>::SetService(service), ...);
    ServiceLocator<TService>::SetService(service);
    return service;
}

}  // namespace Zentor::Commons
