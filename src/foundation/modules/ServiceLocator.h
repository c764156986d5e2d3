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

namespace Zentor::Commons {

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
};

/// Stores one service under its own type and under each of the given interfaces.
template <typename TService, typename... TInterfaces>
std::shared_ptr<TService> RegisterService(std::shared_ptr<TService> service) {
    (ServiceLocator<TInterfaces>::SetService(service), ...);
    ServiceLocator<TService>::SetService(service);
    return service;
}

}  // namespace Zentor::Commons
