// Analytics events, install attribution and ads: service objects made from the open session.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "cloudsdk/bridge/Bridge.h"
#include "cloudsdk/identity/Session.h"

namespace Nimbus {

// Sends named events with or without string parameters. Both calls run straight through to the
// library and register no handler.
class Analytics : public Proxy<Analytics> {
public:
    static constexpr const char* ClassName = "Nimbus.Analytics";
    // The counterpart of the Nimbus_new_Analytics call in the constructor: the library that made
    // the object also deletes it.
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_Analytics(handle); }

    // The session is used during construction for its shared handle; this class stores no
    // reference to it.
    explicit Analytics(IdentitySessionBase& identity);

    void Log(const std::string& eventName, const std::map<std::string, std::string>& parameters);
    void Log(const std::string& eventName);
};

// Derives from AsyncProxy because its handler goes through Start and Deliver, whereas Ads keeps
// its handler ids itself.
class Attribution : public AsyncProxy<Attribution> {
public:
    static constexpr const char* ClassName = "Nimbus.Attribution";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_Attribution(handle); }

    NIMBUS_CALLBACK(Attribution, DeferredDeepLinkHandler, void(std::string deeplink));

    explicit Attribution(IdentitySessionBase& identity);

    /// The handler receives at most one deep link.
    void SetDeferredDeepLinkHandler(DeferredDeepLinkHandler handler);
    void SendPostInstallEvent(const std::string& event);

private:
    // Static, so that its address can be given to the library as a plain function pointer; `call`
    // is what leads back to the handler.
    static void OnDeferredDeepLink(NimbusId call, const char* deeplink);
};

// Dispose uses the shared_from_this base to keep the proxy alive while handlers may drop their
// references. That protection works only when a shared_ptr owns the object; otherwise the lock
// gives null and Dispose runs without it.
class Ads : public Proxy<Ads>, public std::enable_shared_from_this<Ads> {
public:
    // Also the name that Run gives in the warning about a stale handler id.
    static constexpr const char* ClassName = "Nimbus.Ads";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_Ads(handle); }

    // The library sends these as numbers, and GetState and OnStateChanged cast them directly, so
    // the values must not be renumbered.
    enum class State : std::int32_t { Hidden = 0, Shown = 1, Expanded = 2, Ready = 3, Failed = 4 };
    enum class EventType : std::int32_t { Impression = 0, Click = 1, Available = 2, Unavailable = 3 };
    // Cast from the library's number in OnRewardResult, so these values are fixed too.
    enum class RewardResult : std::int32_t {
        RewardCanceled = 0,
        RewardCompleted = 1,
        RewardConfirmed = 2,
        RewardFailed = 3
    };

    NIMBUS_CALLBACK(Ads, StateChangedHandler, void(std::string placement, State state));
    // The returned bool is passed back to the library as the answer to the action.
    NIMBUS_CALLBACK(Ads, ActionInvokedHandler, bool(std::string placement, std::string action));
    NIMBUS_CALLBACK(Ads, NewContentHandler, void(std::string placement, std::int32_t numberOfNewItems));
    NIMBUS_CALLBACK(Ads, RewardResultHandler, void(std::string placement, RewardResult result, std::string unused));
    // Receives its own copy of the content, and its result goes back to the library.
    NIMBUS_CALLBACK(Ads, RendererHandler,
                    bool(std::string placement, std::string contentType, std::vector<std::uint8_t> content));
    NIMBUS_CALLBACK(Ads, SizeChangedHandler, void(std::string placement, std::int32_t width, std::int32_t height));

    explicit Ads(IdentitySessionBase& identity);
    ~Ads();

    // May be called more than once; the destructor runs it as well. Handlers registered here are
    // freed with it.
    void Dispose();
    void AddPlacement(const std::string& placement);
    // The renderer stays pinned until disposal, even after Hide, unless the library refuses the
    // placement.
    void AddPlacement(const std::string& placement, RendererHandler rendererHandler);
    void AddPlacement(const std::string& placement, std::int32_t x, std::int32_t y, std::int32_t width,
                      std::int32_t height);
    void AddPlacementNormalized(const std::string& placement, float x, float y, float width, float height);
    void StartSession() { Native::Nimbus_Ads_StartSession(Live()); }
    bool Show(const std::string& placement);
    void Hide(const std::string& placement);
    State GetState(const std::string& placement);
    void HandleClick(const std::string& placement);
    void TrackEvent(const std::string& placement, EventType type);
    void TrackEvent(const std::string& placement, EventType type, const std::string& id);
    void RefreshNativePlacement(const std::string& placement);
    void SetTargetingParams(const std::map<std::string, std::string>& parameters);
    void SetTargetingParams(const std::string& placement, const std::map<std::string, std::string>& parameters);
    void SetTrackingParams(const std::string& placement, const std::map<std::string, std::string>& parameters);
    // Replaces the handler set before, so there is one for all placements and the placement name
    // tells them apart. An empty function removes it. The four setters below work the same way.
    void SetStateChangedHandler(StateChangedHandler handler);
    void SetSizeChangedHandler(SizeChangedHandler handler);
    void SetActionInvokedHandler(ActionInvokedHandler handler);
    void SetRewardResultHandler(RewardResultHandler handler);
    void SetNewContentHandler(NewContentHandler handler);

private:
    /// Replaces one standing handler: the previous one's id is freed first.
    template <class Handler>
    NimbusId Replace(NimbusId& slot, Handler handler);
    /// Runs the library call that passes a new handler id; when it raises, the new handler is freed again.
    template <class Call>
    void TakeBackOnFailure(NimbusId& slot, NimbusId id, Call&& call);
    // Meant to run after the native object is released, as Dispose does.
    void FreeHandlers();

    // In this and the following receivers, `handler` is the id that was passed at registration.
    // They are static and hold no proxy, so the id alone decides which function runs.
    static void OnSizeChanged(NimbusId handler, const char* placement, std::int32_t width, std::int32_t height);
    static bool OnActionInvoked(NimbusId handler, const char* placement, const char* action);
    static bool OnRenderer(NimbusId handler, const char* placement, const char* contentType, NimbusHandle bytes);
    static void OnStateChanged(NimbusId handler, const char* placement, std::int32_t state);
    static void OnNewContent(NimbusId handler, const char* placement, std::int32_t count);
    static void OnRewardResult(NimbusId handler, const char* placement, std::int32_t result, const char* unused);

    // Zero means that no handler is set. This slot, the next four and the renderer list are
    // changed under _lock.
    NimbusId _stateChangedHandlerId = 0;
    NimbusId _actionInvokedHandlerId = 0;
    NimbusId _rewardResultHandlerId = 0;
    NimbusId _newContentHandlerId = 0;
    NimbusId _sizeChangedHandlerId = 0;
    // Gets one entry for each AddPlacement call with a renderer argument, zero if that function
    // was empty; a refused placement's entry is taken out again.
    std::vector<NimbusId> _rendererHandlerIds;
};

}  // namespace Nimbus
