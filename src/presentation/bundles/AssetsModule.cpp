/*
 * Wires asset delivery around one shared downloader: the path provider is built on it, and the
 * audio paths and the bundle loader are built on that path provider. Initialize puts the objects
 * in the service locator and needs ILanternService to be there already. Start fetches the
 * downloader back from the locator, so it has to come after Initialize.
 */
#include "presentation/bundles/AssetsModule.h"

#include <algorithm>

#include "backend/lantern/LanternService.h"
#include "engine/platform/Storage.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/bundles/AssetBundleService.h"
#include "presentation/bundles/GameResourcesLoaders.h"
#include "presentation/bundles/LanternAssetPathProvider.h"
#include "presentation/characters/CharacterAssetLoaders.h"
#include "shell/messaging/MessengerService.h"
#include "shell/routines/RoutineHelper.h"
#include "shell/ui/UiMessages.h"

namespace Zentor::Tidereach::Game {

void AssetsModule::Initialize() {
    auto lanternService = Commons::ServiceLocator<ILanternService>::SharedService();
    // An empty data folder must stay an empty path, which tells the downloader to keep no listing.
    // Joined with the file name it would become the relative path "KnownAssets.json" in the
    // working directory.
    auto knownAssets = _dataFolder.empty() ? std::filesystem::path() : _dataFolder / std::string(KnownAssetsFileName);
    auto downloader = std::make_shared<LanternAssetsDownloader>(lanternService, nullptr, knownAssets);
    auto pathProvider = std::make_shared<LanternAssetPathProvider>(downloader);
    auto audioPathProvider = std::make_shared<LanternAudioPathProvider>(pathProvider);
    auto factory = std::make_shared<EngineAssetBundleFactory>();
    auto loader = std::make_shared<AssetBundleLoader>(pathProvider, factory,
                                                      std::vector<std::string>{std::string(MainManifestName)});
    Commons::ServiceLocator<IAssetsDownloader>::SetService(downloader);
    Commons::ServiceLocator<IAssetPathProvider>::SetService(pathProvider);
    Commons::ServiceLocator<IAudioPathProvider>::SetService(audioPathProvider);
    Commons::ServiceLocator<IAssetBundleService>::SetService(std::make_shared<AssetBundleService>(loader));
    Commons::ServiceLocator<IGameResourcesIconLoader>::SetService(std::make_shared<GameResourcesIconLoader>());
    Commons::ServiceLocator<IGameResourcesPropLoader>::SetService(std::make_shared<GameResourcesPropLoader>());
    // The heroes' loaders sit on the bundle service; the character module that would own them lies below this layer.
    RegisterCharacterAssetLoaders();
}

Commons::Task<> AssetsModule::Start() {
    // Published before the sync is created, so listeners get this text ahead of any progress the
    // sync reports.
    Commons::ServiceLocator<IMessengerService>::Service().Publish(LoadingEventMessage("Downloading Content..."));
    auto downloader = Commons::ServiceLocator<IAssetsDownloader>::SharedService();
    RoutineHelper::StartRoutine(downloader->SyncRemoteAssetsAsync(), ERoutineGroup::FILE_LOADING);
    return Commons::CompletedTask();
}

std::string AssetsModule::GetEditorDirectoryPath(const std::string& pathInsideDataPath) {
    // The texts are joined without a separator, so pathInsideDataPath brings its own leading "/":
    // "C:\Game" and "/Content/Art/Gachas" give "C:/Game/Content/Art/Gachas".
    std::string path = Engine::DataFolder().string() + pathInsideDataPath;
    std::ranges::replace(path, '\\', '/');
    return path;
}

}  // namespace Zentor::Tidereach::Game
