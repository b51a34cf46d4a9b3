#pragma once
// Shader: a named GLSL ES 3.00 program with one or more passes, loaded from a text file.
//
//   auto shader = Shader::Find("Hidden/ClearShader");   // assets/shaders/Hidden/ClearShader.shader
//   Material m(shader);  Graphics::Blit(src, dst, &m, 1);
//
// File format (one file per shader, the name is its path under the shader folder without
// ".shader"). Lines starting with a directive structure the file; everything else is GLSL:
//
//   #include "Include/Common.glsl"    pastes a file from the shader folder in place
//   #property _Color 1 1 1 1          default of a material property: 1 value (float) or 4 (vector/colour);
//                                     new materials of the shader start with these values
//   #pass Name                        starts a pass; passes are numbered from 0 in file order
//   #blend off | #blend <src> <dst>   blend factors: One, Zero, SrcAlpha, OneMinusSrcAlpha,
//                                     DstAlpha, OneMinusDstAlpha, SrcColor, DstColor
//   #cull back | front | off          which faces are dropped (default back for meshes; blits never cull)
//   #zwrite on | off                  default on
//   #ztest less | lequal | equal | greater | gequal | always   default lequal
//   #when _Property                   cameras draw this pass only while that material float is > 0
//   #vertex / #fragment               the following text belongs to that stage of the pass
//
// Text before the first #pass, and text of a pass before its #vertex, goes into both stages.
// Each stage is prefixed with "#version 300 es", default float and int precision, and
// "#define VERTEX" or "#define FRAGMENT"; a pass whose text calls bm_Graded is built again
// with "#define BM_GRADE", one that tests BM_FLAT again with "#define BM_FLAT", and with
// both when it does both (ShaderPass::Variant). Vertex inputs are bound by name:
// bm_Position (vec3), bm_Normal (vec3), bm_TexCoord (vec2), bm_Color (vec4).
//
// Uniforms the engine fills (when a pass declares them): bm_MatrixMVP, bm_ObjectToWorld,
// bm_MatrixVP (mat4), bm_NormalMatrix (mat3), bm_WorldSpaceCameraPos (vec3),
// bm_LightDirection (vec3, the direction the light travels), bm_LightColor (vec3, colour x
// intensity), bm_AmbientColor (vec3), bm_Time (float, seconds), bm_Grade (vec4[6], the
// drawing camera's colour grade, see Include/Grade.glsl); for every sampler X also
// X_TexelSize (vec4). Every other uniform is a material property of the same name.
//
// A shader that fails to load or compile is logged with the compiler's message and Find
// returns null. Shaders are cached by name for the life of the GL context; materials whose
// shader outlived its context find it again by name. Main thread only.

#include "engine/core/Status.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bm {

enum class BlendFactor { One, Zero, SrcAlpha, OneMinusSrcAlpha, DstAlpha, OneMinusDstAlpha, SrcColor, DstColor };
enum class CullMode { Back, Front, Off };
enum class CompareFunction { Less, LessEqual, Equal, Greater, GreaterEqual, Always };

struct PassState {
    bool blend = false;
    BlendFactor srcFactor = BlendFactor::One;
    BlendFactor dstFactor = BlendFactor::Zero;
    CullMode cull = CullMode::Back;
    bool zWrite = true;
    CompareFunction zTest = CompareFunction::LessEqual;
    std::string when; // material float that must be > 0 for cameras to draw the pass; empty: always
};

enum class UniformType { Float, Int, Vec2, Vec3, Vec4, Mat3, Mat4, Sampler2D, Other };

struct ShaderUniform {
    std::string name;
    int location = -1;
    UniformType type = UniformType::Other;
    int textureUnit = -1; // samplers only
};

struct ShaderPass {
    std::string name;
    PassState state;
    unsigned program = 0;
    std::vector<ShaderUniform> uniforms;
    // Variants built from the same text with defines. `graded` (BM_GRADE) for a pass that
    // calls bm_Graded (Include/Grade.glsl), drawn while a camera's grade is on; without the
    // grade the pass itself draws, paying nothing for it. `flat` (BM_FLAT) and, with both
    // defines, `gradedFlat` for a pass that tests BM_FLAT, drawn for a faceted mesh
    // (Mesh::IsFaceted) whose material has no "_MainTex": the pass may then light (and grade)
    // each face once per vertex instead of once per pixel.
    std::unique_ptr<ShaderPass> graded, flat, gradedFlat;

    const ShaderUniform* FindUniform(std::string_view uniformName) const;
    // The variant to draw, falling back to the pass itself.
    const ShaderPass& Variant(bool gradeOn, bool faceted) const {
        const ShaderPass* v = nullptr;
        if (gradeOn) v = faceted && gradedFlat ? gradedFlat.get() : graded.get();
        if (!v && faceted) v = flat.get();
        return v ? *v : *this;
    }
};

class Shader {
public:
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // The shader of that name from the shader folder, loaded on first use; null (logged) if missing or broken.
    static std::shared_ptr<Shader> Find(const std::string& name);
    // Builds a shader from source text (tests, tools); `name` is used for messages and includes.
    static Result<std::shared_ptr<Shader>> FromSource(const std::string& name, const std::string& source);

    // Folder that Find and #include read from (the renderer sets <assets>/shaders).
    static void SetSearchPath(std::string dir);
    static const std::string& SearchPath();
    // Forgets every cached shader (their programs are deleted once no material holds them).
    static void ClearCache();

    struct PropertyDefault {
        std::string name;
        std::vector<float> values; // 1 or 4
    };

    const std::string& name() const { return name_; }
    const std::vector<PropertyDefault>& propertyDefaults() const { return defaults_; }
    int passCount() const { return static_cast<int>(passes_.size()); }
    const ShaderPass& pass(int index) const { return passes_[static_cast<size_t>(index)]; }
    // Index of the pass with that name, or -1.
    int FindPass(const std::string& passName) const;
    // True once the GL context the programs were made in is gone.
    bool IsLost() const;

private:
    Shader() = default;
    std::string name_;
    std::vector<ShaderPass> passes_;
    std::vector<PropertyDefault> defaults_;
    unsigned generation_ = 0;
};

} // namespace bm
