#pragma once

#include <GLES2/gl2.h>

#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/math/Mat4.h"

namespace engine {

// A vertex + fragment program (GLSL ES 1.00). Sources are kept and compiled on first use,
// so programs can be created before a GL context exists. Attributes are bound to fixed
// locations: a_position 0, a_color 1, a_texCoord 2.
class GLProgram : public Ref {
public:
    enum VertexAttrib : GLuint {
        VERTEX_ATTRIB_POSITION = 0,
        VERTEX_ATTRIB_COLOR = 1,
        VERTEX_ATTRIB_TEX_COORD = 2,
    };

    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
    // Standard uniforms, set by the renderer when present in the program.
    static constexpr const char* UNIFORM_NAME_P_MATRIX = "u_PMatrix";
    static constexpr const char* UNIFORM_NAME_MVP_MATRIX = "u_MVPMatrix";
    static constexpr const char* UNIFORM_NAME_SAMPLER0 = "u_texture";
    static constexpr const char* UNIFORM_NAME_ALPHA_TEST_VALUE = "u_alpha_value";

    // Standard programs in the GLProgramCache.
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE_COLOR = "PositionTextureColor";
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP =
        "PositionTextureColor_noMVP";
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST =
        "PositionTextureColorAlphaTest";
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MVP =
        "PositionTextureColorAlphaTest_noMVP";
    static constexpr const char* SHADER_NAME_POSITION_COLOR = "PositionColor";
    static constexpr const char* SHADER_NAME_POSITION_COLOR_NO_MVP = "PositionColor_noMVP";

    // Null (with a log line) when a source is empty. Compilation happens later.
    static GLProgram* createWithByteArrays(const char* vertexSource, const char* fragmentSource);
    bool initWithByteArrays(const char* vertexSource, const char* fragmentSource);
    ~GLProgram() override;

    // Compiles, binds the standard attributes and links; logs the shader or program log and
    // answers false on failure. Idempotent.
    bool link();
    bool isLinked() const { return _program != 0; }
    // False if the program could not be linked.
    bool use();
    // Re-reads the standard uniform locations (after a link done elsewhere).
    void updateUniforms();

    GLint getUniformLocation(const std::string& name);
    GLint getAttribLocation(const std::string& name);
    GLuint getProgram() const { return _program; }

    // Sets u_PMatrix and u_MVPMatrix where the program has them. The program must be in use.
    void setBuiltinUniforms(const Mat4& projection, const Mat4& modelViewProjection);

    const std::string& getVertexSource() const { return _vertexSource; }
    const std::string& getFragmentSource() const { return _fragmentSource; }

private:
    GLProgram() = default;
    GLuint compileShader(GLenum type, const std::string& source);
    bool linkProgram(GLuint vertex, GLuint fragment);

    std::string _vertexSource;
    std::string _fragmentSource;
    GLuint _program = 0;
    bool _linkFailed = false;
    GLint _locationP = -1;
    GLint _locationMVP = -1;
    std::unordered_map<std::string, GLint> _uniformLocations;
};

}  // namespace engine
