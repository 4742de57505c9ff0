/*
 * Checks shader programs from source to pixels: failed compiles, the built-in programs, and values
 * set per node. Failure is reported through return values and the log, which LogCapture gathers.
 * Built-in programs come from the shared cache by name, while the custom one is built from the
 * source below and attached to sprites through a GLProgramState.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/sprites/Sprite.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/ShaderSources.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

using ProgramTest = RenderFixture;

// The output is the tint scaled by the alpha of both textures. With opaque white textures both
// factors are 1, so the pixel shows exactly the tint.
const char* const kTintFrag = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 u_tint;
uniform sampler2D u_mask;
void main() {
    gl_FragColor = u_tint * texture2D(u_mask, v_texCoord).a * texture2D(u_texture, v_texCoord).a;
}
)";

TEST_F(ProgramTest, CompileErrorsAreLoggedAndAnsweredAsFailure) {
    // Made before the program, so that errors logged while it compiles are gathered.
    LogCapture log;
    RefPtr<GLProgram> program(GLProgram::createWithByteArrays(
        shaders::positionTextureColorNoMvpVert, "void main() { this is not glsl; }"));
    // Bad GLSL still yields an object; the failure shows at link() and use(). The empty vertex
    // source at the end is refused at creation instead.
    ASSERT_TRUE(program);
    EXPECT_FALSE(program->link());
    EXPECT_FALSE(program->use());
    // The same answer GL gives for a uniform that doesn't exist.
    EXPECT_EQ(program->getUniformLocation("u_texture"), -1);
    const std::vector<std::string> errors = log.errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("compile"), std::string::npos) << errors.front();
    EXPECT_EQ(GLProgram::createWithByteArrays("", "x"), nullptr);
}

TEST_F(ProgramTest, StandardProgramsLink) {
    for (const char* name :
         {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR,
          GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP,
          GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST,
          GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MVP,
          GLProgram::SHADER_NAME_POSITION_COLOR, GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP}) {
        GLProgram* program = GLProgramCache::getInstance()->getGLProgram(name);
        ASSERT_NE(program, nullptr) << name;
        EXPECT_TRUE(program->link()) << name;
        // Every standard program must have its position attribute at location 0.
        EXPECT_EQ(program->getAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION), 0) << name;
    }
    EXPECT_EQ(GLProgramCache::getInstance()->getGLProgram("no such program"), nullptr);
}

TEST_F(ProgramTest, PerNodeUniformsAndExtraTexturesReachTheProgram) {
    RefPtr<GLProgram> program(
        GLProgram::createWithByteArrays(shaders::positionTextureColorNoMvpVert, kTintFrag));
    ASSERT_TRUE(program);
    Node* root = Node::create();
    const float tints[2][4] = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    for (int i = 0; i < 2; ++i) {
        Sprite* sprite = Sprite::createWithTexture(solidTexture(20, 20, Color4B::WHITE));
        // One state per sprite over the same program. If the tint were kept on the program, or
        // both sprites were drawn with one state, they would come out in the same colour.
        GLProgramState* state = GLProgramState::create(program.get());
        state->setUniformVec4("u_tint", tints[i][0], tints[i][1], tints[i][2], tints[i][3]);
        state->setUniformTexture("u_mask", 1, solidTexture(20, 20, Color4B::WHITE));
        sprite->setGLProgramState(state);
        // Centres at x = 50 and x = 150, where the two probes read.
        sprite->setPosition(50.0f + 100.0f * i, 100);
        root->addChild(sprite);
    }
    drawFrame(root);
    EXPECT_TRUE(colorNear(pixelAt(50, 100), Color4B::RED));
    EXPECT_TRUE(colorNear(pixelAt(150, 100), Color4B::BLUE));
}

}  // namespace
