#pragma once
// Material: a shader plus named property values (floats, ints, vectors, colours, textures)
// that fill the shader's uniforms of the same names when a pass is drawn.
//
//   auto m = std::make_shared<Material>(Shader::Find("Hidden/PaintShader"));
//   m->SetColor("_BrushColor", Color(1, 0, 0));
//   m->SetTexture("_SprayTex", noise);               // keeps the texture alive
//   Graphics::Blit(layer.get(), tmp.get(), m.get(), 0);
//
// A new material starts with the shader's #property defaults. Getting a property that was
// never set gives 0 (a null texture); a sampler with no texture samples plain white.
// Colours and vectors share storage: SetColor then GetVector reads the same four floats.
// Copying a material copies its shader reference and every property. Main thread only.

#include "engine/render/RenderFieldCodecs.h"
#include "engine/core/Color.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace bm {

class Material {
public:
    // A material without a shader draws nothing (and says so once).
    explicit Material(std::shared_ptr<Shader> shader);
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;
    // A new material of the named shader (see Shader::Find); its shader is null if that fails.
    static std::shared_ptr<Material> Create(const std::string& shaderName);

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader);
    int passCount() const { return shader_ ? shader_->passCount() : 0; }

    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value);
    void SetVector(std::string_view name, const glm::vec4& value);
    void SetColor(std::string_view name, const Color& value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);

    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const;
    glm::vec4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    const std::shared_ptr<Texture>& GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const { return props_.find(name) != props_.end(); }

    // "_MainTex" and "_Color", the names the lit and unlit shaders use.
    const std::shared_ptr<Texture>& mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }

    // Copies every property of `other` into this material (the shader stays).
    void CopyPropertiesFromMaterial(const Material& other);

    // Makes pass `pass` current — its variant ShaderPass::Variant(gradeOn, faceted) —: program,
    // and every uniform that is a material property. `mainTexOverride`, when not null, is
    // bound as "_MainTex" instead of the property (blits). Built-in uniforms (bm_*) are left
    // to the caller. Returns the variant made current, null if there is no such pass.
    const ShaderPass* ApplyPass(int pass, Texture* mainTexOverride = nullptr, bool gradeOn = false, bool faceted = false) const;

private:
    using Value = std::variant<float, int, glm::vec4, std::shared_ptr<Texture>>;
    // Replaced by the same-named shader of a new GL context when drawing finds it lost.
    mutable std::shared_ptr<Shader> shader_;
    // Looked up by string_view: setting or reading a property that exists does not allocate.
    std::map<std::string, Value, std::less<>> props_;
    void Set(std::string_view name, Value value);
};

} // namespace bm
