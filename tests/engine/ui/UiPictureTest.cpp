/*
 * Draws a large test panel into an off-screen target and checks chosen pixels of the saved picture
 * and the number of draw calls. The frame and disc sprites are painted in code; the other helpers
 * assemble the panel on the fixture's world. A test calls BuildPanel once, then Picture sets a
 * target of the wanted size, saves a frame through the driver and loads the file again. Screen
 * positions count y upwards from the bottom, while picture rows count down from the top, and
 * PixelOf converts between them. Colour checks are loose limits, not exact values.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/GraphicsTestSupport.h"
#include "engine/image/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFixture.h"

namespace Zentor::Engine {
namespace {

/// A rounded frame: a border of one colour round a vertical gradient, for nine-slicing with borders of radius + 4.
std::shared_ptr<Sprite> FrameSprite(const std::string& name, glm::u8vec4 border, glm::u8vec4 bottom, glm::u8vec4 top,
                                    int radius) {
    // Both borders of radius + 4 leave 8 pixels in the middle to stretch. For a radius of 14 the
    // picture is 44 wide, with 18 on each side.
    int size = radius * 2 + 16;
    Image picture(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // How far the pixel lies beyond the nearest corner's centre, or 0 between the two
            // centres. With radius 14 and size 44, columns 0 and 43 give 14, and columns 14 to 29
            // give 0.
            float cornerX =
                std::max({static_cast<float>(radius - x), static_cast<float>(x - (size - 1 - radius)), 0.0f});
            float cornerY =
                std::max({static_cast<float>(radius - y), static_cast<float>(y - (size - 1 - radius)), 0.0f});
            // Along a straight side one of the two parts is 0, so the same distance serves for the
            // sides and the round corners.
            float distance = std::sqrt(cornerX * cornerX + cornerY * cornerY);
            // The outline fades over one pixel. With radius 14 the coverage is 1 up to a distance
            // of 13.5, 0.5 at 14 and 0 from 14.5 on.
            float coverage = std::clamp(static_cast<float>(radius) + 0.5f - distance, 0.0f, 1.0f);
            // The border is 4 pixels thick on the arcs and on the straight sides, so the two join
            // without a step.
            bool edge =
                distance > static_cast<float>(radius) - 4.0f || x < 4 || y < 4 || x >= size - 4 || y >= size - 4;
            // Row 0 is the top of the picture and takes the top colour; dividing by size - 1 makes
            // the last row exactly the bottom colour.
            float along = static_cast<float>(y) / static_cast<float>(size - 1);
            glm::u8vec4 fill(glm::mix(glm::vec4(top), glm::vec4(bottom), along));
            glm::u8vec4 colour = edge ? border : fill;
            // Only alpha is scaled, so the soft outline keeps the border's colour as it fades out.
            // It multiplies the alpha passed in, so the see-through panel frame stays see-through.
            colour.a = static_cast<std::uint8_t>(std::lround(static_cast<float>(colour.a) * coverage));
            picture.Set(x, y, colour);
        }
    }
    auto sprite = Sprite::FromTexture(Texture::FromImage(picture), name);
    auto edge = static_cast<float>(radius + 4);
    // These borders cover the round corners and the painted edge, so slicing stretches only what
    // lies between them.
    sprite->Borders = {edge, edge, edge, edge};
    return sprite;
}

/// A white disc with a soft edge.
std::shared_ptr<Sprite> DiscSprite(int size) {
    Image picture(size, size);
    float radius = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's centre, hence the half added to each coordinate. In a disc
            // of 96 the pixel at (0, 47) is 47.503 from the centre, which leaves 0.497 of coverage
            // and an alpha of 127.
            float distance =
                glm::length(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - glm::vec2(radius));
            auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(radius - distance, 0.0f, 1.0f) * 255.0f));
            picture.Set(x, y, {255, 255, 255, alpha});
        }
    }
    return Sprite::FromTexture(Texture::FromImage(picture), "disc");
}

// Replaces the fixture's set-up, which builds the UI without a renderer, with one that draws
// through the shared test graphics. The helpers add to the current world, so BuildPanel is called
// once in a test.
class UiPictureTest : public Testing::UiFixture {
protected:
    void SetUp() override {
        Testing::SharedGraphics();
        Build(&Testing::SharedGraphics().Drawing);
        // Set after Build, which creates a new UiSystem and would drop a colour set earlier.
        Ui->ClearColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    }

    // Adds a label in its own box, with an off-white tint. The anchor is also the box's pivot, so
    // position is the distance between matching points of box and parent. The label is returned so
    // that callers can set its font, alignment or outline.
    Label& Text(GameObject& parent, const std::string& name, const std::string& text, glm::vec2 anchor,
                glm::vec2 position, glm::vec2 size, float fontSize) {
        auto& label = Box(parent, name, anchor, position, size).GetGameObject().AddComponent<Label>();
        label.Text = text;
        label.FontSize = fontSize;
        label.Tint = Color(0.95f, 0.91f, 0.8f, 1.0f);
        return label;
    }

    Button& FramedButton(GameObject& parent, const std::string& text, const std::shared_ptr<Sprite>& sprite) {
        // MakeButton names the object after its text with " Button" added, and the tests later
        // find it under that name. The position is left at zero because the row layout places the
        // button.
        auto& button = MakeButton(parent, text, {0, 0}, {240, 96});
        auto* image = button.GetComponent<UiImage>();
        image->Picture = sprite;
        image->Type = ImageType::Sliced;
        // White leaves the sprite's own colours unchanged; the tint set by MakeButton would colour
        // them.
        image->Tint = Color(1.0f);
        auto* label = button.GetGameObject().GetComponentInChildren<Label>();
        label->FontSize = 34;
        label->Font = "Lato-Bold";
        return button;
    }

    /// The test panel: a backdrop, a framed panel with a title, wrapped tinted text, a row of buttons (one
    /// disabled, one pressed), toggles, a slider, a clipped scrolled list, a cooldown pie and a turned badge.
    void BuildPanel() {
        auto gold = FrameSprite("gold", {120, 80, 20, 255}, {200, 140, 50, 255}, {250, 210, 110, 255}, 14);
        // The fill's alpha of 245 lets a little of the backdrop through, so pixels read from the
        // panel are a blend and not exactly these colours.
        auto panelFrame = FrameSprite("panel", {190, 150, 80, 255}, {14, 38, 52, 245}, {24, 62, 78, 245}, 22);
        auto slate = FrameSprite("slate", {70, 110, 120, 255}, {30, 60, 72, 255}, {44, 84, 96, 255}, 14);
        auto& root = MakeCanvas().GetGameObject();
        auto& backdrop = Box(root, "Backdrop", {0, 0}, {0, 0}, {0, 0});
        backdrop.Stretch();
        auto& sky = backdrop.GetGameObject().AddComponent<UiImage>();
        sky.Gradient = QuadColors(Color(0.03f, 0.07f, 0.14f, 1.0f), Color(0.05f, 0.25f, 0.3f, 1.0f));

        auto& panel = Box(root, "Panel", glm::vec2(0.5f), {0, 0}, {1200, 800});
        auto& frame = panel.GetGameObject().AddComponent<UiImage>();
        frame.Picture = panelFrame;
        frame.Type = ImageType::Sliced;
        auto& panelObject = panel.GetGameObject();

        auto& title = Text(panelObject, "Title", "Tidereach", {0.5f, 1.0f}, {0, -40}, {800, 100}, 72);
        title.Font = "Vollkorn";
        title.Horizontal = HorizontalAlignment::Center;
        title.Gradient = QuadColors(Color(0.85f, 0.55f, 0.15f, 1.0f), Color(1.0f, 0.9f, 0.55f, 1.0f));
        title.OutlineWidth = 3;
        title.OutlineColor = Color(0.1f, 0.05f, 0.0f, 1.0f);

        auto& body = Text(panelObject, "Body",
                          "The drowned coast wakes at dusk. Gather <color=#f4c542>four heroes</color>, brave the "
                          "<color=#e06050>tide caverns</color> and bring back what the sea took.",
                          {0.0f, 1.0f}, {60, -160}, {620, 200}, 30);
        body.LineSpacing = 1.1f;

        // Three buttons of 240 with two gaps of 32 take 784 of the 800 units.
        auto& row = Box(panelObject, "Buttons", {0.0f, 0.0f}, {60, 60}, {800, 96});
        auto& layout = row.GetGameObject().AddComponent<RowLayout>();
        layout.Spacing = 32;
        FramedButton(row.GetGameObject(), "Play", gold);
        FramedButton(row.GetGameObject(), "Heroes", slate);
        FramedButton(row.GetGameObject(), "Shop", slate).Interactable = false;

        auto& group = panelObject.AddComponent<ToggleGroup>();
        group.AllowSwitchOff = true;
        const char* toggleNames[] = {"Music", "Sound"};
        for (int index = 0; index < 2; ++index) {
            auto& box = Box(panelObject, toggleNames[index], {0.0f, 0.0f},
                            {60.0f + 260.0f * static_cast<float>(index), 200}, {56, 56});
            auto& background = box.GetGameObject().AddComponent<UiImage>();
            background.Picture = slate;
            background.Type = ImageType::Sliced;
            auto& toggle = box.GetGameObject().AddComponent<Toggle>();
            auto& mark = Box(box.GetGameObject(), "Mark", glm::vec2(0.5f), {0, 0}, {28, 28});
            toggle.Checkmark = &mark.GetGameObject().AddComponent<UiImage>();
            toggle.Checkmark->Tint = Color(0.96f, 0.77f, 0.26f, 1.0f);
            // The first toggle is on and the second off, so the panel shows both looks. The
            // checkmark is assigned before this call.
            toggle.SetIsOn(index == 0);
            // Anchor and pivot are at the right middle, so the caption's right edge lies 180
            // beyond the box. At 160 wide it starts 20 after the box, and it ends 236 from the
            // box's left edge, short of the next toggle at 260.
            Text(box.GetGameObject(), "Caption", toggleNames[index], {1.0f, 0.5f}, {180, 0}, {160, 56}, 30).Vertical =
                VerticalAlignment::Middle;
        }

        auto& track = Box(panelObject, "Volume", {0.0f, 0.0f}, {60, 300}, {620, 24});
        auto& trackImage = track.GetGameObject().AddComponent<UiImage>();
        trackImage.Picture = slate;
        trackImage.Type = ImageType::Sliced;
        auto& slider = track.GetGameObject().AddComponent<Slider>();
        auto& fill = Box(track.GetGameObject(), "Fill", {0, 0}, {0, 0}, {0, 0});
        fill.Stretch();
        auto& fillImage = fill.GetGameObject().AddComponent<UiImage>();
        fillImage.Picture = gold;
        fillImage.Type = ImageType::Sliced;
        // The fill is attached before the value is set, and the slider decides how much of the
        // track it covers.
        slider.FillRect = &fill;
        slider.SetValue(0.65f);

        auto& view = Box(panelObject, "List", {1.0f, 1.0f}, {-60, -160}, {400, 440});
        auto& viewImage = view.GetGameObject().AddComponent<UiImage>();
        viewImage.Tint = Color(0.02f, 0.08f, 0.12f, 0.8f);
        // Starts with no height; the fitter sets it from the rows. Six rows of 88, five gaps of 12
        // and 16 of padding at each end make 620.
        auto& content = Box(view.GetGameObject(), "Content", {0.5f, 1.0f}, {0, 0}, {400, 0});
        auto& column = content.GetGameObject().AddComponent<RowLayout>();
        column.Direction = LayoutDirection::Vertical;
        column.Spacing = 12;
        column.Padding = {16, 16, 16, 16};
        content.GetGameObject().AddComponent<SizeFitter>().VerticalFit = FitMode::PreferredSize;
        auto& scroll = view.GetGameObject().AddComponent<ScrollView>();
        scroll.Content = &content;
        scroll.Horizontal = false;
        const char* heroes[] = {"Mara of the Reef", "Old Tolan", "Ysolde", "Brine Witch", "Kesh", "The Lantern Man"};
        for (const char* hero : heroes) {
            // A width of 368 is the content's 400 less the padding of 16 on both sides. The column
            // does not control widths, so it has to be given here.
            auto& item = Box(content.GetGameObject(), hero, {0, 1}, {0, 0}, {368, 88});
            auto& itemImage = item.GetGameObject().AddComponent<UiImage>();
            itemImage.Picture = slate;
            itemImage.Type = ImageType::Sliced;
            Text(item.GetGameObject(), "Name", hero, {0.0f, 0.5f}, {24, 0}, {320, 88}, 30).Vertical =
                VerticalAlignment::Middle;
        }
        // Has to come before the scroll position is set: until the rows are measured the content
        // is 0 high and there is no distance to scroll. Afterwards it is 620 in a view of 440,
        // which leaves 180.
        RebuildLayoutNow(content);
        // A place between the two ends, so there is content hidden beyond the view that must be
        // clipped.
        scroll.SetVerticalNormalizedPosition(0.6f);

        auto& pie = Box(panelObject, "Cooldown", {1.0f, 0.0f}, {-60, 60}, {96, 96});
        auto& pieImage = pie.GetGameObject().AddComponent<UiImage>();
        // The disc is painted at 96 pixels to match the box of 96 units, so at a scale of 1 it is
        // drawn at its own size.
        pieImage.Picture = DiscSprite(96);
        pieImage.Type = ImageType::Filled;
        pieImage.Method = FillMethod::Radial360;
        pieImage.FillOrigin = 2;
        pieImage.FillAmount = 0.7f;
        pieImage.Tint = Color(0.4f, 0.75f, 0.85f, 1.0f);

        // The pivot is the top-right corner, and the offset pushes it 20 units beyond the panel's
        // own corner. The negative angle turns the badge clockwise about that pivot, and its
        // label, being a child, turns with it.
        auto& badge = Box(panelObject, "Badge", {1.0f, 1.0f}, {20, 20}, {150, 60});
        badge.GetGameObject().GetTransform().SetLocalEulerAngles({0, 0, -12});
        auto& badgeImage = badge.GetGameObject().AddComponent<UiImage>();
        badgeImage.Picture = gold;
        badgeImage.Type = ImageType::Sliced;
        auto& badgeText = Text(badge.GetGameObject(), "New", "New!", glm::vec2(0.5f), {0, 0}, {150, 60}, 32);
        badgeText.Font = "Lato-Bold";
        badgeText.Horizontal = HorizontalAlignment::Center;
        badgeText.Vertical = VerticalAlignment::Middle;
        badgeText.Tint = Color(0.2f, 0.1f, 0.02f, 1.0f);
    }

    Image Picture(glm::ivec2 size, const std::string& name) {
        // A new target is made for each picture, so the size of the earlier one does not matter.
        Ui->Target = std::make_shared<RenderTexture>(size.x, size.y);
        auto file = Testing::PictureFolder() / name;
        Driver->SavePicture(file);
        // Loaded back from the file, so the checks look at the picture that was written to disk.
        return Image::Load(file);
    }

    /// The picture's pixel (rows top first) at the centre of object's rectangle, moved by offset screen pixels.
    glm::ivec2 PixelOf(const std::string& object, glm::vec2 offset = {0, 0}) {
        // The midpoint of two opposite corners is the centre whatever the pivot or rotation. This
        // holds for the panel's overlay canvas, where world positions are pixels, and an object
        // with this name must exist.
        auto corners = RectOf(*GameWorld->FindObject(object)).WorldCorners();
        glm::vec2 screen = glm::vec2(corners[0] + corners[2]) * 0.5f + offset;
        // The offset is added before the flip, so a positive y moves up the screen. With 720 rows,
        // screen y 0 becomes row 719.
        return {static_cast<int>(screen.x), Ui->ScreenSize.y - 1 - static_cast<int>(screen.y)};
    }
};

TEST_F(UiPictureTest, TheTestPanelDrawsCleanlyAtEveryWindowShape) {
    BuildPanel();
    // Press and hold "Heroes" so that its pressed look shows.
    const glm::ivec2 sizes[] = {{1280, 720}, {2560, 1080}};
    // The same panel is used for both shapes, so the second round also checks that an existing
    // layout follows a new window size.
    for (auto size : sizes) {
        std::string name = "ui-panel-" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
        Ui->Target = std::make_shared<RenderTexture>(size.x, size.y);
        // A frame is run on the new target before the button's position is read; otherwise the
        // press could use a place from the previous shape.
        Driver->Step();
        glm::vec2 heroes = RectOf(*GameWorld->FindObject("Heroes Button")).ScreenPosition();
        // Only the press is queued before the picture and the release comes after it, so the
        // button is held while it is drawn.
        Driver->QueuePointer({PointerPhase::Down, 0, 1, heroes});
        Image picture = Picture(size, name);
        Driver->QueuePointer({PointerPhase::Up, 0, 1, heroes});
        // Handles the release, so the button does not go into the next round still pressed. The
        // draw calls checked next belong to the latest frame, not to a sum of frames.
        Driver->Step();
        EXPECT_LE(Ui->LastDrawCalls(), 40) << "batched: a draw a texture change, not a draw an element";

        auto at = [&](glm::ivec2 pixel) { return glm::ivec4(picture.At(pixel.x, pixel.y)); };
        // The panel is 1200 of at least 1920 units wide and centred, so a pixel 5 from the left
        // edge shows only the backdrop.
        glm::ivec4 backdrop = at({5, size.y / 2});
        EXPECT_LT(backdrop.r, 40) << name << ": the backdrop's deep colour at the window's edge";
        EXPECT_GT(backdrop.b, backdrop.r);
        // The three buttons are sampled at the same offset, 40 pixels left of the centre and 10
        // above it, so their colours can be compared.
        glm::ivec4 play = at(PixelOf("Play Button", {-40, 10}));
        EXPECT_GT(play.r, 180) << name << ": the gold button";
        glm::ivec4 shop = at(PixelOf("Shop Button", {-40, 10}));
        glm::ivec4 heroesPressed = at(PixelOf("Heroes Button", {-40, 10}));
        EXPECT_LT(shop.r + shop.g + shop.b, 200) << name << ": the disabled look is dimmer";
        EXPECT_LT(heroesPressed.g, 90) << name << ": the pressed look is darker";
        // The list is scrolled part way: nothing of it shows below its viewport.
        glm::vec2 listBottom = RectOf(*GameWorld->FindObject("List")).ScreenPosition();
        auto corners = RectOf(*GameWorld->FindObject("List")).WorldCorners();
        // Rows count downwards, so adding 6 moves to a row below the view's bottom edge.
        int belowList = size.y - 1 - static_cast<int>(corners[0].y) + 6;
        glm::ivec4 underList = at({static_cast<int>(listBottom.x), belowList});
        EXPECT_LT(std::abs(underList.g - underList.b), 60) << name << ": the panel shows under the list";
        int textPixels = 0;
        glm::ivec2 titleCentre = PixelOf("Title", {0, -4});
        // Looks along one row of 200 pixels through the title. Strong red and green with little
        // blue picks out the gold letters and passes over the dark outline and the blue-green
        // panel; a low count is enough, since much of the row is gaps.
        for (int x = titleCentre.x - 100; x < titleCentre.x + 100; ++x) {
            glm::ivec4 pixel = at({x, titleCentre.y});
            textPixels += pixel.r > 200 && pixel.g > 120 && pixel.b < 120 ? 1 : 0;
        }
        EXPECT_GT(textPixels, 10) << name << ": the title's golden letters";
    }
}

// What a frame of the panel costs to draw at the default window, printed for the record; the draw calls are held to
// the batching the UI promises.
TEST_F(UiPictureTest, TheTestPanelDrawsAFrameInAFewCalls) {
    BuildPanel();
    Ui->Target = std::make_shared<RenderTexture>(1280, 720);
    // One picture is drawn before the clock starts, which keeps the work of a first frame out of
    // the average.
    Picture({1280, 720}, "ui-panel-timed.png");
    auto& renderer = Testing::SharedGraphics().Drawing;
    constexpr int Frames = 20;
    // Reset after that picture, so the draw calls counted belong to the timed frames.
    renderer.ResetStats();
    auto start = std::chrono::steady_clock::now();
    std::clock_t processorStart = std::clock();
    for (int frame = 0; frame < Frames; ++frame) {
        // Runs the world directly with a fixed time step, so the steps are the same however long a
        // frame takes to draw.
        GameWorld->RunFrame(1.0 / 30.0, true);
        // Called inside the loop, so that finishing a frame's drawing is part of the time measured
        // for it.
        renderer.Finish();
    }
    double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / Frames;
    // Processor time counts the driver's rasteriser threads too, and hardly moves with what else the machine runs.
    double processorMilliseconds =
        1000.0 * static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC / Frames;
    std::printf("the UI test panel at 1280x720 on %s: %d draw calls, %.2f ms a frame (%.2f ms of processor time)\n",
                renderer.DriverName().c_str(), renderer.Stats().DrawCalls / Frames, milliseconds,
                processorMilliseconds);
    // The counter adds up over the 20 frames, so it is divided before being held to the same limit
    // of 40 as a single frame in the other test.
    EXPECT_LE(renderer.Stats().DrawCalls / Frames, 40);
}

}  // namespace
}  // namespace Zentor::Engine
