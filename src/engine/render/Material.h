// What a surface looks like: a shader, its property values and how it blends.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Texture.h"

namespace Zentor::Engine {

class Shader;

using MaterialValue = std::variant<float, glm::vec4, glm::mat4, std::shared_ptr<Texture>>;

/// Named values for a shader. A name that the shader doesn't use is kept and ignored: it does nothing.
class MaterialProperties {
public:
    void SetFloat(const std::string& name, float value) { _values[name] = value; }
    void SetVector(const std::string& name, const glm::vec4& value) { _values[name] = value; }
    void SetColor(const std::string& name, const glm::vec4& value) { _values[name] = value; }
    void SetMatrix(const std::string& name, const glm::mat4& value) { _values[name] = value; }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> value) { _values[name] = std::move(value); }

    /// The value, or fallback when absent or of another kind.
    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    glm::vec4 GetVector(const std::string& name, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    glm::vec4 GetColor(const std::string& name, const glm::vec4& fallback = glm::vec4(1.0f)) const {
        return GetVector(name, fallback);
    }
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    bool Has(const std::string& name) const { return _values.contains(name); }
    void Remove(const std::string& name) { _values.erase(name); }
    void Clear() { _values.clear(); }
    bool Empty() const { return _values.empty(); }

    const std::map<std::string, MaterialValue, std::less<>>& Values() const { return _values; }

private:
    std::map<std::string, MaterialValue, std::less<>> _values;
};

enum class BlendMode { Opaque, Alpha, Additive, Premultiplied };
enum class CullMode { Back, Front, Off };

struct RenderState {
    BlendMode Blend = BlendMode::Opaque;
    CullMode Cull = CullMode::Back;
    bool DepthTest = true;
    bool DepthWrite = true;
};

/// Draw order buckets: lower draws first; transparent surfaces sort back to front inside theirs.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Opaque = 2000;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

/// A shader with its values. Renderers that share a material see every change to it; one that needs its own copy
/// calls `Copy` (what a renderer's own material is).
class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    /// A material for the library's shader of that name; throws KeyNotFoundException for an unknown one.
    explicit Material(const std::string& shaderName);

    std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }

    const std::shared_ptr<Shader>& GetShader() const { return _shader; }
    void SetShader(std::shared_ptr<Shader> shader);
    /// Swaps to the library's shader of that name, keeping every value; returns false (and keeps the old shader)
    /// when the library has none of that name.
    bool SetShader(const std::string& shaderName);

    MaterialProperties Properties;
    RenderState State;
    int Queue = RenderQueue::Opaque;
    /// Free text that content and tools use to tell materials apart.
    std::string Name;

private:
    std::shared_ptr<Shader> _shader;
};

/// Values every shader can read, set once for the whole frame (fog, light direction, a time). Each kind has its own
/// store, so a float and a colour of the same name don't replace each other. Per-material and per-object values of
/// the same name win over a global.
class ShaderGlobals {
public:
    /// The store that scene components write (a sun position, the characters' lighting); every renderer reads it
    /// after its own Globals, so that game code needs no renderer at hand. Main thread only.
    static ShaderGlobals& Shared();

    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    void SetVector(const std::string& name, const glm::vec4& value) { _vectors[name] = value; }
    void SetColor(const std::string& name, const glm::vec4& value) { _colors[name] = value; }
    void SetMatrix(const std::string& name, const glm::mat4& value) { _matrices[name] = value; }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> value) { _textures[name] = std::move(value); }

    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    glm::vec4 GetVector(const std::string& name, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    glm::vec4 GetColor(const std::string& name, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    void Clear();

    // Lookups for the renderer; a vector asked for finds colours too.
    std::optional<float> FindFloat(const std::string& name) const;
    std::optional<glm::vec4> FindVector(const std::string& name) const;
    std::optional<glm::mat4> FindMatrix(const std::string& name) const;
    std::shared_ptr<Texture> FindTexture(const std::string& name) const;

private:
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, glm::vec4, std::less<>> _vectors;
    std::map<std::string, glm::vec4, std::less<>> _colors;
    std::map<std::string, glm::mat4, std::less<>> _matrices;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> _textures;
};

}  // namespace Zentor::Engine
