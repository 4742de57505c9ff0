/*
 * Turns the small value objects of a document into engine types through the readers of QelJson, so
 * a null object or a member of the wrong type yields defaults. Size is the exception: without an
 * object it returns nothing, which lets a caller tell an absent size from a zero one.
 */
#include "toolkit/documents/QelDocumentValues.h"

#include <algorithm>

#include "engine/base/Log.h"

engine::Vec2 QelDocumentValues::position(const Json* object) {
    return {Json_getRoundedFloat(object, "X", 0.0f), Json_getRoundedFloat(object, "Y", 0.0f)};
}

engine::Vec2 QelDocumentValues::scale(const Json* object, float fallback) {
    return {Json_getRoundedFloat(object, "ScaleX", fallback),
            Json_getRoundedFloat(object, "ScaleY", fallback)};
}

std::optional<engine::Size> QelDocumentValues::size(const Json* object) {
    if (object == nullptr || !object->IsObject()) return std::nullopt;
    return engine::Size(Json_getRoundedFloat(object, "X", 0.0f),
                        Json_getRoundedFloat(object, "Y", 0.0f));
}

uint8_t QelDocumentValues::byteModulo(int value) {
    // The first remainder lies between -255 and 255, so adding 256 cannot overflow and makes it
    // positive: -1 becomes 255, and 300 becomes 44.
    return static_cast<uint8_t>(((value % 256) + 256) % 256);
}

engine::Color3B QelDocumentValues::color(const Json* object) {
    return {byteModulo(Json_getInt(object, "R", 255)), byteModulo(Json_getInt(object, "G", 255)),
            byteModulo(Json_getInt(object, "B", 255))};
}

std::string QelDocumentValues::file(const Json* object) {
    return Json_getString(object, "Path", "");
}

engine::BlendFunc QelDocumentValues::blendFunc(const Json* object) {
    return {static_cast<GLenum>(Json_getInt(object, "Src", 1)),
            static_cast<GLenum>(Json_getInt(object, "Dst", 771))};
}

engine::Size QelDocumentValues::sane(engine::Size size, const char* nodeName) {
    // Each side is clamped on its own: -5 by 20000 becomes 0 by 16384, with one log line for both.
    const engine::Size clamped(std::clamp(size.width, 0.0f, kMaxSize),
                               std::clamp(size.height, 0.0f, kMaxSize));
    if (clamped.width != size.width || clamped.height != size.height) {
        engine::logWarning("QelLayerJson", "%s: size %gx%g out of range, using %gx%g", nodeName,
                           static_cast<double>(size.width), static_cast<double>(size.height),
                           static_cast<double>(clamped.width), static_cast<double>(clamped.height));
    }
    return clamped;
}
