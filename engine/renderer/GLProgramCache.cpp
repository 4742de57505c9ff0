/*
 * Hands out GL programs by name from one object that is created on first use. A lookup that misses
 * goes on to a table of built-in vertex and fragment source pairs, builds the matching program and
 * stores it under its name, so the next lookup finds it in the map. Tearing the object down first
 * empties the shared program states, because they hold references to programs as well.
 */
#include "engine/renderer/GLProgramCache.h"

#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/ShaderSources.h"

namespace engine {

namespace {

// Null until getInstance fills it and again after destroyInstance, so a later getInstance starts a
// new, empty cache.
GLProgramCache*& instance() {
    static GLProgramCache* cache = nullptr;
    return cache;
}

struct StandardProgram {
    const char* name;
    const char* const* vertex;
    const char* const* fragment;
};

constexpr StandardProgram kStandardPrograms[] = {
    {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, &shaders::positionTextureColorVert,
     &shaders::positionTextureColorFrag},
    {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP, &shaders::positionTextureColorNoMvpVert,
     &shaders::positionTextureColorFrag},
    {GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST, &shaders::positionTextureColorVert,
     &shaders::positionTextureColorAlphaTestFrag},
    {GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MVP,
     &shaders::positionTextureColorNoMvpVert, &shaders::positionTextureColorAlphaTestFrag},
    {GLProgram::SHADER_NAME_POSITION_COLOR, &shaders::positionColorVert,
     &shaders::positionColorFrag},
    {GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP, &shaders::positionColorNoMvpVert,
     &shaders::positionColorFrag},
};

}  // namespace

GLProgramCache* GLProgramCache::getInstance() {
    if (!instance()) instance() = new GLProgramCache();
    return instance();
}

void GLProgramCache::destroyInstance() {
    GLProgramState::purgeSharedStates();
    delete instance();
    instance() = nullptr;
}

GLProgram* GLProgramCache::getGLProgram(const std::string& name) {
    auto found = _programs.find(name);
    if (found != _programs.end()) return found->second.get();
    return createStandardProgram(name);
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& name) {
    if (!program) return;
    // Replacing an entry drops the cache's reference to the old program; a raw pointer from an
    // earlier getGLProgram does not keep it alive.
    _programs[name] = RefPtr<GLProgram>(program);
}

void GLProgramCache::removeGLProgram(const std::string& name) {
    _programs.erase(name);
}

GLProgram* GLProgramCache::createStandardProgram(const std::string& name) {
    for (const StandardProgram& standard : kStandardPrograms) {
        if (name != standard.name) continue;
        GLProgram* program = GLProgram::createWithByteArrays(*standard.vertex, *standard.fragment);
        // A null program is not stored, so the next request for the name tries to create it again.
        addGLProgram(program, name);
        return program;
    }
    return nullptr;
}

}  // namespace engine
