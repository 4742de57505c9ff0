// scene-doc: prints the node tree a scene document builds (see SceneDocRun.h).

#include <string>
#include <vector>

#include "tools/scene-doc/SceneDocRun.h"

int main(int argc, char** argv) {
    return SceneDocRun::run(std::vector<std::string>(argv + 1, argv + argc));
}
