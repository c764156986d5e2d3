// A stack UI on a real canvas: the service object with its container and dim background, the hub, and element
// templates built here from the engine's UI components (content ships them as layouts; tests make small ones).
#pragma once

#include "shell/ShellComponents.h"
#include "shell/messaging/MessengerService.h"
#include "shell/ui/UiMessages.h"
#include "shell/ui/UiService.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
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
// Describing a blueprint with this component gives a test an element that Service->Create refuses
// with an InvalidCastException, because the state it is handed is not an OtherState.
class TestElementWithOwnState : public UiBaseOf<OtherState> {
public:
    static void Describe(Engine::Fields<TestElementWithOwnState>& fields) { DescribeBase(fields); }

protected:
    void InitializeInternal(OtherState& /*state*/) override {}
};

// Builds a UiService in a live world and feeds it from two members: Describe and DescribeDialog
// add a blueprint to Repository and the matching template to Templates, and the service's
// LoadTemplate looks the template up by path when an element is created. Both need Service, so a
// derived fixture calls this SetUp before it describes anything.
class UiServiceFixture : public Engine::Testing::UiFixture {
public:
    /// Seconds each element's show and hide timelines last.
    static constexpr double TransitionSeconds = 0.5;

protected:
    void SetUp() override {
        UiFixture::SetUp();
        // MakeService looks up "UiService" in Types and the templates are built against it, so the
        // registrations come before both.
        Engine::RegisterUiComponents(Types);
        Engine::RegisterAnimationComponents(Types);
        Types.Register<TestElement>("TestElement");
        Types.Register<TestElementWithOwnState>("TestElementWithOwnState");
        RegisterShellComponents(Types);
        // Elements refer to these two timelines by name. Only name and duration are set, so what a
        // transition gives a test is time: half a second in which IsShowing or IsHiding can be
        // observed.
        for (const char* name : {"Test.Show", "Test.Hide"}) {
            Engine::TimelineData timeline;
            timeline.Name = name;
            timeline.Duration = TransitionSeconds;
            Engine::AnimationLibrary::Shared().Add(std::make_shared<const Engine::TimelineAsset>(timeline));
        }
        // Kept as a member besides the locator entry, so that tests can subscribe on it directly.
        Hub = std::make_shared<MessengerService>();
        Commons::ServiceLocator<MessengerService>::SetService(Hub);
        MakeService();
    }

    // The locator shares ownership of the UiService component, so it is emptied before the base
    // tears down the world that component lives in. The timeline library is shared beyond this
    // fixture and would otherwise carry the entries into the next test. Hub goes last and so
    // outlasts whatever the base destroys.
    void TearDown() override {
        Commons::ServiceLocator<UiService>::SetService(nullptr);
        Commons::ServiceLocator<MessengerService>::SetService(nullptr);
        Engine::AnimationLibrary::Shared().Clear();
        UiFixture::TearDown();
        Hub.reset();
    }

    /// Rebuilds the world so that it draws through the shared renderer.
    void UseRenderer() {
        // The old service leaves the locator before its world goes. Types, Repository, Templates
        // and Hub are members here and carry over, so nothing has to be described again.
        // References to earlier elements do not survive, and whatever else was built on the old
        // world, such as a toast pool, must be made anew afterwards.
        Commons::ServiceLocator<UiService>::SetService(nullptr);
        UiFixture::TearDown();
        Build(&Engine::Testing::SharedGraphics().Drawing);
        MakeService();
    }

    // Nests Background in Container in the canvas object, and puts the service on the canvas
    // object itself. The layout fields and LoadTemplate are set before Initialize, and the service
    // enters the locator only once it is complete.
    void MakeService() {
        auto& root = MakeCanvas(0, "UIService").GetGameObject();
        auto& container = Box(root, "Container", glm::vec2(0.5f), {0, 0}, {1920, 1080});
        container.Stretch();
        auto& background = Box(container.GetGameObject(), "Background", glm::vec2(0.5f), {0, 0}, {1920, 1080});
        background.Stretch();
        background.GetGameObject().AddComponent<Engine::UiImage>().Tint = Engine::Color(0.0f, 0.02f, 0.05f, 0.7f);
        Service = &root.AddComponent<UiService>();
        ServiceFields(*Service, container.GetGameObject(), background.GetGameObject());
        // Searches Templates at the time of the call, so a template described after this point is
        // found too. An unknown path gives nullptr, which Create reports as an
        // ItemNotFoundException.
        Service->LoadTemplate = [this](std::string_view path) -> std::shared_ptr<const Engine::Template> {
            auto found = Templates.find(std::string(path));
            return found == Templates.end() ? nullptr : found->second;
        };
        // Repository is still empty when SetUp comes through here; after UseRenderer it already
        // holds the blueprints described so far.
        Service->Initialize(Repository);
        // The unchecked cast is sound because the component was added as a UiService just above.
        // The locator becomes one more owner, hence the resets in TearDown and UseRenderer.
        Commons::ServiceLocator<UiService>::SetService(
            std::static_pointer_cast<UiService>(Service->shared_from_this()));
    }

    /// Sets the service's layout fields as content would.
    void ServiceFields(UiService& service, Engine::GameObject& container, Engine::GameObject& background) {
        // The fields are reached by name through the type's description, so these strings must
        // match the names the component registers.
        const auto& type = Types.Get("UiService");
        type.SetField(service, "_container", Engine::ObjectReference{Engine::Handle<Engine::GameObject>(container)});
        type.SetField(service, "_background", Engine::ObjectReference{Engine::Handle<Engine::GameObject>(background)});
    }

    /// Describes an element: a full-screen panel of colour with its title, animated unless skipping.
    void Describe(UiId id, UiType type, const std::string& title, Engine::Color color, UiBlueprint flags = {},
                  const std::string& component = "TestElement", glm::vec2 size = {1920, 1080}) {
        // The caller's flags matter only for switches such as IsRoot or ShouldHaveBackground: the
        // four identity fields are overwritten here. TemplatePath must equal the key used for
        // Templates at the end, or the element cannot be created.
        flags.Id = id;
        flags.Type = type;
        flags.Name = title;
        flags.TemplatePath = "UI/" + title;
        Repository.Uis.push_back(flags);
        Service->Initialize(Repository);

        Engine::TemplateNode root;
        root.Name = title + " Element";
        // Vector fields are given as a glm::vec4; a two-part value such as SizeDelta fills x and y
        // and leaves the rest zero.
        root.Components.push_back({"RectTransform", true, {{"SizeDelta", glm::vec4(size, 0, 0)}}});
        root.Components.push_back({"UiImage", true, {{"Color", glm::vec4(color.r, color.g, color.b, color.a)}}});
        root.Components.push_back({"PlayableDirector", true, {{"PlayOnAwake", false}}});
        // The 0 in the reference is an index into the template's node list, here the root itself,
        // which carries the PlayableDirector added just before.
        root.Components.push_back({component,
                                   true,
                                   {{"_transitionDirector", Engine::ObjectReference{{}, 0}},
                                    {"_showTimeline", "Test.Show"},
                                    {"_hideTimeline", "Test.Hide"}}});
        Engine::TemplateNode label;
        label.Name = title + " Title";
        label.Parent = 0;
        // Anchors and pivot all sit at the top centre, so the title keeps its distance from the
        // panel's upper edge whatever the panel's size: it spans from 48 to 48 + 96 = 144 below
        // it.
        label.Components.push_back({"RectTransform",
                                    true,
                                    {{"AnchorMin", glm::vec4(0.5f, 1.0f, 0, 0)},
                                     {"AnchorMax", glm::vec4(0.5f, 1.0f, 0, 0)},
                                     {"Pivot", glm::vec4(0.5f, 1.0f, 0, 0)},
                                     {"AnchoredPosition", glm::vec4(0, -48, 0, 0)},
                                     {"SizeDelta", glm::vec4(900, 96, 0, 0)}}});
        // The text colour follows the panel's brightness, the sum of its channels against 1.5. A
        // panel of (0.9, 0.85, 0.7) sums to 2.45 and gets dark text; one of (0.05, 0.2, 0.3) sums
        // to 0.55 and gets light text.
        label.Components.push_back(
            {"Label",
             true,
             {{"Text", title},
              {"Font", "Vollkorn"},
              {"FontSize", 56},
              {"Horizontal", "Center"},
              {"Color", color.r + color.g + color.b > 1.5f ? glm::vec4(0.05f, 0.1f, 0.15f, 1)
                                                           : glm::vec4(0.95f, 0.9f, 0.78f, 1)}}});
        // The root has to be first in the list, since both the label's Parent and the director
        // reference count on it being node 0.
        Templates["UI/" + title] = std::make_shared<const Engine::Template>(title, std::vector{root, label}, Types);
    }

    /// How a test dialog looks: its panel's size and colour, whether it dims what lies below, and whether it plays
    /// the test show and hide timelines on a director of its own (without them it opens and closes at once).
    struct DialogLook {
        glm::vec2 Size{1100, 560};
        std::string Color = "#e8dab4";
        bool Background = false;
        bool Transitions = false;
    };

    /// The fields of one component in a template.
    using ComponentFields = std::vector<std::pair<std::string, Engine::FieldValue>>;

    /// Registers the blueprint of dialog `name` and its template "UI/<name>": node 0 is the panel, "<name> Element",
    /// which carries the component `name` with the fields `build` returns (after the transition fields, if any).
    /// `build` adds the panel's content after node 0; a node it leaves without a parent goes under the panel.
    void DescribeDialog(UiId id, const std::string& name, const DialogLook& look,
                        const std::function<ComponentFields(std::vector<Engine::TemplateNode>&)>& build) {
        UiBlueprint blueprint;
        blueprint.Id = id;
        blueprint.Type = UiType::Dialog;
        blueprint.Name = name;
        blueprint.TemplatePath = "UI/" + name;
        blueprint.ShouldHaveBackground = look.Background;
        Repository.Uis.push_back(blueprint);
        Service->Initialize(Repository);

        // The panel takes index 0 before `build` runs, so the first node that `build` appends is
        // number 1 and its references can be worked out from nodes.size().
        std::vector<Engine::TemplateNode> nodes(1);
        nodes[0].Name = name + " Element";
        nodes[0].Components.push_back({"RectTransform", true, {{"SizeDelta", glm::vec4(look.Size, 0, 0)}}});
        nodes[0].Components.push_back({"UiImage", true, {{"Color", look.Color}}});
        ComponentFields fields;
        if (look.Transitions) {
            nodes[0].Components.push_back({"PlayableDirector", true, {{"PlayOnAwake", false}}});
            fields = {{"_transitionDirector", Engine::ObjectReference{{}, 0}},
                      {"_showTimeline", "Test.Show"},
                      {"_hideTimeline", "Test.Hide"}};
        }
        // `build` may grow the vector and move its nodes, so the panel is reached as nodes[0]
        // afterwards and not through a reference kept from before.
        auto own = build(nodes);
        fields.insert(fields.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
        // A negative Parent marks a node without one. The loop starts at 1 because the panel must
        // stay the root; a parent that `build` has set, as for the button labels, is kept.
        for (std::size_t index = 1; index < nodes.size(); ++index) {
            if (nodes[index].Parent < 0) {
                nodes[index].Parent = 0;
            }
        }
        // `name` is also the component's type name, so a component of that name must be registered
        // in Types before the template is built.
        nodes[0].Components.push_back({name, true, std::move(fields)});
        Templates["UI/" + name] = std::make_shared<const Engine::Template>(name, nodes, Types);
    }

    /// A question and three buttons that publish their values, opening and closing at once.
    void DescribeGenericDialog() {
        DescribeDialog(UiId::GenericDialog, "GenericDialog", {}, [](std::vector<Engine::TemplateNode>& nodes) {
            Engine::TemplateNode question;
            question.Name = "Question";
            question.Components.push_back({"RectTransform", true, {{"SizeDelta", glm::vec4(960, 200, 0, 0)}}});
            question.Components.push_back({"Label", true, {{"Font", "Lato"}, {"FontSize", 40}}});
            nodes.push_back(question);
            Engine::FieldList buttons;
            Engine::FieldList labels;
            // Each round adds a button and then its label. With the panel at 0 and the question at
            // 1, the buttons become nodes 2, 4 and 6 and their labels 3, 5 and 7.
            for (int index = 0; index < 3; ++index) {
                Engine::TemplateNode button;
                button.Name = "Button " + std::to_string(index + 1);
                // The offsets come to -340, 0 and 340; at a width of 300 this leaves 40 between
                // neighbouring buttons.
                button.Components.push_back({"RectTransform",
                                             true,
                                             {{"AnchoredPosition", glm::vec4((index - 1) * 340.0f, -160, 0, 0)},
                                              {"SizeDelta", glm::vec4(300, 104, 0, 0)}}});
                button.Components.push_back({"UiImage", true, {{"Color", "#d9a53f"}}});
                button.Components.push_back({"Button", true, {}});
                // The handler points at the button on its own node. That node is not in the list
                // yet, so nodes.size() is the index it is about to get.
                button.Components.push_back(
                    {"ButtonEventHandler",
                     true,
                     {{"Button", Engine::ObjectReference{{}, static_cast<int>(nodes.size())}}}});
                buttons.emplace_back(Engine::ObjectReference{{}, static_cast<int>(nodes.size())});
                nodes.push_back(button);
                Engine::TemplateNode label;
                label.Name = "Button Label " + std::to_string(index + 1);
                // The button has just been pushed and is the last node, so its index is size - 1.
                // Without this DescribeDialog would hang the label under the panel.
                label.Parent = static_cast<int>(nodes.size()) - 1;
                label.Components.push_back({"RectTransform", true, {{"SizeDelta", glm::vec4(300, 104, 0, 0)}}});
                label.Components.push_back({"Label", true, {{"Font", "Lato"}, {"FontSize", 36}}});
                labels.emplace_back(Engine::ObjectReference{{}, static_cast<int>(nodes.size())});
                nodes.push_back(label);
            }
            // Index 1 is the question, the first node pushed after the panel.
            return ComponentFields{
                {"_text", Engine::ObjectReference{{}, 1}}, {"_buttons", buttons}, {"_buttonLabels", labels}};
        });
    }

    /// The element's name under the container, bottom first.
    std::vector<std::string> StackNames() const {
        // These are blueprint names such as "Main", not object names such as "Main Element". An
        // element that was closed is missing here at once, even while its object still plays its
        // hide.
        std::vector<std::string> names;
        for (const auto& item : Service->Stack().Items()) {
            names.push_back(item.Blueprint.Name);
        }
        return names;
    }

    // Looks at the object's own switch and not at its ancestors'; a null element counts as
    // inactive.
    static bool Active(const UiBase* element) { return element && element->GetGameObject().IsActiveSelf(); }

    Engine::ComponentTypes Types;
    std::shared_ptr<MessengerService> Hub;
    // Points at a component of the current world and owns nothing; MakeService sets it anew.
    UiService* Service = nullptr;
    UiRepository Repository;
    // Keyed by the blueprint's TemplatePath. Erasing an entry makes the creation of that element
    // fail.
    std::map<std::string, std::shared_ptr<const Engine::Template>> Templates;
};

}  // namespace Zentor::Tidereach::Game::Testing
