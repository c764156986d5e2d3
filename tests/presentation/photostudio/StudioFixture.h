// A world with the pool service and a photo studio service over small studios made in code: a root with the studio,
// a camera and one or more anchors with the character set-up (and, for portraits, the head framing).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <boost/describe/enum_to_string.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/EngineComponents.h"
#include "engine/core/World.h"
#include "engine/scene/Template.h"
#include "foundation/modules/ServiceLocator.h"
#include "foundation/tasks/Scheduler.h"
#include "presentation/characters/CharacterView.h"
#include "presentation/characters/FigureFixture.h"
#include "presentation/photostudio/PhotoStudioComponents.h"
#include "presentation/photostudio/PhotoStudioService.h"
#include "presentation/widgets/PresentationComponents.h"
#include "shell/ShellComponents.h"
#include "shell/pools/SceneObjectPoolService.h"

namespace Zentor::Tidereach::Game::Testing {

// Not 0, so a part that never received the studio's layer stands out in the tests.
inline constexpr int StudioLayer = 20;
inline const glm::vec3 StudioCameraPosition{0.0f, 2.0f, 10.0f};

// Names a node by its index in the template being built, so the numbers have to match the order in
// which nodes are added.
inline Engine::FieldValue NodeReference(int node) {
    return Engine::ObjectReference{{}, node};
}

/// A studio of that type with anchorCount anchors (nodes 2, 3, ...); a portrait one frames heads.
inline std::shared_ptr<const Engine::Template> StudioTemplate(PhotoStudioType type, int anchorCount = 1,
                                                              bool portrait = false) {
    // Node 0 is the root and node 1 the camera. Anchors are added behind them, and the references
    // below count on this order.
    std::vector<Engine::TemplateNode> nodes(2);
    nodes[0].Name = "Studio";
    nodes[0].Layer = StudioLayer;
    Engine::FieldList anchors;
    for (int index = 0; index < anchorCount; ++index) {
        // Refers to anchors that are only added further down: with four of them, nodes 2 to 5.
        // Adding another node in between would shift these references.
        anchors.push_back(NodeReference(2 + index));
    }
    // The type is stored under its enumerator's name, such as "Hero", which is the form
    // TemplateType and the studio get to read.
    nodes[0].Components.push_back({"PhotoStudio",
                                   true,
                                   {{"_camera", NodeReference(1)},
                                    {"_anchors", anchors},
                                    {"_type", std::string(boost::describe::enum_to_string(type, ""))}}});
    nodes[1].Name = "Camera";
    nodes[1].Parent = 0;
    nodes[1].Position = StudioCameraPosition;
    nodes[1].Rotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    nodes[1].Components.push_back({"SceneCamera", true, {}});
    nodes[1].Components.push_back({"PhotoStudioCamera", true, {}});
    for (int index = 0; index < anchorCount; ++index) {
        Engine::TemplateNode anchor;
        anchor.Name = "Anchor" + std::to_string(index);
        anchor.Parent = 0;
        // Anchors stand two units apart along x, so a team of four stands at 0, 2, 4 and 6.
        anchor.Position = {2.0f * static_cast<float>(index), 0.0f, 0.0f};
        anchor.Components.push_back({"PhotoStudioModelAnchor", true, {}});
        anchor.Components.push_back({"PhotoStudioModelCharacterViewSetupManipulator", true, {}});
        anchor.Components.push_back({"PhotoStudioModelAnimationManipulator", true, {}});
        if (portrait) {
            // The framing moves the camera, so unlike the other two manipulators it is given a
            // reference to the camera's node.
            anchor.Components.push_back(
                {"PhotoStudioModelCharacterViewPortraitSetup", true, {{"_camera", NodeReference(1)}}});
        }
        nodes.push_back(anchor);
    }
    return std::make_shared<Engine::Template>(std::string(boost::describe::enum_to_string(type, "")) + "Studio",
                                              std::move(nodes));
}

inline void RegisterStudioTestComponents() {
    // Other fixtures of this program fill the shared registry with less: this one makes it whole for studios.
    auto& types = Engine::ComponentTypes::Shared();
    // Emptied first because this runs before each test, and the registrations below would
    // otherwise meet those of the test before.
    types.Clear();
    Engine::RegisterEngineComponents(types);
    RegisterShellComponents(types);
    RegisterPresentationComponents(types);
    RegisterPhotoStudioComponents(types);
}

// Gives each test a world, pools and a studio service of its own, published through the service
// locators. Tests may swap the service by calling MakeService, and TearDown takes whichever one is
// current.
class StudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration comes before the rest, since templates name their components as text and
        // these names must be known when a studio is made.
        RegisterStudioTestComponents();
        GameWorld = std::make_unique<Engine::World>();
        Pools = std::make_shared<SceneObjectPoolService>(*GameWorld);
        Commons::ServiceLocator<SceneObjectPoolService>::SetService(Pools);
        // Hero and Portrait have one anchor and PlayerTeam has four. Gacha and Merchant are left
        // out, and a service test uses the missing Gacha for its error case.
        MakeService({StudioTemplate(PhotoStudioType::Hero), StudioTemplate(PhotoStudioType::PlayerTeam, 4),
                     StudioTemplate(PhotoStudioType::Portrait, 1, true)});
    }

    void TearDown() override {
        // The order matters: the studio service goes first, while the world and pools it works
        // with still exist. The world goes next, with the pool service still published for objects
        // that look for it as they are destroyed. Clearing the frame queue last keeps leftover
        // jobs from running in the next test.
        Commons::ServiceLocator<PhotoStudioService>::SetService(nullptr);
        Service.reset();
        GameWorld.reset();
        Commons::ServiceLocator<SceneObjectPoolService>::SetService(nullptr);
        Pools.reset();
        Commons::FrameScheduler::Main().Clear();
    }

    void MakeService(const std::vector<std::shared_ptr<const Engine::Template>>& templates,
                     PhotoStudioServiceSettings settings = {}) {
        // The new service starts with empty slots and knows nothing of studios lent by the one
        // before, so a test calls this before its first Get.
        Service = std::make_shared<PhotoStudioService>(*GameWorld, settings, templates);
        Commons::ServiceLocator<PhotoStudioService>::SetService(Service);
    }

    // Advances a thirtieth of a second without drawing, which is enough for queued destruction and
    // portrait framing to happen.
    void RunFrame() { GameWorld->RunFrame(1.0 / 30.0, false); }

    /// Figures still in the world (inactive ones too), once destruction has run.
    int LiveFigures() { return static_cast<int>(GameWorld->FindObjectsOfType<CharacterView>(true).size()); }

    // The figure has no parent and belongs to the test until a studio takes it. From then on the
    // studio destroys it.
    CharacterView& MakeView(const std::string& name = "Figure") {
        auto figure = MakeFigure(*GameWorld, name);
        figure.View->Initialize();
        return *figure.View;
    }

    std::unique_ptr<Engine::World> GameWorld;
    std::shared_ptr<SceneObjectPoolService> Pools;
    std::shared_ptr<PhotoStudioService> Service;
};

}  // namespace Zentor::Tidereach::Game::Testing
