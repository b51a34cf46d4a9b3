/*
 * Loads small scenes from JSON against a temporary asset folder and checks how meshes, materials,
 * textures and layer names are resolved. The fixture points the asset lookup, which is shared by
 * the whole process, at that folder and puts it back afterwards. A test writes its files first,
 * then runs objects through the scene loader and inspects either the components that were created
 * or the error message. A load that fails has to name its reason and leave no object behind.
 */
#include "tests/support/EngineFixture.h"
#include "tests/support/RenderTestContext.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/FileUtil.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/core/LayerMask.h"
#include "engine/data/LayerNames.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture2D.h"

#include <gmock/gmock.h>

#include <fstream>

namespace bm::test {

namespace {

// The asset cache, the asset folder and the layer names outlive a single test, so this fixture
// resets them around each one.
class RenderAssetsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        EnsureRenderContext();
        // Assets are looked up by name, so an entry cached from another folder could otherwise
        // answer for a file written by this test.
        RenderAssets::ClearCache();
        RenderAssets::SetAssetsDir(assets_.str());
    }
    void TearDown() override {
        // Drops what came from the temporary folder before the lookup returns to the source
        // assets, so later tests do not receive these files.
        RenderAssets::ClearCache();
        RenderAssets::SetAssetsDir(BRUSHMONGER_SOURCE_ASSETS);
        LayerMask::ResetToDefaults();
        EngineFixture::TearDown();
    }
    // Rewrites a PNG's header to claim another size (a small file that decodes to too much).
    void ClaimSize(const std::string& relativePath, uint32_t w, uint32_t h) {
        auto p = assets_.path() / relativePath;
        auto bytes = ReadBinaryFile(p.string());
        ASSERT_TRUE(bytes.ok());
        std::vector<uint8_t>& b = *bytes;
        for (int i = 0; i < 4; ++i) {
            // The signature takes 8 bytes and the length and type of the first chunk 8 more, so
            // the width starts at byte 16 and the height at 20, both with the highest byte first.
            // A width of 300 is stored as 0, 0, 1, 44.
            b[16 + i] = static_cast<uint8_t>(w >> (24 - 8 * i));
            b[20 + i] = static_cast<uint8_t>(h >> (24 - 8 * i));
        }
        // The checksum has to match the new size; otherwise a decoder may reject the file for its
        // checksum before it looks at the dimensions, and the test would see another error.
        uint32_t crc = 0xFFFFFFFFu; // the chunk's CRC-32 over its type and data (bytes 12..28)
        for (size_t i = 12; i < 29; ++i) {
            crc ^= b[i];
            // One bit per step: 0u - (crc & 1u) is all ones when the low bit is set and zero
            // otherwise, so the polynomial is applied only in the first case and no branch is
            // needed.
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        crc = ~crc;
        for (int i = 0; i < 4; ++i) b[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<long>(b.size()));
    }
    // Takes the JSON array of objects and wraps it as a scene. The name t.json is not a file on
    // disk; it is the label that opens the loader's error messages.
    Result<std::vector<GameObject*>> Load(const std::string& objects) {
        return SceneLoader::LoadSceneJson(nlohmann::json::parse("{\"objects\": " + objects + "}"), "t.json", World::ActiveScene());
    }
    // Writes a real PNG of a single colour and creates the folders it needs on the way.
    void WritePng(const std::string& relativePath, int w, int h, Color32 c) {
        Texture2D t(w, h);
        t.SetPixels32(std::vector<Color32>(static_cast<size_t>(w) * h, c));
        auto png = t.EncodeToPNG();
        ASSERT_TRUE(png.ok());
        auto p = assets_.path() / relativePath;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(png->data()), static_cast<long>(png->size()));
    }
};


TEST_F(RenderAssetsTest, MaterialFilesAreLoadedOnceAndShared) {
    WritePng("textures/Wood.png", 3, 2, {10, 20, 30, 255});
    WriteAsset("materials/Props/Crate.json",
               R"({"shader": "Standard", "properties": {"_Color": [1, 0.5, 0.25, 1], "_OutlineWidth": 0.1, "_MainTex": "Wood"}})");
    auto roots = Load(R"([
      {"name": "A", "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "material": "Props/Crate"}]},
      {"name": "B", "components": [{"type": "MeshFilter", "mesh": "Sphere"}, {"type": "MeshRenderer", "material": "Props/Crate"}]}
    ])");
    ASSERT_TRUE(roots.ok()) << roots.message();
    auto* a = GameObject::Find("A")->GetComponent<MeshRenderer>();
    auto* b = GameObject::Find("B")->GetComponent<MeshRenderer>();
    ASSERT_TRUE(a->material);
    // The same object, not an equal copy: two scene objects naming one material file share it, so
    // a change through either shows on both.
    EXPECT_EQ(a->material, b->material);
    EXPECT_EQ(a->material->GetColor("_Color"), Color(1, 0.5f, 0.25f, 1));
    EXPECT_FLOAT_EQ(a->material->GetFloat("_OutlineWidth"), 0.1f);
    ASSERT_TRUE(a->material->mainTexture());
    // The width of 3 identifies the picture written above, so the name "Wood" was resolved to
    // textures/Wood.png.
    EXPECT_EQ(a->material->mainTexture()->width(), 3);
    EXPECT_EQ(GameObject::Find("B")->GetComponent<MeshFilter>()->mesh, Mesh::GetPrimitive(PrimitiveType::Sphere));
}

TEST_F(RenderAssetsTest, BadReferencesFailTheLoadWithTheReason) {
    WriteAsset("materials/NoShader.json", R"({"properties": {}})");
    struct Case {
        const char* component;
        const char* reason;
    };
    // Each entry breaks a different rule: unknown names, a path leading out of the asset folder, a
    // missing shader, a property of the wrong type, a zero size, and a reference to an instance
    // that is not alive.
    const Case cases[] = {
        {R"({"type": "MeshFilter", "mesh": "Teapot"})", "expected a primitive"},
        {R"({"type": "MeshRenderer", "material": "Missing"})", "material \"Missing\": cannot open "},
        {R"({"type": "MeshRenderer", "material": "../../etc/passwd"})", "not a valid asset path"},
        {R"({"type": "MeshRenderer", "material": "NoShader"})", "NoShader.json: a material needs \"shader\""},
        {R"({"type": "MeshRenderer", "material": {"shader": "Nope"}})", "shader \"Nope\" is not available"},
        {R"({"type": "MeshRenderer", "material": {"shader": "Standard", "properties": {"_X": true}}})", "must be a number"},
        {R"({"type": "Camera", "targetTexture": {"width": 0, "height": 4}})", "\"width\" must be"},
        {R"({"type": "MeshRenderer", "material": {"instance": 999999}})", "no longer exists"},
    };
    for (const Case& c : cases) {
        auto roots = Load(std::string(R"([{"name": "X", "components": [)") + c.component + "]}]");
        ASSERT_FALSE(roots.ok()) << c.component;
        EXPECT_NE(roots.message().find(c.reason), std::string::npos) << roots.message();
        // The object is gone again after the failure, although its name was valid. This also keeps
        // one case from finding leftovers of the previous one.
        EXPECT_EQ(GameObject::Find("X"), nullptr);
    }
}

// A built-in image that cannot be read fails the scene the same way whichever field names
// it: the message gives the object, the component's field and the image file.
TEST_F(RenderAssetsTest, AnUnreadableBuiltInImageFailsTheSceneNamingFieldAndFile) {
    // Two folders, because UI components find their images under resources and materials find
    // their textures under textures.
    for (const char* file : {"resources/UI/Huge.png", "textures/Huge.png"}) {
        WritePng(file, 1, 1, {255, 0, 0, 255});
        // Just one pixel over the allowed side, while the file itself stays tiny: the refusal has
        // to come from the size in the header.
        ClaimSize(file, ImageCodec::MaxImageSide + 1, 1);
    }
    // Begins with the PNG signature, so it is recognised as that format and fails only when its
    // content is read.
    WriteAsset("resources/UI/Damaged.png", "\x89PNG\r\n\x1a\n not really");
    WriteAsset("materials/HugeTexture.json", R"({"shader": "Standard", "properties": {"_MainTex": "Huge"}})");
    struct Case {
        const char* component;
        const char* field;
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"type": "RawImage", "texture": "UI/Huge"})", "X: RawImage.texture: ", "resources/UI/Huge.png", "too large"},
        {R"({"type": "RawImage", "texture": "UI/Damaged"})", "X: RawImage.texture: ", "resources/UI/Damaged.png", "PNG"},
        {R"({"type": "RawImage", "texture": "UI/Nowhere"})", "X: RawImage.texture: ", "UI/Nowhere", "no image resource"},
        {R"({"type": "Image", "sprite": "UI/Huge"})", "X: Image.sprite: ", "resources/UI/Huge.png", "too large"},
        {R"({"type": "MeshRenderer", "material": "HugeTexture"})", "X: MeshRenderer.material: ", "textures/Huge.png", "too large"},
        {R"({"type": "MeshRenderer", "material": {"shader": "Standard", "properties": {"_MainTex": "Huge"}}})",
         "X: MeshRenderer.material: ", "textures/Huge.png", "too large"},
    };
    for (const Case& c : cases) {
        // Several cases name the same image or material. Clearing the cache makes each one start
        // from the files instead of from what an earlier case left.
        RenderAssets::ClearCache();
        auto roots = Load(std::string(R"([{"name": "X", "components": [)") + c.component + "]}]");
        ASSERT_FALSE(roots.ok()) << c.component;
        // Fixes the beginning of the message: scene, object, component and field, in that order.
        EXPECT_THAT(roots.message(), ::testing::StartsWith(std::string("t.json: ") + c.field)) << c.component;
        EXPECT_THAT(roots.message(), ::testing::HasSubstr(c.file)) << c.component;
        EXPECT_THAT(roots.message(), ::testing::HasSubstr(c.reason)) << c.component;
        EXPECT_EQ(GameObject::Find("X"), nullptr);
    }
}

TEST_F(RenderAssetsTest, ClonesShareAssetsMadeInCode) {
    auto roots = Load(R"([{"name": "Orig", "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"},
                         {"type": "Camera", "targetTexture": {"width": 32, "height": 16, "depth": 24}}]}])");
    ASSERT_TRUE(roots.ok()) << roots.message();
    GameObject* orig = GameObject::Find("Orig");
    // Mesh and material are built here and assigned directly, so there is no asset name from which
    // a clone could load them again; it has to take over the references.
    auto mesh = Mesh::CreatePrimitive(PrimitiveType::Cube);
    auto material = Material::Create("Unlit/Color");
    orig->GetComponent<MeshFilter>()->mesh = mesh;
    orig->GetComponent<MeshRenderer>()->material = material;
    GameObject* clone = Instantiate(orig);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetComponent<MeshFilter>()->mesh, mesh);
    EXPECT_EQ(clone->GetComponent<MeshRenderer>()->material, material);
    // The render texture came from the scene's JSON, yet the clone shares it as well instead of
    // getting a target of its own.
    EXPECT_EQ(clone->GetComponent<Camera>()->targetTexture, orig->GetComponent<Camera>()->targetTexture);
    EXPECT_EQ(clone->GetComponent<Camera>()->targetTexture->depth(), 24);
}

TEST_F(RenderAssetsTest, LayerNamesComeFromTheLayersFile) {
    WriteAsset("layers.json", R"({"layers": {"8": "Cardboard", "9": "Walls"}})");
    ASSERT_TRUE(LoadLayerNames((assets_.path() / "layers.json").string()).ok());
    EXPECT_EQ(LayerMask::NameToLayer("Cardboard"), 8);
    // The file does not mention "UI"; the default names remain next to those it adds.
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::LayerToName(9), "Walls");
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    // A name that is not known adds no bit: the result is 1 + 512 = 513.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Walls", "Nowhere"}), (1 << 0) | (1 << 9));
    EXPECT_TRUE(LayerMask::Contains(LayerMask::Everything, 31));
    // The first argument is a mask and the second a layer number: bit 3 is set, layer 4 is asked
    // for.
    EXPECT_FALSE(LayerMask::Contains(1 << 3, 4));

    // A mask has 32 bits, so 31 is the highest layer.
    WriteAsset("bad.json", R"({"layers": {"32": "TooFar"}})");
    EXPECT_FALSE(LoadLayerNames((assets_.path() / "bad.json").string()).ok());
    EXPECT_EQ(LayerMask::NameToLayer("Cardboard"), 8); // unchanged
}

} // namespace
} // namespace bm::test
