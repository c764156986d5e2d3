#include "cloudsdk/playerdata/PlayerData.h"

namespace Nimbus {

PlayerData::PlayerData() {
    _handle = Native::Nimbus_new_PlayerData_0();
    _owns = true;
}
PlayerData::PlayerData(const PlayerData& other) : Proxy() {
    Adopt(Native::Nimbus_new_PlayerData_1(GetHandle(other)), true);
}
std::map<std::string, std::string> PlayerData::GetPublic() const {
    return BridgeTypeExtensions::ToDictionary(Native::Nimbus_PlayerData_GetPublic(Live()));
}
std::map<std::string, std::string> PlayerData::GetPrivate() const {
    return BridgeTypeExtensions::ToDictionary(Native::Nimbus_PlayerData_GetPrivate(Live()));
}
bool PlayerData::SetPublic(const std::map<std::string, std::string>& data) {
    NimbusHandle handle = Live();
    NativeStringDict native(data);
    bool result = Native::Nimbus_PlayerData_SetPublic_0(handle, native.Handle());
    Bridge::ThrowPending();
    return result;
}
bool PlayerData::SetPublic(const std::string& key, const std::string& value) {
    bool result = Native::Nimbus_PlayerData_SetPublic_1(Live(), key.c_str(), value.c_str());
    Bridge::ThrowPending();
    return result;
}
bool PlayerData::SetPrivate(const std::map<std::string, std::string>& data) {
    NimbusHandle handle = Live();
    NativeStringDict native(data);
    bool result = Native::Nimbus_PlayerData_SetPrivate_0(handle, native.Handle());
    Bridge::ThrowPending();
    return result;
}
bool PlayerData::SetPrivate(const std::string& key, const std::string& value) {
    bool result = Native::Nimbus_PlayerData_SetPrivate_1(Live(), key.c_str(), value.c_str());
    Bridge::ThrowPending();
    return result;
}
void PlayerData::SetBirthday(const std::string& date) {
    Native::Nimbus_PlayerData_SetBirthday(Live(), date.c_str());
    Bridge::ThrowPending();
}

OtherPlayerData::OtherPlayerData(const PlayerData& data) {
    Adopt(Native::Nimbus_new_OtherPlayerData_0(PlayerData::GetHandle(data)), true);
}
OtherPlayerData::OtherPlayerData(const OtherPlayerData& other) : Proxy() {
    Adopt(Native::Nimbus_new_OtherPlayerData_1(GetHandle(other)), true);
}
std::map<std::string, std::string> OtherPlayerData::GetPublic() const {
    return BridgeTypeExtensions::ToDictionary(Native::Nimbus_OtherPlayerData_GetPublic(Live()));
}

OtherPlayer::OtherPlayer(const OtherPlayer& other) : Proxy() {
    Adopt(Native::Nimbus_new_OtherPlayer_1(GetHandle(other)), true);
}
std::map<NetworkProvider, std::string> OtherPlayer::GetNetworks() const {
    return CopyNetworks(Native::Nimbus_OtherPlayer_GetNetworks(Live()));
}

std::map<NetworkProvider, std::string> CopyNetworks(NimbusHandle networkProviderDict) {
    std::map<NetworkProvider, std::string> networks;
    if (networkProviderDict == nullptr) {
        return networks;
    }
    auto size = Native::Nimbus_NetworkProviderDict_Size(networkProviderDict);
    for (std::int32_t index = 0; index < size; ++index) {
        networks.emplace(
            static_cast<NetworkProvider>(Native::Nimbus_NetworkProviderDict_KeyAt(networkProviderDict, index)),
            Bridge::TakeText(Native::Nimbus_NetworkProviderDict_ValueAt(networkProviderDict, index)));
    }
    return networks;
}

}  // namespace Nimbus
