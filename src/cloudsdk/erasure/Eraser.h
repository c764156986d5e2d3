// Requests to erase the account or to summarise its data.
#pragma once

#include <cstdint>
#include <string>

#include "cloudsdk/bridge/Bridge.h"
#include "cloudsdk/identity/Session.h"

namespace Nimbus {

class Erasure : public Proxy<Erasure> {
public:
    static constexpr const char* ClassName = "Nimbus.Eraser.Erasure";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_Eraser_Erasure(handle); }

    enum class ErasureState : std::int32_t {
        StateNotScheduled = 0,
        StateScheduled = 1,
        StateInProgress = 2,
        StateSucceeded = 3,
        StateFailed = 4,
    };

    Erasure();
    Erasure(ErasureState state, std::int64_t created, std::int64_t lastModified, std::int64_t scheduledErasure);
    Erasure(const Erasure& other);
    Erasure(NimbusHandle handle, bool owns) : Proxy(handle, owns) {}

    ErasureState State() const { return static_cast<ErasureState>(Native::Nimbus_Eraser_Erasure_State_get(Live())); }
    std::int64_t Created() const { return Native::Nimbus_Eraser_Erasure_Created_get(Live()); }
    std::int64_t LastModified() const { return Native::Nimbus_Eraser_Erasure_LastModified_get(Live()); }
    std::int64_t ScheduledErasure() const { return Native::Nimbus_Eraser_Erasure_ScheduledErasure_get(Live()); }
    void SetState(ErasureState value) {
        Native::Nimbus_Eraser_Erasure_State_set(Live(), static_cast<std::int32_t>(value));
    }
    void SetCreated(std::int64_t value) { Native::Nimbus_Eraser_Erasure_Created_set(Live(), value); }
    void SetLastModified(std::int64_t value) { Native::Nimbus_Eraser_Erasure_LastModified_set(Live(), value); }
    void SetScheduledErasure(std::int64_t value) { Native::Nimbus_Eraser_Erasure_ScheduledErasure_set(Live(), value); }
};

class Eraser : public AsyncProxy<Eraser> {
public:
    static constexpr const char* ClassName = "Nimbus.Eraser";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_Eraser(handle); }

    enum class ErrorCode : std::int32_t { NetworkError = 0, OtherError = 1 };

    /// The erasure handed over is the library's and valid during the callback only: copy it to keep it.
    NIMBUS_CALLBACK(Eraser, SuccessCallback, void(Erasure& erasure));
    NIMBUS_CALLBACK(Eraser, CancelSuccessCallback, void());
    NIMBUS_CALLBACK(Eraser, ErrorCallback, void(ErrorCode errorCode, std::string message));

    explicit Eraser(IdentitySessionBase& session);

    void RequestErasure(SuccessCallback onSuccess, ErrorCallback onError);
    void GetErasureState(SuccessCallback onSuccess, ErrorCallback onError);
    void CancelErasure(CancelSuccessCallback onSuccess, ErrorCallback onError);

private:
    static void OnSuccess(NimbusId call, NimbusHandle erasure);
    static void OnError(NimbusId call, std::int32_t code, const char* message);
    static void OnCancelSuccess(NimbusId call);
};

class Response : public Proxy<Response> {
public:
    static constexpr const char* ClassName = "Nimbus.Summary.Response";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_Summary_Response(handle); }

    enum class SummaryState : std::int32_t {
        StateNotScheduled = 0,
        StateScheduled = 1,
        StateInProgress = 2,
        StateSucceeded = 3,
        StateFailed = 4,
    };

    Response();
    Response(SummaryState state, std::int64_t requested, std::int64_t completed, std::int64_t estimatedCompletion,
             const std::string& id, const std::string& url, const std::string& details);
    Response(const Response& other);
    Response(NimbusHandle handle, bool owns) : Proxy(handle, owns) {}

    SummaryState State() const { return static_cast<SummaryState>(Native::Nimbus_Summary_Response_State_get(Live())); }
    std::int64_t Requested() const { return Native::Nimbus_Summary_Response_Requested_get(Live()); }
    std::int64_t Completed() const { return Native::Nimbus_Summary_Response_Completed_get(Live()); }
    std::int64_t EstimatedCompletion() const { return Native::Nimbus_Summary_Response_EstimatedCompletion_get(Live()); }
    std::string Id() const { return Bridge::CheckedText(Native::Nimbus_Summary_Response_Id_get(Live())); }
    std::string Url() const { return Bridge::CheckedText(Native::Nimbus_Summary_Response_Url_get(Live())); }
    std::string Details() const { return Bridge::CheckedText(Native::Nimbus_Summary_Response_Details_get(Live())); }
    void SetState(SummaryState value) {
        Native::Nimbus_Summary_Response_State_set(Live(), static_cast<std::int32_t>(value));
    }
    void SetRequested(std::int64_t value) { Native::Nimbus_Summary_Response_Requested_set(Live(), value); }
    void SetCompleted(std::int64_t value) { Native::Nimbus_Summary_Response_Completed_set(Live(), value); }
    void SetEstimatedCompletion(std::int64_t value) {
        Native::Nimbus_Summary_Response_EstimatedCompletion_set(Live(), value);
    }
    void SetId(const std::string& value);
    void SetUrl(const std::string& value);
    void SetDetails(const std::string& value);
};

class Summary : public AsyncProxy<Summary> {
public:
    static constexpr const char* ClassName = "Nimbus.Summary";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_Summary(handle); }

    enum class ErrorCode : std::int32_t { NetworkError = 0, OtherError = 1 };

    /// The response handed over is valid during the callback only: copy it to keep it.
    NIMBUS_CALLBACK(Summary, SuccessCallback, void(Response& response));
    NIMBUS_CALLBACK(Summary, ErrorCallback, void(ErrorCode errorCode, std::string message));

    explicit Summary(IdentitySessionBase& session);

    void RequestSummary(SuccessCallback onSuccess, ErrorCallback onError);

private:
    static void OnSuccess(NimbusId call, NimbusHandle response);
    static void OnError(NimbusId call, std::int32_t code, const char* message);
};

}  // namespace Nimbus
