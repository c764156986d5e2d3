/*
 * Draws through SpriteBatch into small off-screen targets and checks the pixels and draw counts
 * that come out. Canvas carries the drawing: building one clears a target to black and begins the
 * batch, the test then adds quads or text, and Finish ends the batch before reading the picture.
 * Positions are in pixels counted up from the bottom left, while picture rows count down from the
 * top, so height h on a canvas 100 high is row 99 - h. The veil and burn tests go through
 * DrawnThrough, which makes a fresh canvas for each picture, so one setting leaves no trace in the
 * next.
 */
#include "engine/render/SpriteBatch.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>

#include "engine/GraphicsTestSupport.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {
namespace {

using Testing::SharedGraphics;
using SpriteBatchTest = Testing::GraphicsTest;

/// A 16 x 16 frame: a 4-pixel gold border round a navy middle, a different colour in each corner so that a flipped
/// or rotated slice shows.
Image FramePicture() {
    Image picture(16, 16, {20, 30, 80, 255});
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The border takes pixels 0 to 3 and 12 to 15 each way, leaving a middle of 8 by 8.
            // Slices of 4 therefore cut exactly along its edge.
            bool border = x < 4 || y < 4 || x >= 12 || y >= 12;
            if (border) {
                picture.Set(x, y, {230, 180, 60, 255});
            }
        }
    }
    // The gold border looks the same whichever way it is turned, so this one red pixel is what
    // gives a flipped slice away.
    picture.Set(0, 0, {255, 0, 0, 255});  // top left
    return picture;
}

// A black target with a batch already begun on it. It serves for one picture: after Finish the
// batch is ended, and further quads are refused.
struct Canvas {
    std::shared_ptr<RenderTexture> Target;
    SpriteBatch Batch{SharedGraphics().Drawing};

    explicit Canvas(int width, int height) : Target(std::make_shared<RenderTexture>(width, height)) {
        Camera camera;
        camera.Target = Target;
        camera.Background = {0.0f, 0.0f, 0.0f, 1.0f};
        // Rendering no items still clears the target to the background. It must come before Begin,
        // which is handed only a projection and no target to draw to.
        SharedGraphics().Drawing.Render(camera, {});
        // One unit is one pixel, with the origin at the bottom left.
        Batch.Begin(glm::orthoLH_NO(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f));
    }

    Image Finish() {
        // Ending the batch draws what is still queued, so it has to come before the pixels are
        // read.
        Batch.End();
        return SharedGraphics().Drawing.ReadPixels(Target.get());
    }
};

/// A 100 by 100 canvas covered by one picture drawn through that material.
Image DrawnThrough(Material& material, const Texture& picture) {
    Canvas canvas(100, 100);
    canvas.Batch.SetMaterial(&material);
    canvas.Batch.DrawQuad({0, 0, 100, 100}, &picture);
    canvas.Batch.SetMaterial(nullptr);
    return canvas.Finish();
}

TEST_F(SpriteBatchTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    auto frame = Texture::FromImage(FramePicture(), TextureFilter::Nearest);
    Canvas canvas(100, 60);
    // On a canvas 60 high, this rectangle covers columns 10 to 89 and rows 10 to 49, so the
    // image's first pixel should land at (10, 10).
    canvas.Batch.DrawSliced({10, 10, 80, 40}, *frame, {4, 4, 4, 4});
    Image picture = canvas.Finish();
    EXPECT_EQ(picture.At(10, 10), glm::u8vec4(255, 0, 0, 255)) << "the image's top-left pixel lands top left";
    EXPECT_EQ(picture.At(12, 30), glm::u8vec4(230, 180, 60, 255)) << "left border";
    EXPECT_EQ(picture.At(50, 30), glm::u8vec4(20, 30, 80, 255)) << "stretched middle";
    EXPECT_EQ(picture.At(88, 48), glm::u8vec4(230, 180, 60, 255)) << "bottom-right corner keeps its 4 pixels";
    // The 4-pixel border begins at column 86 and row 46, so this is the last pixel of the middle
    // before the corner. A corner stretched with the frame would cover it.
    EXPECT_EQ(picture.At(85, 45), glm::u8vec4(20, 30, 80, 255));
    EXPECT_EQ(picture.At(5, 5), glm::u8vec4(0, 0, 0, 255)) << "nothing outside the rectangle";
}

TEST_F(SpriteBatchTest, ClippingGradientsAndFillsShapeWhatIsDrawn) {
    auto white = Texture::Solid({255, 255, 255, 255});
    Canvas canvas(100, 100);
    canvas.Batch.PushClip({0, 0, 50, 100});
    // The first colour belongs to the bottom edge and the second to the top. The quad fills rows
    // 80 to 99, so row 98 should be nearly red and row 81 nearly blue. The clip keeps columns 0 to
    // 49.
    canvas.Batch.DrawQuad({0, 0, 100, 20}, white.get(), QuadColors({1, 0, 0, 1}, {0, 0, 1, 1}));
    canvas.Batch.PopClip();
    // A quarter of 100 pixels fills columns 0 to 24, in rows 60 to 69. The probes at columns 20
    // and 30 stand on either side of that edge.
    canvas.Batch.DrawFilled({0, 30, 100, 10}, white.get(), {FillMethod::Horizontal, 0.25f});
    // This square covers columns 40 to 79 and rows 10 to 49, so its centre is near column 60, row
    // 30. The three probes each lie in a different quarter around it.
    canvas.Batch.DrawFilled({40, 50, 40, 40}, white.get(), {FillMethod::Radial360, 0.25f, 2, true});
    Image picture = canvas.Finish();
    // Rows are top first: y = 99 - height.
    EXPECT_EQ(picture.At(75, 90), glm::u8vec4(0, 0, 0, 255)) << "clipped away";
    glm::u8vec4 nearBottom = picture.At(25, 98);
    glm::u8vec4 nearTop = picture.At(25, 81);
    EXPECT_GT(nearBottom.r, 200);
    EXPECT_GT(nearTop.b, 200);
    EXPECT_EQ(picture.At(20, 64), glm::u8vec4(255, 255, 255, 255)) << "inside a quarter bar";
    EXPECT_EQ(picture.At(30, 64), glm::u8vec4(0, 0, 0, 255)) << "past a quarter bar";
    EXPECT_EQ(picture.At(70, 20), glm::u8vec4(255, 255, 255, 255)) << "a clockwise quarter from the top: upper right";
    EXPECT_EQ(picture.At(50, 20), glm::u8vec4(0, 0, 0, 255)) << "upper left stays empty";
    EXPECT_EQ(picture.At(70, 40), glm::u8vec4(0, 0, 0, 255)) << "lower right stays empty";
}

TEST_F(SpriteBatchTest, QuadsShareADrawUntilTheTextureOrMaterialChanges) {
    auto white = Texture::Solid({255, 255, 255, 255});
    auto black = Texture::Solid({0, 0, 0, 255});
    Material custom("UI");
    Canvas canvas(32, 32);
    for (int index = 0; index < 10; ++index) {
        canvas.Batch.PushClip({0, 0, 16, 32});  // clipping is done on the vertices: no new draw
        canvas.Batch.DrawQuad({static_cast<float>(index), 0, 4, 4}, white.get());
        canvas.Batch.PopClip();
    }
    canvas.Batch.DrawQuad({0, 10, 4, 4}, black.get());
    canvas.Batch.SetMaterial(&custom);
    canvas.Batch.DrawQuad({0, 20, 4, 4}, black.get());
    // The picture isn't needed, but ending the batch sends out the last queued quads, so the count
    // is complete.
    canvas.Finish();
    // The ten white quads make one draw, the black texture starts a second, and the custom
    // material starts a third although the texture stays the same.
    EXPECT_EQ(canvas.Batch.DrawCalls(), 3);
    // Each push above was matched by a pop, so the clip stack is empty and one more pop must
    // throw.
    EXPECT_THROW(canvas.Batch.PopClip(), Commons::InvalidOperationException);
    EXPECT_THROW(canvas.Batch.DrawQuad({0, 0, 1, 1}, white.get()), Commons::InvalidOperationException)
        << "drawing needs Begin";
}

TEST_F(SpriteBatchTest, PanelWithTaggedTextLooksRight) {
    Image frameImage(32, 32, {16, 40, 56, 235});
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (x < 3 || y < 3 || x >= 29 || y >= 29) {
                frameImage.Set(x, y, {214, 170, 90, 255});
            }
        }
    }
    auto frame = Texture::FromImage(frameImage);
    Canvas canvas(480, 160);
    canvas.Batch.DrawSliced({10, 10, 460, 140}, *frame, {8, 8, 8, 8}, QuadColors({0.7f, 0.7f, 0.8f, 1}, {1, 1, 1, 1}));
    TextStyle title;
    title.Typeface = FontLibrary::Instance().Get("Vollkorn");
    title.Size = 40;
    title.Horizontal = HorizontalAlignment::Center;
    title.Tint = {0.96f, 0.91f, 0.78f, 1.0f};
    title.OutlineWidth = 1.5f;
    auto heading = LayoutText("Victory", title, {20, 90, 440, 50});
    DrawText(canvas.Batch, heading, title);
    TextStyle body;
    body.Typeface = FontLibrary::Instance().Get("Lato");
    body.Size = 24;
    body.Tint = {0.96f, 0.91f, 0.78f, 1.0f};
    // The short form #f76 stands for #ff7766, or (255, 119, 102), and #e6b84a is (230, 184, 74).
    // The pixel ranges counted below are set around these two. The second tag is left open on
    // purpose.
    auto line = LayoutText("Deals <color=#f76>120</color> damage, then <color=#e6b84a>heals", body, {30, 20, 420, 60});
    DrawText(canvas.Batch, line, body);
    Image picture = canvas.Finish();
    picture.SavePng(Testing::PictureFolder() / "panel-with-text.png");

    int coral = 0;
    int gold = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            glm::u8vec4 pixel = picture.At(x, y);
            coral += pixel.r > 230 && pixel.g > 90 && pixel.g < 130 && pixel.b > 80 && pixel.b < 120 ? 1 : 0;
            // The frame's border, (214, 170, 90), falls in this range too where its tint is near
            // white, towards the top. Counting only below row 60 keeps that part out, while the
            // body text lies lower.
            gold += pixel.r > 210 && pixel.g > 165 && pixel.g < 200 && pixel.b < 100 && y > 60 ? 1 : 0;
        }
    }
    EXPECT_GT(coral, 30) << "the tagged number is coral";
    EXPECT_GT(gold, 30) << "an unclosed tag colours the rest of the line";
}

// A veiled picture comes into view from its middle: half veiled, its middle shows and its corners do not yet;
// unveiled, all of it shows as the plain UI shader draws it.
TEST_F(SpriteBatchTest, AVeiledPictureOpensFromItsMiddle) {
    auto white = Texture::Solid({255, 255, 255, 255});
    Material veiled("UIVeil");
    veiled.State = {BlendMode::Alpha, CullMode::Off, false, false};  // as a graphic's own material draws
    auto draw = [&](float veil) {
        // The one material is reused with a new value each time. That works because DrawnThrough
        // finishes its picture before returning.
        veiled.Properties.SetFloat("_Veil", veil);
        return DrawnThrough(veiled, *white);
    };
    Image half = draw(0.5f);
    EXPECT_GT(half.At(50, 50).r, 240) << "the middle is open";
    EXPECT_LT(half.At(2, 2).r, 20) << "the corners are still veiled";
    Image open = draw(0.0f);
    EXPECT_EQ(open.At(2, 2), glm::u8vec4(255, 255, 255, 255));
    EXPECT_EQ(open.At(50, 50), glm::u8vec4(255, 255, 255, 255));
}

// A burning picture: whole at 1, gone at 0, and halfway some of it gone, some still whole and an ember front between;
// its tint greys it.
TEST_F(SpriteBatchTest, ABurningPictureLosesItsPartsBehindAnEmberFrontAndItsTintGreysIt) {
    auto red = Texture::Solid({255, 0, 0, 255});
    Material burning("UIBurn");
    burning.State = {BlendMode::Alpha, CullMode::Off, false, false};
    auto draw = [&](float burn, float tint) {
        burning.Properties.SetFloat("_Burn", burn);
        burning.Properties.SetFloat("_Tint", tint);
        return DrawnThrough(burning, *red);
    };
    // Counts the pixels that pass the test. The bounds of 100 match the canvas DrawnThrough makes,
    // so a full count is 10,000.
    auto count = [](const Image& image, auto&& test) {
        int found = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                found += test(image.At(x, y)) ? 1 : 0;
            }
        }
        return found;
    };
    auto whole = [](glm::u8vec4 pixel) { return pixel == glm::u8vec4(255, 0, 0, 255); };
    auto gone = [](glm::u8vec4 pixel) { return pixel == glm::u8vec4(0, 0, 0, 255); };  // the black canvas shows
    // Neither the pure red picture nor the black canvas has any green, so green above 60 can only
    // come from the burning front.
    auto ember = [](glm::u8vec4 pixel) { return pixel.g > 60; };

    EXPECT_EQ(count(draw(1.0f, 0.0f), whole), 100 * 100);
    EXPECT_EQ(count(draw(0.0f, 0.0f), gone), 100 * 100);
    Image half = draw(0.5f, 0.0f);
    EXPECT_GT(count(half, gone), 1000);
    EXPECT_GT(count(half, whole), 1000);
    EXPECT_GT(count(half, ember), 100) << "a front of embers runs between what is gone and what is left";
    Image nearlyWhole = draw(0.8f, 0.0f);
    EXPECT_GT(count(nearlyWhole, whole), 8000) << "a little burn only singes it";

    // With burn at 1 nothing is missing, so the pixel in the middle shows the tint alone.
    Image grey = draw(1.0f, 1.0f);
    auto pixel = grey.At(50, 50);
    // Untouched red would differ by 255 here, while a grey has nearly equal channels. The limit on
    // red below also rules out a bright grey.
    EXPECT_LT(std::abs(int(pixel.r) - int(pixel.b)), 40) << "red turned grey";
    EXPECT_LT(pixel.r, 120);
}

}  // namespace
}  // namespace Zentor::Engine
