// The battle's content as this build packed it: the built-in resources mounted, the components the rooms and figures
// name registered, a world drawn by a scene renderer into a picture, bundles opened straight from the packed bundles
// folder (each closed again at the end of the test), and on request the combat scene's rig with its rooms' loader.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "combat/CombatComponents.h"
#include "combat/environments/EnvironmentLoader.h"
#include "combat/environments/EnvironmentPresentation.h"
#include "combat/environments/EnvironmentSettings.h"
#include "engine/GraphicsTestSupport.h"
#include "engine/animation/AnimationAssets.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/drawing/SceneRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/Template.h"
#include "foundation/tasks/Scheduler.h"
#include "presentation/bundles/EngineAssetBundle.h"
#include "presentation/timelines/TimelineComponents.h"
#include "presentation/widgets/PresentationComponents.h"
#include "shell/ShellComponents.h"

namespace Zentor::Tidereach::Game::Testing {

inline std::filesystem::path PackedBundles() {
    return std::filesystem::path(TIDEREACH_PACKED_CONTENT) / "bundles";
}

/// Bundle names to the packed files; none for a name the build did not pack.
class PackedBundlePaths final : public IAssetPathProvider {
public:
    std::optional<std::string> GetPath(const std::string& assetId) const override {
        auto path = PackedBundles() / assetId;
        if (!std::filesystem::exists(path)) {
            return std::nullopt;
        }
        return path.string();
    }
    std::vector<std::string> GetAllPaths() const override { return {}; }
};

class BattleContentFixture : public Engine::Testing::GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // Every test of this program shares the one registry, and other fixtures fill it with less: this one makes
        // it whole again, a superset of what they need.
        auto& types = Engine::ComponentTypes::Shared();
        types.Clear();
        Engine::RegisterEngineComponents(types);
        RegisterShellComponents(types);
        RegisterPresentationComponents(types);
        RegisterCombatComponents(types);
        Engine::Resources::Mount(std::filesystem::path(TIDEREACH_PACKED_CONTENT) / "resources" / "resources.bundle");
        GameWorld = std::make_unique<Engine::World>();
        Drawing = std::make_unique<Engine::SceneRenderer>(*GameWorld, Engine::Testing::SharedGraphics().Drawing);
        Resize({1280, 720});
    }

    void TearDown() override {
        if (Loader) {
            Loader->BundleLoader().UnloadAllBundles(true);
        }
        Drawing.reset();
        GameWorld.reset();
        Commons::FrameScheduler::Main().Clear();
        for (auto& bundle : _opened) {
            bundle->Unload(true);
        }
        _opened.clear();
        Engine::Resources::Unmount();
    }

    /// The combat scene's rig, from the built-in resources, with the rooms' loader over the packed bundles and the
    /// battle's view of its rooms over both; no room is loaded yet.
    void StageBattleRig() {
        Loader = std::make_shared<EnvironmentLoader>(std::make_shared<PackedBundlePaths>(),
                                                     std::make_shared<EngineAssetBundleFactory>());
        auto rig = Engine::Resources::Load<Engine::Template>("Combat/BattleRig");
        ASSERT_TRUE(rig) << "the rig is among the built-in resources";
        Rig = &rig->Instantiate(*GameWorld);
        Settings = Rig->GetComponent<DungeonSettings>();
        ASSERT_NE(Settings, nullptr);
        Environment.Initialize(*Settings, Loader);
    }

    /// The packed bundle of that name, opened once a test; its animation records go into the shared library.
    Engine::AssetBundle& Bundle(const std::string& name) {
        if (auto open = Engine::AssetBundle::FindOpen(name)) {
            return *open;
        }
        auto bundle = Engine::AssetBundle::Open((PackedBundles() / name).string());
        Engine::InstallAnimationAssets(*bundle);
        _opened.push_back(bundle);
        return *bundle;
    }

    /// A copy of a character's figure, from its "3d" bundle (the shared figure bundle opened first).
    Engine::GameObject& Figure(const std::string& assetId, Engine::GameObject* parent = nullptr) {
        Bundle("figures");
        auto visual = Bundle(assetId + "3d").LoadAsset<Engine::Template>("ID_Character_Visual");
        EXPECT_TRUE(visual) << assetId;
        return visual->Instantiate(*GameWorld, parent);
    }

    /// A camera over a plain sky for pictures of figures, looking along +z and tilted a little down.
    Engine::GameObject& PictureCamera(glm::vec3 position, float fieldOfView) {
        auto& camera = GameWorld->CreateObject("Camera");
        camera.GetTransform().LocalPosition = position;
        camera.GetTransform().SetLocalEulerAngles({4.0f, 0.0f, 0.0f});
        auto& lens = camera.AddComponent<Engine::SceneCamera>();
        lens.Settings.Clear = Engine::ClearMode::Sky;
        lens.Settings.FieldOfView = fieldOfView;
        return camera;
    }

    void Resize(glm::ivec2 size) {
        Target = std::make_shared<Engine::RenderTexture>(size.x, size.y);
        Drawing->Target = Target;
    }

    /// Runs frames of game time, drawing the last one.
    void Run(double seconds) {
        constexpr double Step = 1.0 / 30.0;
        for (double time = 0.0; time < seconds; time += Step) {
            GameWorld->RunFrame(Step, time + Step >= seconds);
        }
    }

    /// Runs short frames until the task is done (bundles are read on workers, scenes built a frame later).
    template <class T>
    T Await(const Commons::Task<T>& task) {
        for (int frame = 0; frame < 100000 && !task.IsCompleted(); ++frame) {
            GameWorld->RunFrame(0.001, false);
        }
        if (!task.IsCompleted()) {
            ADD_FAILURE() << "the task did not finish";
            if constexpr (!std::is_void_v<T>) {
                return T{};
            } else {
                return;
            }
        }
        return task.Get();
    }

    Engine::Image Picture() { return Engine::Testing::SharedGraphics().Drawing.ReadPixels(Target.get()); }

    std::unique_ptr<Engine::World> GameWorld;
    std::unique_ptr<Engine::SceneRenderer> Drawing;
    std::shared_ptr<Engine::RenderTexture> Target;
    // What StageBattleRig makes.
    std::shared_ptr<EnvironmentLoader> Loader;
    EnvironmentPresentation Environment;
    Engine::GameObject* Rig = nullptr;
    DungeonSettings* Settings = nullptr;

private:
    std::vector<std::shared_ptr<Engine::AssetBundle>> _opened;
};

/// Every character of the starter set by asset id: the heroes, then the enemies.
inline const std::vector<std::string>& StarterCharacters() {
    static const std::vector<std::string> ids{"ishbel",   "kestrel", "marrow",   "nacre",    "orla",
                                              "quillon",  "senna",   "thessaly", "gullwing", "saltcrab",
                                              "mirewisp", "sailor",  "reefmaw",  "matron"};
    return ids;
}

}  // namespace Zentor::Tidereach::Game::Testing
