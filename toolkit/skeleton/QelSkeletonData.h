#pragma once

#include <memory>

#include "engine/base/Ref.h"
#include "spine/Atlas.h"
#include "spine/AtlasAttachmentLoader.h"
#include "spine/SkeletonData.h"

// One loaded skeleton (data, atlas and the loader that made its attachments), shared by
// every character node that shows it. The cache holds one reference, each node another.
class QelSkeletonData : public engine::Ref {
public:
    // Reference count 1, owned by the caller.
    QelSkeletonData(std::unique_ptr<spine::SkeletonData> data, std::unique_ptr<spine::Atlas> atlas,
                    std::unique_ptr<spine::AtlasAttachmentLoader> loader);
    ~QelSkeletonData() override;

    const spine::SkeletonData* getSkeletonData() const { return _data.get(); }
    const spine::Atlas* getAtlas() const { return _atlas.get(); }

private:
    std::unique_ptr<spine::SkeletonData> _data;
    std::unique_ptr<spine::Atlas> _atlas;
    std::unique_ptr<spine::AtlasAttachmentLoader> _loader;
};
