/*
 * Turns the JSON content of a document into a QelActionTimeline. Control runs downward:
 * createActionTimeline reads duration, speed and named ranges and passes the timeline objects to
 * readTimeline, which picks one frame reader by the object's "Property" and uses it for the whole
 * frame list. Each reader fills in just the value of its kind of frame; readFrameEasingData then
 * adds the frame index, tween switch and easing. Absent keys fall back to defaults, while a
 * property with no reader drops its timeline and the remaining ones still load.
 */
#include <cstring>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/timeline/ColorFrame.h"
#include "engine/timeline/EventFrame.h"
#include "engine/timeline/IntFrame.h"
#include "engine/timeline/PointFrame.h"
#include "engine/timeline/TextureFrame.h"
#include "engine/timeline/Timeline.h"
#include "engine/timeline/VisibleFrame.h"
#include "toolkit/documents/QelActionTimeline.h"
#include "toolkit/documents/QelDocumentValues.h"
#include "toolkit/documents/QelInnerActionFrame.h"

using engine::timeline::ColorFrame;
using engine::timeline::EventFrame;
using engine::timeline::Frame;
using engine::timeline::IntFrame;
using engine::timeline::PointFrame;
using engine::timeline::TextureFrame;
using engine::timeline::Timeline;
using engine::timeline::VisibleFrame;

namespace {

using FrameReader = Frame* (*)(const Json&);

// Pairs the "Property" text of a timeline object with the function that reads its frames. The
// readers are static members, so plain function pointers are enough and no timeline instance is
// needed.
struct PropertyReader {
    const char* property;
    FrameReader read;
};

// A new kind of frame needs a row here as well as its reader; without the row readTimeline returns
// null for that property.
const PropertyReader kPropertyReaders[] = {
    {"VisibleForFrame", &QelActionTimeline::readVisibleFrame},
    {"Position", &QelActionTimeline::readPositionFrame},
    {"Scale", &QelActionTimeline::readScaleFrame},
    {"RotationSkew", &QelActionTimeline::readRotationSkewFrame},
    {"CColor", &QelActionTimeline::readColorFrame},
    {"FrameEvent", &QelActionTimeline::readEventFrame},
    {"FileData", &QelActionTimeline::readTextureFrame},
    {"Alpha", &QelActionTimeline::readAlphaFrame},
    {"AnchorPoint", &QelActionTimeline::readAnchorPointFrame},
    {"ZOrder", &QelActionTimeline::readZOrderFrame},
    {"ActionValue", &QelActionTimeline::readInnerActionFrame},
};

// Compares the exact text, case included, and returns null when no row matches.
FrameReader readerOf(const char* property) {
    for (const PropertyReader& reader : kPropertyReaders) {
        if (std::strcmp(reader.property, property) == 0) return reader.read;
    }
    return nullptr;
}

// Shared by the four point properties. The frame object itself goes to the position reader, so the
// coordinates are looked up in the frame and not under a key of their own.
Frame* pointFrame(PointFrame::Property property, const Json& json) {
    PointFrame* frame = PointFrame::create(property);
    frame->setValue(QelDocumentValues::position(&json));
    return frame;
}

Frame* intFrame(IntFrame::Property property, int value) {
    IntFrame* frame = IntFrame::create(property);
    frame->setValue(value);
    return frame;
}

}  // namespace

QelActionTimeline* QelActionTimeline::createActionTimeline(const Json& content) {
    const Json* animation = Json_getItem(&content, "Animation");
    const int duration = Json_getInt(animation, "Duration", 0);
    // Checked before anything is created: a missing "Animation" reads as duration 0 and ends here,
    // as does a negative duration.
    if (duration < 1) return nullptr;
    QelActionTimeline* action = create();
    action->setDuration(duration);
    action->setTimeSpeed(Json_getFloat(animation, "Speed", 1.0f));
    // The named ranges lie beside "Animation" in the content, whereas "Timelines" lies inside it.
    // A document without ranges still gets its timelines.
    const Json* ranges = Json_getItem(&content, "AnimationList");
    if (ranges != nullptr && ranges->IsArray()) {
        for (const Json& range : ranges->GetArray()) {
            action->addAnimationInfo({Json_getString(&range, "Name", ""),
                                      Json_getInt(&range, "StartIndex", 0),
                                      Json_getInt(&range, "EndIndex", 0)});
        }
    }
    const Json* timelines = Json_getItem(animation, "Timelines");
    if (timelines != nullptr && timelines->IsArray()) {
        for (const Json& object : timelines->GetArray()) {
            if (Timeline* timeline = readTimeline(object)) action->addTimeline(timeline);
        }
    }
    return action;
}

// Returns null for an unknown property, but an empty timeline when the property is known and
// "Frames" is missing or not an array. Entries that are not objects are skipped.
Timeline* QelActionTimeline::readTimeline(const Json& json) {
    const FrameReader read = readerOf(Json_getString(&json, "Property", ""));
    if (read == nullptr) return nullptr;
    Timeline* timeline = Timeline::create();
    // The same "ActionTag" key that QelDocumentOptions::applyGeneral stores on the node; equal
    // numbers are what tie a timeline to its node.
    timeline->setActionTag(Json_getInt(&json, "ActionTag", 0));
    const Json* frames = Json_getItem(&json, "Frames");
    if (frames == nullptr || !frames->IsArray()) return timeline;
    for (const Json& object : frames->GetArray()) {
        if (!object.IsObject()) continue;
        Frame* frame = read(object);
        // Index, tween and easing are filled in before the timeline receives the frame.
        readFrameEasingData(frame, object);
        timeline->addFrame(frame);
    }
    return timeline;
}

void QelActionTimeline::readFrameEasingData(Frame* frame, const Json& json) {
    frame->setFrameIndex(Json_getInt(&json, "FrameIndex", 0));
    frame->setTween(Json_getBool(&json, "Tween", true));
    const Json* easing = Json_getItem(&json, "EasingData");
    // Without easing data the frame keeps the tween type and parameters it was created with.
    if (easing == nullptr || !easing->IsObject()) return;
    frame->setTweenType(Json_getInt(easing, "Type", 0));
    const Json* points = Json_getItem(&json, "Points");
    if (points == nullptr || !points->IsArray()) return;
    // The points are flattened into x, y pairs in list order: (0.2, 0) and (0.8, 1) become 0.2, 0,
    // 0.8, 1.
    std::vector<float> params;
    for (const Json& point : points->GetArray()) {
        params.push_back(Json_getFloat(&point, "X", 0.0f));
        params.push_back(Json_getFloat(&point, "Y", 0.0f));
    }
    frame->setEasingParams(params);
}

Frame* QelActionTimeline::readVisibleFrame(const Json& json) {
    VisibleFrame* frame = VisibleFrame::create();
    frame->setVisible(Json_getBool(&json, "Value", true));
    return frame;
}

Frame* QelActionTimeline::readPositionFrame(const Json& json) {
    return pointFrame(PointFrame::Property::Position, json);
}

Frame* QelActionTimeline::readScaleFrame(const Json& json) {
    return pointFrame(PointFrame::Property::Scale, json);
}

Frame* QelActionTimeline::readRotationSkewFrame(const Json& json) {
    return pointFrame(PointFrame::Property::RotationSkew, json);
}

Frame* QelActionTimeline::readAnchorPointFrame(const Json& json) {
    return pointFrame(PointFrame::Property::AnchorPoint, json);
}

Frame* QelActionTimeline::readColorFrame(const Json& json) {
    ColorFrame* frame = ColorFrame::create();
    frame->setColor(QelDocumentValues::color(Json_getItem(&json, "Color")));
    return frame;
}

Frame* QelActionTimeline::readEventFrame(const Json& json) {
    EventFrame* frame = EventFrame::create();
    frame->setEvent(Json_getString(&json, "Value", ""));
    return frame;
}

Frame* QelActionTimeline::readTextureFrame(const Json& json) {
    TextureFrame* frame = TextureFrame::create();
    const Json* texture = Json_getItem(&json, "TextureFile");
    const std::string type = Json_getString(texture, "Type", "");
    if (type == "Normal") {
        const std::string path = Json_getString(texture, "Path", "");
        // An empty path is passed on as it is, so that FileUtils is asked to resolve real names
        // only.
        frame->setTextureName(
            path.empty() ? path : engine::FileUtils::getInstance()->fullPathForFilename(path));
    } else {
        frame->setTextureName(Json_getString(texture, "Plist", ""));
    }
    return frame;
}

Frame* QelActionTimeline::readAlphaFrame(const Json& json) {
    // Reduced in the same way as the node's own "Alpha" in applyGeneral, so equal numbers give
    // equal opacity in both places. A frame without a value is fully opaque.
    return intFrame(IntFrame::Property::Alpha,
                    QelDocumentValues::byteModulo(Json_getInt(&json, "Value", 255)));
}

Frame* QelActionTimeline::readZOrderFrame(const Json& json) {
    return intFrame(IntFrame::Property::ZOrder, Json_getInt(&json, "Value", 0));
}

Frame* QelActionTimeline::readInnerActionFrame(const Json& json) {
    using Type = engine::timeline::InnerActionFrame::InnerActionType;
    QelInnerActionFrame* frame = QelInnerActionFrame::create();
    const std::string type = Json_getString(&json, "InnerActionType", "");
    // A missing or unknown type falls to SingleFrame, the last branch.
    frame->setInnerActionType(type == "LoopAction"     ? Type::LoopAction
                              : type == "NoLoopAction" ? Type::NoLoopAction
                                                       : Type::SingleFrame);
    // Index and animation name are both stored whatever the type is; a frame that names no
    // animation gets kAllAnimationsName.
    frame->setSingleFrameIndex(Json_getInt(&json, "SingleFrameIndex", 0));
    frame->setAnimationName(
        Json_getString(&json, "CurrentAniamtionName", ActionTimeline::kAllAnimationsName));
    return frame;
}
