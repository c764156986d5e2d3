// Assets that need the GPU: pictures as textures and sprites, and materials that refer to them.
#include <gtest/gtest.h>

#include "../GraphicsTestSupport.h"
#include "BundleFixture.h"
#include "engine/assets/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiImage.h"

namespace Zentor::Engine {
namespace {

using Testing::BundleWriter;

class DrawnAssetTest : public Testing::GraphicsTest {};

TEST_F(DrawnAssetTest, SheetsGiveOneSpriteAPartSharingOneTexture) {
    BundleWriter writer("sheets");
    writer.Add("Levels", "Picture", Testing::PictureBytes(8, 4, {10, 20, 30, 255}));
    // Last() is used right after the Add whose settings it changes. Each part gives its name, then
    // x, y, width and height in pixels, counted from the top left.
    writer.Last().SubAssets = {{"Level1", 0, 0, 4, 2}, {"Level2", 4, 2, 4, 2}};
    writer.Last().Borders = {1, 1, 1, 1};
    writer.Last().PixelsPerUnit = 2;
    writer.Add("Outside", "Picture", Testing::PictureBytes(4, 4, {0, 0, 0, 255}));
    // The part starts at 2 and is 4 wide and high, so it would reach pixel 6 of a picture that
    // ends at 4. Opening still works; asking for the sprites throws.
    writer.Last().SubAssets = {{"Far", 2, 2, 4, 4}};
    auto bundle = writer.Open();

    auto sprites = bundle->LoadAssetWithSubAssets<Sprite>("Levels");
    // The whole picture comes first, followed by the two parts in the order they were listed.
    ASSERT_EQ(sprites.size(), 3U);
    EXPECT_EQ(sprites[0]->PixelSize(), glm::vec2(8.0f, 4.0f));
    EXPECT_TRUE(sprites[0]->HasBorders());
    EXPECT_FLOAT_EQ(sprites[0]->PixelsPerUnit, 2.0f);
    EXPECT_EQ(sprites[2]->Name, "Level2");
    EXPECT_EQ(sprites[2]->PixelSize(), glm::vec2(4.0f, 2.0f));
    // The top row of parts lies at the top of the texture, whose coordinates start at the bottom left.
    EXPECT_FLOAT_EQ(sprites[1]->Uv.Y, 0.5f);
    // Level2 starts at pixel 4 of 8, hence 0.5 across. Its rows end at 4 of 4, so its lower edge
    // is 1 - 4/4 = 0, while Level1 ends at row 2 and gets 1 - 2/4 = 0.5.
    EXPECT_FLOAT_EQ(sprites[2]->Uv.X, 0.5f);
    EXPECT_FLOAT_EQ(sprites[2]->Uv.Y, 0.0f);
    // These compare pointers, not pixels: the parts and a plain texture load must all share one
    // texture object.
    EXPECT_EQ(sprites[1]->Picture, sprites[0]->Picture);
    EXPECT_EQ(bundle->LoadAsset<Texture>("Levels"), sprites[0]->Picture);
    EXPECT_THROW(bundle->LoadAssetWithSubAssets<Sprite>("Outside"), BundleException);
}

TEST_F(DrawnAssetTest, UiImagesFindSpritesByAssetKey) {
    auto bundle = BundleWriter("uipics").Add("Frame", "Picture", Testing::PictureBytes(4, 4, {1, 1, 1, 255})).Open();
    EXPECT_EQ(SpriteNamed("uipics:Frame"), bundle->LoadAsset<Sprite>("Frame"));
    // A missing asset and an unknown bundle both surface as a FormatException, unlike the
    // BundleException of a direct load.
    EXPECT_THROW(SpriteNamed("uipics:Nothing"), Commons::FormatException);
    EXPECT_THROW(SpriteNamed("nowhere:Frame"), Commons::FormatException);
}

TEST_F(DrawnAssetTest, MaterialsTakeTheirShaderValuesAndTextures) {
    // Opened before the materials and held to the end of the test, because Gold names its texture
    // by the key "matpics:Coin".
    auto icons = BundleWriter("matpics").Add("Coin", "Picture", Testing::PictureBytes(2, 2, {9, 9, 9, 255})).Open();
    auto bundle = BundleWriter("materials")
                      .Add("Gold", "Material",
                           R"({"Shader":"Unlit","Queue":3000,"Blend":"Alpha","Floats":{"_Stealth":0.5},)"
                           R"("Vectors":{"_Color":[1,0.8,0.2]},"Textures":{"_MainTex":"matpics:Coin"}})")
                      .Add("Odd", "Material", R"({"Shader":"Unlit","Blend":"Sideways"})")
                      .Open();
    auto gold = bundle->LoadAsset<Material>("Gold");
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->Queue, 3000);
    EXPECT_EQ(gold->State.Blend, BlendMode::Alpha);
    EXPECT_FLOAT_EQ(gold->Properties.GetFloat("_Stealth"), 0.5f);
    // The file gives three numbers for the colour, and the fourth component is filled in as 1.
    EXPECT_EQ(gold->Properties.GetVector("_Color"), glm::vec4(1.0f, 0.8f, 0.2f, 1.0f));
    EXPECT_EQ(gold->Properties.GetTexture("_MainTex"), icons->LoadAsset<Texture>("Coin"));
    // The unknown blend mode is found when the material is loaded, so Gold beside it in the same
    // bundle is not affected.
    EXPECT_THROW(bundle->LoadAsset<Material>("Odd"), BundleException);
}

}  // namespace
}  // namespace Zentor::Engine
