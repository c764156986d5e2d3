/*
 * Tells where a synced asset or sound bank lies on the device and hands banks to the sound engine.
 * The audio provider asks the path provider, which reads the downloader's index afresh on each
 * call, so a sync that ends later is seen without rebuilding either object. AddBasePath and Load
 * do nothing while there is no audio wrapper.
 */
#include "presentation/bundles/LanternAssetPathProvider.h"

#include "foundation/text/StringExtensions.h"

namespace Zentor::Tidereach::Game {

LanternAssetPathProvider::LanternAssetPathProvider(std::shared_ptr<const IAssetsDownloader> assetsDownloader)
    : _assetsDownloader(std::move(assetsDownloader)) {
    // The member is checked, not the parameter, which the move has already emptied.
    if (!_assetsDownloader) {
        throw Commons::ArgumentNullException("assetsDownloader");
    }
}

std::optional<std::string> LanternAssetPathProvider::GetPath(const std::string& assetId) const {
    Commons::VerifyNotNullOrEmpty(assetId, "assetId");
    const auto* index = _assetsDownloader->DownloadedAssets();
    return index != nullptr ? index->Find(assetId) : std::nullopt;
}

std::vector<std::string> LanternAssetPathProvider::GetAllPaths() const {
    std::vector<std::string> paths;
    if (const auto* index = _assetsDownloader->DownloadedAssets()) {
        for (const auto& [name, path] : index->Entries()) {
            paths.push_back(path);
        }
    }
    return paths;
}

LanternAudioPathProvider::LanternAudioPathProvider(
    std::shared_ptr<const LanternAssetPathProvider> lanternAssetPathProvider)
    : _lanternAssetPathProvider(std::move(lanternAssetPathProvider)) {
    if (!_lanternAssetPathProvider) {
        throw Commons::ArgumentNullException("lanternAssetPathProvider");
    }
}

// For "hero" the index is asked for "hero.sounds"; a path of "/data/banks/hero.sounds" comes back
// as "/data/banks/".
std::optional<std::string> LanternAudioPathProvider::BasePathOf(const std::string& fileName) const {
    std::string assetId = fileName + std::string(BankExtension);
    auto path = _lanternAssetPathProvider->GetPath(assetId);
    if (!path) {
        return std::nullopt;
    }
    // What is left once the bank's own name is taken out is the folder that holds it.
    std::string folder = *path;
    // The extension keeps assetId from being empty, so every pass shortens the text and the loop
    // ends.
    for (auto at = folder.find(assetId); at != std::string::npos; at = folder.find(assetId, at)) {
        folder.erase(at, assetId.size());
    }
    return folder;
}

void LanternAudioPathProvider::AddBasePath(const std::string& fileName) {
    auto folder = BasePathOf(fileName);
    auto* audio = AudioWrapper::Instance();
    if (folder && audio != nullptr) {
        audio->AddBasePath(*folder);
    }
}

void LanternAudioPathProvider::Load(const std::string& audioName) {
    if (auto* audio = AudioWrapper::Instance()) {
        audio->LoadBank(audioName);
    }
}

}  // namespace Zentor::Tidereach::Game
