// Player profile data: the signed-in player's own, and other players as a search finds them.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "cloudsdk/bridge/Bridge.h"
#include "cloudsdk/identity/Session.h"

namespace Nimbus {

// Holds no profile fields itself: its scalar accessors forward to the library through Live(), and
// text results pass through Bridge::TakeText on their way to a std::string. Code that edits a map
// from GetPublic or GetPrivate has to hand it to the matching setter.
class PlayerData : public Proxy<PlayerData> {
public:
    static constexpr const char* ClassName = "Nimbus.PlayerData";
    // One NimbusHandle type serves all the classes here, so the compiler cannot notice a handle
    // passed to another class's delete function. ClassName and DeleteNative must name the same
    // native class.
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_PlayerData(handle); }

    // These numbers cross into the library as they stand, in SetGender and GetGender, so they must
    // keep matching the library's own.
    enum class Gender : std::int32_t { GenderUnknown = 0, GenderMale = 1, GenderFemale = 2 };

    PlayerData();
    PlayerData(const PlayerData& other);
    PlayerData(NimbusHandle handle, bool owns) : Proxy(handle, owns) {}

    /// Copies: changing them changes nothing until they are set back.
    std::map<std::string, std::string> GetPublic() const;
    std::map<std::string, std::string> GetPrivate() const;
    bool SetPublic(const std::map<std::string, std::string>& data);
    bool SetPublic(const std::string& key, const std::string& value);
    bool SetPrivate(const std::map<std::string, std::string>& data);
    bool SetPrivate(const std::string& key, const std::string& value);
    void SetBirthday(const std::string& date);
    // The parameter is unsigned, so a negative int wraps before the library sees it: -1 arrives as
    // 4294967295.
    void SetBirthdayFromAge(std::uint32_t age) { Native::Nimbus_PlayerData_SetBirthdayFromAge(Live(), age); }
    std::string GetBirthday() const { return Bridge::TakeText(Native::Nimbus_PlayerData_GetBirthday(Live())); }
    void SetGender(Gender gender) { Native::Nimbus_PlayerData_SetGender(Live(), static_cast<std::int32_t>(gender)); }
    // The cast checks nothing. A number outside 0 to 2 comes back as a Gender that no enumerator
    // names, so a switch over the result needs a default.
    Gender GetGender() const { return static_cast<Gender>(Native::Nimbus_PlayerData_GetGender(Live())); }
};

class OtherPlayerData : public Proxy<OtherPlayerData> {
public:
    static constexpr const char* ClassName = "Nimbus.OtherPlayerData";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_OtherPlayerData(handle); }

    /// The public part of player data.
    explicit OtherPlayerData(const PlayerData& data);
    OtherPlayerData(const OtherPlayerData& other);
    OtherPlayerData(NimbusHandle handle, bool owns) : Proxy(handle, owns) {}

    std::map<std::string, std::string> GetPublic() const;
};

class OtherPlayer : public Proxy<OtherPlayer> {
public:
    static constexpr const char* ClassName = "Nimbus.OtherPlayer";
    static void DeleteNative(NimbusHandle handle) { Native::Nimbus_delete_OtherPlayer(handle); }

    OtherPlayer(const OtherPlayer& other);
    OtherPlayer(NimbusHandle handle, bool owns) : Proxy(handle, owns) {}

    std::string GetPlayerId() const { return Bridge::TakeText(Native::Nimbus_OtherPlayer_GetPlayerId(Live())); }
    // Each call asks the library for a handle and wraps it in a new proxy with owns set to true.
    OtherPlayerData GetData() const { return OtherPlayerData(Native::Nimbus_OtherPlayer_GetData(Live()), true); }
    std::map<NetworkProvider, std::string> GetNetworks() const;
};

/// A copy of the library's map of linked networks.
std::map<NetworkProvider, std::string> CopyNetworks(NimbusHandle networkProviderDict);

}  // namespace Nimbus
