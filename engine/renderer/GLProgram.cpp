/*
 * Turns a pair of shader sources into a GL program the first time it is needed. Using the program
 * or asking for a location goes through link, which does the work once and remembers success and
 * failure alike. A successful link then looks up the standard uniforms, whose locations
 * setBuiltinUniforms relies on. Everything from link on needs a current GL context; creating the
 * object does not.
 */
#include "engine/renderer/GLProgram.h"

#include <vector>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/renderer/GLStateCache.h"

namespace engine {

namespace {

constexpr const char* kTag = "GLProgram";

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating zero in this length, so 1 also means an empty log.
    if (length <= 1) return {};
    std::vector<char> text(static_cast<size_t>(length));
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text.data();
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    if (length <= 1) return {};
    std::vector<char> text(static_cast<size_t>(length));
    glGetProgramInfoLog(program, length, nullptr, text.data());
    return text.data();
}

}  // namespace

GLProgram* GLProgram::createWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    return initAndAutorelease(new GLProgram(), &GLProgram::initWithByteArrays, vertexSource,
                              fragmentSource);
}

bool GLProgram::initWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    if (!vertexSource || !fragmentSource || !*vertexSource || !*fragmentSource) {
        logError(kTag, "a program needs both a vertex and a fragment source");
        return false;
    }
    _vertexSource = vertexSource;
    _fragmentSource = fragmentSource;
    return true;
}

GLProgram::~GLProgram() {
    // A program that was never linked makes no GL call here, so it can be destroyed without a
    // context.
    if (_program) GLStateCache::deleteProgram(_program);
}

// The caller owns the shader returned; on failure it is already deleted and the answer is 0.
GLuint GLProgram::compileShader(GLenum type, const std::string& source) {
    GLuint shader = glCreateShader(type);
    if (!shader) {
        logError(kTag, "glCreateShader failed (no GL context?)");
        return 0;
    }
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        logError(kTag, "%s shader failed to compile: %s",
                 type == GL_VERTEX_SHADER ? "vertex" : "fragment", shaderLog(shader).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool GLProgram::linkProgram(GLuint vertex, GLuint fragment) {
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute bindings take effect only at the next link, so they must precede glLinkProgram.
    // Binding a name the shaders lack is harmless.
    glBindAttribLocation(program, VERTEX_ATTRIB_POSITION, ATTRIBUTE_NAME_POSITION);
    glBindAttribLocation(program, VERTEX_ATTRIB_COLOR, ATTRIBUTE_NAME_COLOR);
    glBindAttribLocation(program, VERTEX_ATTRIB_TEX_COORD, ATTRIBUTE_NAME_TEX_COORD);
    glLinkProgram(program);
    // Attached shaders are only marked here and go when the program is deleted. This method thus
    // takes over both shaders whether or not linking succeeds, and link must not delete them
    // afterwards.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        logError(kTag, "program failed to link: %s", programLog(program).c_str());
        glDeleteProgram(program);
        return false;
    }
    _program = program;
    return true;
}

bool GLProgram::link() {
    if (_program) return true;
    // Keeps a broken program from being compiled and logged again on each use. Nothing resets the
    // flag, so a failure lasts for the object's life.
    if (_linkFailed) return false;
    GLuint vertex = compileShader(GL_VERTEX_SHADER, _vertexSource);
    GLuint fragment = vertex ? compileShader(GL_FRAGMENT_SHADER, _fragmentSource) : 0;
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        _linkFailed = true;
        return false;
    }
    if (!linkProgram(vertex, fragment)) {
        _linkFailed = true;
        return false;
    }
    // Must follow linkProgram, which sets `_program`; without it this call returns at once.
    updateUniforms();
    return true;
}

void GLProgram::updateUniforms() {
    if (!_program) return;
    // Locations belong to one link and may differ after another.
    _uniformLocations.clear();
    _locationP = glGetUniformLocation(_program, UNIFORM_NAME_P_MATRIX);
    _locationMVP = glGetUniformLocation(_program, UNIFORM_NAME_MVP_MATRIX);
    GLint sampler = glGetUniformLocation(_program, UNIFORM_NAME_SAMPLER0);
    if (sampler >= 0) {
        // glUniform1i acts on the program in use, so this one is selected first, and it stays
        // selected. The sampler then reads texture unit 0.
        GLStateCache::useProgram(_program);
        glUniform1i(sampler, 0);
    }
}

bool GLProgram::use() {
    if (!link()) return false;
    GLStateCache::useProgram(_program);
    return true;
}

GLint GLProgram::getUniformLocation(const std::string& name) {
    if (!link()) return -1;
    auto found = _uniformLocations.find(name);
    if (found != _uniformLocations.end()) return found->second;
    GLint location = glGetUniformLocation(_program, name.c_str());
    // A location of -1 is kept too, so a name the program lacks is asked of GL only once.
    _uniformLocations.emplace(name, location);
    return location;
}

GLint GLProgram::getAttribLocation(const std::string& name) {
    if (!link()) return -1;
    return glGetAttribLocation(_program, name.c_str());
}

void GLProgram::setBuiltinUniforms(const Mat4& projection, const Mat4& modelViewProjection) {
    // The matrices go up untransposed, as OpenGL ES 2.0 requires GL_FALSE here. A location of -1
    // means the program does not use that matrix.
    if (_locationP >= 0) glUniformMatrix4fv(_locationP, 1, GL_FALSE, projection.m.data());
    if (_locationMVP >= 0) {
        glUniformMatrix4fv(_locationMVP, 1, GL_FALSE, modelViewProjection.m.data());
    }
}

}  // namespace engine
