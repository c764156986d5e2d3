/*
 * Passes analytics, attribution and ads calls to native library objects and brings the library's
 * callbacks back to C++ handlers. A constructor adopts a new native object made from the session's
 * shared handle; later calls take that handle from Live() and then call Bridge::ThrowPending()
 * where a pending library error should surface in the caller. Ads handlers are pinned in
 * HandleTable and just their numeric id goes to the library, which hands it back to a static On
 * function, where Run looks the handler up. The ids are kept under _lock and freed on replacement,
 * on a failed registration and on disposal.
 */
#include "cloudsdk/ads/Ads.h"

#include <algorithm>
#include <utility>

namespace Nimbus {
namespace AdsFile {

/// Runs a standing handler of the ads proxy; a freed id gives the warning and the answer false.
template <class Handler, class Invoke>
bool Run(NimbusId id, Invoke&& invoke) {
    // Stays false on the paths that leave the lambda early, so a callback without a usable handler
    // answers false.
    bool answer = false;
    Bridge::Guard([&] {
        auto handler = HandleTable::Resolve<Handler>(id);
        if (!handler) {
            Bridge::WarnStale(Ads::ClassName);
            return;
        }
        // When this throws, the handler is not run on top of an error that was already pending.
        Bridge::ThrowPending();
        // Replace and AddPlacement pin non-empty handlers only, so this guards the call below
        // against an entry that holds an empty function.
        if (!*handler) {
            throw Zentor::Commons::ArgumentNullException("cb");
        }
        answer = invoke(*handler);
    });
    return answer;
}

}  // namespace AdsFile

Analytics::Analytics(IdentitySessionBase& identity) {
    Adopt(Native::Nimbus_new_Analytics(identity.SharedHandle()), true);
}

// The dictionary is a local that lives until the function returns, so its handle stays valid
// during the library call and the error check after it.
void Analytics::Log(const std::string& eventName, const std::map<std::string, std::string>& parameters) {
    NimbusHandle handle = Live();
    NativeStringDict native(parameters);
    Native::Nimbus_Analytics_Log_0(handle, eventName.c_str(), native.Handle());
    Bridge::ThrowPending();
}

void Analytics::Log(const std::string& eventName) {
    Native::Nimbus_Analytics_Log_1(Live(), eventName.c_str());
    Bridge::ThrowPending();
}

Attribution::Attribution(IdentitySessionBase& identity) {
    Adopt(Native::Nimbus_new_Attribution(identity.SharedHandle()), true);
    // Has to follow Adopt, because the callback is connected on the adopted _handle.
    Native::Nimbus_Attribution_connect_callbacks(_handle, OnDeferredDeepLink);
}

// Start gives the lambda an id for the handler, and the library returns that id as `call` in
// OnDeferredDeepLink. Unlike the Ads handlers, this one has no slot in the class that a second
// call could replace.
void Attribution::SetDeferredDeepLinkHandler(DeferredDeepLinkHandler handler) {
    Start<false>(
        [](NimbusHandle handle, NimbusId id) { Native::Nimbus_Attribution_SetDeferredDeepLinkHandler(handle, id); },
        std::move(handler));
}

void Attribution::SendPostInstallEvent(const std::string& event) {
    Native::Nimbus_Attribution_SendPostInstallEvent(Live(), event.c_str());
    Bridge::ThrowPending();
}

void Attribution::OnDeferredDeepLink(NimbusId call, const char* deeplink) {
    Deliver<DeferredDeepLinkHandler>(
        call, true, [&](const DeferredDeepLinkHandler& handler) { handler(Bridge::FromNative(deeplink)); });
}

// Connects the six static receivers once; the setters later supply just the handler ids. The
// arguments are positional, and OnStateChanged and OnNewContent have the same signature, so
// swapping those two would still compile and deliver states as item counts.
Ads::Ads(IdentitySessionBase& identity) {
    Adopt(Native::Nimbus_new_Ads(identity.SharedHandle()), true);
    Native::Nimbus_Ads_connect_callbacks(_handle, OnSizeChanged, OnActionInvoked, OnRenderer, OnStateChanged,
                                         OnNewContent, OnRewardResult);
}

// By now no shared reference is left, so the lock() inside Dispose gives null and the proxy is not
// revived.
Ads::~Ads() {
    ReleaseQuietly([this] { Dispose(); });
}

void Ads::Dispose() {
    if (_disposed) {
        return;
    }
    // A handler may hold the last reference to this proxy: it stays alive until the release is done.
    auto self = weak_from_this().lock();
    // The native object goes first while the handler ids are still valid, so a callback raised
    // during the release can still find its handler. Freeing the handlers first would turn such a
    // callback into a stale-id warning.
    ReleaseNative();
    FreeHandlers();
    // Set last: when an earlier step throws, this line is not reached and the early return above
    // does not yet apply.
    _disposed = true;
}

// Frees the five single slots and then the renderer list. Slots are set to zero as they are freed
// and the list is cleared, so a second call finds nothing to free.
void Ads::FreeHandlers() {
    std::scoped_lock lock(_lock);
    for (NimbusId* id : {&_stateChangedHandlerId, &_actionInvokedHandlerId, &_rewardResultHandlerId,
                         &_newContentHandlerId, &_sizeChangedHandlerId}) {
        if (*id != 0) {
            HandleTable::Free(std::exchange(*id, 0));
        }
    }
    for (auto id : _rendererHandlerIds) {
        // A zero entry stands for a placement that was added with an empty renderer; nothing was
        // pinned for it.
        if (id != 0) {
            HandleTable::Free(id);
        }
    }
    _rendererHandlerIds.clear();
}

// Returns the id to pass to the library, read while the lock is still held so that another
// thread's replacement cannot slip in. With slot 7 and a new handler pinned as 9, id 7 is freed
// and 9 is returned; with an empty handler, 7 is freed and 0 is returned, which tells the library
// that there is no handler.
template <class Handler>
NimbusId Ads::Replace(NimbusId& slot, Handler handler) {
    std::scoped_lock lock(_lock);
    if (slot != 0) {
        HandleTable::Free(std::exchange(slot, 0));
    }
    if (handler) {
        slot = HandleTable::Pin(std::make_shared<Handler>(std::move(handler)));
    }
    return slot;
}

// Needs the id that Replace returned for the same slot. A failure leaves the slot empty and does
// not bring the former handler back, since Replace has already freed it.
template <class Call>
void Ads::TakeBackOnFailure(NimbusId& slot, NimbusId id, Call&& call) {
    try {
        call();
    } catch (...) {
        std::scoped_lock lock(_lock);
        // Another thread may have replaced the handler in the meantime. If this call registered 7
        // and the slot now holds 9, then 7 is already freed and 9 belongs to the other caller, so
        // neither is touched.
        if (id != 0 && slot == id) {
            HandleTable::Free(std::exchange(slot, 0));
        }
        throw;
    }
}

void Ads::AddPlacement(const std::string& placement) {
    Native::Nimbus_Ads_AddPlacement_0(Live(), placement.c_str());
    Bridge::ThrowPending();
}

// Renderers add up instead of replacing one another: a second call for the same placement pins a
// second handler, and both stay pinned until FreeHandlers runs.
void Ads::AddPlacement(const std::string& placement, RendererHandler rendererHandler) {
    NimbusHandle handle = Live();
    NimbusId id = 0;
    {
        // The lock covers just the bookkeeping and is released before the library call; the catch
        // block below takes it again.
        std::scoped_lock lock(_lock);
        if (rendererHandler) {
            id = HandleTable::Pin(std::make_shared<RendererHandler>(std::move(rendererHandler)));
        }
        // Stored before the library call, so a disposal from here on also frees this handler.
        _rendererHandlerIds.push_back(id);
    }
    try {
        Native::Nimbus_Ads_AddPlacement_1(handle, placement.c_str(), id);
        // Inside the try block, so that a refusal reported as a pending error also undoes the
        // registration.
        Bridge::ThrowPending();
    } catch (...) {
        // The placement was refused: its renderer must not stay registered.
        std::scoped_lock lock(_lock);
        auto found = std::find(_rendererHandlerIds.begin(), _rendererHandlerIds.end(), id);
        if (found != _rendererHandlerIds.end()) {
            _rendererHandlerIds.erase(found);
        }
        if (id != 0) {
            HandleTable::Free(id);
        }
        throw;
    }
}

// The rectangle is passed on as given, with no check for negative or empty sizes.
void Ads::AddPlacement(const std::string& placement, std::int32_t x, std::int32_t y, std::int32_t width,
                       std::int32_t height) {
    Native::Nimbus_Ads_AddPlacement_2(Live(), placement.c_str(), x, y, width, height);
    Bridge::ThrowPending();
}

void Ads::AddPlacementNormalized(const std::string& placement, float x, float y, float width, float height) {
    Native::Nimbus_Ads_AddPlacementNormalized(Live(), placement.c_str(), x, y, width, height);
    Bridge::ThrowPending();
}

bool Ads::Show(const std::string& placement) {
    bool shown = Native::Nimbus_Ads_Show(Live(), placement.c_str());
    // A pending error takes precedence: the exception leaves and the value in `shown` is lost.
    Bridge::ThrowPending();
    return shown;
}

void Ads::Hide(const std::string& placement) {
    Native::Nimbus_Ads_Hide(Live(), placement.c_str());
    Bridge::ThrowPending();
}

Ads::State Ads::GetState(const std::string& placement) {
    auto state = Native::Nimbus_Ads_GetState(Live(), placement.c_str());
    Bridge::ThrowPending();
    // The number is not checked; a value outside 0 to 4 becomes a State without a name, so a
    // switch over it needs a default branch.
    return static_cast<State>(state);
}

void Ads::HandleClick(const std::string& placement) {
    Native::Nimbus_Ads_HandleClick(Live(), placement.c_str());
    Bridge::ThrowPending();
}

// The enumerator crosses as its number, so the values of EventType are part of the agreement with
// the library.
void Ads::TrackEvent(const std::string& placement, EventType type) {
    Native::Nimbus_Ads_TrackEvent_0(Live(), placement.c_str(), static_cast<std::int32_t>(type));
    Bridge::ThrowPending();
}

void Ads::TrackEvent(const std::string& placement, EventType type, const std::string& id) {
    Native::Nimbus_Ads_TrackEvent_1(Live(), placement.c_str(), static_cast<std::int32_t>(type), id.c_str());
    Bridge::ThrowPending();
}

void Ads::RefreshNativePlacement(const std::string& placement) {
    Native::Nimbus_Ads_RefreshNativePlacement(Live(), placement.c_str());
    Bridge::ThrowPending();
}

void Ads::SetTargetingParams(const std::map<std::string, std::string>& parameters) {
    NimbusHandle handle = Live();
    NativeStringDict native(parameters);
    Native::Nimbus_Ads_SetTargetingParams_0(handle, native.Handle());
    Bridge::ThrowPending();
}

void Ads::SetTargetingParams(const std::string& placement, const std::map<std::string, std::string>& parameters) {
    NimbusHandle handle = Live();
    NativeStringDict native(parameters);
    Native::Nimbus_Ads_SetTargetingParams_1(handle, placement.c_str(), native.Handle());
    Bridge::ThrowPending();
}

void Ads::SetTrackingParams(const std::string& placement, const std::map<std::string, std::string>& parameters) {
    NimbusHandle handle = Live();
    NativeStringDict native(parameters);
    Native::Nimbus_Ads_SetTrackingParams(handle, placement.c_str(), native.Handle());
    Bridge::ThrowPending();
}

void Ads::SetStateChangedHandler(StateChangedHandler handler) {
    // Fetched before Replace: if Live() throws, the current handler is still registered. The other
    // four setters keep the same order.
    NimbusHandle handle = Live();
    NimbusId id = Replace(_stateChangedHandlerId, std::move(handler));
    TakeBackOnFailure(_stateChangedHandlerId, id, [&] { Native::Nimbus_Ads_SetStateChangedHandler(handle, id); });
}
void Ads::SetSizeChangedHandler(SizeChangedHandler handler) {
    NimbusHandle handle = Live();
    NimbusId id = Replace(_sizeChangedHandlerId, std::move(handler));
    TakeBackOnFailure(_sizeChangedHandlerId, id, [&] { Native::Nimbus_Ads_SetSizeChangedHandler(handle, id); });
}
void Ads::SetActionInvokedHandler(ActionInvokedHandler handler) {
    NimbusHandle handle = Live();
    NimbusId id = Replace(_actionInvokedHandlerId, std::move(handler));
    TakeBackOnFailure(_actionInvokedHandlerId, id, [&] { Native::Nimbus_Ads_SetActionInvokedHandler(handle, id); });
}
void Ads::SetRewardResultHandler(RewardResultHandler handler) {
    NimbusHandle handle = Live();
    NimbusId id = Replace(_rewardResultHandlerId, std::move(handler));
    TakeBackOnFailure(_rewardResultHandlerId, id, [&] { Native::Nimbus_Ads_SetRewardResultHandler(handle, id); });
}
void Ads::SetNewContentHandler(NewContentHandler handler) {
    NimbusHandle handle = Live();
    NimbusId id = Replace(_newContentHandlerId, std::move(handler));
    TakeBackOnFailure(_newContentHandlerId, id, [&] { Native::Nimbus_Ads_SetNewContentHandler(handle, id); });
}

void Ads::OnSizeChanged(NimbusId handler, const char* placement, std::int32_t width, std::int32_t height) {
    AdsFile::Run<SizeChangedHandler>(handler, [&](const SizeChangedHandler& run) {
        run(Bridge::FromNative(placement), width, height);
        // Run expects a bool from the lambda; this receiver returns nothing to the library, so the
        // value is dropped.
        return false;
    });
}
// The handler's answer goes back to the library. A stale id answers false, just as a handler that
// declines does.
bool Ads::OnActionInvoked(NimbusId handler, const char* placement, const char* action) {
    return AdsFile::Run<ActionInvokedHandler>(handler, [&](const ActionInvokedHandler& run) {
        return run(Bridge::FromNative(placement), Bridge::FromNative(action));
    });
}
bool Ads::OnRenderer(NimbusId handler, const char* placement, const char* contentType, NimbusHandle bytes) {
    return AdsFile::Run<RendererHandler>(handler, [&](const RendererHandler& run) {
        // The byte list is read inside the lambda, so nothing is copied when the id is stale.
        auto size = Native::Nimbus_ByteList_Size(bytes);
        const std::uint8_t* data = Native::Nimbus_ByteList_Data(bytes);
        std::vector<std::uint8_t> content;
        // The bytes are copied into a vector that the handler owns and may keep after the
        // callback. A null pointer or a size of zero gives an empty vector, and the handler still
        // runs.
        if (data != nullptr && size > 0) {
            content.assign(data, data + size);
        }
        return run(Bridge::FromNative(placement), Bridge::FromNative(contentType), std::move(content));
    });
}
// The state number is cast unchecked, as in GetState.
void Ads::OnStateChanged(NimbusId handler, const char* placement, std::int32_t state) {
    AdsFile::Run<StateChangedHandler>(handler, [&](const StateChangedHandler& run) {
        run(Bridge::FromNative(placement), static_cast<State>(state));
        return false;
    });
}
void Ads::OnNewContent(NimbusId handler, const char* placement, std::int32_t count) {
    AdsFile::Run<NewContentHandler>(handler, [&](const NewContentHandler& run) {
        run(Bridge::FromNative(placement), count);
        return false;
    });
}
// The last text is still converted and handed to the handler, despite its name.
void Ads::OnRewardResult(NimbusId handler, const char* placement, std::int32_t result, const char* unused) {
    AdsFile::Run<RewardResultHandler>(handler, [&](const RewardResultHandler& run) {
        run(Bridge::FromNative(placement), static_cast<RewardResult>(result), Bridge::FromNative(unused));
        return false;
    });
}

}  // namespace Nimbus
