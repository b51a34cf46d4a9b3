#include "tests/support/RenderTestContext.h"

#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <filesystem>

#include <unistd.h>

namespace bm::test {

namespace {

// Camera at z = -5 looking along +Z, light shining along +Z (onto the faces the camera sees),
// a red cube on the left, a green sphere on the right, and a blue quad in front of both on a
// layer the camera leaves out.
const char* kScene = R"({
  "objects": [
    { "name": "Cam", "tag": "MainCamera", "transform": { "position": [0, 0, -5] },
      "components": [ { "type": "Camera", "fieldOfView": 60, "backgroundColor": [0, 0, 0, 1], "cullingMask": 255 } ] },
    { "name": "Sun", "components": [ { "type": "Light", "color": [0.8, 0.8, 0.8, 1], "intensity": 1, "ambient": [0.2, 0.2, 0.2, 1] } ] },
    { "name": "Cube", "transform": { "position": [-1.5, 0, 0] },
      "components": [ { "type": "MeshFilter", "mesh": "Cube" },
                      { "type": "MeshRenderer", "material": { "shader": "Standard", "properties": { "_Color": [1, 0, 0, 1] } } } ] },
    { "name": "Ball", "transform": { "position": [1.5, 0, 0] },
      "components": [ { "type": "MeshFilter", "mesh": "Sphere" },
                      { "type": "MeshRenderer", "material": { "shader": "Standard", "properties": { "_Color": [0, 1, 0, 1] } } } ] },
    { "name": "Hidden", "layer": 9, "transform": { "position": [0, 0, -2], "scale": [6, 6, 1] },
      "components": [ { "type": "MeshFilter", "mesh": "Quad" },
                      { "type": "MeshRenderer", "material": { "shader": "Unlit/Color", "properties": { "_Color": [0, 0, 1, 1] } } } ] }
  ]
})";

class SceneRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        dataDir = std::filesystem::temp_directory_path() / ("bm-render-" + std::to_string(::getpid()));
        EngineConfig config;
        config.assetsDir = BRUSHMONGER_SOURCE_ASSETS;
        config.dataDir = (dataDir / "data").string();
        config.configDir = (dataDir / "config").string();
        ASSERT_TRUE(Engine::Init(config).ok());
        auto loaded = SceneLoader::LoadSceneJson(nlohmann::json::parse(kScene), "test scene", World::ActiveScene());
        ASSERT_TRUE(loaded.ok()) << loaded.message();
        camera = Camera::main();
        ASSERT_NE(camera, nullptr);
    }
    void TearDown() override {
        Engine::Shutdown();
        std::filesystem::remove_all(dataDir);
        RenderTest::TearDown();
    }
    Color32 PixelAt(const Texture2D& shot, const glm::vec3& world) const {
        glm::vec3 s = camera->WorldToScreenPoint(world);
        return shot.GetPixels32()[static_cast<size_t>(int(s.y) * shot.width() + int(s.x))];
    }
    std::filesystem::path dataDir;
    Camera* camera = nullptr;
};


TEST_F(SceneRenderTest, ShapesAppearLitWhereTheyBelong) {
    Renderer::RenderFrame();
    auto shot = Renderer::CaptureScreen();
    ASSERT_TRUE(shot);
    // The faces towards the camera are fully lit (ambient 0.2 + diffuse 0.8): had the
    // winding or culling been wrong, the unlit back faces would show instead.
    EXPECT_EQ(PixelAt(*shot, {-1.5f, 0, -0.5f}), (Color32{255, 0, 0, 255}));
    Color32 ball = PixelAt(*shot, {1.5f, 0, -0.5f});
    EXPECT_EQ(ball.r, 0);
    EXPECT_GT(ball.g, 240);
    // The sphere's rim turns away from the light and is darker than its centre.
    Color32 rim = PixelAt(*shot, {1.5f, 0.45f, -0.1f});
    EXPECT_LT(rim.g, ball.g);
    EXPECT_GT(rim.g, 40);
    // Background between the shapes and in a corner; the blue quad is culled by layer.
    EXPECT_EQ(PixelAt(*shot, {0, 0, 0}), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(shot->GetPixels32()[0], (Color32{0, 0, 0, 255}));
}

TEST_F(SceneRenderTest, CullingMaskAndDisabledRenderersDecideWhatIsDrawn) {
    camera->cullingMask = LayerMask::Everything;
    Renderer::RenderFrame();
    EXPECT_EQ(PixelAt(*Renderer::CaptureScreen(), {0, 0, -2}), (Color32{0, 0, 255, 255}));

    GameObject::Find("Hidden")->GetComponent<MeshRenderer>()->SetEnabled(false);
    GameObject::Find("Cube")->SetActive(false);
    Renderer::RenderFrame();
    auto shot = Renderer::CaptureScreen();
    EXPECT_EQ(PixelAt(*shot, {0, 0, -2}), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(PixelAt(*shot, {-1.5f, 0, -0.5f}), (Color32{0, 0, 0, 255}));
}

TEST_F(SceneRenderTest, OutlineStrengthDrawsAHullAroundTheObject) {
    glm::vec3 justOutside(-1.5f, 0.515f, -0.5f); // above the cube's top edge, inside a 0.04 hull
    Renderer::RenderFrame();
    EXPECT_EQ(PixelAt(*Renderer::CaptureScreen(), justOutside), (Color32{0, 0, 0, 255}));
    GameObject::Find("Cube")->GetComponent<MeshRenderer>()->SetOutlineStrength(1.0f);
    Renderer::RenderFrame();
    Color32 c = PixelAt(*Renderer::CaptureScreen(), justOutside);
    EXPECT_EQ(c, (Color32{255, 217, 51, 255})); // the Standard shader's default outline colour
}

TEST_F(SceneRenderTest, CameraRendersIntoItsTargetTexture) {
    camera->targetTexture = std::make_shared<RenderTexture>(64, 32, 24);
    Renderer::RenderFrame();
    std::vector<Color32> px = ReadBack(camera->targetTexture.get());
    glm::vec3 s = camera->WorldToScreenPoint({-1.5f, 0, -0.5f});
    EXPECT_EQ(px[static_cast<size_t>(int(s.y) * 64 + int(s.x))], (Color32{255, 0, 0, 255}));
    // Nothing reached the screen but its clear colour.
    EXPECT_EQ(ReadBack(nullptr)[128 * 256 + 40], (Color32{0, 0, 0, 255}));
}

TEST_F(SceneRenderTest, ScreenPointRaysAndProjectionAgree) {
    for (glm::vec3 world : {glm::vec3(-1.5f, 0, -0.5f), glm::vec3(2, 1, 3), glm::vec3(0, -0.7f, 10)}) {
        glm::vec3 s = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(s.z, world.z + 5.0f, 1e-4f);
        Ray r = camera->ScreenPointToRay(s);
        // The ray passes through the point.
        glm::vec3 toPoint = world - r.origin;
        EXPECT_NEAR(glm::length(glm::cross(toPoint, r.direction)), 0.0f, 1e-3f);
        EXPECT_GT(glm::dot(toPoint, r.direction), 0.0f);
        glm::vec3 back = camera->ScreenToWorldPoint(s);
        EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f);
    }
    // The physics module's ray from the same matrices agrees.
    glm::vec3 s = camera->WorldToScreenPoint({2, 1, 3});
    Ray viaPhysics = Physics::ScreenPointToRay({s.x, s.y}, {256, 256}, camera->ViewProjection());
    EXPECT_NEAR(glm::distance(viaPhysics.direction, camera->ScreenPointToRay(s).direction), 0.0f, 1e-4f);
    // The screen's centre looks straight ahead; the right edge is +X.
    Ray centre = camera->ScreenPointToRay({128, 128, 0});
    EXPECT_NEAR(glm::distance(centre.direction, glm::vec3(0, 0, 1)), 0.0f, 1e-4f);
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 0}).x, 128.0f);
    EXPECT_GT(camera->WorldToScreenPoint({0, 1, 0}).y, 128.0f);
}

} // namespace
} // namespace bm::test
