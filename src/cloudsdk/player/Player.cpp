#include "cloudsdk/player/Player.h"

namespace Nimbus {

namespace {
std::shared_ptr<IdentitySessionBase> RequireIdentity(std::shared_ptr<IdentitySessionBase> identity) {
    if (!identity) {
        throw Zentor::Commons::ArgumentNullException("identitySession");
    }
    return identity;
}
}  // namespace

Player::Player(std::shared_ptr<IdentitySessionBase> identity, NimbusHandle handle, bool owns)
    : AsyncProxy(handle, owns), _identity(RequireIdentity(std::move(identity))) {
    ConnectCallbacks();
}

Player::Player(std::shared_ptr<IdentitySessionBase> identity) : _identity(RequireIdentity(std::move(identity))) {
    Adopt(Native::Nimbus_new_Player_0(_identity->SharedHandle()), true);
    ConnectCallbacks();
}

Player::Player(const Player& other) : AsyncProxy(), _identity(other._identity) {
    Adopt(Native::Nimbus_new_Player_1(GetHandle(other)), true);
    ConnectCallbacks();
}

void Player::ConnectCallbacks() {
    Native::Nimbus_Player_connect_callbacks(_handle, OnFailure, OnSuccess);
}

void Player::AddNetwork(const NetworkCredentials& credentials, SuccessCallback onSuccess, FailureCallback onFailure) {
    NimbusHandle given = NetworkCredentials::GetHandle(credentials);
    Start<true>([given](NimbusHandle handle, NimbusId id) { Native::Nimbus_Player_AddNetwork(handle, given, id, id); },
                std::move(onSuccess), std::move(onFailure));
}

void Player::RemoveNetwork(NetworkProvider provider, SuccessCallback onSuccess, FailureCallback onFailure) {
    Start<false>(
        [provider](NimbusHandle handle, NimbusId id) {
            Native::Nimbus_Player_RemoveNetwork(handle, static_cast<std::int32_t>(provider), id, id);
        },
        std::move(onSuccess), std::move(onFailure));
}

void Player::SetData(const PlayerData& data, SuccessCallback onSuccess, FailureCallback onFailure) {
    NimbusHandle given = PlayerData::GetHandle(data);
    Start<true>([given](NimbusHandle handle, NimbusId id) { Native::Nimbus_Player_SetData(handle, given, id, id); },
                std::move(onSuccess), std::move(onFailure));
}

void Player::OnFailure(NimbusId call, std::int32_t code) {
    Deliver<FailureCallback>(call, false,
                             [&](const FailureCallback& handler) { handler(static_cast<ErrorCode>(code)); });
}

void Player::OnSuccess(NimbusId call) {
    Deliver<SuccessCallback>(call, false, [](const SuccessCallback& handler) { handler(); });
}

}  // namespace Nimbus
