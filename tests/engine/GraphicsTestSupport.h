// One hidden window and renderer shared by every drawing test of the engine, and a place for their pictures.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace Zentor::Engine::Testing {

struct Graphics {
    Window Screen{WindowSettings{"engine tests", 320, 240, false, false, true}};
    Renderer Drawing;
};

/// Made on first use and never torn down: the GL context outlives every texture the tests make, and the driver stays
/// loaded, so that the leak checker can name (and ignore) what the driver itself keeps.
inline Graphics& SharedGraphics() {
    static Graphics* graphics = new Graphics();
    return *graphics;
}

/// Tests that draw: the shared window exists before the test body makes its first GPU object.
class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override { SharedGraphics(); }
};

/// Where tests leave the pictures they draw, for a person to look at: the build folder's test-output.
inline std::filesystem::path PictureFolder() {
    std::filesystem::path folder = std::filesystem::current_path() / "test-output";
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace Zentor::Engine::Testing
