/*
 * Checks shaders from their source text to the materials that use them: pass state and defaults
 * read from a shader, errors for malformed sources, refused names, and how material properties
 * convert and copy. Broken sources go straight to Shader::FromSource as strings, while the other
 * tests look shaders up by name with Shader::Find.
 */
#include "tests/support/RenderTestContext.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace bm::test {

using ShaderTest = RenderTest;

TEST_F(ShaderTest, LoadsPassesWithTheirStateAndDefaults) {
    auto standard = Shader::Find("Standard");
    ASSERT_TRUE(standard);
    EXPECT_EQ(Shader::Find("Standard"), standard); // cached
    ASSERT_EQ(standard->passCount(), 2);
    EXPECT_EQ(standard->FindPass("Outline"), 1);
    const PassState& outline = standard->pass(1).state;
    // Culling front faces leaves only the far side of the enlarged hull, so it shows around the
    // object instead of covering it.
    EXPECT_EQ(outline.cull, CullMode::Front);
    EXPECT_TRUE(outline.blend);
    EXPECT_EQ(outline.when, "_OutlineStrength");
    EXPECT_NE(standard->pass(0).FindUniform("_Color"), nullptr);

    Material m(standard);
    // Nothing has been set on this material, so both values come from the shader's own defaults.
    EXPECT_EQ(m.GetColor("_Color"), Color::White());
    EXPECT_FLOAT_EQ(m.GetFloat("_OutlineWidth"), 0.04f);
}

TEST_F(ShaderTest, BrokenSourcesAreRefusedWithAReason) {
    struct Case {
        const char* source;
        const char* reason;
    };
    // The last three sources also lack their shader stages, so the expected text shows that the
    // include or property error is reported ahead of that one.
    const Case cases[] = {
        {"uniform float a;\n", "no #pass"},
        {"#blend SrcAlpha\n", "before the first #pass"},
        {"#pass P\n#blend Sideways Up\n#vertex\nvoid main(){}\n#fragment\nvoid main(){}\n", "bad #blend"},
        {"#pass P\n#vertex\nvoid main(){ gl_Position = vec4(0.0); }\n", "needs both"},
        {"#pass P\n#vertex\nvoid main(){ gl_Position = nonsense; }\n#fragment\nout vec4 c; void main(){ c = vec4(1.0); }\n",
         "(vertex stage) does not compile"},
        {"#include \"../../etc/passwd\"\n#pass P\n", "leaves the shader folder"},
        {"#include \"Include/Missing.glsl\"\n#pass P\n", "cannot read include"},
        {"#property _X 1 2\n#pass P\n", "#property needs"},
    };
    for (const Case& c : cases) {
        Result<std::shared_ptr<Shader>> s = Shader::FromSource("Test/Broken", c.source);
        ASSERT_FALSE(s.ok()) << c.source;
        EXPECT_NE(s.message().find(c.reason), std::string::npos) << s.message();
    }
}

TEST_F(ShaderTest, FindRefusesNamesOutsideTheShaderFolder) {
    LogCapture log;
    for (const char* name : {"../secrets", "/etc/passwd", "Hidden/../../x", "", "Missing/Nothing"}) EXPECT_EQ(Shader::Find(name), nullptr) << name;
    // Five names, five errors: a lookup that failed silently or logged twice would break the
    // count.
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
}

TEST_F(ShaderTest, MaterialPropertiesConvertAndCopy) {
    Material a(Shader::Find("Test/Fill"));
    a.SetFloat("f", 2.5f);
    a.SetInt("i", 7);
    a.SetColor("c", Color(0.1f, 0.2f, 0.3f, 0.4f));
    a.SetTexture("t", Texture2D::whiteTexture());
    // Numbers convert between int and float, and 2.5 loses its fraction. A colour reads back as a
    // vector, a missing name reads as 0, and asking for a texture under a colour's name gives
    // null.
    EXPECT_EQ(a.GetInt("f"), 2);
    EXPECT_FLOAT_EQ(a.GetFloat("i"), 7.0f);
    EXPECT_EQ(a.GetVector("c"), glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_FLOAT_EQ(a.GetFloat("missing"), 0.0f);
    EXPECT_EQ(a.GetTexture("c"), nullptr);

    Material b(Shader::Find("Standard"));
    b.SetFloat("f", 9.0f);
    b.SetFloat("own", 1.0f);
    // Copying merges: "f" changes from 9 to 2.5, "own" survives because the source lacks it, and
    // the shader stays the same.
    b.CopyPropertiesFromMaterial(a);
    EXPECT_EQ(b.shader()->name(), "Standard");
    EXPECT_FLOAT_EQ(b.GetFloat("f"), 2.5f);
    EXPECT_FLOAT_EQ(b.GetFloat("own"), 1.0f);
    EXPECT_EQ(b.GetTexture("t"), Texture2D::whiteTexture());
}

} // namespace bm::test
