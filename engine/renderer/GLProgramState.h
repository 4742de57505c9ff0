#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/ContentStamp.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Mat4.h"
#include "engine/renderer/GLProgram.h"

namespace engine {

class Texture2D;

// A program plus the uniform values a node draws it with (custom shader effects). Nodes
// that share a program and need no values of their own share the program's default state
// (getOrCreateWithGLProgram); nodes with their own values make one with create().
class GLProgramState : public Ref {
public:
    static GLProgramState* create(GLProgram* program);
    // The shared default state of a program; it lives as long as the program's cache entry.
    static GLProgramState* getOrCreateWithGLProgram(GLProgram* program);
    static GLProgramState* getOrCreateWithGLProgramName(const std::string& name);
    // Drops the shared states (with the program cache).
    static void purgeSharedStates();

    GLProgram* getGLProgram() const { return _program.get(); }

    void setUniformFloat(const std::string& name, float value);
    // False when no float of that name was set.
    bool getUniformFloat(const std::string& name, float& value) const;
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec3(const std::string& name, const Vec3& value);
    void setUniformVec4(const std::string& name, float x, float y, float z, float w);
    void setUniformMat4(const std::string& name, const Mat4& value);
    // Binds `texture` to `unit` (1 and up; unit 0 is the node's own texture).
    void setUniformTexture(const std::string& name, int unit, Texture2D* texture);
    size_t getUniformCount() const { return _uniforms.size(); }
    // Changes whenever a draw with this state may look different: a value set, or a
    // picture it binds changed.
    uint64_t getContentStamp() const;

    // Uses the program, sets the standard matrices and every stored value. False when the
    // program cannot be used.
    bool apply(const Mat4& projection, const Mat4& modelViewProjection);
    bool apply(const Mat4& modelViewProjection) {
        return apply(modelViewProjection, modelViewProjection);
    }

private:
    enum class UniformType { Float, Vec2, Vec3, Vec4, Mat4, Texture };
    struct Uniform {
        std::string name;
        UniformType type = UniformType::Float;
        float values[16] = {};
        int textureUnit = 0;
        RefPtr<Texture2D> texture;
        GLint location = -2;  // -2: not looked up yet
    };

    explicit GLProgramState(GLProgram* program);
    Uniform& uniformNamed(const std::string& name, UniformType type);
    void applyUniform(Uniform& uniform);

    RefPtr<GLProgram> _program;
    std::vector<Uniform> _uniforms;
    uint64_t _valuesStamp = newContentStamp();
};

}  // namespace engine
