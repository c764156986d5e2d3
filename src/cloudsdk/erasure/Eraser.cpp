#include "cloudsdk/erasure/Eraser.h"

namespace Nimbus {

Erasure::Erasure() {
    _handle = Native::Nimbus_new_Eraser_Erasure_0();
    _owns = true;
}

Erasure::Erasure(ErasureState state, std::int64_t created, std::int64_t lastModified, std::int64_t scheduledErasure) {
    _handle =
        Native::Nimbus_new_Eraser_Erasure_1(static_cast<std::int32_t>(state), created, lastModified, scheduledErasure);
    _owns = true;
}

Erasure::Erasure(const Erasure& other) : Proxy() {
    Adopt(Native::Nimbus_new_Eraser_Erasure_2(GetHandle(other)), true);
}

Eraser::Eraser(IdentitySessionBase& session) {
    Adopt(Native::Nimbus_new_Eraser(session.SharedHandle()), true);
    Native::Nimbus_Eraser_connect_callbacks(_handle, OnSuccess, OnError, OnCancelSuccess);
}

void Eraser::RequestErasure(SuccessCallback onSuccess, ErrorCallback onError) {
    Start<false>([](NimbusHandle handle, NimbusId id) { Native::Nimbus_Eraser_RequestErasure(handle, id, id); },
                 std::move(onSuccess), std::move(onError));
}

void Eraser::GetErasureState(SuccessCallback onSuccess, ErrorCallback onError) {
    Start<false>([](NimbusHandle handle, NimbusId id) { Native::Nimbus_Eraser_GetErasureState(handle, id, id); },
                 std::move(onSuccess), std::move(onError));
}

void Eraser::CancelErasure(CancelSuccessCallback onSuccess, ErrorCallback onError) {
    Start<false>([](NimbusHandle handle, NimbusId id) { Native::Nimbus_Eraser_CancelErasure(handle, id, id); },
                 std::move(onSuccess), std::move(onError));
}

void Eraser::OnSuccess(NimbusId call, NimbusHandle erasure) {
    Deliver<SuccessCallback>(call, true, [&](const SuccessCallback& handler) {
        Erasure view(erasure, false);
        handler(view);
    });
}

void Eraser::OnError(NimbusId call, std::int32_t code, const char* message) {
    Deliver<ErrorCallback>(call, true, [&](const ErrorCallback& handler) {
        handler(static_cast<ErrorCode>(code), Bridge::FromNative(message));
    });
}

void Eraser::OnCancelSuccess(NimbusId call) {
    Deliver<CancelSuccessCallback>(call, false, [](const CancelSuccessCallback& handler) { handler(); });
}

Response::Response() {
    _handle = Native::Nimbus_new_Summary_Response_0();
    _owns = true;
}

Response::Response(SummaryState state, std::int64_t requested, std::int64_t completed, std::int64_t estimatedCompletion,
                   const std::string& id, const std::string& url, const std::string& details) {
    Adopt(Native::Nimbus_new_Summary_Response_1(static_cast<std::int32_t>(state), requested, completed,
                                                estimatedCompletion, id.c_str(), url.c_str(), details.c_str()),
          true);
}

Response::Response(const Response& other) : Proxy() {
    Adopt(Native::Nimbus_new_Summary_Response_2(GetHandle(other)), true);
}

void Response::SetId(const std::string& value) {
    Native::Nimbus_Summary_Response_Id_set(Live(), value.c_str());
    Bridge::ThrowPending();
}
void Response::SetUrl(const std::string& value) {
    Native::Nimbus_Summary_Response_Url_set(Live(), value.c_str());
    Bridge::ThrowPending();
}
void Response::SetDetails(const std::string& value) {
    Native::Nimbus_Summary_Response_Details_set(Live(), value.c_str());
    Bridge::ThrowPending();
}

Summary::Summary(IdentitySessionBase& session) {
    Adopt(Native::Nimbus_new_Summary(session.SharedHandle()), true);
    Native::Nimbus_Summary_connect_callbacks(_handle, OnSuccess, OnError);
}

void Summary::RequestSummary(SuccessCallback onSuccess, ErrorCallback onError) {
    Start<false>([](NimbusHandle handle, NimbusId id) { Native::Nimbus_Summary_RequestSummary(handle, id, id); },
                 std::move(onSuccess), std::move(onError));
}

void Summary::OnSuccess(NimbusId call, NimbusHandle response) {
    Deliver<SuccessCallback>(call, true, [&](const SuccessCallback& handler) {
        Response view(response, false);
        handler(view);
    });
}

void Summary::OnError(NimbusId call, std::int32_t code, const char* message) {
    Deliver<ErrorCallback>(call, true, [&](const ErrorCallback& handler) {
        handler(static_cast<ErrorCode>(code), Bridge::FromNative(message));
    });
}

}  // namespace Nimbus
