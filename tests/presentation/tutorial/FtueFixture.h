// The tutorial's layer as the game packs it: the tutorial service over a script written by the test, its additive
// scene built from the packed content, and a tagged button on the UI service's canvas for the guide to point at.
#pragma once

#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateFormat.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "presentation/tutorial/FtuePresenter.h"
#include "presentation/tutorial/FtueViews.h"
#include "presentation/widgets/PresentationComponents.h"
#include "services/tutorial/FtueService.h"
#include "shell/PackedUiFixture.h"
#include "shell/ShellComponents.h"

#include <filesystem>
#include <random>
#include <set>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {

class FtueFixture : public PackedUiFixture {
protected:
    static constexpr const char* TargetTag = "FtueTestTarget";

    void RegisterComponents(Engine::ComponentTypes& types) override {
        Engine::RegisterEngineComponents(types);
        RegisterShellComponents(types);
        RegisterPresentationComponents(types);
    }

    void SetUp() override {
        PackedUiFixture::SetUp();
        std::random_device device;
        Folder = std::filesystem::temp_directory_path() / ("tidereach-ftue-view-" + std::to_string(device()));
        std::filesystem::create_directories(Folder);
        GameWorld->Scenes().RegisterBuilder("Ftue", [](Engine::Scene& scene) {
            Engine::Resources::Load<Engine::SceneAsset>("Scenes/Ftue")->Build(scene);
        });
    }

    void TearDown() override {
        Commons::ServiceLocator<FtueService>::SetService(nullptr);
        Tutorial.reset();
        PackedUiFixture::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    static FtueStepBehaviour Behaviour(FtueStepBehaviourType type) {
        FtueStepBehaviour behaviour;
        behaviour.Type = type;
        return behaviour;
    }

    static FtueStepBehaviour Highlight(bool allowClick, std::string tag = TargetTag) {
        auto behaviour = Behaviour(FtueStepBehaviourType::ShowHighlight);
        behaviour.ObjectTag = std::move(tag);
        behaviour.AllowClickOnSelectedArea = allowClick;
        return behaviour;
    }

    static FtueStepBehaviour Dialog(bool allowClick, std::string text = "The tide is coming in, captain.") {
        auto behaviour = Behaviour(FtueStepBehaviourType::TextDialog);
        behaviour.Text = std::move(text);
        behaviour.AllowClick = allowClick;
        behaviour.ShowBackground = true;
        behaviour.FtueCharacterSide = FtueTextCharacterSide::Right;
        return behaviour;
    }

    /// One step of these behaviours, at the hub unless a location is given; the tutorial starts on it at once.
    FtueService& StartTutorial(std::vector<FtueStepBehaviour> behaviours, std::string location = "Main") {
        if (GameWorld->Scenes().Find("Ftue") != nullptr) {
            // A new tutorial gets a new layer, as after a restart.
            GameWorld->Scenes().Unload("Ftue");
            Driver->Step();
        }
        auto steps = std::make_shared<FtueSteps>();
        FtueStep step{"only", {}, std::move(behaviours)};
        step.ConditionList.push_back({FtueCondition::Location, std::move(location)});
        steps->Steps.push_back(std::move(step));
        FtueService::Dependencies dependencies;
        dependencies.Store = std::make_shared<FtueProgressStore>(Folder);
        dependencies.Steps = steps;
        dependencies.LogStep = [this](std::int32_t id, const std::string& details) {
            Logged.push_back(std::to_string(id) + " " + details);
        };
        dependencies.Scenes.IsLoaded = [this](std::string_view scene) {
            return (scene == "Main" && InMain) || GameWorld->Scenes().Find(scene) != nullptr;
        };
        dependencies.Scenes.LoadAdditive = [this](std::string_view scene) {
            GameWorld->Scenes().Load(scene, Engine::SceneLoadMode::Additive);
        };
        dependencies.Scenes.Unload = [this](std::string scene) { GameWorld->Scenes().Unload(scene); };
        Tutorial = std::make_shared<FtueService>(std::move(dependencies));
        Commons::ServiceLocator<FtueService>::SetService(Tutorial);
        Logged.clear();
        return *Tutorial;
    }

    /// Offers the current behaviour as the hub does, and lets the tutorial's scene come up.
    void Offer() {
        Tutorial->TryExecuteBehaviour("", false);
        Driver->Step(2);
    }

    /// A button on the UI service's canvas, tagged for the guide, counting its presses.
    Engine::GameObject& AddTarget(glm::vec2 position = {420.0f, -260.0f}, std::string tag = TargetTag) {
        auto& object = GameWorld->CreateObject("Target", &UiCanvas());
        object.Tag = std::move(tag);
        auto& rect = Engine::RectOf(object);
        rect.SizeDelta = {320.0f, 120.0f};
        rect.AnchoredPosition = position;
        object.AddComponent<Engine::UiImage>().Tint = Engine::Color(0.9f, 0.7f, 0.3f, 1.0f);
        object.AddComponent<Engine::Button>().Clicked.Subscribe([this] { ++Presses; });
        return object;
    }

    FtuePresenter* Presenter() const { return GameWorld->FindObjectOfType<FtuePresenter>(); }
    FtueStepBehaviourType CurrentType() const { return Tutorial->GetCurrentStepBehaviour()->Type; }
    std::size_t CurrentIndex() const {
        return static_cast<std::size_t>(FtueService::GetStepBehaviourIndex(Tutorial->GetModel()));
    }
    glm::vec2 ScreenCentre() const { return glm::vec2(Ui->ScreenSize) * 0.5f; }

    std::filesystem::path Folder;
    std::shared_ptr<FtueService> Tutorial;
    std::vector<std::string> Logged;
    bool InMain = true;
    int Presses = 0;
};

}  // namespace Zentor::Tidereach::Game::Testing
