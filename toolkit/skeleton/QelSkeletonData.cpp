#include "toolkit/skeleton/QelSkeletonData.h"

QelSkeletonData::QelSkeletonData(std::unique_ptr<spine::SkeletonData> data,
                                 std::unique_ptr<spine::Atlas> atlas,
                                 std::unique_ptr<spine::AtlasAttachmentLoader> loader)
    : _data(std::move(data)), _atlas(std::move(atlas)), _loader(std::move(loader)) {}

QelSkeletonData::~QelSkeletonData() {
    // The data's attachments point into the atlas regions, so the data goes first.
    _data.reset();
    _atlas.reset();
    _loader.reset();
}
