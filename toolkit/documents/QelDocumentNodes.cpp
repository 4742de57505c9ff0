/*
 * Creates the bare engine or toolkit node for a document's node kind, without applying the
 * document's properties. QelDocumentNodes::create sends the kind through make, which passes
 * skeletons and particles to helpers of their own because these need files that may be absent or
 * unreadable. A null result means the node is left out, so callers have to check for it. Nodes
 * that were made get cascading colour and opacity in one place.
 */
#include "toolkit/documents/QelDocumentNodes.h"

#include <string>

#include "engine/2d/particles/ParticleSystemQuad.h"
#include "engine/2d/text/Label.h"
#include "engine/base/Log.h"
#include "toolkit/QelButton.h"
#include "toolkit/QelLayer.h"
#include "toolkit/QelSprite.h"
#include "toolkit/QelSpriteImageView.h"
#include "toolkit/documents/QelDocumentScrolls.h"
#include "toolkit/documents/QelLayerJson2x.h"
#include "toolkit/skeleton/QelSkeletonAnimation.h"
#include "toolkit/skeleton/QelSkeletonDataCache.h"

namespace {

constexpr const char* kLogTag = "QelLayerJson";

bool hasText(const char* text) {
    return text != nullptr && text[0] != '\0';
}

// Both file names are required, even when the skeleton data is already cached and the atlas name
// is then not used.
engine::Node* skeleton(const char* name, const char* skeletonFile, const char* atlasFile) {
    if (!hasText(skeletonFile) || !hasText(atlasFile)) {
        engine::logWarning(kLogTag, "%s: skeleton without its files is left out", name);
        return nullptr;
    }
    QelSkeletonData* cached = QelSkeletonDataCache::getInstance()->getSkeletonData(skeletonFile);
    // Cached data is looked up by the skeleton file name alone and saves loading the files again;
    // only a miss reads them.
    QelSkeletonAnimation* node =
        cached != nullptr ? QelSkeletonAnimation::createWithData(cached)
                          : QelSkeletonAnimation::createWithFile(skeletonFile, atlasFile);
    if (node == nullptr) {
        engine::logWarning(kLogTag, "%s: skeleton %s cannot be loaded; left out", name,
                           skeletonFile);
    }
    return node;
}

engine::Node* particle(const char* name, const char* file) {
    if (!hasText(file)) {
        engine::logWarning(kLogTag, "%s: particle without a file is left out", name);
        return nullptr;
    }
    engine::Node* node = engine::ParticleSystemQuad::create(file);
    if (node == nullptr) {
        engine::logWarning(kLogTag, "%s: particle file %s cannot be read; left out", name, file);
    }
    return node;
}

// The files matter just for skeletons and particles, and horizontal just for the scroll kinds.
// List views are made like scroll views; the page view differs by its second argument.
engine::Node* make(const char* name, JsonNodeType type, const char* file1, const char* file2,
                   bool horizontal) {
    switch (type) {
        case kJsonNodeLayer:
            return QelLayer::create();
        case kJsonNodeSprite:
            return QelSprite::create();
        case kJsonNodeButton:
            return QelButton::create();
        case kJsonNodeText:
        case kJsonNodeBitmapText:
            return engine::Label::create();
        case kJsonNodeSkeleton:
            return skeleton(name, file1, file2);
        case kJsonNodeScrollView:
        case kJsonNodeListView:
            return QelDocumentScrolls::create(horizontal, false);
        case kJsonNodePageView:
            return QelDocumentScrolls::create(horizontal, true);
        case kJsonNodeImageView:
            return QelSpriteImageView::create();
        case kJsonNodeParticle:
            return particle(name, file1);
        case kJsonNodeDocument:
            return QelLayerJson2x::create();
        case kJsonNodeTileMap:
            engine::logWarning(kLogTag, "%s: tile maps are not supported; left out", name);
            return nullptr;
        // Listed by name in place of a default branch, so a compiler that checks enum switches can
        // report a newly added kind.
        case kJsonNodeUnknown:
            break;
    }
    return nullptr;
}

}  // namespace

engine::Node* QelDocumentNodes::create(const char* name, JsonNodeType type, const char* file1,
                                       const char* file2, bool horizontal) {
    // The name is printed with %s in the warnings, where a null pointer would be undefined
    // behaviour, so null becomes an empty string.
    engine::Node* node = make(name != nullptr ? name : "", type, file1, file2, horizontal);
    if (node != nullptr) {
        node->setCascadeColorEnabled(true);
        node->setCascadeOpacityEnabled(true);
    }
    return node;
}
