// Compiled GPU programs, found by name.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zentor::Engine {

/// Vertex inputs every shader reads at these fixed locations; meshes and batches bind the same ones.
namespace VertexSlot {
inline constexpr int Position = 0;
inline constexpr int Normal = 1;
inline constexpr int TexCoord = 2;
inline constexpr int Color = 3;
inline constexpr int Joints = 4;
inline constexpr int Weights = 5;
}  // namespace VertexSlot

/// Most joints one skinned draw may carry; the skeletons of the game's figures stay below it.
inline constexpr int MaxJoints = 48;

/// A uniform that materials feed (any whose name doesn't start with "u_").
struct ShaderProperty {
    std::string Name;
    int Location = -1;
    /// The GL type (GL_FLOAT, GL_FLOAT_VEC4, GL_SAMPLER_2D, ...).
    std::uint32_t Type = 0;
};

/// A linked vertex and fragment program (GLSL ES 3.00). Uniforms are looked up by name once and remembered; a name
/// the program doesn't have gives -1, and setting it does nothing.
class Shader {
public:
    /// Throws InvalidOperationException with the compiler's log when the sources don't compile or link.
    Shader(std::string name, const std::string& vertexSource, const std::string& fragmentSource);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& Name() const { return _name; }
    std::uint32_t Program() const { return _program; }
    int Uniform(const std::string& name) const;
    /// The uniforms that materials set, listed when the program is linked. Every draw sets each of them, from the
    /// object's overrides, its material, the globals or a neutral default in that order, so that no value leaks from
    /// one draw into the next.
    const std::vector<ShaderProperty>& Properties() const { return _properties; }

private:
    std::string _name;
    std::uint32_t _program = 0;
    mutable std::map<std::string, int, std::less<>> _uniforms;
    std::vector<ShaderProperty> _properties;
};

/// A shader's vertex and fragment sources.
struct ShaderSource {
    std::string Vertex;
    std::string Fragment;
};

/// The shaders the game can ask for by name. The engine's own ("Unlit", "Lit", "Matcap", "Sky", "Shadow", "UI",
/// "UIVeil", "UIBurn", "Particles", "Line") are compiled on first use; content may add more.
class ShaderLibrary {
public:
    /// The shader of that name, or null when there is none.
    std::shared_ptr<Shader> Find(const std::string& name);
    /// The shader of that name; throws KeyNotFoundException naming it when there is none.
    std::shared_ptr<Shader> Get(const std::string& name);
    /// Adds or replaces a shader; materials already holding the old one keep it until they swap.
    std::shared_ptr<Shader> Add(const std::string& name, const std::string& vertexSource,
                                const std::string& fragmentSource);
    /// Makes a shader known by its sources, compiled when first asked for: it needs no drawing context yet, and it
    /// outlives Clear. A shader of that name compiled already stays until Clear.
    void Register(const std::string& name, ShaderSource source);

    /// The sources of one of the engine's own shaders, to build others on; none for another name.
    static std::optional<ShaderSource> BuiltinSource(const std::string& name);

    /// The library of the drawing thread.
    static ShaderLibrary& Instance();
    /// Drops every compiled shader; called before the GL context goes away.
    void Clear() { _shaders.clear(); }

private:
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> _shaders;
    std::map<std::string, ShaderSource, std::less<>> _registered;
};

}  // namespace Zentor::Engine
