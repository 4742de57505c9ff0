#pragma once

#include <string>

namespace spine {

enum class AttachmentType { Region, Mesh, BoundingBox, Point, Path, Clipping };

// Something a slot shows or carries. Attachments belong to skins (or to whoever built them at
// run time) and are never changed by animation; per-instance state lives in the slot.
class Attachment {
public:
    explicit Attachment(std::string name) : _name(std::move(name)) {}
    virtual ~Attachment() = default;
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    const std::string& getName() const { return _name; }
    virtual AttachmentType getType() const = 0;

private:
    std::string _name;
};

}  // namespace spine
