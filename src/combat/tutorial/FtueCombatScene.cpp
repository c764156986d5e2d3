/*
 * Runs the tutorial's battle from its script instead of from the battle engine's turns.
 * InitializeScene gathers services, loads the environments and waits for the signed battle
 * request; WireBattle then builds the battle state and subscribes to the tutorial's behaviours. A
 * behaviour meant for the battle queues a director or changes a combatant directly, after which
 * ExecutionLoop plays the queue, refreshes the health bars and moves the tutorial on. That last
 * step can bring the next behaviour straight back in here. The phase ties this together:
 * behaviours are carried out only while it is Running, and Terminate ends that before it takes
 * anything apart.
 */
#include "combat/tutorial/FtueCombatScene.h"

#include "backend/blueprints/BlueprintClients.h"
#include "backend/gateway/ApiGatewayClient.h"
#include "battle/engine/CombatManager.h"
#include "battle/state/StateQueries.h"
#include "combat/directors/CombatDirectorController.h"
#include "combat/environments/EnvironmentPresentation.h"
#include "combat/environments/EnvironmentSettings.h"
#include "combat/presentation/CharacterPresentation.h"
#include "combat/presentation/CombatPresentationContext.h"
#include "combat/scene/MarkersSubDirector.h"
#include "combat/tutorial/FtueAbilityResultFactory.h"
#include "combat/tutorial/FtueDirectorFactories.h"
#include "combat/ui/CharacterBar.h"
#include "combat/ui/CombatScreen.h"
#include "combat/ui/CombatText.h"
#include "combat/ui/TurnOrderMovementController.h"
#include "combat/waves/CombatPresentationTeamsLoader.h"
#include "engine/routines/Routine.h"
#include "foundation/errors/Exceptions.h"
#include "foundation/modules/ServiceLocator.h"
#include "presentation/characters/CharacterAssetLoaders.h"
#include "presentation/clocks/ClockRegistry.h"
#include "presentation/tutorial/FtueBehaviours.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/characters/CharacterService.h"
#include "services/dungeons/DungeonService.h"
#include "services/globalstate/GlobalStateService.h"
#include "services/profiles/PlayerProfileModel.h"
#include "services/profiles/PlayerProfileService.h"
#include "services/tutorial/FtueService.h"
#include "shell/logging/Log.h"
#include "shell/messaging/MessengerService.h"
#include "shell/pools/SceneObjectPoolService.h"
#include "shell/quality/QualitySettingsService.h"
#include "shell/scenes/SceneService.h"
#include "shell/ui/UiService.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace Zentor::Tidereach::Game {

namespace FtueCombatSceneFile {

/// An animation by its name in the script ("Hurt") or its number ("2"); none for anything else.
std::optional<CharacterAnimationType> ParseAnimation(const std::string& text) {
    // The position in this table is the number a script may use, so the order matters: "Hurt" and
    // "2" both give Hurt. The match is exact, so "hurt" or "02" gives none.
    static constexpr std::array<std::pair<std::string_view, CharacterAnimationType>, 7> names{{
        {"Arrival", CharacterAnimationType::Arrival},
        {"Run", CharacterAnimationType::Run},
        {"Hurt", CharacterAnimationType::Hurt},
        {"Death", CharacterAnimationType::Death},
        {"Victory", CharacterAnimationType::Victory},
        {"EnterExhaustion", CharacterAnimationType::EnterExhaustion},
        {"ExitExhaustion", CharacterAnimationType::ExitExhaustion},
    }};
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (text == names[index].first || text == std::to_string(index)) {
            return names[index].second;
        }
    }
    return std::nullopt;
}

// Empty slots are skipped and the order of the rest is kept: with only the first and third slot
// filled, the result has two ids. Without a forcing behaviour no hero is forced.
std::vector<Guid> ForcedHeroes(const std::optional<FtueStepBehaviour>& forcing) {
    std::vector<Guid> heroes;
    if (!forcing) {
        return heroes;
    }
    for (const std::string* text :
         {&forcing->Combatant1Id, &forcing->Combatant2Id, &forcing->Combatant3Id, &forcing->Combatant4Id}) {
        if (!text->empty()) {
            heroes.push_back(ParseFtueGuid(*text));
        }
    }
    return heroes;
}

}  // namespace FtueCombatSceneFile

void FtueCombatScene::Describe(Engine::Fields<FtueCombatScene>& fields) {
    DescribeBattleScene(fields);
}

FtueCombatScene::FtueCombatScene() = default;

FtueCombatScene::~FtueCombatScene() {
    // The handler captures this scene, so it must not stay subscribed once the scene is gone, even
    // when Terminate was never called.
    _behaviourSubscription.Unsubscribe();
}

Commons::Task<> FtueCombatScene::InitializeScene(std::shared_ptr<CombatSceneContext> /*context*/) {
    _phase = Phase::Loading;
    // The failure is kept until after the try block, where the phase decides what it means.
    // WireBattle sets Running just before the script starts, so an error before that point is a
    // failed start and a later one belongs to the script.
    std::exception_ptr failure;
    std::optional<CombatContext> signedContext;
    try {
        // Has to come before the environments are asked for, because preparing the scene may first
        // set up the forced dungeon. The request it returns is awaited only after the environments
        // have loaded.
        Commons::Task<CombatContext> request = PrepareScene();
        co_await LoadEnvironments(GetDungeonEnvironments());
        // A refused request asks to reconnect, as any battle's does.
        signedContext = co_await AwaitSignedContext(std::move(request));
        if (signedContext) {
            WireBattle(*signedContext);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && _phase == Phase::Running) {
        // The battle is on; what failed is a step of the script, which stays where it is.
        std::rethrow_exception(failure);
    }
    // A missing context without an exception counts as a failed start as well, since WireBattle
    // was skipped and there is no battle to show.
    if (failure || !signedContext) {
        // Back to the hub, which says so and lets the player try again, rather than a battle that never comes.
        _phase = Phase::Failed;
        if (failure) {
            Log::Instance().Error(failure);
        }
        // Balances EnableLoadSettings in PrepareScene, which WireBattle does itself when the start
        // succeeds.
        if (_qualitySettingsService) {
            _qualitySettingsService->DisableLoadSettings();
        }
        ReportStartFailedToTheTutorial();
        // Set before leaving, so that GoToMainListener ignores a press that arrives meanwhile.
        _leaving = true;
        LeaveBehindLoadingOverlay();
    }
}

// Not a coroutine itself: all the set-up below is finished when it returns, and only the signed
// request is still to be awaited. An exception here therefore reaches InitializeScene's try block
// directly.
Commons::Task<CombatContext> FtueCombatScene::PrepareScene() {
    _ftueService = Commons::ServiceLocator<FtueService>::TryService();
    _characterService = Commons::ServiceLocator<CharacterService>::TryService();
    _levelAnalytics =
        std::make_shared<LevelOutcomeRecorder>(Commons::ServiceLocator<ILevelStateAnalytics>::TryService());
    TakeBattleServices();
    if (const auto* step = _ftueService ? _ftueService->GetCurrentStep() : nullptr) {
        auto forcing = std::ranges::find(step->BehaviourList, FtueStepBehaviourType::ForceGoToFtueCombat,
                                         &FtueStepBehaviour::Type);
        if (forcing != step->BehaviourList.end()) {
            // Stored for WireBattle, which reads the forced hero ids from it after the tutorial
            // has moved past this behaviour.
            _forcingBehaviour = *forcing;
            // Started straight from the game's start-up, the forced battle's set-up has not run yet.
            if (_ftueService->GetCurrentStepBehaviour() == &*forcing) {
                ApplyForcedBattle(*forcing);
            }
        }
    }
    CreateCombatManager();
    auto& gateway = Commons::ServiceLocator<ApiGatewayClient>::Service();
    // Without blueprints the factory stays null. That matters only if a forced hero is not in the
    // team: MakeLocalHero then throws, while a battle with all its heroes present never asks for
    // the factory.
    if (gateway.Blueprints) {
        _combatantStateFactory = std::make_shared<const CombatantStateFactory>(gateway.Blueprints->CharacterRepository,
                                                                               gateway.Blueprints->AbilityRepository);
    }
    if (_qualitySettingsService) {
        // Keeps the device awake during the battle; Terminate switches the timeout back on.
        _qualitySettingsService->DisableSleepTimeout();
        _qualitySettingsService->EnableLoadSettings();
    }
    auto request = GetSignedCombatContextAsync();
    ResetCombatModels();
    InitializeClockRegistry();
    InitializePoolService();
    SubscribeButtonMessages([this](const ButtonEventMessage& message) { GoToMainListener(message); });
    CreateCombatScreen();
    // The battle is played by hand at normal speed: its auto-play and speed controls and its back button go at once,
    // before a tap can reach them while the battle loads.
    if (auto* screen = Screen()) {
        screen->HideBackButton();
        screen->HideCombatSpeedInfo();
    }
    return request;
}

void FtueCombatScene::ApplyForcedBattle(const FtueStepBehaviour& forcing) {
    // Come from the story, the story's own forced battle has just set up this very dungeon and team: only a start
    // straight into the battle (after a quit in it) still has to.
    if (_globalState == nullptr || _globalState->CurrentDungeonId != forcing.DungeonId) {
        FtueForceGoToCombatBehaviour::PrepareBattle(forcing);
    }
    // Done whether or not the battle had to be prepared. Left on the forcing behaviour, the
    // tutorial would run that one again when WireBattle starts the script.
    _ftueService->GoToNextStepBehaviour();
}

// Replaces the models with new ones instead of changing the old ones. PrepareScene calls this
// before it creates the combat screen, so the screen is made when the manual, normal-speed models
// are already in place.
void FtueCombatScene::ResetCombatModels() {
    _globalState->CurrentDungeonRewards.reset();
    // Always manual play at normal speed, whatever the player chose in earlier battles.
    _globalState->CombatSpeedModel = std::make_shared<CombatSpeedModel>(CombatSpeed::NORMAL);
    _globalState->AutoCombatModel = std::make_shared<AutoCombatModel>(PlayerInputMode::Manual, AiBehaviour::Normal);
}

// Builds the parts in the order they depend on each other: markers, teams loader and director
// controller, then the battle state, then the script. It relies on PrepareScene for the forcing
// behaviour and the state factory, and on the loaded environment for the spawn points.
void FtueCombatScene::WireBattle(const CombatContext& signedContext) {
    _markersSubDirector = std::make_unique<FtueMarkersSubDirector>(_presentationContext->Markers);
    auto* settings = _environment->GetDungeonSettings();
    _teamsLoader = std::make_shared<FtueCombatPresentationTeamsLoader>(
        TeamSpawnPoints{settings->PlayerSpawnPoints.SpawnPoints, settings->EnemySpawnPoints.SpawnPoints});
    CreateTurnOrderMovementController();
    _combatDirectorController = std::make_unique<CombatDirectorController>();
    auto opening = _combatManager->Initialize(signedContext);
    _battle = std::make_unique<FtueBattleState>(
        std::move(opening), FtueCombatSceneFile::ForcedHeroes(_forcingBehaviour), MakeBattleServices());
    if (_qualitySettingsService) {
        _qualitySettingsService->DisableLoadSettings();
    }
    // Whatever switched auto-play on while the battle loaded, the ability row only shows in play by hand, and the
    // script waits for its buttons.
    if (_globalState->AutoCombatModel->InputMode() != PlayerInputMode::Manual) {
        _globalState->AutoCombatModel->SetInputMode(PlayerInputMode::Manual);
    }
    if (auto* screen = Screen()) {
        screen->Show(UiTransitionMode::Skip);
    }
    // Must be set before the script starts, because ExecuteNewBehaviour drops whatever arrives in
    // another phase and the first behaviour would be lost.
    _phase = Phase::Running;
    // Passes false, because no behaviour has been carried out yet and advancing here would skip
    // the first one.
    ExecutionLoop(false);
    _markersSubDirector->HideAllMarkers();
    if (_ftueService) {
        // Subscribed before the TryExecuteBehaviour call below, so that the behaviour this call
        // sends out finds its listener.
        _behaviourSubscription = _ftueService->OnExecuteStepBehaviour.Subscribe(
            [this](const FtueStepBehaviour* behaviour, const std::string& parameter) {
                if (behaviour != nullptr) {
                    ExecuteNewBehaviour(*behaviour, parameter);
                }
            });
        _ftueService->TryExecuteBehaviour("", false);
    }
}

// Bundles the lookups FtueBattleState needs, so that it does not depend on the services
// themselves. The profile and the icon loader are looked up at each call, but the character
// service is a plain pointer taken now and has to outlive the battle.
FtueBattleServices FtueCombatScene::MakeBattleServices() const {
    FtueBattleServices services;
    services.Combatants = _combatantStateFactory;
    CharacterService* characters = _characterService;
    services.Characters = [characters](const Guid& characterId) -> std::shared_ptr<const Character> {
        auto model = characters ? characters->CreateOrGet(characterId) : nullptr;
        // A character model without a blueprint is treated like an unknown character, which makes
        // MakeLocalHero throw ItemNotFoundException instead of building a hero from nothing.
        return model && model->HasBlueprint() ? model->Blueprint() : nullptr;
    };
    services.PlayerId = [] {
        auto* profiles = Commons::ServiceLocator<IPlayerProfileService>::TryService();
        if (profiles == nullptr || !profiles->Model() || !profiles->Model()->GetPlayerProfile()) {
            return Guid::Empty;
        }
        return profiles->Model()->GetPlayerProfile()->Id;
    };
    services.LoadAvatarIcon = [](const std::string& assetId) {
        if (auto* icons = Commons::ServiceLocator<CharacterAvatarIconLoader>::TryService()) {
            icons->LoadAsync(assetId);
        }
    };
    return services;
}

// Plays what the directors' queue holds and only then shows the final health, so a bar is not
// corrected ahead of the animation that explains it. With executeNextStep the tutorial then
// advances, which may call ExecuteNewBehaviour and start another loop from inside this one.
Commons::Task<> FtueCombatScene::ExecutionLoop(bool executeNextStep) {
    co_await _combatDirectorController->ExecuteAsync();
    RefreshHealthBars();
    if (executeNextStep && _ftueService) {
        // The next behaviour may load another scene and end this one: nothing of this scene is touched after it.
        FtueService* tutorial = _ftueService;
        tutorial->GoToNextStepBehaviour();
        tutorial->TryExecuteBehaviour("", false);
    }
}

// Brings the bars in line with the states, which hold the real values. Only the heroes and the
// current enemies are covered, and a combatant without a figure is passed over.
void FtueCombatScene::RefreshHealthBars() const {
    if (!_battle) {
        return;
    }
    for (const CombatantStates* list : {&_battle->Players(), &_battle->Enemies()}) {
        for (const auto& combatant : *list) {
            if (auto* figure = FigureOf(combatant.get())) {
                figure->SetHealth(Health(*combatant).ToDouble(), true);
            }
        }
    }
}

// A break means the change is done and the shared loop at the end moves the tutorial on; a return
// means that something else does so. Behaviours arriving before the battle is wired or after
// Terminate are ignored.
void FtueCombatScene::ExecuteNewBehaviour(const FtueStepBehaviour& behaviour, const std::string& /*parameter*/) {
    if (_phase != Phase::Running) {
        return;
    }
    switch (behaviour.Type) {
        case FtueStepBehaviourType::AddCombatDirector:
            AddCombatDirector(behaviour);
            // Returns because AddCombatDirector starts its own loop; a second one below would
            // advance the tutorial twice for one behaviour.
            return;
        case FtueStepBehaviourType::SetCombatantHealth:
            SetCombatantHealth(behaviour);
            break;
        case FtueStepBehaviourType::ShowCombatantHealthBar:
            ShowCombatantHealthBar(behaviour);
            break;
        case FtueStepBehaviourType::PlayCombatantAnimation:
            PlayCombatantAnimation(behaviour);
            break;
        case FtueStepBehaviourType::HideCharacter:
            ShowCombatant(behaviour, false);
            break;
        case FtueStepBehaviourType::ShowCharacter:
            ShowCombatant(behaviour, true);
            break;
        default:
            return;  // the tutorial's presenter carries it out
    }
    ExecutionLoop(true);
}

// Picks the set-up by the type the blueprint loads as. The setters only queue their director, and
// the loop at the end plays it and advances the tutorial; the turn start is the exception, as it
// has to wait first.
void FtueCombatScene::AddCombatDirector(const FtueStepBehaviour& behaviour) {
    const auto blueprint = LoadFtueCombatDirectorBlueprint(behaviour.CombatDirectorBlueprint);
    if (const auto* initialized =
            std::get_if<std::shared_ptr<const FtueCombatInitializedDirectorBlueprint>>(&blueprint)) {
        SetCombatInitializedDirector(**initialized);
    } else if (const auto* wave = std::get_if<std::shared_ptr<const FtueWaveStartedDirectorBlueprint>>(&blueprint)) {
        SetWaveStartedDirector(*wave);
    } else if (const auto* turn = std::get_if<std::shared_ptr<const FtueTurnStartedDirectorBlueprint>>(&blueprint)) {
        // The turn's own routine finishes the behaviour, after its short pause.
        SetTurnStartedDirector(*turn);
        return;
    } else if (const auto* ability =
                   std::get_if<std::shared_ptr<const FtueAbilityExecutionDirectorBlueprint>>(&blueprint)) {
        SetAbilityExecutionDirector(*ability);
    } else if (const auto* ended = std::get_if<std::shared_ptr<const FtueCombatEndedDirectorBlueprint>>(&blueprint)) {
        SetCombatEndedDirector(*ended);
    } else {
        return;  // nothing to play: the tutorial stays at this behaviour
    }
    ExecutionLoop(true);
}

void FtueCombatScene::SetCombatInitializedDirector(const FtueCombatInitializedDirectorBlueprint& blueprint) {
    auto& battle = RequireBattle();
    // Fills the hero list, which is empty until now, so it has to run before Players is read
    // below.
    battle.SetCombatants(0);
    FtueCombatInitializedDirectorFactory factory(
        std::make_shared<const FtueCombatInitializedDirectorBlueprint>(blueprint));
    factory.PresentationTeamsLoader = _teamsLoader;
    factory.PlayerCombatants = battle.Players();
    _combatDirectorController->QueueDirector(factory.Create());
}

void FtueCombatScene::SetWaveStartedDirector(const std::shared_ptr<const FtueWaveStartedDirectorBlueprint>& blueprint) {
    auto& battle = RequireBattle();
    // Has to precede the lists below, since it is what swaps the enemies. For wave 0 after the
    // opening director it changes nothing and the previous enemies are empty; for wave 1 the
    // previous enemies are those of wave 0.
    battle.SetCombatants(blueprint->CurrentWaveIndex);
    auto environment = _environment;
    // The closures below hold this plain pointer, so the markers director has to outlive the
    // queued wave director.
    FtueMarkersSubDirector* markers = _markersSubDirector.get();
    FtueWaveStartedDirectorFactory factory(blueprint);
    factory.NumWaves = static_cast<std::int32_t>(battle.State()->Dungeon->AllWaves.size());
    factory.PlayerCombatants = FtueCombatantList(battle.Players());
    factory.EnemyCombatants = FtueCombatantList(battle.Enemies());
    factory.PreviousEnemyCombatants = FtueCombatantList(battle.PreviousEnemies());
    factory.Scene = WaveScene{
        .SetRoom = [environment](const std::string& environmentId) { environment->SetRoom(environmentId); },
        .RunPlayerSpawnPoints = [environment] { environment->RunPlayerSpawnPoints(); },
        .HideAllMarkers = [markers] { markers->HideAllMarkers(); },
    };
    factory.TeamsLoader = _teamsLoader;
    factory.PresentationContext = _presentationContext;
    factory.EnvironmentId = blueprint->EnvironmentId;
    factory.HideHeroes = blueprint->WaitForLandingAbility;
    _combatDirectorController->QueueDirector(factory.Create());
}

// Takes the blueprint by value on purpose: the caller's local is gone once this coroutine pauses,
// and the copy in its own frame keeps the blueprint alive.
Commons::Task<> FtueCombatScene::SetTurnStartedDirector(
    std::shared_ptr<const FtueTurnStartedDirectorBlueprint> blueprint) {
    co_await Engine::Seconds(DelayBeforeStartNewTurnDirector);
    // Read after the pause, so the lists and the deaths counted below are those at the moment the
    // turn starts.
    auto& battle = RequireBattle();
    // An empty list counts as all dead, so a side without combatants also marks the wave as
    // completed.
    const auto allDead = [](const CombatantStates& states) {
        return std::ranges::all_of(states, [](const auto& state) { return IsDead(*state); });
    };
    FtueTurnStartedDirectorFactory factory(blueprint);
    factory.PlayerCombatants = FtueCombatantList(battle.Players());
    factory.EnemyCombatants = FtueCombatantList(battle.Enemies());
    factory.IsWaveCompleted = allDead(battle.Players()) || allDead(battle.Enemies());
    factory.Result = std::make_shared<AbilityResult>();
    factory.PresentationContext = _presentationContext;
    factory.StatusEffects = std::vector<CachedStatusEffect>{};
    factory.Markers = TurnMarkers{};
    _combatDirectorController->QueueDirector(factory.Create());
    // Advances the tutorial on behalf of AddCombatDirector, which returned without doing so.
    co_await ExecutionLoop(true);
}

// Works in three stages: look up all that the step names, apply the health changes, then queue the
// director with the prepared result. The states therefore already hold the final health when the
// animation plays, and the loop's refresh confirms it afterwards.
void FtueCombatScene::SetAbilityExecutionDirector(
    const std::shared_ptr<const FtueAbilityExecutionDirectorBlueprint>& blueprint) {
    auto& battle = RequireBattle();
    // Everything the step names is looked up before any health changes: a step that names a fighter or an ability
    // the battle lacks fails with that error and leaves the battle as it was.
    std::vector<std::pair<CombatantState*, const FtueAbilityEffect*>> healthChanges;
    for (const FtueAbilityEffect& effect : blueprint->FtueAbilityEffects) {
        const Guid characterId = ParseFtueGuid(effect.CharacterTarget);
        CombatantState* target = nullptr;
        for (const CombatantStates* list : {&battle.Players(), &battle.Enemies()}) {
            for (const auto& state : *list) {
                // Takes the first living match, heroes before enemies. If two enemies share a
                // character and the first is dead, the second is hit, whereas GetCombatant would
                // return the dead one.
                if (target == nullptr && IsAlive(*state) && state->Character->Id == characterId) {
                    target = state.get();
                }
            }
        }
        if (target == nullptr) {
            throw Commons::InvalidOperationException("The scripted ability changes " + effect.CharacterTarget +
                                                     ", who is not a living combatant of the battle.");
        }
        // Effects on other stats still need a living target, but they do not change the battle's
        // states here.
        if (effect.StatType == Stat::Health) {
            healthChanges.emplace_back(target, &effect);
        }
    }
    // Heroes come first, then enemies. The pointers are taken before the health changes, so they
    // may name states that are replaced below; the battle keeps those alive.
    CombatantList everyone = FtueCombatantList(battle.Players());
    const CombatantList enemies = FtueCombatantList(battle.Enemies());
    everyone.insert(everyone.end(), enemies.begin(), enemies.end());
    CombatantState* current = FtueAbilityExecutionDirectorBlueprintExtension::GetCurrentCombatant(*blueprint, everyone);
    CombatantList targets = FtueAbilityExecutionDirectorBlueprintExtension::GetTargetCombatants(*blueprint, everyone);
    CombatantState* selected =
        FtueAbilityExecutionDirectorBlueprintExtension::GetSelectedCombatant(*blueprint, everyone);
    const auto& blueprints = *Commons::ServiceLocator<ApiGatewayClient>::Service().Blueprints;
    auto abilities = blueprints.AbilityRepository;
    FtueAbilityExecutionDirectorFactory factory(blueprint,
                                                [abilities](const Guid& id) -> std::shared_ptr<const Ability> {
                                                    return abilities ? abilities->Get(id) : nullptr;
                                                });
    const auto ability = factory.GetAbility();
    for (const auto& [target, effect] : healthChanges) {
        // Several effects may name one target. The target pointer stays valid after the first
        // replacement and the id stays the same, so the values apply in order: 80 and then 30
        // leaves 30.
        battle.UpdateCombatantHealth(target->Id(), effect->CurrentValueValue());
    }
    factory.WaveIndex = battle.CurrentWaveIndex();
    factory.PresentationContext = _presentationContext;
    FtueAbilityResultFactory results;
    factory.Result = results.Create(*blueprint, current, targets, selected);
    if (ability->Type == AbilityType::Landing) {
        // The heroes are listed again here, because the changes above may have put new states into
        // their slots.
        factory.LandingSubDirector = std::make_unique<LandingAbilitySubDirector>(
            LandingRecord{FtueCombatantList(battle.Players()), enemies, current});
        auto* settings = _environment->GetDungeonSettings();
        // Both ends are set or neither is: with one of the lists empty, the factory keeps its own
        // locators.
        if (settings && !settings->StartLandingSkillLocators.Locators.empty() &&
            !settings->EndLandingSkillLocators.Locators.empty()) {
            factory.Locators.Start = settings->StartLandingSkillLocators.Locators.front();
            factory.Locators.End = settings->EndLandingSkillLocators.Locators.front();
        }
    }
    _combatDirectorController->QueueDirector(factory.Create());
}

void FtueCombatScene::SetCombatEndedDirector(const std::shared_ptr<const FtueCombatEndedDirectorBlueprint>& blueprint) {
    auto& battle = RequireBattle();
    _globalState->PlayerCombatants = battle.Players();
    FtueCombatEndedDirectorFactory factory(blueprint, MakeCombatEndServices(_ftueService, _levelAnalytics.get()));
    _combatDirectorController->QueueDirector(factory.Create());
}

// A script that names an absent combatant fails loudly here, while a combatant that is merely
// without a figure is quietly skipped by the callers.
CombatantState& FtueCombatScene::AddressedCombatant(const FtueStepBehaviour& behaviour) const {
    auto* combatant = RequireBattle().GetCombatant(behaviour.Combatant);
    if (combatant == nullptr) {
        throw Commons::InvalidOperationException("The tutorial addresses " + behaviour.Combatant +
                                                 ", who is not in the battle.");
    }
    return *combatant;
}

// The battle exists from WireBattle on. Going through here turns a call that comes too early into
// a clear error instead of a null access.
FtueBattleState& FtueCombatScene::RequireBattle() const {
    if (!_battle) {
        throw Commons::InvalidOperationException("The tutorial's battle has not started yet.");
    }
    return *_battle;
}

void FtueCombatScene::SetCombatantHealth(const FtueStepBehaviour& behaviour) {
    auto& combatant = AddressedCombatant(behaviour);
    const FixedPoint health = FixedPoint(behaviour.HealthAmount);
    // Copied before the update, which replaces the state that the reference above points to.
    const Guid id = combatant.Id();
    RequireBattle().UpdateCombatantHealth(id, health);
    // Looked up again, because the figure has moved from the old state to its replacement.
    if (auto* figure = FigureOf(RequireBattle().GetCombatant(behaviour.Combatant))) {
        figure->SetHealth(health.ToDouble(), false);
    }
}

void FtueCombatScene::ShowCombatantHealthBar(const FtueStepBehaviour& behaviour) {
    if (auto* figure = FigureOf(&AddressedCombatant(behaviour))) {
        if (behaviour.ShowHealthBar) {
            figure->ShowHealthBar();
        } else {
            figure->HideHealthBar();
        }
    }
}

// An unknown animation or a missing figure plays nothing, yet the script still advances, since the
// caller runs the loop either way. An unknown combatant throws before that.
void FtueCombatScene::PlayCombatantAnimation(const FtueStepBehaviour& behaviour) {
    auto* figure = FigureOf(&AddressedCombatant(behaviour));
    auto animation = FtueCombatSceneFile::ParseAnimation(behaviour.Animation);
    if (figure == nullptr || !animation) {
        return;
    }
    // A scripted fall only flinches: the tutorial's heroes get up again.
    figure->PlayAnimation(*animation == CharacterAnimationType::Death ? CharacterAnimationType::Hurt : *animation);
}

// The health bar follows the figure, overriding what ShowCombatantHealthBar set before: a bar the
// script had hidden comes back when the character is shown.
void FtueCombatScene::ShowCombatant(const FtueStepBehaviour& behaviour, bool show) {
    if (auto* figure = FigureOf(&AddressedCombatant(behaviour))) {
        figure->Show(show);
        if (show) {
            figure->ShowHealthBar();
        } else {
            figure->HideHealthBar();
        }
    }
}

void FtueCombatScene::GoToMainListener(const ButtonEventMessage& message) {
    // The _leaving flag lets only the first press through, and none after a failed start, which is
    // already on its way out.
    if (message.Id != GoToMainSignalMessage || _leaving || !_uiService) {
        return;
    }
    _leaving = true;
    // No question and no forfeit: the tutorial's battle cannot be lost.
    LeaveBehindLoadingOverlay();
}

// States can be held outside this scene, as the global state's heroes are, so their figures are
// removed explicitly instead of waiting for the states to go. There is no battle if the start
// failed before WireBattle built one.
void FtueCombatScene::ReleaseFigures() {
    if (!_battle) {
        return;
    }
    for (CombatantState* combatant : _battle->AllStatesEverMade()) {
        combatant->Metadata.Remove<CharacterPresentation>();
    }
}

// Works after a partial start too, since parts that were never made are skipped. A second call
// returns at once.
void FtueCombatScene::Terminate() {
    if (_phase == Phase::Terminated) {
        return;
    }
    // Set first, so that a behaviour arriving during the teardown is dropped.
    _phase = Phase::Terminated;
    if (_qualitySettingsService) {
        _qualitySettingsService->EnableSleepTimeout();
    }
    // Comes before the parts go, so the tutorial can no longer call into a battle that is being
    // taken down.
    _behaviourSubscription.Unsubscribe();
    if (_markersSubDirector) {
        _markersSubDirector->Terminate();
    }
    TerminateBattleParts();
    ReleaseSceneServices();
    // Needs _battle to be still there, as the states to clear are listed by it. The base class is
    // terminated last, after this scene has let go of its own parts.
    ReleaseFigures();
    BattleSceneBase::Terminate();
}

}  // namespace Zentor::Tidereach::Game
