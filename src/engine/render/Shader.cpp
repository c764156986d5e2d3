/*
 * Compiles and links GLSL into programs and hands them out by name. A lookup goes to the programs
 * already built and, failing that, compiles registered or built-in sources and stores the result,
 * so the cost is paid at first use. Building a program also lists the uniforms that materials
 * fill, which the renderer walks when it binds properties. Failures are thrown with the driver's
 * log.
 */
#include "engine/render/Shader.h"

#include <GLES3/gl3.h>

#include <optional>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"
#include "foundation/errors/Exceptions.h"

namespace Zentor::Engine {

std::optional<std::pair<std::string, std::string>> BuiltinShaderSource(const std::string& name);

namespace ShaderDetail {

std::string InfoLog(GLuint object, bool program) {
    // GL counts the closing zero in the length and reports 0 when there is no log; the buffer then
    // still holds one zero, which makes an empty string.
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    return std::string(log.data());
}

GLuint Compile(const std::string& shaderName, GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        // Read before the delete, which takes the log with it.
        std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        const char* stageName = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
        throw Commons::InvalidOperationException("The " + std::string(stageName) + " stage of shader '" + shaderName +
                                                 "' does not compile: " + log);
    }
    return shader;
}

}  // namespace ShaderDetail

Shader::Shader(std::string name, const std::string& vertexSource, const std::string& fragmentSource)
    : _name(std::move(name)) {
    GLuint vertex = ShaderDetail::Compile(_name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = ShaderDetail::Compile(_name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The destructor doesn't run when a constructor throws, so the failure paths here delete
        // what they made.
        glDeleteShader(vertex);
        throw;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // While attached, the stages are just marked for deletion; GL frees them with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::string log = ShaderDetail::InfoLog(_program, true);
        glDeleteProgram(_program);
        throw Commons::InvalidOperationException("Shader '" + _name + "' does not link: " + log);
    }
    GLint count = 0;
    glGetProgramiv(_program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint index = 0; index < count; ++index) {
        char buffer[128];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(_program, static_cast<GLuint>(index), sizeof buffer, &length, &size, &type, buffer);
        std::string uniformName(buffer, static_cast<std::size_t>(length));
        // Skips what drawing code sets by hand (u_), GLSL's own inputs (gl_) and arrays, which
        // report a size above 1. A plain _Color is kept. GL doesn't list uniforms that the linker
        // found unused.
        if (uniformName.starts_with("u_") || uniformName.starts_with("gl_") || size != 1) {
            continue;
        }
        _properties.push_back({uniformName, glGetUniformLocation(_program, uniformName.c_str()), type});
    }
}

Shader::~Shader() {
    glDeleteProgram(_program);
}

int Shader::Uniform(const std::string& name) const {
    auto found = _uniforms.find(name);
    if (found != _uniforms.end()) {
        return found->second;
    }
    int location = glGetUniformLocation(_program, name.c_str());
    // A missing name is stored as -1 too, so asking again costs no GL call.
    _uniforms.emplace(name, location);
    return location;
}

// Registered sources are looked at before the built-in ones, so content can replace an engine
// shader by using its name. Sources that fail to compile throw out of here and leave nothing
// stored, so the next call tries again.
std::shared_ptr<Shader> ShaderLibrary::Find(const std::string& name) {
    auto found = _shaders.find(name);
    if (found != _shaders.end()) {
        return found->second;
    }
    if (auto registered = _registered.find(name); registered != _registered.end()) {
        return Add(name, registered->second.Vertex, registered->second.Fragment);
    }
    auto source = BuiltinShaderSource(name);
    if (!source) {
        return nullptr;
    }
    return Add(name, source->first, source->second);
}

void ShaderLibrary::Register(const std::string& name, ShaderSource source) {
    _registered[name] = std::move(source);
}

std::optional<ShaderSource> ShaderLibrary::BuiltinSource(const std::string& name) {
    auto source = BuiltinShaderSource(name);
    if (!source) {
        return std::nullopt;
    }
    return ShaderSource{std::move(source->first), std::move(source->second)};
}

std::shared_ptr<Shader> ShaderLibrary::Get(const std::string& name) {
    auto shader = Find(name);
    if (!shader) {
        throw Commons::KeyNotFoundException("There is no shader named '" + name + "'.");
    }
    return shader;
}

std::shared_ptr<Shader> ShaderLibrary::Add(const std::string& name, const std::string& vertexSource,
                                           const std::string& fragmentSource) {
    // Built before the map is touched: if this throws, the shader already stored under that name
    // stays in place.
    auto shader = std::make_shared<Shader>(name, vertexSource, fragmentSource);
    _shaders[name] = shader;
    return shader;
}

ShaderLibrary& ShaderLibrary::Instance() {
    static ShaderLibrary library;
    return library;
}

}  // namespace Zentor::Engine
