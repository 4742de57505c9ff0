/*
 * Keeps named uniform values beside a program and sends them to GL when a draw applies them.
 * Setters go through uniformNamed, which finds or adds the entry of that name and renews a stamp;
 * apply then makes the program current, sets the built-in matrices and walks the entries. States
 * come from create, one per call, or from a map with one shared state per program, so a value set
 * on a shared state shows in every draw that uses that state.
 */
#include "engine/renderer/GLProgramState.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "engine/base/Create.h"
#include "engine/base/Digest.h"
#include "engine/base/Log.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLStateCache.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

namespace {

// A raw pointer is enough as the key, because the state stored under it holds a reference to the
// same program and so keeps the address from being reused.
std::map<GLProgram*, RefPtr<GLProgramState>>& sharedStates() {
    static std::map<GLProgram*, RefPtr<GLProgramState>> states;
    return states;
}

}  // namespace

GLProgramState::GLProgramState(GLProgram* program) : _program(program) {}

GLProgramState* GLProgramState::create(GLProgram* program) {
    if (!program) {
        logError("GLProgramState", "create: no program");
        return nullptr;
    }
    auto* state = autoreleased(new GLProgramState(program));
    return state;
}

GLProgramState* GLProgramState::getOrCreateWithGLProgram(GLProgram* program) {
    if (!program) return nullptr;
    auto& states = sharedStates();
    auto found = states.find(program);
    if (found != states.end()) return found->second.get();
    // The map holds the only reference.
    auto made = states.emplace(program, RefPtr<GLProgramState>::adopt(new GLProgramState(program)));
    return made.first->second.get();
}

GLProgramState* GLProgramState::getOrCreateWithGLProgramName(const std::string& name) {
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(name);
    if (!program) {
        logError("GLProgramState", "no program named '%s'", name.c_str());
        return nullptr;
    }
    return getOrCreateWithGLProgram(program);
}

void GLProgramState::purgeSharedStates() {
    sharedStates().clear();
}

uint64_t GLProgramState::getContentStamp() const {
    bool bindsPictures = false;
    for (const Uniform& uniform : _uniforms) bindsPictures |= uniform.texture != nullptr;
    if (!bindsPictures) return _valuesStamp;
    // The values stamp does not move when the content of a bound picture changes, so the stamp of
    // each texture is mixed in.
    Digest digest;
    digest.add(_valuesStamp);
    for (const Uniform& uniform : _uniforms) {
        if (uniform.texture) digest.add(uniform.texture->getContentStamp());
    }
    return digest.value();
}

GLProgramState::Uniform& GLProgramState::uniformNamed(const std::string& name, UniformType type) {
    // Renewed on every set, even when the value stays the same, so a uniform written each frame
    // makes each frame look changed to code that compares stamps.
    _valuesStamp = newContentStamp();
    auto found = std::find_if(_uniforms.begin(), _uniforms.end(),
                              [&](const Uniform& u) { return u.name == name; });
    if (found == _uniforms.end()) {
        _uniforms.emplace_back();
        found = _uniforms.end() - 1;
        found->name = name;
    }
    // A name has one entry whatever its type: setting it as Vec2 after Float changes the entry,
    // and getUniformFloat then answers false.
    found->type = type;
    // The reference points into the vector and holds until another entry is added, so the setters
    // write through it at once.
    return *found;
}

void GLProgramState::setUniformFloat(const std::string& name, float value) {
    uniformNamed(name, UniformType::Float).values[0] = value;
}

bool GLProgramState::getUniformFloat(const std::string& name, float& value) const {
    for (const Uniform& u : _uniforms) {
        if (u.name != name || u.type != UniformType::Float) continue;
        value = u.values[0];
        return true;
    }
    return false;
}

void GLProgramState::setUniformVec2(const std::string& name, const Vec2& value) {
    Uniform& u = uniformNamed(name, UniformType::Vec2);
    u.values[0] = value.x;
    u.values[1] = value.y;
}

void GLProgramState::setUniformVec3(const std::string& name, const Vec3& value) {
    Uniform& u = uniformNamed(name, UniformType::Vec3);
    u.values[0] = value.x;
    u.values[1] = value.y;
    u.values[2] = value.z;
}

void GLProgramState::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
    Uniform& u = uniformNamed(name, UniformType::Vec4);
    u.values[0] = x;
    u.values[1] = y;
    u.values[2] = z;
    u.values[3] = w;
}

void GLProgramState::setUniformMat4(const std::string& name, const Mat4& value) {
    Uniform& u = uniformNamed(name, UniformType::Mat4);
    // Copies all 16 floats in the order the matrix stores them; applyUniform hands them to GL
    // untransposed.
    std::memcpy(u.values, value.m.data(), sizeof(u.values));
}

void GLProgramState::setUniformTexture(const std::string& name, int unit, Texture2D* texture) {
    Uniform& u = uniformNamed(name, UniformType::Texture);
    u.textureUnit = unit;
    u.texture = texture;
}

bool GLProgramState::apply(const Mat4& projection, const Mat4& modelViewProjection) {
    // use() has to succeed first, since the glUniform calls below act on the program that is
    // current.
    if (!_program || !_program->use()) return false;
    _program->setBuiltinUniforms(projection, modelViewProjection);
    for (Uniform& uniform : _uniforms) applyUniform(uniform);
    return true;
}

void GLProgramState::applyUniform(Uniform& u) {
    // GL answers -1 for a name the linked program does not use. That answer is kept too, so a
    // missing uniform costs one lookup and is skipped from then on.
    if (u.location == -2) u.location = _program->getUniformLocation(u.name);
    if (u.location < 0) return;
    switch (u.type) {
        case UniformType::Float:
            glUniform1f(u.location, u.values[0]);
            break;
        case UniformType::Vec2:
            glUniform2fv(u.location, 1, u.values);
            break;
        case UniformType::Vec3:
            glUniform3fv(u.location, 1, u.values);
            break;
        case UniformType::Vec4:
            glUniform4fv(u.location, 1, u.values);
            break;
        case UniformType::Mat4:
            glUniformMatrix4fv(u.location, 1, GL_FALSE, u.values);
            break;
        case UniformType::Texture:
            if (!u.texture) return;
            GLStateCache::bindTexture2DN(u.textureUnit, u.texture->getName());
            // A sampler uniform takes the number of the unit, not the name of the texture bound
            // there.
            glUniform1i(u.location, u.textureUnit);
            break;
    }
}

}  // namespace engine
