#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/renderer/GLProgram.h"

namespace engine {

// Programs by name; holds the standard programs (see GLProgram::SHADER_NAME_*), made on
// first request. Compilation is left to the first draw.
class GLProgramCache {
public:
    static GLProgramCache* getInstance();
    static void destroyInstance();

    // Null for an unknown name.
    GLProgram* getGLProgram(const std::string& name);
    // Replaces an older entry of the same name; the cache holds a reference.
    void addGLProgram(GLProgram* program, const std::string& name);
    void removeGLProgram(const std::string& name);

private:
    GLProgramCache() = default;
    GLProgram* createStandardProgram(const std::string& name);

    std::map<std::string, RefPtr<GLProgram>> _programs;
};

}  // namespace engine
