/*
 * Looks up shader values and guards which shader a material holds. MaterialProperties keeps all
 * kinds in one map, so a name has one value at a time; ShaderGlobals keeps a map for each kind.
 * The Get methods of ShaderGlobals return a fallback, while its optional-returning Find methods
 * let a caller tell a stored zero from an absent name. Material goes through ShaderLibrary when
 * given a name, and its constructor and setters refuse a null shader.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {

// std::get_if yields null when the name holds another kind, so a name set as a vector reads as the
// fallback here and throws nothing.
float MaterialProperties::GetFloat(const std::string& name, float fallback) const {
    auto found = _values.find(name);
    if (found == _values.end()) {
        return fallback;
    }
    const float* value = std::get_if<float>(&found->second);
    return value != nullptr ? *value : fallback;
}

glm::vec4 MaterialProperties::GetVector(const std::string& name, const glm::vec4& fallback) const {
    auto found = _values.find(name);
    if (found == _values.end()) {
        return fallback;
    }
    const glm::vec4* value = std::get_if<glm::vec4>(&found->second);
    return value != nullptr ? *value : fallback;
}

std::shared_ptr<Texture> MaterialProperties::GetTexture(const std::string& name) const {
    auto found = _values.find(name);
    if (found == _values.end()) {
        return nullptr;
    }
    const auto* value = std::get_if<std::shared_ptr<Texture>>(&found->second);
    return value != nullptr ? *value : nullptr;
}

// The member is tested, not the parameter, which the move has already emptied.
Material::Material(std::shared_ptr<Shader> shader) : _shader(std::move(shader)) {
    if (!_shader) {
        throw Commons::ArgumentNullException("shader");
    }
}

Material::Material(const std::string& shaderName) : Material(ShaderLibrary::Instance().Get(shaderName)) {}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    if (!shader) {
        throw Commons::ArgumentNullException("shader");
    }
    _shader = std::move(shader);
}

// Replaces the old shader only after the null check, so a failed lookup changes nothing. State and
// Queue stay as they were in either case.
bool Material::SetShader(const std::string& shaderName) {
    auto shader = ShaderLibrary::Instance().Find(shaderName);
    if (!shader) {
        return false;
    }
    _shader = std::move(shader);
    return true;
}

// Built on the first call and kept until the program ends; the maps have no lock.
ShaderGlobals& ShaderGlobals::Shared() {
    static ShaderGlobals shared;
    return shared;
}

float ShaderGlobals::GetFloat(const std::string& name, float fallback) const {
    auto found = _floats.find(name);
    return found == _floats.end() ? fallback : found->second;
}

glm::vec4 ShaderGlobals::GetVector(const std::string& name, const glm::vec4& fallback) const {
    auto found = _vectors.find(name);
    return found == _vectors.end() ? fallback : found->second;
}

glm::vec4 ShaderGlobals::GetColor(const std::string& name, const glm::vec4& fallback) const {
    auto found = _colors.find(name);
    return found == _colors.end() ? fallback : found->second;
}

std::optional<float> ShaderGlobals::FindFloat(const std::string& name) const {
    auto found = _floats.find(name);
    return found == _floats.end() ? std::nullopt : std::optional<float>(found->second);
}

// A vector wins over a colour of the same name. GetVector, by contrast, looks only at vectors.
std::optional<glm::vec4> ShaderGlobals::FindVector(const std::string& name) const {
    auto vector = _vectors.find(name);
    if (vector != _vectors.end()) {
        return vector->second;
    }
    auto color = _colors.find(name);
    return color == _colors.end() ? std::nullopt : std::optional<glm::vec4>(color->second);
}

std::optional<glm::mat4> ShaderGlobals::FindMatrix(const std::string& name) const {
    auto found = _matrices.find(name);
    return found == _matrices.end() ? std::nullopt : std::optional<glm::mat4>(found->second);
}

std::shared_ptr<Texture> ShaderGlobals::FindTexture(const std::string& name) const {
    auto found = _textures.find(name);
    return found == _textures.end() ? nullptr : found->second;
}

void ShaderGlobals::Clear() {
    _floats.clear();
    _vectors.clear();
    _colors.clear();
    _matrices.clear();
    _textures.clear();
}

}  // namespace Zentor::Engine
