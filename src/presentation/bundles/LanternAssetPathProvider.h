// Local paths of the synced remote assets, and the sound banks among them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "presentation/bundles/AssetsDownloader.h"
#include "presentation/bundles/EngineAssetBundle.h"
#include "shell/audio/MiddlewareAudioWrapper.h"

namespace Zentor::Tidereach::Game {

/// Reads the downloader's path index, which is empty until the first sync has ended.
class LanternAssetPathProvider final : public IAssetPathProvider {
public:
    explicit LanternAssetPathProvider(std::shared_ptr<const IAssetsDownloader> assetsDownloader);

    /// ArgumentException ("assetId") for the empty text.
    std::optional<std::string> GetPath(const std::string& assetId) const override;
    std::vector<std::string> GetAllPaths() const override;

private:
    std::shared_ptr<const IAssetsDownloader> _assetsDownloader;
};

/// Finds a downloaded sound bank "<name>.sounds" for the sound engine and loads it.
class LanternAudioPathProvider final : public IAudioPathProvider {
public:
    static constexpr std::string_view BankExtension = ".sounds";

    explicit LanternAudioPathProvider(std::shared_ptr<const LanternAssetPathProvider> lanternAssetPathProvider);

    /// Adds the folder that holds the bank (with its trailing separator) to the sound engine's base paths; nothing
    /// when the index does not know the bank, and the empty text when the bank is not on the device.
    void AddBasePath(const std::string& fileName) override;
    /// The bank's folder for a file name, as AddBasePath adds it; none when the index does not know it.
    std::optional<std::string> BasePathOf(const std::string& fileName) const;
    void Load(const std::string& audioName) override;

private:
    std::shared_ptr<const LanternAssetPathProvider> _lanternAssetPathProvider;
};

}  // namespace Zentor::Tidereach::Game
