/*
 * Builds a shop screen from component names and field names held as plain data, then checks that
 * the result works like one built in code. RegisterUiComponents fills the table of types, Template
 * takes the nodes together with that table, and Instantiate creates the objects in the world. A
 * second template names a sprite that does not exist, and has to fail with an error that names the
 * component and the field.
 */
#include "engine/ui/UiComponents.h"

#include <gtest/gtest.h>

#include "engine/scene/Template.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFixture.h"

namespace Zentor::Engine {
namespace {

using UiComponentsTest = Testing::UiFixture;

TemplateComponent Part(std::string type, std::vector<std::pair<std::string, FieldValue>> fields) {
    return {std::move(type), true, std::move(fields)};
}

TEST_F(UiComponentsTest, ContentBuildsAWorkingScreenFromNamesAlone) {
    ComponentTypes types;
    RegisterUiComponents(types);
    // Nodes refer to each other by their index in this vector, both for Parent and inside
    // ObjectReference. Inserting or moving a node means renumbering both.
    std::vector<TemplateNode> nodes(4);
    nodes[0].Name = "Shop";
    nodes[0].Components = {Part("Canvas", {{"SortingOrder", 3}, {"ScaleMode", "Expand"}})};
    nodes[1].Name = "List";
    nodes[1].Parent = 0;
    // Values with two parts, such as anchors and sizes, are given as a vec4 whose last two numbers
    // are left at 0.
    nodes[1].Components = {
        Part("RectTransform", {{"AnchorMin", glm::vec4(0, 0, 0, 0)},
                               {"AnchorMax", glm::vec4(1, 1, 0, 0)},
                               {"SizeDelta", glm::vec4(0, 0, 0, 0)}}),
        Part("UiImage", {{"Color", "#0a1e28"}}),
        Part("ScrollView", {{"Content", ObjectReference{{}, 2}}, {"Horizontal", false}, {"Movement", "Clamped"}}),
    };
    nodes[2].Name = "Content";
    nodes[2].Parent = 1;
    // Spans the view's width and hangs from its top edge. At 2000 units tall it is longer than the
    // view, so there is something to scroll.
    nodes[2].Components = {Part("RectTransform", {{"AnchorMin", glm::vec4(0, 1, 0, 0)},
                                                  {"AnchorMax", glm::vec4(1, 1, 0, 0)},
                                                  {"Pivot", glm::vec4(0.5f, 1, 0, 0)},
                                                  {"SizeDelta", glm::vec4(0, 2000, 0, 0)}})};
    nodes[3].Name = "Buy";
    nodes[3].Parent = 2;
    nodes[3].Components = {
        Part("RectTransform", {{"Size", glm::vec4(300, 96, 0, 0)}}),
        Part("UiImage", {{"Type", "Sliced"}}),
        Part("Button", {{"TargetGraphic", ObjectReference{{}, 3}}, {"PressedColor", "#808080"}}),
    };
    Template shop("Shop", nodes, types);
    auto& copy = shop.Instantiate(*GameWorld);
    auto& scroll = *copy.FindChild("List")->GetComponent<ScrollView>();
    // The reference to node 2 must end up at the Content object of this copy, here found again by
    // its path.
    EXPECT_EQ(scroll.Content.Get(), copy.FindChild("List/Content")->GetComponent<RectTransform>());
    EXPECT_EQ(scroll.Movement, ScrollMovement::Clamped);
    auto* buy = copy.FindChild("List/Content/Buy")->GetComponent<Button>();
    // Each pair of digits is divided by 255, so 80 in hexadecimal is 128 / 255, about 0.5. With no
    // fourth pair the colour is opaque.
    EXPECT_EQ(buy->Looks.Pressed, Color(0x80 / 255.0f, 0x80 / 255.0f, 0x80 / 255.0f, 1.0f));
    int clicks = 0;
    buy->Clicked.Subscribe([&] { ++clicks; });
    Driver->Tap("Buy");
    EXPECT_EQ(clicks, 1) << "the copy lays out, hit-tests and clicks";

    std::vector<TemplateNode> broken(1);
    broken[0].Name = "Broken";
    broken[0].Components = {Part("UiImage", {{"Sprite", "Nowhere/Missing"}})};
    // Constructed outside the try block, so the error expected below has to come from Instantiate.
    Template bad("Broken", broken, types);
    try {
        bad.Instantiate(*GameWorld);
        FAIL() << "a sprite that exists nowhere";
    } catch (const Commons::FormatException& error) {
        EXPECT_NE(std::string(error.what()).find("UiImage.Sprite"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace Zentor::Engine
