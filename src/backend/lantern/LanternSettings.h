// The remote-service settings: the cloud library's identity, the gateway's address, the offline switch, and the
// outside addresses the game opens. All of it is configuration shipped with the game, none of it is in the program.
#pragma once

#include <boost/describe.hpp>

#include <memory>
#include <string>

namespace Zentor::Tidereach {

struct LanternSettings {
    static constexpr const char* ResourcePath = "Settings/LanternSettings";

    std::string PublisherName;
    std::string ProductName;
    /// The identity-session client id; not secret, logged at start.
    std::string ClientId;
    /// The identity-session client secret: never logged or shown.
    std::string Secret;
    /// The base address of the gateway.
    std::string ServerAddress;
    bool ShouldAttachSession = false;
    /// Play against the offline back-end instead of the gateway.
    bool ShouldMockServices = false;
    /// A plain-HTTP address that answers a GET when the remote service is reachable; empty means the gateway's root.
    std::string ProbeAddress;
    /// The application's store page; the application's identifier is appended.
    std::string StoreAddress = "https://tidereach.example/store?id=";
    /// The base address of the maker's privacy pages.
    std::string PrivacyAddress;
    /// The pages and the support mailbox that the settings dialog links to.
    std::string CommunityAddress;
    std::string OpenSourceNoticesAddress;
    std::string LicenceTermsAddress;
    std::string SupportMailAddress;

    /// ProbeAddress, or the root of ServerAddress.
    std::string ReachabilityAddress() const;
};
BOOST_DESCRIBE_STRUCT(LanternSettings, (),
                      (PublisherName, ProductName, ClientId, Secret, ServerAddress, ShouldAttachSession,
                       ShouldMockServices, ProbeAddress, StoreAddress, PrivacyAddress, CommunityAddress,
                       OpenSourceNoticesAddress, LicenceTermsAddress, SupportMailAddress))

class LanternSettingsLoader {
public:
    /// A fresh load from the built-in resources each call; null when the resource is missing.
    static std::shared_ptr<LanternSettings> Load();
};

}  // namespace Zentor::Tidereach
