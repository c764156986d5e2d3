// The start-up module of asset delivery: registers the remote-asset sync, the path providers, the bundle loader and
// service, and starts the sync in the background.
#pragma once

#include <string>
#include <string_view>

#include "foundation/modules/ModuleBase.h"

namespace Zentor::Tidereach::Game {

class AssetsModule final : public Commons::ModuleBase {
public:
    static constexpr std::string_view MainManifestName = "mainmanifest";
    static constexpr std::string_view CAMPAIGN_PATH = "/Content/Art/Campaigns";
    static constexpr std::string_view CHARACTERS_PATH = "/Content/Art/Characters";
    static constexpr std::string_view MERCHANTS_PATH = "/Content/Art/Merchants";
    static constexpr std::string_view GACHAS_PATH = "/Content/Art/Gachas";

    /// Registers IAssetsDownloader, IAssetPathProvider, IAudioPathProvider and IAssetBundleService over the
    /// remote-service session that the service locator holds, and the built-in icon and prop loaders.
    void Initialize() override;
    /// Says "Downloading Content..." and starts the sync in the routine group FILE_LOADING; completes at once,
    /// while the sync goes on. Whoever needs the content waits for IAssetsDownloader.IsSyncing or OnDownloading.
    Commons::Task<> Start() override;

    /// The application's data folder followed by pathInsideDataPath, with '/' for every backslash.
    static std::string GetEditorDirectoryPath(const std::string& pathInsideDataPath);
};

}  // namespace Zentor::Tidereach::Game
