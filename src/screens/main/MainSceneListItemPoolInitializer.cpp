#include "screens/main/MainSceneListItemPoolInitializer.h"

#include "foundation/modules/ServiceLocator.h"
#include "shell/pools/SceneObjectPoolService.h"
#include "shell/views/TextMessage.h"

namespace Zentor::Tidereach::Game {

void MainSceneListItemPoolInitializer::Describe(Engine::Fields<MainSceneListItemPoolInitializer>& fields) {
    fields.Add("_textMessageTemplate", &MainSceneListItemPoolInitializer::_textMessageTemplate);
}

void MainSceneListItemPoolInitializer::Initialize() {
    auto& pools = Commons::ServiceLocator<SceneObjectPoolService>::Service();
    if (_textMessageTemplate) {
        pools.AddPool<TextMessage>(_textMessageTemplate.Shared());
    }
}

void MainSceneListItemPoolInitializer::Terminate() {
    if (auto* pools = Commons::ServiceLocator<SceneObjectPoolService>::TryService()) {
        pools->RemovePool<TextMessage>();
    }
}

}  // namespace Zentor::Tidereach::Game
