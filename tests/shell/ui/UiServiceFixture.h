// A stack UI on a real canvas: the service object with its container and dim background, the hub, and element
// templates built here from the engine's UI components (content ships them as layouts; tests make small ones).
#pragma once

#include "shell/ShellComponents.h"
#include "shell/messaging/MessengerService.h"
#include "shell/ui/UiMessages.h"
#include "shell/ui/UiService.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/GraphicsTestSupport.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiFixture.h"
#include "foundation/modules/ServiceLocator.h"

namespace Zentor::Tidereach::Game::Testing {

/// The plainest element: it only counts its calls.
class TestElement : public UiBaseOf<UiState> {
public:
    static void Describe(Engine::Fields<TestElement>& fields) { DescribeBase(fields); }
    int Initialised = 0;

protected:
    void InitializeInternal(UiState& /*state*/) override { ++Initialised; }
};

/// A state no blueprint's element expects.
struct OtherState : UiState {};
class TestElementWithOwnState : public UiBaseOf<OtherState> {
public:
    static void Describe(Engine::Fields<TestElementWithOwnState>& fields) { DescribeBase(fields); }

protected:
    void InitializeInternal(OtherState& /*state*/) override {}
};

class UiServiceFixture : public Engine::Testing::UiFixture {
public:
    /// Seconds each element's show and hide timelines last.
    static constexpr double TransitionSeconds = 0.5;

protected:
    void SetUp() override {
        UiFixture::SetUp();
        Engine::RegisterUiComponents(Types);
        Engine::RegisterAnimationComponents(Types);
        Types.Register<TestElement>("TestElement");
        Types.Register<TestElementWithOwnState>("TestElementWithOwnState");
        RegisterShellComponents(Types);
        for (const char* name : {"Test.Show", "Test.Hide"}) {
            Engine::TimelineData timeline;
            timeline.Name = name;
            timeline.Duration = TransitionSeconds;
            Engine::AnimationLibrary::Shared().Add(std::make_shared<const Engine::TimelineAsset>(timeline));
        }
        Hub = std::make_shared<MessengerService>();
        Commons::ServiceLocator<MessengerService>::SetService(Hub);
        MakeService();
    }

    void TearDown() override {
        Commons::ServiceLocator<UiService>::SetService(nullptr);
        Commons::ServiceLocator<MessengerService>::SetService(nullptr);
        Engine::AnimationLibrary::Shared().Clear();
        UiFixture::TearDown();
        Hub.reset();
    }

    /// Rebuilds the world so that it draws through the shared renderer.
    void UseRenderer() {
        Commons::ServiceLocator<UiService>::SetService(nullptr);
        UiFixture::TearDown();
        Build(&Engine::Testing::SharedGraphics().Drawing);
        MakeService();
    }

    void MakeService() {
        auto& root = MakeCanvas(0, "UIService").GetGameObject();
        auto& container = Box(root, "Container", glm::vec2(0.5f), {0, 0}, {1920, 1080});
        container.Stretch();
        auto& background = Box(container.GetGameObject(), "Background", glm::vec2(0.5f), {0, 0}, {1920, 1080});
        background.Stretch();
        background.GetGameObject().AddComponent<Engine::UiImage>().Tint = Engine::Color(0.0f, 0.02f, 0.05f, 0.7f);
        Service = &root.AddComponent<UiService>();
        ServiceFields(*Service, container.GetGameObject(), background.GetGameObject());
        Service->LoadTemplate = [this](std::string_view path) -> std::shared_ptr<const Engine::Template> {
            auto found = Templates.find(std::string(path));
            return found == Templates.end() ? nullptr : found->second;
        };
        Service->Initialize(Repository);
        Commons::ServiceLocator<UiService>::SetService(
            std::static_pointer_cast<UiService>(Service->shared_from_this()));
    }

    /// Sets the service's layout fields as content would.
    void ServiceFields(UiService& service, Engine::GameObject& container, Engine::GameObject& background) {
        const auto& type = Types.Get("UiService");
        type.SetField(service, "_container", Engine::ObjectReference{Engine::Handle<Engine::GameObject>(container)});
        type.SetField(service, "_background", Engine::ObjectReference{Engine::Handle<Engine::GameObject>(background)});
    }

    /// Describes an element: a full-screen panel of colour with its title, animated unless skipping.
    void Describe(UiId id, UiType type, const std::string& title, Engine::Color color, UiBlueprint flags = {},
                  const std::string& component = "TestElement", glm::vec2 size = {1920, 1080}) {
        flags.Id = id;
        flags.Type = type;
        flags.Name = title;
        flags.TemplatePath = "UI/" + title;
        Repository.Uis.push_back(flags);
        Service->Initialize(Repository);

        Engine::TemplateNode root;
        root.Name = title + " Element";
        root.Components.push_back({"RectTransform", true, {{"SizeDelta", glm::vec4(size, 0, 0)}}});
        root.Components.push_back({"UiImage", true, {{"Color", glm::vec4(color.r, color.g, color.b, color.a)}}});
        root.Components.push_back({"PlayableDirector", true, {{"PlayOnAwake", false}}});
        root.Components.push_back({component,
                                   true,
                                   {{"_transitionDirector", Engine::ObjectReference{{}, 0}},
                                    {"_showTimeline", "Test.Show"},
                                    {"_hideTimeline", "Test.Hide"}}});
        Engine::TemplateNode label;
        label.Name = title + " Title";
        label.Parent = 0;
        label.Components.push_back({"RectTransform",
                                    true,
                                    {{"AnchorMin", glm::vec4(0.5f, 1.0f, 0, 0)},
                                     {"AnchorMax", glm::vec4(0.5f, 1.0f, 0, 0)},
                                     {"Pivot", glm::vec4(0.5f, 1.0f, 0, 0)},
                                     {"AnchoredPosition", glm::vec4(0, -48, 0, 0)},
                                     {"SizeDelta", glm::vec4(900, 96, 0, 0)}}});
        label.Components.push_back(
            {"Label",
             true,
             {{"Text", title},
              {"Font", "Vollkorn"},
              {"FontSize", 56},
              {"Horizontal", "Center"},
              {"Color", color.r + color.g + color.b > 1.5f ? glm::vec4(0.05f, 0.1f, 0.15f, 1)
                                                           : glm::vec4(0.95f, 0.9f, 0.78f, 1)}}});
        Templates["UI/" + title] = std::make_shared<const Engine::Template>(title, std::vector{root, label}, Types);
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

    /// The element's name under the container, bottom first.
    std::vector<std::string> StackNames() const {
        std::vector<std::string> names;
        for (const auto& item : Service->Stack().Items()) {
            names.push_back(item.Blueprint.Name);
        }
        return names;
    }

    static bool Active(const UiBase* element) { return element && element->GetGameObject().IsActiveSelf(); }

    Engine::ComponentTypes Types;
    std::shared_ptr<MessengerService> Hub;
    UiService* Service = nullptr;
    UiRepository Repository;
    std::map<std::string, std::shared_ptr<const Engine::Template>> Templates;
};

}  // namespace Zentor::Tidereach::Game::Testing
