#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "game/makeover/P003.h"
#include "game/makeover/SpaFaceModel.h"
#include "tests/makeover/FaceFixture.h"

// The spa scene on the generated content, on a small headless screen, with sound on a virtual
// audio device; tools are used the way a player uses them, by touches on the screen.
class SpaSceneFixture : public FaceFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new spa scene, entered and settled; not the first run unless asked.
    P003* enterSpaScene(bool firstRun = false);
    void showPage(int page);
    // A point of the face document on the screen.
    engine::Vec2 onFace(const engine::Vec2& documentPoint) const;
    engine::Vec2 toolCentre(int page, const std::string& name) const;
    // Picks the tool up (a short hold), carries it along the face path one point a frame and
    // lets go; `hold` keeps the finger down at the end of the path that many seconds.
    void useTool(int page, const std::string& name, const std::vector<engine::Vec2>& facePath,
                 int movesPerLeg = 20, double hold = 0.0);
    // Holds the finger on a tool and lifts it without moving (a bottle taken up or put back).
    void touchTool(int page, const std::string& name);
    // The washing hand rubbing the hair along a face path.
    void rub(const std::vector<engine::Vec2>& facePath, int movesPerLeg = 20);
    // How much paint a layer holds: its mean alpha, 0 to 1.
    double painted(RenderType type) const;
    // Saves the last frame under the tour's folder.
    void shot(const std::string& name);
    bool isPlaying(const std::string& key) const;
    int drawCalls() const;

    // The most draw calls of a frame while a tool was in use.
    int mostDrawCalls = 0;
    P003* spa = nullptr;
    SpaFaceModel* spaFace = nullptr;
    std::filesystem::path settings;
    int shots = 0;
};
