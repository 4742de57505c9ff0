#pragma once

#include <string>

#include "engine/timeline/Frame.h"

namespace engine::timeline {

// Starts the timeline of a nested node when the outer timeline reaches it. The engine keeps
// what to play; who owns the nested timeline is the node's business, so entering does nothing
// here and subclasses that know the node play it.
class InnerActionFrame : public Frame {
public:
    enum class InnerActionType { LoopAction = 0, NoLoopAction = 1, SingleFrame = 2 };

    static InnerActionFrame* create();

    InnerActionType getInnerActionType() const { return _innerActionType; }
    void setInnerActionType(InnerActionType type) { _innerActionType = type; }
    int getSingleFrameIndex() const { return _singleFrameIndex; }
    void setSingleFrameIndex(int index) { _singleFrameIndex = index; }
    int getStartFrameIndex() const { return _startFrameIndex; }
    void setStartFrameIndex(int index) { _startFrameIndex = index; }
    int getEndFrameIndex() const { return _endFrameIndex; }
    void setEndFrameIndex(int index) { _endFrameIndex = index; }
    // An animation name replaces the start and end indices.
    const std::string& getAnimationName() const { return _animationName; }
    void setAnimationName(const std::string& name);
    bool isEnterWithName() const { return _enterWithName; }

    InnerActionFrame* clone() const override;

protected:
    InnerActionFrame() = default;
    void copyInnerTo(InnerActionFrame* copy) const;

private:
    InnerActionType _innerActionType = InnerActionType::LoopAction;
    int _singleFrameIndex = 0;
    int _startFrameIndex = 0;
    int _endFrameIndex = 0;
    std::string _animationName;
    bool _enterWithName = false;
};

}  // namespace engine::timeline
