#pragma once

namespace spine {

struct AtlasRegion;
class Attachment;

// The atlas region a region or mesh attachment shows; null for other kinds and for none.
const AtlasRegion* attachmentRegion(const Attachment* attachment);

}  // namespace spine
