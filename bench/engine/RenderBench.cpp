// A battle's worth of drawing at the default window size: eight figures of ten parts each with drop shadows, a room
// of props, particles, and a UI layer of panels and text. About 20,000 triangles in about 150 draws.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/platform/Window.h"
#include "engine/render/Lines.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

namespace Zentor::Engine {
namespace {

// The draw items point at the meshes and materials held here, so a scene must stay where it was
// built and outlive each render of its items.
struct BattleScene {
    Mesh Body = Mesh::Cylinder(0.3f, 1.0f, 24);
    Mesh Head = Mesh::Sphere(0.3f, 24, 12);
    Mesh Prop = Mesh::Box();
    Mesh Rock = Mesh::Sphere(0.5f, 12, 6);
    Mesh Shadow = Mesh::Quad();
    Mesh Sparks;
    std::vector<std::unique_ptr<Material>> Materials;
    std::vector<DrawItem> Items;

    // Each material is allocated on its own, so the returned reference stays valid when the vector
    // grows. The constructor relies on this: it keeps `ground`, `shadow` and `glow` while adding
    // more.
    Material& Add(const char* shader, Color color) {
        Materials.push_back(std::make_unique<Material>(shader));
        Materials.back()->Properties.SetColor("_Color", color);
        return *Materials.back();
    }

    explicit BattleScene(const Camera& camera) {
        Material& ground = Add("Lit", {0.7f, 0.6f, 0.4f, 1.0f});
        Material& shadow = Add("Shadow", {0.0f, 0.0f, 0.0f, 0.5f});
        // Shadows and sparks blend with what is behind them, hence the transparent queue; with
        // culling off, their flat quads show from either side.
        shadow.State = {BlendMode::Alpha, CullMode::Off, true, false};
        shadow.Queue = RenderQueue::Transparent;
        Material& glow = Add("Particles", {1.0f, 0.7f, 0.3f, 1.0f});
        glow.State = {BlendMode::Additive, CullMode::Off, true, false};
        glow.Queue = RenderQueue::Transparent;
        Items.push_back({&Prop, &ground, glm::scale(glm::mat4(1.0f), {30.0f, 0.2f, 30.0f})});
        for (int figure = 0; figure < 8; ++figure) {
            // One material for each figure, shared by its ten parts; red rises from 0.2 to 0.9
            // over the eight.
            Material& look = Add("Matcap", {0.2f + 0.1f * figure, 0.5f, 0.6f, 1.0f});
            look.Properties.SetColor("_RimColor", {1.0f, 0.9f, 0.7f, 0.7f});
            // Figures 0 to 3 stand on the left and 4 to 7 mirror them on the right. Figure 5, for
            // example, has 5 % 4 = 1, so x = 1.5 + 1.2 = 2.7, and z = 1.5 as it is odd.
            float x = (figure < 4 ? -1.0f : 1.0f) * (1.5f + 1.2f * static_cast<float>(figure % 4));
            float z = static_cast<float>(figure % 2) * 1.5f;
            for (int part = 0; part < 10; ++part) {
                Mesh* mesh = part % 3 == 0 ? &Head : &Body;
                glm::mat4 place = glm::translate(glm::mat4(1.0f), {x + 0.1f * part, 0.3f * part, z});
                // The scale is applied to the mesh before the translation, so it halves the part
                // but not its distance from the origin.
                Items.push_back({mesh, &look, glm::scale(place, glm::vec3(0.5f))});
            }
            // 1.57 radians is about a quarter turn around x, which lays the upright quad flat.
            Items.push_back(
                {&Shadow, &shadow, glm::rotate(glm::translate(glm::mat4(1.0f), {x, 0.02f, z}), 1.57f, {1, 0, 0})});
        }
        for (int prop = 0; prop < 48; ++prop) {
            // Each prop has its own material even though the colours are equal, so the 48 props
            // bring 48 materials to the renderer.
            Material& stone = Add("Lit", {0.5f, 0.45f, 0.4f, 1.0f});
            glm::vec3 where(-12.0f + prop * 0.5f, 0.3f, 6.0f + (prop % 5));
            Items.push_back({prop % 2 == 0 ? &Rock : &Prop, &stone, glm::translate(glm::mat4(1.0f), where)});
        }
        std::vector<Particle> particles;
        for (int index = 0; index < 400; ++index) {
            particles.push_back({{-3.0f + 0.015f * index, 1.0f + 0.002f * index, -0.5f}, 0.15f, 0.1f * index});
        }
        // The quads are built once, for the camera as it stands now, so the camera must be placed
        // before the scene is made. All 400 sparks become one item, the last of 1 + 8 x 11 + 48 +
        // 1 = 138.
        BuildParticleQuads(particles, camera, Sparks);
        Items.push_back({&Sparks, &glow, glm::mat4(1.0f)});
    }
};

void BM_DrawBattleFrame(benchmark::State& state) {
    // The video driver has to be chosen before the window is created. A display or driver already
    // set in the environment is left alone.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    Window window(WindowSettings{"bench", 1280, 720, false, false, true});
    Renderer renderer;
    auto target = std::make_shared<RenderTexture>(1280, 720);
    Camera camera;
    camera.Target = target;
    camera.Clear = ClearMode::Sky;
    camera.Position = {0.0f, 3.0f, -10.0f};
    camera.LookAt({0.0f, 1.0f, 0.0f});
    renderer.Surroundings.Fog = true;
    Light sun;
    auto scene = std::make_unique<BattleScene>(camera);
    auto panel = Texture::Solid({30, 60, 80, 230});
    SpriteBatch batch(renderer);
    TextStyle style;
    style.Typeface = FontLibrary::Instance().Get("Lato");
    style.Size = 28.0f;
    // Laid out once, outside the loop, so the measured frames draw the text without laying it out.
    auto label = LayoutText("Turn 3  <color=#e6b84a>1200</color> gold", style, {40, 640, 600, 60});
    // One unit is one pixel of the target with y pointing up, so the panels at y = 40 are near the
    // bottom and the label at 640 near the top.
    glm::mat4 overlay = glm::orthoLH_NO(0.0f, 1280.0f, 0.0f, 720.0f, -1.0f, 1.0f);
    RenderStats stats;
    for (auto _ : state) {
        // Without the reset, the counters reported below would not be those of a single frame.
        renderer.ResetStats();
        renderer.Render(camera, scene->Items, std::span<const Light>(&sun, 1));
        batch.Begin(overlay);
        for (int bar = 0; bar < 8; ++bar) {
            batch.DrawQuad({40.0f + 150.0f * bar, 40, 140, 24}, panel.get());
            DrawText(batch, label, style);
        }
        batch.End();
        // Waits for the GPU, so that an iteration includes the drawing itself and not just the
        // issuing of commands.
        renderer.Finish();
        stats = renderer.Stats();
    }
    state.counters["draw_calls"] = stats.DrawCalls;
    state.counters["triangles"] = static_cast<double>(stats.Triangles);
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The libraries outlive this function, while the window and renderer end with it, so the scene
    // and the cached shaders and fonts are released while both still exist.
    scene.reset();
    ShaderLibrary::Instance().Clear();
    FontLibrary::Instance().Clear();
}
// Wall-clock time is used because time spent waiting for the GPU may not count as the thread's CPU
// time; it is also the base of the frames-per-second rate.
BENCHMARK(BM_DrawBattleFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
}  // namespace Zentor::Engine
