// A jointed figure, skinned to its skeleton and posed by a clip through an animator, cheering inside a cloud of
// sparks: saved as a picture to look at.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GraphicsTestSupport.h"
#include "engine/animation/AnimationTestSupport.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/WorldFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace Zentor::Engine {
namespace {

using Testing::Constant;
using Testing::Line;

// Joint is the last segment of a path in JointPaths, such as ArmL for Hips/Spine/ArmL.
struct Part {
    const char* Joint;
    glm::vec3 Size;
    glm::vec3 Centre;  // in the figure's space, at rest
};

const std::vector<std::string>& JointPaths() {
    // The order here is the joint numbering: vertices store an index into it, the bind poses are
    // pushed in it and the skeleton is built from it. Being static, it also lets iterators from
    // separate calls belong to one vector.
    static const std::vector<std::string> paths = {
        "Hips", "Hips/Spine", "Hips/Spine/Head", "Hips/Spine/ArmL", "Hips/Spine/ArmR", "Hips/LegL", "Hips/LegR"};
    return paths;
}

/// Boxes around the joints, each vertex bound fully to its part's joint.
Mesh BuildFigureMesh(GameObject& figure, const std::vector<Part>& parts) {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    Mesh mesh;
    for (const auto& path : JointPaths()) {
        auto* joint = figure.FindChild(path);
        // Places the joint in the figure's space, whatever the figure's own place in the world.
        // The inverse takes a vertex from there into the joint's space: the head joint rests at
        // 1.0 + 0.2 + 0.85 = 2.05, so a point at height 2.3 lies 0.25 above it. The skeleton must
        // therefore still be at rest when the mesh is built.
        glm::mat4 bind = figure.GetTransform().WorldToLocalMatrix() * joint->GetTransform().LocalToWorldMatrix();
        mesh.InverseBindPoses.push_back(glm::inverse(bind));
    }
    for (const auto& part : parts) {
        // The root is matched by its whole path and the others by their ending; the slash keeps a
        // name from matching the tail of a longer one. A part must name a listed joint, since the
        // index of end() is one past the last.
        auto named = std::find_if(JointPaths().begin(), JointPaths().end(), [&](const std::string& path) {
            return path == part.Joint || path.ends_with("/" + std::string(part.Joint));
        });
        auto joint = static_cast<std::uint8_t>(named - JointPaths().begin());
        Mesh box = Mesh::Box(part.Size);
        // Box indices count from 0 for each box, so they are shifted by the number of vertices
        // already collected.
        auto base = static_cast<std::uint32_t>(vertices.size());
        for (auto vertex : box.Vertices()) {
            vertex.Position += part.Centre;
            vertex.Joints = {joint, 0, 0, 0};
            // Only the first slot has weight, so the zeros in the other joint slots do not tie the
            // vertex to Hips.
            vertex.Weights = {1.0f, 0.0f, 0.0f, 0.0f};
            vertices.push_back(vertex);
        }
        for (auto index : box.Indices()) {
            indices.push_back(base + index);
        }
    }
    mesh.Set(std::move(vertices), std::move(indices));
    return mesh;
}

// Positions are relative to the parent, and the names must spell the paths in JointPaths. The arms
// hang from joints at 1.0 + 0.2 + 0.7 = 1.9, which is the top of their boxes: centre 1.55 plus
// half of 0.7.
GameObject& BuildSkeleton(World& world) {
    auto& figure = world.CreateObject("Figure");
    auto& hips = world.CreateObject("Hips", &figure);
    hips.GetTransform().LocalPosition = {0.0f, 1.0f, 0.0f};
    auto& spine = world.CreateObject("Spine", &hips);
    spine.GetTransform().LocalPosition = {0.0f, 0.2f, 0.0f};
    world.CreateObject("Head", &spine).GetTransform().LocalPosition = {0.0f, 0.85f, 0.0f};
    world.CreateObject("ArmL", &spine).GetTransform().LocalPosition = {-0.42f, 0.7f, 0.0f};
    world.CreateObject("ArmR", &spine).GetTransform().LocalPosition = {0.42f, 0.7f, 0.0f};
    world.CreateObject("LegL", &hips).GetTransform().LocalPosition = {-0.17f, 0.0f, 0.0f};
    world.CreateObject("LegR", &hips).GetTransform().LocalPosition = {0.17f, 0.0f, 0.0f};
    return figure;
}

// Turns a joint about z only, by angles in degrees; x and y are keyed at 0.
PropertyCurveData Turn(std::string path, std::vector<Keyframe> z) {
    return {std::move(path), CurveProperty::Rotation, "", "", {Constant(0), Constant(0), std::move(z)}};
}

// Makes the shared window itself, as its base provides only the world; the GL context has to exist
// before the first mesh or texture.
class PosedFigurePictureTest : public Testing::WorldFixture {
protected:
    void SetUp() override {
        Testing::SharedGraphics();
        WorldFixture::SetUp();
    }
};

TEST_F(PosedFigurePictureTest, AClipPosesASkinnedFigureAmongParticles) {
    auto& figure = BuildSkeleton(*GameWorld);
    // Built before the animator is attached, so the bind poses are taken from the figure at rest.
    Mesh body = BuildFigureMesh(figure, {{"Hips", {0.5f, 0.3f, 0.3f}, {0.0f, 1.05f, 0.0f}},
                                         {"Spine", {0.62f, 0.8f, 0.36f}, {0.0f, 1.6f, 0.0f}},
                                         {"Head", {0.46f, 0.46f, 0.42f}, {0.0f, 2.3f, 0.0f}},
                                         {"ArmL", {0.18f, 0.7f, 0.18f}, {-0.42f, 1.55f, 0.0f}},
                                         {"ArmR", {0.18f, 0.7f, 0.18f}, {0.42f, 1.55f, 0.0f}},
                                         {"LegL", {0.2f, 1.0f, 0.22f}, {-0.17f, 0.5f, 0.0f}},
                                         {"LegR", {0.2f, 1.0f, 0.22f}, {0.17f, 0.5f, 0.0f}}});

    AnimatorControllerData data;
    data.Name = "Cheer";
    // A position curve replaces the local position, so the curve for Hips starts at its resting
    // height of 1 and not at 0.
    data.Clips = {Testing::Clip(
        "Cheer", 1.0f, false,
        {Turn("Hips/Spine/ArmL", Line(0, -150)), Turn("Hips/Spine/ArmR", Line(0, 150)),
         Turn("Hips/Spine/Head", Line(0, 12)), Turn("Hips/LegL", Line(0, -12)), Turn("Hips/LegR", Line(0, 12)),
         Testing::PositionCurve("Hips", Constant(0), Line(1.0f, 1.15f)), Turn("Hips/Spine", Line(0, -6))})};
    data.Layers = {{"Base", LayerBlending::Override, 1.0f, "", {{"Cheer", "Cheer", 1.0f, "", {}, {}}}, {}}};
    auto& animator = figure.AddComponent<Animator>();
    animator.SetController(std::make_shared<const AnimatorController>(data));

    auto& sparks = GameWorld->CreateObject("Sparks", &figure).AddComponent<ParticleSystem>();
    sparks.GetTransform().LocalPosition = {0.0f, 1.6f, 0.0f};
    // A fixed seed keeps the sparks the same from run to run.
    sparks.Seed = 11;
    sparks.Shape = EmitterShape::Sphere;
    sparks.Radius = 1.4f;
    sparks.RateOverTime = 90.0f;
    sparks.StartLifetime = {0.8f, 1.6f};
    sparks.StartSpeed = {0.1f, 0.5f};
    sparks.StartSize = {0.07f, 0.16f};
    sparks.StartColor = {1.0f, 0.8f, 0.35f, 1.0f};
    sparks.ColorOverLifetime = {{1, 1, 1, 0}, {1, 1, 1, 1}, {1, 0.6f, 0.4f, 0}};
    sparks.GravityModifier = -0.05f;
    // The clip ends after one second and holds its last pose, while the extra half second lets the
    // cloud fill.
    RunFor(1.5, 1.0 / 30.0);

    Renderer& renderer = Testing::SharedGraphics().Drawing;
    auto target = std::make_shared<RenderTexture>(320, 240);
    Camera camera;
    camera.Target = target;
    camera.Clear = ClearMode::Sky;
    camera.Position = {0.0f, 1.7f, -6.0f};
    camera.LookAt({0.0f, 1.4f, 0.0f});
    Material skin("Matcap");
    skin.Properties.SetColor("_Color", {0.85f, 0.35f, 0.2f, 1.0f});
    skin.Properties.SetColor("_RimColor", {1.0f, 0.9f, 0.6f, 0.7f});
    Material glow("Particles");
    glow.State = {BlendMode::Additive, CullMode::Off, true, false};
    glow.Queue = RenderQueue::Transparent;
    Mesh floor = Mesh::Box({12.0f, 0.2f, 12.0f});
    Material ground("Lit");
    ground.Properties.SetColor("_Color", {0.2f, 0.35f, 0.4f, 1.0f});

    // Joint matrices are read below, after the clock has run, so the mesh is drawn in the final
    // pose.
    Skeleton skeleton(figure, JointPaths());
    ParticleBatch batch;
    batch.Add(sparks);
    Mesh sparkMesh;
    // The camera is placed first because the spark mesh is built for its view.
    batch.Build(camera, sparkMesh);
    // The items point at meshes and materials and do not own them, so all of these must live until
    // Render returns.
    std::vector<DrawItem> items = {
        {&floor, &ground, glm::translate(glm::mat4(1.0f), {0.0f, -0.1f, 2.0f})},
        {&body, &skin, figure.GetTransform().LocalToWorldMatrix(), 0, nullptr, skeleton.JointMatrices(body)},
        {&sparkMesh, &glow, glm::mat4(1.0f)}};
    Light sun;
    sun.Direction = {0.3f, -1.0f, 0.5f};
    // The renderer is shared with other tests, so the draw calls are counted from here.
    renderer.ResetStats();
    renderer.Render(camera, items, std::span<const Light>(&sun, 1));
    Image picture = renderer.ReadPixels(target.get());
    picture.SavePng(Testing::PictureFolder() / "posed-figure.png");

    EXPECT_EQ(renderer.Stats().DrawCalls, 4) << "sky, floor, figure, and every spark in one draw";
    // At 90 sparks a second and a shortest life of 0.8 seconds, about 72 are alive whatever the
    // random lifetimes are, so 50 leaves room.
    EXPECT_GT(batch.Count(), 50u);
    // The left hand is raised above the shoulder, where the arm at rest would have hung by the hips.
    auto* arm = figure.FindChild("Hips/Spine/ArmL");
    // A point near the lower end of the arm, 0.6 below its joint. At rest it is at 1.9 - 0.6 =
    // 1.3; with the arm turned by -150 degrees and the spine by -6 it comes to about 2.64.
    glm::vec3 hand = arm->GetTransform().TransformPoint({0.0f, -0.6f, 0.0f});
    EXPECT_GT(hand.y, 2.3f);
    glm::vec3 screen = camera.WorldToScreenPoint(hand, target->Size());
    // Screen y counts up from the bottom and picture rows count down from the top, so a y of 180
    // is row 59 of 240.
    glm::u8vec4 pixel = picture.At(static_cast<int>(screen.x), 239 - static_cast<int>(screen.y));
    EXPECT_GT(pixel.r, pixel.b) << "the raised hand is drawn in the figure's colour";
}

}  // namespace
}  // namespace Zentor::Engine
