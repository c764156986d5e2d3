// The start-up module of asset delivery: registers the remote-asset sync, the path providers, the bundle loader and
// service, and starts the sync in the background.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/modules/ModuleBase.h"

namespace Zentor::Tidereach::Game {

class AssetsModule final : public Commons::ModuleBase {
public:
    /// The file in the data folder that remembers the names of the last asset listing.
    static constexpr std::string_view KnownAssetsFileName = "KnownAssets.json";

    /// dataFolder: where the sync keeps what it must remember between starts; none keeps nothing.
    explicit AssetsModule(std::filesystem::path dataFolder = {}) : _dataFolder(std::move(dataFolder)) {}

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

private:
    std::filesystem::path _dataFolder;
};

}  // namespace Zentor::Tidereach::Game
