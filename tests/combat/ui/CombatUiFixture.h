// The combat screen as the game packs it: the packed UI with the components its layouts name, the global state that
// holds the auto-play and speed models, the pools of bars, buff icons and texts under the screen's anchor, and a
// stand-in battle of named combatants.
#pragma once

#include "combat/CombatComponents.h"
#include "combat/ui/CharacterBar.h"
#include "combat/ui/CombatScreen.h"
#include "combat/ui/CombatText.h"
#include "combat/ui/CombatantsFixture.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/photostudio/PhotoStudioComponents.h"
#include "presentation/widgets/PresentationComponents.h"
#include "services/globalstate/GlobalStateService.h"
#include "shell/PackedUiFixture.h"
#include "shell/ShellComponents.h"
#include "shell/analytics/RecordingAnalyticsAdapter.h"

#include <memory>

namespace Zentor::Tidereach::Game::Testing {

class CombatUiFixture : public PackedUiFixture {
protected:
    void RegisterComponents(Engine::ComponentTypes& types) override {
        Engine::RegisterEngineComponents(types);
        RegisterShellComponents(types);
        RegisterPresentationComponents(types);
        RegisterPhotoStudioComponents(types);
        RegisterCombatComponents(types);
    }

    void SetUp() override {
        PackedUiFixture::SetUp();
        GlobalState = std::make_shared<GlobalStateService>();
        Commons::ServiceLocator<GlobalStateService>::SetService(GlobalState);
        Analytics = std::make_shared<RecordingAnalyticsAdapter>();
        Commons::ServiceLocator<IAnalyticsAdapter>::SetService(Analytics);
        Service->RegisterStateFactory(std::string(CombatScreenStateFactory::Name),
                                      std::make_shared<CombatScreenStateFactory>());
    }

    void TearDown() override {
        Commons::ServiceLocator<IAnalyticsAdapter>::SetService(nullptr);
        Commons::ServiceLocator<GlobalStateService>::SetService(nullptr);
        PackedUiFixture::TearDown();
    }

    /// The combat screen made and shown as the combat scene does, with the pools under its anchor.
    CombatScreen& OpenScreen() {
        auto& screen = dynamic_cast<CombatScreen&>(Service->Create(UiId::Combat));
        Pools->AddPool<CharacterBar>(LoadTemplate("UI/Combat/CharacterBar"), CharacterBar::PoolId, 4);
        Pools->AddPool<BuffView>(LoadTemplate("UI/Combat/Buff"), BuffView::PoolId, 6);
        Pools->AddPool<CombatText>(LoadTemplate("UI/Combat/CombatText"), CombatText::PoolId, 4);
        screen.Show();
        Driver->Step(2);
        return screen;
    }

    std::shared_ptr<GlobalStateService> GlobalState;
    std::shared_ptr<RecordingAnalyticsAdapter> Analytics;
    Combatants People;
};

}  // namespace Zentor::Tidereach::Game::Testing
