// What every proxy of the cloud binding shares: the handle table, pending errors from the library, texts and
// containers across the boundary, call records, and the proxy bases.
#pragma once

#include <algorithm>
#include <any>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "cloudsdk/bridge/NativeLibrary.h"
#include "foundation/errors/Exceptions.h"

namespace Nimbus {

/// Where the binding's warnings go until the shell's log takes them; the default writes to standard error.
namespace BridgeLog {
void SetWarningSink(std::function<void(const std::string&)> sink);
void Warning(const std::string& text);
}  // namespace BridgeLog

/// Keeps objects alive under ids until the ids are freed. Ids are never reused.
class HandleTable {
public:
    static NimbusId Pin(std::shared_ptr<void> object, const std::type_info& type);
    template <class T>
    static NimbusId Pin(std::shared_ptr<T> object) {
        return Pin(std::static_pointer_cast<void>(std::move(object)), typeid(T));
    }
    /// The object under id, or null when the id was never issued, is freed, or holds another type.
    template <class T>
    static std::shared_ptr<T> Resolve(NimbusId id) {
        return std::static_pointer_cast<T>(Find(id, typeid(T)));
    }
    static void Free(NimbusId id);
    static std::size_t Count();

private:
    static std::shared_ptr<void> Find(NimbusId id, const std::type_info& type);
};

/// The error the library reported on this thread and that the binding has not raised yet.
class PendingException {
public:
    static bool Pending();
    /// Stores error; raises at once when an earlier one was never raised.
    static void Set(std::exception_ptr error);
    static std::exception_ptr Retrieve();
};

namespace Bridge {

/// Registers the error reporters and the text factory with a freshly opened library.
void RegisterWith(void* library);
/// Raises the library's pending error of this thread, if any.
void ThrowPending();
/// A text made by the library's text factory, taken over and freed.
std::string TakeText(char* text);
/// A text the library lends to a callback; a null one arrives as the empty text rather than crashing the copy.
inline std::string FromNative(const char* text) {
    return text != nullptr ? std::string(text) : std::string();
}
/// Runs a callback body from the library. An error is kept, never thrown through the library's frames, and
/// raised by RethrowCallbackErrors once the pump has returned.
void Guard(const std::function<void()>& body);
void RethrowCallbackErrors();
/// Keeps a text that a callback hands back to the library valid until the next such callback on this thread.
const char* ReturnText(std::string text);
void WarnStale(const char* className);
/// A text result of a call that must be followed by the pending-error check.
inline std::string CheckedText(char* text) {
    auto result = TakeText(text);
    ThrowPending();
    return result;
}
[[noreturn]] void ThrowDisposed(const char* className);

}  // namespace Bridge

/// Declares a caller's callback type. Each is a distinct type, so a call record finds its handlers by exact type.
#define NIMBUS_CALLBACK(Owner, Name, Signature)                             \
    struct Name : std::function<Signature> {                                \
        using std::function<Signature>::function;                           \
        static constexpr const char* FullName = "Nimbus." #Owner "." #Name; \
    }

/// The record of one asynchronous call: the proxy that issued it and the handlers of its outcomes.
template <class T>
class AsyncCallInfo {
public:
    /// keepAlive holds the proxy until the call ends, since callers may drop theirs (nobody holds a dialog).
    AsyncCallInfo(T* service, std::shared_ptr<T> keepAlive) : Service(service), _keepAlive(std::move(keepAlive)) {}

    template <class Handler>
    AsyncCallInfo& AddHandler(Handler handler) {
        if (!handler) {
            throw Zentor::Commons::ArgumentException("handler should be a delegate", "handler");
        }
        _handlers.emplace_back(std::move(handler));
        return *this;
    }

    template <class Handler>
    const Handler& GetHandler() const {
        for (const auto& handler : _handlers) {
            if (const auto* found = std::any_cast<Handler>(&handler)) {
                return *found;
            }
        }
        throw Zentor::Commons::Exception("AsyncCallInfo - handler for type '" + std::string(Handler::FullName) +
                                         "' not found.");
    }

    T* Service;

private:
    std::shared_ptr<T> _keepAlive;
    std::vector<std::any> _handlers;
};

/// A proxy over one object of the library. Derived names ClassName and DeleteNative(handle).
template <class Derived>
class Proxy {
public:
    Proxy(const Proxy&) = delete;
    Proxy& operator=(const Proxy&) = delete;

    static NimbusHandle GetHandle(const Derived* proxy) { return proxy != nullptr ? proxy->_handle : nullptr; }
    static NimbusHandle GetHandle(const Derived& proxy) { return proxy._handle; }
    bool OwnsHandle() const { return _owns; }

    void Dispose() {
        if (_disposed) {
            return;
        }
        ReleaseNative();
        _disposed = true;
    }

protected:
    Proxy() = default;
    Proxy(NimbusHandle handle, bool owns) : _handle(handle), _owns(owns) {}
    ~Proxy() {
        ReleaseQuietly([this] { Dispose(); });
    }

    /// A destructor releases what it can: a failure is logged, never thrown out of it.
    template <class Release>
    static void ReleaseQuietly(Release&& release) noexcept {
        try {
            release();
        } catch (const std::exception& error) {
            BridgeLog::Warning(std::string("[") + Derived::ClassName + "] Release failed: " + error.what());
        }
    }

    /// Stores a handle fresh from a constructor entry and raises the error the library reported for it.
    void Adopt(NimbusHandle handle, bool owns) {
        _handle = handle;
        _owns = owns;
        Bridge::ThrowPending();
    }
    /// The handle for a call; raises the disposed error first, so nothing reaches the library after release.
    NimbusHandle Live() const {
        if (_disposed) {
            Bridge::ThrowDisposed(Derived::ClassName);
        }
        return _handle;
    }
    void ReleaseNative() {
        std::scoped_lock lock(_lock);
        if (_handle != nullptr && _owns) {
            _owns = false;
            Derived::DeleteNative(_handle);
        }
        _handle = nullptr;
    }

    mutable std::recursive_mutex _lock;
    NimbusHandle _handle = nullptr;
    bool _owns = false;
    bool _disposed = false;
};

/// A proxy whose asynchronous calls are answered through call records.
template <class Derived>
class AsyncProxy : public Proxy<Derived>, public std::enable_shared_from_this<Derived> {
public:
    void Dispose() {
        if (this->_disposed) {
            return;
        }
        // Freeing the records may drop the last reference to this proxy: it stays alive until the release is done.
        auto self = this->weak_from_this().lock();
        this->ReleaseNative();
        FreePendingCallbacks();
        this->_disposed = true;
    }

    NimbusId AddPendingCallback(std::shared_ptr<AsyncCallInfo<Derived>> record) {
        std::scoped_lock lock(this->_lock);
        auto id = HandleTable::Pin(std::move(record));
        _pendingCallbacks.push_back(id);
        return id;
    }
    void RemovePendingCallback(NimbusId id) {
        bool registered = false;
        {
            std::scoped_lock lock(this->_lock);
            auto found = std::find(_pendingCallbacks.begin(), _pendingCallbacks.end(), id);
            registered = found != _pendingCallbacks.end();
            if (registered) {
                _pendingCallbacks.erase(found);
            }
        }
        if (registered) {
            HandleTable::Free(id);
        }
    }
    std::size_t PendingCallbackCount() const {
        std::scoped_lock lock(this->_lock);
        return _pendingCallbacks.size();
    }

protected:
    using Proxy<Derived>::Proxy;
    ~AsyncProxy() {
        this->ReleaseQuietly([this] { Dispose(); });
    }

    void FreePendingCallbacks() {
        std::vector<NimbusId> released;
        {
            std::scoped_lock lock(this->_lock);
            released.swap(_pendingCallbacks);
        }
        // Freed outside the lock: a record may hold the last reference to this proxy.
        for (auto id : released) {
            HandleTable::Free(id);
        }
    }

    /// Starts an asynchronous call. The record is registered only once every check has passed, and a call that
    /// raises (a missing entry point, the library's reported error) takes it back, so nothing stays registered.
    template <bool CheckPending, class Call, class... Handlers>
    void Start(Call&& call, Handlers... handlers) {
        auto record =
            std::make_shared<AsyncCallInfo<Derived>>(static_cast<Derived*>(this), this->weak_from_this().lock());
        (record->AddHandler(std::move(handlers)), ...);
        NimbusHandle handle = this->Live();
        NimbusId id = AddPendingCallback(std::move(record));
        try {
            call(handle, id);
            if constexpr (CheckPending) {
                Bridge::ThrowPending();
            }
        } catch (...) {
            RemovePendingCallback(id);
            throw;
        }
    }

    /// Delivers one outcome of a call to its handler of the exact type. Terminal outcomes release the record,
    /// also when the handler raises.
    template <class Handler, bool Terminal = true, class Invoke>
    static void Deliver(NimbusId id, bool checkPending, Invoke&& invoke) {
        Bridge::Guard([&] {
            auto record = HandleTable::Resolve<AsyncCallInfo<Derived>>(id);
            if (!record) {
                Bridge::WarnStale(Derived::ClassName);
                return;
            }
            try {
                const Handler& handler = record->template GetHandler<Handler>();
                if (checkPending) {
                    Bridge::ThrowPending();
                }
                invoke(handler);
            } catch (...) {
                if constexpr (Terminal) {
                    record->Service->RemovePendingCallback(id);
                }
                throw;
            }
            if constexpr (Terminal) {
                record->Service->RemovePendingCallback(id);
            }
        });
    }

private:
    std::vector<NimbusId> _pendingCallbacks;
};

/// Native containers built from the caller's values for the length of one call.
class NativeStringList {
public:
    explicit NativeStringList(const std::vector<std::string>& values);
    ~NativeStringList();
    NativeStringList(const NativeStringList&) = delete;
    NativeStringList& operator=(const NativeStringList&) = delete;
    NimbusHandle Handle() const { return _handle; }

private:
    NimbusHandle _handle;
};

class NativeStringDict {
public:
    explicit NativeStringDict(const std::map<std::string, std::string>& values);
    ~NativeStringDict();
    NativeStringDict(const NativeStringDict&) = delete;
    NativeStringDict& operator=(const NativeStringDict&) = delete;
    NimbusHandle Handle() const { return _handle; }

private:
    NimbusHandle _handle;
};

/// Copies of library containers; the library keeps its own.
namespace BridgeTypeExtensions {
std::vector<std::string> ToList(NimbusHandle stringList);
std::map<std::string, std::string> ToDictionary(NimbusHandle stringDict);

template <class T>
std::vector<T> ToList(const std::vector<T>& list) {
    static_assert(std::is_copy_constructible_v<T>, "the element type has no copy constructor");
    return std::vector<T>(list.begin(), list.end());
}
template <class Key, class Value>
std::map<Key, Value> ToDictionary(const std::map<Key, Value>& map) {
    return std::map<Key, Value>(map.begin(), map.end());
}
}  // namespace BridgeTypeExtensions

}  // namespace Nimbus
