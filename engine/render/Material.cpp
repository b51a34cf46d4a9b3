/*
 * Stores named values as variants and turns them into GL uniform state when a pass is applied. The
 * setters all go through Set, which may change a property's type, and the getters convert between
 * types rather than fail. ApplyPass walks the uniforms of the chosen variant and reads each value
 * by the uniform's name and type, so a property the variant does not use costs nothing there.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/render/GLInternal.h"
#include "engine/render/Texture2D.h"

#include <glm/gtc/type_ptr.hpp>

namespace bm {

namespace {
// GetTexture returns a reference, so a missing or non-texture property needs a null pointer that
// outlives the call.
const std::shared_ptr<Texture> noTexture;
} // namespace

Material::Material(std::shared_ptr<Shader> shader) { SetShader(std::move(shader)); }

std::shared_ptr<Material> Material::Create(const std::string& shaderName) {
    return std::make_shared<Material>(Shader::Find(shaderName));
}

// Defaults fill only names that have no value yet, so values set earlier survive a change of
// shader, including defaults left by the previous one.
void Material::SetShader(std::shared_ptr<Shader> shader) {
    shader_ = std::move(shader);
    if (!shader_) return;
    for (const Shader::PropertyDefault& d : shader_->propertyDefaults()) {
        if (props_.find(d.name) != props_.end()) continue;
        // One default value is stored as a float; otherwise four are read to make a vector.
        if (d.values.size() == 1) props_[d.name] = d.values[0];
        else props_[d.name] = glm::vec4(d.values[0], d.values[1], d.values[2], d.values[3]);
    }
}

void Material::Set(std::string_view name, Value value) {
    if (auto it = props_.find(name); it != props_.end()) it->second = std::move(value);
    else props_.emplace(std::string(name), std::move(value));
}

void Material::SetFloat(std::string_view name, float value) { Set(name, value); }
void Material::SetInt(std::string_view name, int value) { Set(name, value); }
void Material::SetVector(std::string_view name, const glm::vec4& value) { Set(name, value); }
void Material::SetColor(std::string_view name, const Color& c) { Set(name, glm::vec4(c.r, c.g, c.b, c.a)); }
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) { Set(name, std::move(texture)); }

float Material::GetFloat(std::string_view name) const {
    auto it = props_.find(name);
    if (it == props_.end()) return 0.0f;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    if (auto* v = std::get_if<glm::vec4>(&it->second)) return v->x;
    return 0.0f;
}

int Material::GetInt(std::string_view name) const {
    auto it = props_.find(name);
    if (it == props_.end()) return 0;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    // Other types go through GetFloat and are cut towards zero: a stored 2.9 reads as 2, a vector
    // gives its x.
    return static_cast<int>(GetFloat(name));
}

glm::vec4 Material::GetVector(std::string_view name) const {
    auto it = props_.find(name);
    if (it == props_.end()) return glm::vec4(0.0f);
    if (auto* v = std::get_if<glm::vec4>(&it->second)) return *v;
    if (std::holds_alternative<std::shared_ptr<Texture>>(it->second)) return glm::vec4(0.0f);
    // A lone number becomes the x component: a float 0.5 reads as (0.5, 0, 0, 0).
    return glm::vec4(GetFloat(name), 0.0f, 0.0f, 0.0f);
}

Color Material::GetColor(std::string_view name) const {
    glm::vec4 v = GetVector(name);
    return {v.x, v.y, v.z, v.w};
}

const std::shared_ptr<Texture>& Material::GetTexture(std::string_view name) const {
    auto it = props_.find(name);
    if (it == props_.end()) return noTexture;
    if (auto* t = std::get_if<std::shared_ptr<Texture>>(&it->second)) return *t;
    return noTexture;
}

// Same-named values are overwritten, type included; properties that only this material has stay.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    for (const auto& [name, value] : other.props_) props_[name] = value;
}

const ShaderPass* Material::ApplyPass(int passIndex, Texture* mainTexOverride, bool gradeOn, bool faceted) const {
    if (!shader_) {
        static bool warned = false;
        if (!warned) Log::Error("Material without a shader cannot draw");
        warned = true;
        return nullptr;
    }
    // If the lookup fails, the lost shader is kept, so its name is still there for the next draw
    // to try again.
    if (shader_->IsLost()) {
        std::shared_ptr<Shader> again = Shader::Find(shader_->name());
        if (!again) return nullptr;
        shader_ = std::move(again);
    }
    if (passIndex < 0 || passIndex >= shader_->passCount()) {
        Log::Error("Shader \"{}\" has no pass {} (it has {})", shader_->name(), passIndex, shader_->passCount());
        return nullptr;
    }
    const ShaderPass& pass = shader_->pass(passIndex).Variant(gradeOn, faceted);
    // The glUniform calls below write to the current program, so this must come first.
    glUseProgram(pass.program);
    // The override also feeds the texel size below, so a blit gets the size of the texture it
    // really samples.
    auto textureFor = [&](std::string_view name) -> Texture* {
        if (mainTexOverride && name == "_MainTex") return mainTexOverride;
        return GetTexture(name).get();
    };
    for (const ShaderUniform& u : pass.uniforms) {
        if (u.name.rfind("bm_", 0) == 0) continue;
        if (u.type == UniformType::Vec4 && u.name.ends_with("_TexelSize")) {
            // The suffix has 10 characters: "_MainTex_TexelSize" has 18, leaving "_MainTex". With
            // neither a texture nor a sampler of that name, the uniform is treated as an ordinary
            // vector property.
            std::string_view sampler = std::string_view(u.name).substr(0, u.name.size() - 10);
            Texture* t = textureFor(sampler);
            if (t || pass.FindUniform(sampler)) {
                glm::vec4 ts = t ? t->TexelSize() : Texture2D::whiteTexture()->TexelSize();
                glUniform4fv(u.location, 1, glm::value_ptr(ts));
                continue;
            }
        }
        switch (u.type) {
        case UniformType::Float: glUniform1f(u.location, GetFloat(u.name)); break;
        case UniformType::Int: glUniform1i(u.location, GetInt(u.name)); break;
        case UniformType::Vec2: {
            glm::vec4 v = GetVector(u.name);
            glUniform2f(u.location, v.x, v.y);
            break;
        }
        case UniformType::Vec3: {
            glm::vec4 v = GetVector(u.name);
            glUniform3f(u.location, v.x, v.y, v.z);
            break;
        }
        case UniformType::Vec4: glUniform4fv(u.location, 1, glm::value_ptr(GetVector(u.name))); break;
        case UniformType::Sampler2D: {
            Texture* t = textureFor(u.name);
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.textureUnit));
            // A missing texture, or one with no handle yet, is replaced by white, so the unit
            // never keeps what an earlier draw bound there.
            unsigned handle = t ? t->BindableHandle() : 0;
            if (!handle) handle = Texture2D::whiteTexture()->BindableHandle();
            glBindTexture(GL_TEXTURE_2D, handle);
            break;
        }
        default: break;
        }
    }
    // Texture calls act on the active unit; going back to unit 0 keeps later ones off the last
    // sampler's unit.
    glActiveTexture(GL_TEXTURE0);
    return &pass;
}

} // namespace bm
