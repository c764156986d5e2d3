// The stack UI of the shell's tests with what the hub adds: its component types, the pool service, and small
// element templates for the overlays and the generic dialog.
#pragma once

#include "shell/ui/UiServiceFixture.h"

#include "foundation/modules/ServiceLocator.h"
#include "screens/toolkit/ScreensComponents.h"
#include "shell/pools/SceneObjectPoolService.h"

#include <memory>
#include <string>
#include <vector>

namespace Zentor::Tidereach::Game::Testing {

class HubFixture : public UiServiceFixture {
protected:
    void SetUp() override {
        UiServiceFixture::SetUp();
        RegisterScreensComponents(Types);
        Pools = std::make_shared<SceneObjectPoolService>(*GameWorld);
        Commons::ServiceLocator<SceneObjectPoolService>::SetService(Pools);
    }

    void TearDown() override {
        Commons::ServiceLocator<SceneObjectPoolService>::SetService(nullptr);
        Pools.reset();
        UiServiceFixture::TearDown();
    }

    /// A root screen, both loading overlays and the generic dialog, as the hub's start meets them.
    void DescribeHubElements() {
        UiBlueprint root;
        root.IsRoot = true;
        Describe(UiId::MainScreen, UiType::Screen, "MainScreen", Engine::Color(0.05f, 0.2f, 0.3f, 1.0f), root);
        Describe(UiId::LevelSelectScreen, UiType::Screen, "LevelSelectScreen", Engine::Color(0.2f, 0.2f, 0.3f, 1));
        Describe(UiId::InitialLoadingOverlay, UiType::Overlay, "InitialLoadingOverlay", Engine::Color(0, 0, 0, 1));
        Describe(UiId::LoadingOverlay, UiType::Overlay, "LoadingOverlay", Engine::Color(0, 0, 0, 0.8f), {},
                 "LoadingOverlay");
        DescribeGenericDialog();
    }

    /// A question and three buttons that publish their values.
    void DescribeGenericDialog() {
        UiBlueprint blueprint;
        blueprint.Id = UiId::GenericDialog;
        blueprint.Type = UiType::Dialog;
        blueprint.Name = "GenericDialog";
        blueprint.TemplatePath = "UI/GenericDialog";
        Repository.Uis.push_back(blueprint);
        Service->Initialize(Repository);

        std::vector<Engine::TemplateNode> nodes(2);
        nodes[0].Name = "GenericDialog Element";
        nodes[0].Components.push_back({"RectTransform", true, {{"SizeDelta", glm::vec4(1100, 560, 0, 0)}}});
        nodes[0].Components.push_back({"UiImage", true, {{"Color", "#e8dab4"}}});
        nodes[1].Name = "Question";
        nodes[1].Parent = 0;
        nodes[1].Components.push_back({"RectTransform", true, {{"SizeDelta", glm::vec4(960, 200, 0, 0)}}});
        nodes[1].Components.push_back({"Label", true, {{"Font", "Lato"}, {"FontSize", 40}}});
        Engine::FieldList buttons;
        Engine::FieldList labels;
        for (int index = 0; index < 3; ++index) {
            Engine::TemplateNode button;
            button.Name = "Button " + std::to_string(index + 1);
            button.Parent = 0;
            button.Components.push_back({"RectTransform",
                                         true,
                                         {{"AnchoredPosition", glm::vec4((index - 1) * 340.0f, -160, 0, 0)},
                                          {"SizeDelta", glm::vec4(300, 104, 0, 0)}}});
            button.Components.push_back({"UiImage", true, {{"Color", "#d9a53f"}}});
            button.Components.push_back({"Button", true, {}});
            button.Components.push_back({"ButtonEventHandler",
                                         true,
                                         {{"Button", Engine::ObjectReference{{}, static_cast<int>(nodes.size())}}}});
            buttons.emplace_back(Engine::ObjectReference{{}, static_cast<int>(nodes.size())});
            nodes.push_back(button);
            Engine::TemplateNode label;
            label.Name = "Button Label " + std::to_string(index + 1);
            label.Parent = static_cast<int>(nodes.size()) - 1;
            label.Components.push_back({"RectTransform", true, {{"SizeDelta", glm::vec4(300, 104, 0, 0)}}});
            label.Components.push_back({"Label", true, {{"Font", "Lato"}, {"FontSize", 36}}});
            labels.emplace_back(Engine::ObjectReference{{}, static_cast<int>(nodes.size())});
            nodes.push_back(label);
        }
        nodes[0].Components.push_back(
            {"GenericDialog",
             true,
             {{"_text", Engine::ObjectReference{{}, 1}}, {"_buttons", buttons}, {"_buttonLabels", labels}}});
        Templates["UI/GenericDialog"] = std::make_shared<const Engine::Template>("GenericDialog", nodes, Types);
    }

    /// The UI stack's element names, bottom first.
    std::vector<std::string> OpenElements() const {
        std::vector<std::string> names;
        for (const auto& item : Service->Stack().Items()) {
            names.push_back(item.Blueprint.Name);
        }
        return names;
    }

    void Settle() { Driver->RunFor(TransitionSeconds * 2 + 0.1); }

    std::shared_ptr<SceneObjectPoolService> Pools;
};

}  // namespace Zentor::Tidereach::Game::Testing
