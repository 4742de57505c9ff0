#pragma once

#include "engine/base/Ref.h"

// Starts the host's periphery services a moment after launch and after a long absence.
class SessionTimer : public engine::Ref {
public:
    static constexpr float kDelaySeconds = 2.0f;

    SessionTimer() = default;
    ~SessionTimer() override;

    void sessionStart();
    void sessionResume();

    void onSessionStartTimer(float dt);
    void onSessionResumeTimer(float dt);

    // How often each callback ran (tests and logs).
    int startCount() const { return _starts; }
    int resumeCount() const { return _resumes; }

private:
    void handOverToPeriphery();

    int _starts = 0;
    int _resumes = 0;
};
