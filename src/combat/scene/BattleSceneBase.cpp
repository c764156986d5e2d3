/*
 * Provides the steps from which a battle scene is set up, connected to the backend and left again.
 * They share members, so order matters: TakeBattleServices fills the services that the screen, the
 * dungeon lookup and the context request use, CreateCombatScreen makes the environment that
 * LoadEnvironments fills, and CreateCombatManager must precede the turn order controller.
 * AwaitSignedContext turns a failed request into a retry or an empty result. The ways out all end
 * in GoToMain, which acts only once.
 */
#include "combat/scene/BattleSceneBase.h"

#include "backend/gateway/ApiGatewayClient.h"
#include "battle/engine/CombatManager.h"
#include "combat/directors/CombatDirectorController.h"
#include "combat/environments/EnvironmentPresentation.h"
#include "combat/environments/EnvironmentSettings.h"
#include "combat/presentation/CombatPresentationContext.h"
#include "combat/ui/CharacterBar.h"
#include "combat/ui/CombatScreen.h"
#include "combat/ui/CombatText.h"
#include "combat/ui/TurnOrderMovementController.h"
#include "combat/validation/CombatValidation.h"
#include "domain/campaigns/Dungeon.h"
#include "engine/core/World.h"
#include "engine/routines/Routine.h"
#include "engine/scene/SceneManager.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/clocks/ClockRegistry.h"
#include "services/dungeons/DungeonService.h"
#include "services/globalstate/GlobalStateService.h"
#include "services/tutorial/FtueService.h"
#include "shell/logging/Log.h"
#include "shell/messaging/MessengerService.h"
#include "shell/pools/SceneObjectPoolService.h"
#include "shell/quality/QualitySettingsService.h"
#include "shell/scenes/SceneService.h"
#include "shell/ui/UiService.h"

#include <algorithm>
#include <utility>

namespace Zentor::Tidereach::Game {

BattleSceneBase::BattleSceneBase() = default;

BattleSceneBase::~BattleSceneBase() = default;

CombatScreen* BattleSceneBase::Screen() const {
    return dynamic_cast<CombatScreen*>(_combatScreen.Get());
}

void BattleSceneBase::InitializeClockRegistry() {
    ClockRegistry::SetInstance(_clockRegistry.Get());
}

void BattleSceneBase::TakeBattleServices() {
    _globalState = Commons::ServiceLocator<GlobalStateService>::SharedService();
    if (!_globalState) {
        throw Commons::InvalidOperationException("A battle needs the global state, and none is registered.");
    }
    // Optional, unlike the global state: this may be null and is handed on like that in
    // MakeCombatEndServices.
    _qualitySettingsService = Commons::ServiceLocator<QualitySettingsService>::TryService();
    _uiService = &Commons::ServiceLocator<UiService>::Service();
}

void BattleSceneBase::InitializePoolService() {
    auto& pools = Commons::ServiceLocator<SceneObjectPoolService>::Service();
    // A template that is not assigned simply gets no pool; the scene carries on with the others.
    if (_characterBarTemplate) {
        pools.AddPool<CharacterBar>(_characterBarTemplate.Shared(), CharacterBar::PoolId);
    }
    if (_combatTextTemplate) {
        pools.AddPool<CombatText>(_combatTextTemplate.Shared(), CombatText::PoolId);
    }
    if (_buffTemplate) {
        pools.AddPool<BuffView>(_buffTemplate.Shared(), BuffView::PoolId);
    }
}

void BattleSceneBase::SubscribeButtonMessages(std::function<void(const ButtonEventMessage&)> handler) {
    // Kept in the member so that ReleaseSceneServices can unsubscribe; it stays out of the
    // messenger if this step never ran.
    _messengerService = &Commons::ServiceLocator<MessengerService>::Service();
    _messengerService->Subscribe<ButtonEventMessage>(*this, std::move(handler));
}

void BattleSceneBase::CreateCombatScreen() {
    // The screen's blueprint names this factory: it hands the screen the lasting auto-play and speed models.
    _uiService->RegisterStateFactory(std::string(CombatScreenStateFactory::Name),
                                     std::make_shared<CombatScreenStateFactory>());
    // Has to follow the registration above, since building the screen relies on that factory.
    auto* screen = dynamic_cast<CombatScreen*>(&_uiService->Create(UiId::Combat));
    if (!screen) {
        throw Commons::InvalidOperationException("The combat screen's blueprint makes no combat screen.");
    }
    _combatScreen = Engine::Handle<UiBase>(*screen);
    _environment = std::make_shared<EnvironmentPresentation>();
    // The context shares the environment object with this scene, so what LoadEnvironments later
    // loads through the member is there for the context's users too.
    _presentationContext = std::make_shared<CombatPresentationContext>(
        _environment, _activeCharacterMarker.Get(), screen->SelectedAllyMarker(), screen->EnemyTargetMarker(), screen);
}

// Gives each asset id once, in the order the waves first need it. Waves listed as 2 cave, 1 reef,
// 2 reef are sorted to reef, cave, reef and yield reef, cave. A dungeon without waves yields an
// empty list.
std::vector<std::string> BattleSceneBase::GetDungeonEnvironments(const Dungeon& dungeon) {
    // Positions are sorted in place of the waves: the dungeon is const, and the position is needed
    // to break ties.
    std::vector<std::size_t> order(dungeon.Waves.size());
    for (std::size_t position = 0; position < order.size(); ++position) {
        order[position] = position;
    }
    // Waves of one index keep their listed order: the position breaks ties (std::stable_sort trips a deprecation
    // in this standard library).
    std::sort(order.begin(), order.end(), [&dungeon](std::size_t left, std::size_t right) {
        const auto leftIndex = dungeon.Waves[left].Index;
        const auto rightIndex = dungeon.Waves[right].Index;
        return leftIndex != rightIndex ? leftIndex < rightIndex : left < right;
    });
    std::vector<std::string> environments;
    for (const auto position : order) {
        const auto& assetId = dungeon.Waves[position].AssetId;
        if (std::find(environments.begin(), environments.end(), assetId) == environments.end()) {
            environments.push_back(assetId);
        }
    }
    return environments;
}

std::vector<std::string> BattleSceneBase::GetDungeonEnvironments() const {
    auto& dungeons = Commons::ServiceLocator<DungeonService>::Service();
    auto model = dungeons.CreateOrGet(_globalState->CurrentDungeonId);
    if (!model || !model->HasBlueprint()) {
        throw Commons::ItemNotFoundException("There is no dungeon '" + _globalState->CurrentDungeonId + "' to fight.");
    }
    return GetDungeonEnvironments(*model->Blueprint());
}

// Takes the ids by value because a coroutine can outlive the caller's list; a reference could
// dangle after a suspension.
Commons::Task<> BattleSceneBase::LoadEnvironments(std::vector<std::string> environmentIds) {
    auto* settings = _dungeonSettings.Get();
    if (!settings) {
        throw Commons::InvalidOperationException("The battle scene has no battle rig.");
    }
    _environment->Initialize(*settings);
    co_await _environment->LoadAsync(std::move(environmentIds), std::string());
}

CombatContext BattleSceneBase::CreateUnsignedCombatContext() const {
    CombatContext context;
    context.DungeonId = _globalState->CurrentDungeonId;
    context.PlayerTeamId = _globalState->PlayerTeamId;
    return context;
}

Commons::Task<CombatContext> BattleSceneBase::GetSignedCombatContextAsync() const {
    auto client = Commons::ServiceLocator<ApiGatewayClient>::Service().CombatClient;
    if (!client) {
        // Returned as a failed task and not thrown, because AwaitSignedContext calls this for a
        // retry outside its try block. This way the error surfaces at the await and leads to the
        // dialog again.
        return Commons::Task<CombatContext>::FromException(
            std::make_exception_ptr(Commons::InvalidOperationException("The gateway client has no combat client.")));
    }
    // The unsigned context is built on the calling thread, before the work is handed over. The
    // worker holds its own client and context and never touches the scene, which may be gone when
    // the backend answers.
    return Commons::RunOnWorker([client, context = CreateUnsignedCombatContext()] {
        auto signedContext = client->Start(context);
        if (!signedContext) {
            throw Commons::InvalidOperationException("The backend started no battle for dungeon '" + context.DungeonId +
                                                     "'.");
        }
        return *signedContext;
    });
}

void BattleSceneBase::CreateCombatManager() {
    _combatManager =
        std::make_unique<CombatManager>(Commons::ServiceLocator<ApiGatewayClient>::Service().CombatStateFactory);
}

void BattleSceneBase::CreateTurnOrderMovementController() {
    auto* screen = Screen();
    // Without a screen or a turn order the count is 1, and a reported 0 is raised to 1 below,
    // while 6 stays 6. The combat manager must exist by now, as it is dereferenced.
    const int slots = screen && screen->TurnOrder() ? screen->TurnOrder()->NumSlots() : 1;
    _turnOrderMovementController = std::make_unique<TurnOrderMovementController>(*_combatManager, std::max(slots, 1));
}

// The callbacks may run after the scene has gone, so they hold the scene and the screen by handle
// and do nothing once these are empty; a lost scene counts as leaving. The environment is held by
// shared ownership and called without a null check, so CreateCombatScreen must have run first.
CombatEndServices BattleSceneBase::MakeCombatEndServices(FtueService* tutorial, ILevelStateAnalytics* levelAnalytics) {
    auto environment = _environment;
    Engine::Handle<BattleSceneBase> self(*this);
    return CombatEndServices{
        .Ui = _uiService,
        .GlobalState = _globalState,
        .QualitySettings = _qualitySettingsService,
        .Tutorial = tutorial,
        .LevelAnalytics = levelAnalytics,
        .HideEnvironment = [environment] { environment->Hide(); },
        .HideCombatScreen =
            [screen = _combatScreen] {
                if (auto* combatScreen = screen.Get()) {
                    combatScreen->Hide(UiTransitionMode::Skip);
                }
            },
        .ActivateBattleScene =
            [self] {
                auto* scene = self ? self->GetGameObject().GetScene() : nullptr;
                if (scene) {
                    self->GetGameObject().GetWorld().Scenes().SetActiveScene(*scene);
                }
            },
        .IsLeaving = [self] { return !self || self->_leaving; },
    };
}

Commons::Task<std::optional<CombatContext>> BattleSceneBase::AwaitSignedContext(Commons::Task<CombatContext> request) {
    while (true) {
        // Carries the error out of the handler, since C++ does not allow co_await inside a catch
        // block and the dialog below has to be awaited.
        std::exception_ptr failure;
        try {
            co_return co_await request;
        } catch (...) {
            failure = std::current_exception();
        }
        Log::Instance().Error(failure);
        // Only the dialog's own button retries; anything else that answers it gives up.
        auto retry = std::make_shared<bool>(false);
        // The flag is on the heap and shared with the callback, so it stays valid however long the
        // dialog keeps that callback.
        co_await RetryToConnectDialogHandler().ShowAsync([retry] { *retry = true; });
        if (!*retry) {
            co_return std::nullopt;
        }
        // A finished request cannot be run again, so each retry starts a new one and goes back to
        // the await at the top.
        request = GetSignedCombatContextAsync();
    }
}

void BattleSceneBase::ReportStartFailedToTheTutorial() {
    if (auto* tutorial = Commons::ServiceLocator<FtueService>::TryService()) {
        tutorial->ReportBattleStartFailed();
    }
}

void BattleSceneBase::LeaveBehindLoadingOverlay() {
    // Looks the service up again because the scene may have to leave before TakeBattleServices
    // ran. The result is stored below so that GoToMain can close the screens with it.
    auto* ui = _uiService ? _uiService : Commons::ServiceLocator<UiService>::TryService();
    if (!ui) {
        GoToMain();
        return;
    }
    _uiService = ui;
    // With an overlay already up there is nothing to wait for, so the scene change starts
    // directly.
    if (ui->GetById("LoadingOverlay")) {
        GoToMain();
        return;
    }
    Engine::Handle<BattleSceneBase> self(*this);
    auto& overlay = ui->CreateAndShow(UiId::LoadingOverlay, nullptr, [self] {
        if (auto* scene = self.Get()) {
            scene->GoToMain();
        }
    });
    // Not awaited: the watch runs on by itself while the overlay's callback is still expected.
    LeaveAgainIfOverlayGoes(Engine::Handle<UiBase>(overlay));
}

Commons::Task<> BattleSceneBase::LeaveAgainIfOverlayGoes(Engine::Handle<UiBase> overlay) {
    // Checks once per frame until the overlay is gone or the scene change has begun. If the
    // overlay went first, its callback may never come, so leaving starts over with a new overlay
    // and a new watch.
    while (overlay && !_wentToMain) {
        co_await Engine::NextFrame();
    }
    if (!_wentToMain) {
        LeaveBehindLoadingOverlay();
    }
}

void BattleSceneBase::GoToMain() {
    if (_wentToMain) {
        return;
    }
    // Set before the screens are closed, so that a call arriving meanwhile returns at the check
    // above and the overlay watch ends without another attempt.
    _wentToMain = true;
    if (_uiService) {
        _uiService->CloseAllExceptCurrent();
    }
    Commons::ServiceLocator<ISceneService>::Service().LoadScene(std::string(MainSceneName));
}

void BattleSceneBase::TerminateBattleParts() {
    // Either part may be absent when the battle ended before it was built, so each is checked on
    // its own.
    if (_combatDirectorController) {
        _combatDirectorController->Terminate();
    }
    if (_turnOrderMovementController) {
        _turnOrderMovementController->Terminate();
    }
}

void BattleSceneBase::ReleaseSceneServices() {
    if (_messengerService) {
        _messengerService->UnsubscribeAll();
    }
    // Clears the registry only while it is still this scene's; one set by another scene in the
    // meantime stays in place.
    if (ClockRegistry::Instance() == _clockRegistry.Get()) {
        ClockRegistry::SetInstance(nullptr);
    }
}

}  // namespace Zentor::Tidereach::Game
