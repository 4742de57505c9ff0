#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"

namespace host {

// One input step of a headless tour. Points are world (design) units, origin bottom-left.
struct ScriptStep {
    enum class Kind { Wait, WaitNode, Tap, TapNode, Drag, KeyBack, KeyMenu, Shot };

    Kind kind = Kind::Wait;
    // Wait, Drag, and the most WaitNode waits.
    double seconds = 0.0;
    // Tap point, or where a drag starts.
    engine::Vec2 from;
    // Where a drag ends.
    engine::Vec2 to;
    // Points a drag passes on its way from `from` to `to`, each leg taking an equal share.
    std::vector<engine::Vec2> through;
    // Node name of TapNode and WaitNode, file of Shot.
    std::string text;
    // 1-based line in the script, for messages.
    int line = 0;
};

// A tour script: one step a line; blank lines and lines starting with '#' are skipped.
// A drag names two or more points and then its seconds: `drag X0 Y0 [X Y ...] X1 Y1 S`.
// `wait-node NAME S` waits until a node of that name is shown and no fade runs, at most S
// seconds: scene changes wait on background loads, whose time is not simulated.
class HostScript {
public:
    // The longest a headless run goes, in simulated seconds; a script that waits longer is
    // refused when read rather than cut off an hour of frames later.
    static constexpr double kMaxSeconds = 3600.0;

    // Nullopt with `error` ("line 3: ...") at the first malformed line.
    static std::optional<HostScript> parse(std::string_view text, std::string* error);

    const std::vector<ScriptStep>& getSteps() const { return _steps; }

private:
    std::vector<ScriptStep> _steps;
};

}  // namespace host
