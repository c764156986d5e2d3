// What the built-in shaders make of the values a room publishes for everything drawn: its sun in the sky, its wind
// on parts that give with it, its terrain under the ground parts, its matcap on the figures and its panorama of
// mist in the fog; and of an object's own brightness offset. Unset or at their neutral value, each changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/GraphicsTestSupport.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace Zentor::Engine {
namespace {

using Testing::SharedGraphics;

// Gives each test the same small target, a level camera 10 units back looking along +z, and a dim
// sky. Tests draw once as a baseline, publish a value in ShaderGlobals, draw again and compare the
// two pictures at pixels found from world positions. The globals and the renderer's Surroundings
// outlive a test, so TearDown resets both.
class SharedSceneValuesTest : public Testing::GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        Target = std::make_shared<RenderTexture>(160, 90);
        View.Target = Target;
        View.Clear = ClearMode::Sky;
        View.Position = {0.0f, 2.0f, -10.0f};
        View.LookAt({0.0f, 2.0f, 0.0f});
        Drawing().Surroundings.SkyTop = {0.05f, 0.1f, 0.2f, 1.0f};
        Drawing().Surroundings.SkyHorizon = {0.3f, 0.3f, 0.35f, 1.0f};
        Drawing().Surroundings.SkyBottom = {0.1f, 0.1f, 0.1f, 1.0f};
    }

    void TearDown() override {
        // Without this, a sun or wind published by one test would already be in the next one's
        // baseline picture, and the comparison would prove nothing.
        ShaderGlobals::Shared().Clear();
        Drawing().Surroundings = {};
        GraphicsTest::TearDown();
    }

    static Renderer& Drawing() { return SharedGraphics().Drawing; }

    // Renders the items under one fixed light and reads the target back at once. As light and
    // target stay the same, two pictures differ only by what the test changed between the calls.
    Image Draw(const std::vector<DrawItem>& items) {
        Light sun;
        sun.Direction = {0.3f, -1.0f, 0.5f};
        Drawing().Render(View, items, std::span<const Light>(&sun, 1));
        return Drawing().ReadPixels(Target.get());
    }

    // Finds the picture pixel where a world point lands, turning the upward screen height into a
    // downward row: on this target of 90 rows, a height of 0 becomes row 89. It uses the camera as
    // it stands now, so a test that moves View must do so before asking.
    glm::ivec2 PixelOf(glm::vec3 world) const {
        glm::vec3 screen = View.WorldToScreenPoint(world, Target->Size());
        return {static_cast<int>(screen.x), Target->Height() - 1 - static_cast<int>(screen.y)};
    }

    std::shared_ptr<RenderTexture> Target;
    Camera View;
};

// Adds the three colour channels as ints, so the sum can't wrap: it runs from 0 for black to 765
// for white. Alpha is left out.
int Brightness(glm::u8vec4 pixel) {
    return pixel.r + pixel.g + pixel.b;
}

TEST_F(SharedSceneValuesTest, ASunPlacedByTheSceneShinesInTheSkyWhereItStands) {
    glm::vec3 sunPlace{30.0f, 8.0f, 150.0f};
    glm::ivec2 sunPixel = PixelOf(sunPlace);
    // The sun's mirror image across the middle of the view: same height and distance, but far
    // enough to the side to show only the sky gradient.
    glm::ivec2 farPixel = PixelOf({-30.0f, 8.0f, 150.0f});
    Image without = Draw({});
    ShaderGlobals::Shared().SetVector("_Sun", glm::vec4(sunPlace, 0.0f));
    Image with = Draw({});

    EXPECT_GT(Brightness(with.At(sunPixel.x, sunPixel.y)), 600) << "a bright disc where the sun stands";
    EXPECT_LT(Brightness(without.At(sunPixel.x, sunPixel.y)), 300);
    EXPECT_NEAR(Brightness(with.At(farPixel.x, farPixel.y)), Brightness(without.At(farPixel.x, farPixel.y)), 30)
        << "the rest of the sky keeps its gradient";
}

TEST_F(SharedSceneValuesTest, PartsThatSwayBowDownwindByTheWindsStrengthAndOthersStandStill) {
    Mesh reed = Mesh::Box({0.3f, 4.0f, 0.3f});
    Material swaying("Unlit");
    swaying.Properties.SetColor("_Color", {1.0f, 1.0f, 1.0f, 1.0f});
    swaying.Properties.SetFloat("_WindSway", 0.25f);
    Material stiff = swaying;
    stiff.Properties.SetFloat("_WindSway", 0.0f);
    // The reed stands with its middle at 2 units; its tip, 2 units above that, would bow by 0.25 x 2 x 2 = 1 unit.
    auto tipColumn = [&](Material& look) {
        // Finds where the reed's tip stands: the mean column of the nearly white pixels in the row
        // at height 3.9, just under the top at 4. The sky's brightest colour adds up to about 242,
        // far below the limit of 700, so only the reed is counted.
        Image picture = Draw({{&reed, &look, glm::translate(glm::mat4(1.0f), {0.0f, 2.0f, 0.0f})}});
        int row = PixelOf({0.0f, 3.9f, 0.0f}).y;
        int sum = 0;
        int count = 0;
        for (int x = 0; x < picture.Width(); ++x) {
            if (Brightness(picture.At(x, row)) > 700) {
                sum += x;
                ++count;
            }
        }
        // No column is negative, so -1 marks a reed that wasn't found. The assertion on the calm
        // picture stops the test before such a value is used as the reference.
        return count > 0 ? static_cast<float>(sum) / static_cast<float>(count) : -1.0f;
    };
    // Drawn before any wind is published, though the material already has its sway, so this is the
    // upright position.
    float calm = tipColumn(swaying);
    ASSERT_GE(calm, 0.0f);
    // Blowing along +x: the object's forward turned a quarter to the right.
    glm::quat towardsX = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    ShaderGlobals::Shared().SetMatrix("_WindDirection", glm::mat4_cast(towardsX));
    ShaderGlobals::Shared().SetFloat("_WindStrength", 1.0f);
    float blown = tipColumn(swaying);
    float unmoved = tipColumn(stiff);

    // Measures how many pixels one world unit covers at the tip's height and depth, so the
    // expected bow follows from the camera and target size. Both ends are cut to whole pixels,
    // which the tolerance of 1.5 has to absorb.
    float unitInPixels = static_cast<float>(PixelOf({1.0f, 3.9f, 0.0f}).x - PixelOf({0.0f, 3.9f, 0.0f}).x);
    EXPECT_NEAR(blown - calm, unitInPixels, 1.5f) << "the tip bows one unit downwind";
    EXPECT_NEAR(unmoved, calm, 0.5f) << "a part without sway stands still";
}

TEST_F(SharedSceneValuesTest, GroundPartsArePatchedOverThePublishedTerrainAndOtherPartsStayEven) {
    // Moved up and tilted down so that the floor fills the lower part of the picture, where the
    // samples are taken.
    View.Position = {0.0f, 12.0f, -6.0f};
    View.LookAt({0.0f, 0.0f, 6.0f});
    Mesh floor = Mesh::Box({40.0f, 0.2f, 40.0f});
    Material lit("Lit");
    lit.Properties.SetColor("_Color", {0.6f, 0.6f, 0.6f, 1.0f});
    lit.Properties.SetFloat("_TerrainMottle", 1.0f);
    Material plain = lit;
    plain.Properties.SetFloat("_TerrainMottle", 0.0f);
    glm::mat4 place = glm::translate(glm::mat4(1.0f), {0.0f, -0.1f, 10.0f});
    // Returns the gap between the darkest and brightest of 270 samples: 30 columns from 20 to 136
    // by 9 rows from 50 to 82. The limits start the wrong way round, at 765 and 0, so the first
    // sample replaces both.
    auto spread = [&](Material& look) {
        Image picture = Draw({{&floor, &look, place}});
        int low = 255 * 3;
        int high = 0;
        for (int x = 20; x < 140; x += 4) {
            for (int y = 50; y < 85; y += 4) {
                low = std::min(low, Brightness(picture.At(x, y)));
                high = std::max(high, Brightness(picture.At(x, y)));
            }
        }
        return high - low;
    };
    // Light may already vary across an even floor, so this spread is the reference for the other
    // two, rather than 0.
    int withoutTerrain = spread(lit);
    // These match the floor's own placing: 40 by 40 units, and its middle at z = 10 given as a
    // share of its depth, 10 / 40 = 0.25.
    ShaderGlobals::Shared().SetVector("_UV", {40.0f, 40.0f, 0.0f, 10.0f / 40.0f});
    int patched = spread(lit);
    int evenPart = spread(plain);

    EXPECT_GT(patched, withoutTerrain + 40) << "darker and lighter patches over the terrain";
    EXPECT_NEAR(evenPart, withoutTerrain, 6) << "a part that is not ground is left as it was";
}

TEST_F(SharedSceneValuesTest, DustSettlesOnFacesTurnedToThePublishedDirectionAndNowhereElse) {
    View.Position = {0.0f, 6.0f, -8.0f};
    View.LookAt({0.0f, 0.5f, 0.0f});
    Mesh block = Mesh::Box({3.0f, 1.0f, 3.0f});
    Material stone("Lit");
    stone.Properties.SetColor("_Color", {0.3f, 0.25f, 0.2f, 1.0f});
    std::vector<DrawItem> items{{&block, &stone, glm::translate(glm::mat4(1.0f), {0.0f, 0.5f, 0.0f})}};
    // The block is 1 high with its middle at 0.5, so its top lies at height 1. It is 3 deep, so
    // the face towards the camera is at z = -1.5.
    glm::ivec2 top = PixelOf({0.0f, 1.0f, 0.0f});
    glm::ivec2 front = PixelOf({0.0f, 0.5f, -1.5f});
    Image clean = Draw(items);
    // Straight up: the top's normal agrees with it fully (a dot product of 1), while the front's
    // is at right angles to it (0).
    ShaderGlobals::Shared().SetVector("_VecDirection", {0.0f, 1.0f, 0.0f, 0.0f});
    ShaderGlobals::Shared().SetFloat("_Additive", 0.5f);
    ShaderGlobals::Shared().SetFloat("_Multiply", 0.8f);
    Image dusty = Draw(items);

    EXPECT_GT(Brightness(dusty.At(top.x, top.y)), Brightness(clean.At(top.x, top.y)) + 40) << "the top takes the dust";
    EXPECT_NEAR(Brightness(dusty.At(front.x, front.y)), Brightness(clean.At(front.x, front.y)), 3)
        << "a face across the direction is left as it was";
}

// Compares byte for byte with no tolerance. The sizes are checked first because std::equal reads
// as many bytes from the right picture as the left one has.
bool SamePixels(const Image& left, const Image& right) {
    return left.ByteSize() == right.ByteSize() && std::equal(left.Data(), left.Data() + left.ByteSize(), right.Data());
}

/// A picture of one colour, big enough to count as given (a single texel is the renderer's stand-in for none).
std::shared_ptr<Texture> Plain(glm::u8vec4 colour) {
    return Texture::FromImage(Image(8, 8, colour));
}

TEST_F(SharedSceneValuesTest, ARoomsMatcapShadesFiguresByItsStrengthAndChangesNothingAtZero) {
    Mesh ball = Mesh::Sphere(1.0f, 24, 12);
    Material figure("Matcap");
    figure.Properties.SetColor("_Color", {0.8f, 0.8f, 0.8f, 1.0f});
    std::vector<DrawItem> items{{&ball, &figure, glm::translate(glm::mat4(1.0f), {0.0f, 2.0f, 0.0f})}};
    // The ball has radius 1 around z = 0, so this is the point of its surface nearest the camera.
    glm::ivec2 middle = PixelOf({0.0f, 2.0f, -1.0f});
    auto& globals = ShaderGlobals::Shared();
    Image before = Draw(items);

    globals.SetTexture("_MatLight", Plain({255, 40, 40, 255}));
    // The texture is already set here, so an unchanged picture shows that the strength alone
    // switches it off.
    globals.SetFloat("_MatcapStrength", 0.0f);
    EXPECT_TRUE(SamePixels(Draw(items), before)) << "a room's matcap at strength 0 changes no pixel";

    globals.SetFloat("_MatcapStrength", 0.6f);
    Image red = Draw(items);
    glm::u8vec4 was = before.At(middle.x, middle.y);
    glm::u8vec4 now = red.At(middle.x, middle.y);
    // The figure's own colour is an even grey and the matcap is mostly red, so green should fall
    // and red should lead it clearly.
    EXPECT_LT(now.g + 40, was.g) << "the figure takes the matcap's colour";
    EXPECT_GT(now.r, now.g + 60);

    // The strength stays at 0.6, so this covers the opposite case to the one above: a strength
    // with nothing to apply.
    globals.SetTexture("_MatLight", nullptr);
    EXPECT_TRUE(SamePixels(Draw(items), before)) << "a strength without a matcap changes nothing";
}

TEST_F(SharedSceneValuesTest, TheFogTakesTheRoomsMistPanoramaAndIsPlainWithoutOne) {
    Drawing().Surroundings.Fog = true;
    Drawing().Surroundings.FogColor = {0.3f, 0.3f, 0.3f, 1.0f};
    Drawing().Surroundings.FogStart = 5.0f;
    Drawing().Surroundings.FogEnd = 40.0f;
    Mesh wall = Mesh::Box({60.0f, 20.0f, 1.0f});
    Material lit("Lit");
    lit.Properties.SetColor("_Color", {0.5f, 0.5f, 0.5f, 1.0f});
    // The wall is 1 thick, so its near face is at z = 29.5. That is 39.5 units ahead of the
    // camera, close to FogEnd at 40, so the fog weighs heavily on it.
    std::vector<DrawItem> items{{&wall, &lit, glm::translate(glm::mat4(1.0f), {0.0f, 2.0f, 30.0f})}};
    auto& globals = ShaderGlobals::Shared();
    Image plain = Draw(items);

    // A panorama whose left half (seen to the left, heading below 0) is green mist and whose right half is clear.
    Image panorama(16, 4, {40, 220, 60, 255});
    for (int x = 8; x < 16; ++x) {
        for (int y = 0; y < 4; ++y) {
            // The colour is the same green as on the left and only alpha drops to 0, so any
            // difference between the halves comes from alpha.
            panorama.Set(x, y, {40, 220, 60, 0});
        }
    }
    // Nearest filtering keeps the two halves from blending into each other where they meet.
    globals.SetTexture("_GlobalFogTexture", Texture::FromImage(panorama, TextureFilter::Nearest));
    Image misty = Draw(items);
    glm::ivec2 left = PixelOf({-12.0f, 2.0f, 29.5f});
    glm::ivec2 right = PixelOf({12.0f, 2.0f, 29.5f});
    glm::u8vec4 leftWas = plain.At(left.x, left.y);
    glm::u8vec4 leftNow = misty.At(left.x, left.y);
    EXPECT_GT(leftNow.g, leftWas.g + 40) << "the fog to the left turns to the panorama's green";
    EXPECT_LT(leftNow.r, leftWas.r);
    // Only the fog is switched off and the panorama stays set. This picture then serves as the
    // reference both for clear mist and for a room without fog.
    Drawing().Surroundings.Fog = false;
    Image unfogged = Draw(items);
    // Shows that plain fog does change this pixel. Otherwise the next check would pass even if the
    // panorama had no effect.
    EXPECT_NE(plain.At(right.x, right.y), unfogged.At(right.x, right.y));
    EXPECT_EQ(misty.At(right.x, right.y), unfogged.At(right.x, right.y)) << "clear mist thins the fog away";
    globals.SetTexture("_GlobalFogTexture", nullptr);
    EXPECT_TRUE(SamePixels(Draw(items), unfogged)) << "a room without fog ignores its panorama";
    // The fog's colour and distances haven't been touched since the first picture, so switching it
    // back on must give exactly that picture again.
    Drawing().Surroundings.Fog = true;
    EXPECT_TRUE(SamePixels(Draw(items), plain)) << "without a panorama the fog is the plain colour";
}

TEST_F(SharedSceneValuesTest, AnObjectsOffsetBrightensOrDimsItInPowersOfTwoAndZeroLeavesIt) {
    Mesh shard = Mesh::Box({2.0f, 2.0f, 0.2f});
    Material glow("Unlit");
    // Dark enough that doubling stays clear of the top of the range: 0.25 is about 64 of 255, so
    // one step up gives about 128 and one step down about 32.
    glow.Properties.SetColor("_Color", {0.25f, 0.2f, 0.15f, 1.0f});
    glm::mat4 place = glm::translate(glm::mat4(1.0f), {0.0f, 2.0f, 0.0f});
    glm::ivec2 middle = PixelOf({0.0f, 2.0f, -0.1f});
    // An empty optional leaves _Offset unset, which lets the test tell "not given" from "given as
    // 0". The item points at the local properties, which is enough because Draw renders and reads
    // back before they go out of scope.
    auto draw = [&](std::optional<float> offset) {
        MaterialProperties own;
        if (offset) {
            own.SetFloat("_Offset", *offset);
        }
        return Draw({{&shard, &glow, place, 0, &own}});
    };
    Image plain = draw(std::nullopt);
    EXPECT_TRUE(SamePixels(draw(0.0f), plain)) << "an offset of 0 changes no pixel";
    float base = plain.At(middle.x, middle.y).r;
    EXPECT_NEAR(draw(1.0f).At(middle.x, middle.y).r, base * 2.0f, 2) << "one step up doubles the light";
    EXPECT_NEAR(draw(-1.0f).At(middle.x, middle.y).r, base / 2.0f, 2) << "one step down halves it";
}

}  // namespace
}  // namespace Zentor::Engine
