// A world with a UI system and a play driver on a 1280 x 720 screen, and small builders for test layouts. Nothing is
// drawn unless a test gives the UI a renderer; any error reported fails the step that met it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/driver/PlayDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "foundation/tasks/Scheduler.h"

namespace Zentor::Engine::Testing {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override { Build(nullptr); }

    void Build(Renderer* renderer) {
        GameWorld = std::make_unique<World>();
        Ui = std::make_unique<UiSystem>(*GameWorld, renderer);
        Ui->ScreenSize = {1280, 720};
        Driver = std::make_unique<PlayDriver>(*GameWorld, *Ui, renderer);
    }

    void TearDown() override {
        Driver.reset();
        GameWorld.reset();
        Ui.reset();
        Commons::FrameScheduler::Main().Clear();
    }

    Canvas& MakeCanvas(int sortingOrder = 0, const std::string& name = "Canvas") {
        auto& canvas = GameWorld->CreateObject(name).AddComponent<Canvas>();
        canvas.SortingOrder = sortingOrder;
        return canvas;
    }

public:
    /// A rectangle under parent: anchored at anchor, its pivot there too, moved by position.
    static RectTransform& Box(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                              glm::vec2 size) {
        auto& object = parent.GetWorld().CreateObject(name, &parent);
        auto& rect = RectOf(object);
        rect.AnchorMin = anchor;
        rect.AnchorMax = anchor;
        rect.Pivot = anchor;
        rect.AnchoredPosition = position;
        rect.SizeDelta = size;
        return rect;
    }

protected:
    /// A centred image with a button and a label child showing text; counts its clicks.
    Button& MakeButton(GameObject& parent, const std::string& text, glm::vec2 position, glm::vec2 size = {240, 96}) {
        auto& rect = Box(parent, text + " Button", glm::vec2(0.5f), position, size);
        rect.GetGameObject().AddComponent<UiImage>().Tint = Color(0.85f, 0.65f, 0.25f, 1.0f);
        auto& button = rect.GetGameObject().AddComponent<Button>();
        auto& caption = Box(rect.GetGameObject(), text + " Label", glm::vec2(0.5f), {0, 0}, size);
        auto& label = caption.GetGameObject().AddComponent<Label>();
        label.Text = text;
        label.Horizontal = HorizontalAlignment::Center;
        label.Vertical = VerticalAlignment::Middle;
        label.Tint = Color(0.05f, 0.1f, 0.15f, 1.0f);
        return button;
    }

    std::unique_ptr<World> GameWorld;
    std::unique_ptr<UiSystem> Ui;
    std::unique_ptr<PlayDriver> Driver;
};

}  // namespace Zentor::Engine::Testing
