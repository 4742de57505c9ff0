/*
 * Builds a layer's node tree from a generation-1 document and turns the document's key frames into
 * engine actions. Reading runs in a fixed order: sprite sheets first, because they decide how
 * pictures are looked up, then the node tree, then the animations, which find their nodes by name
 * in the registry the tree has filled. At each tree level a node is made, given its options and
 * registered before its children are read; the parent then attaches the finished child and shifts
 * it. The play and query methods at the end work on the map of animations stored by the last read.
 */
#include "toolkit/documents/QelLayerJson1x.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/2d/sprites/SpriteFrameCache.h"
#include "engine/2d/text/Label.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TweenEase.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "platform/QelUtils.h"
#include "toolkit/QelButton.h"
#include "toolkit/QelLayer.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelDocumentScrolls.h"
#include "toolkit/documents/QelDocumentValues.h"
#include "toolkit/skeleton/QelSkeletonAnimation.h"

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr const char* kLogTag = "QelLayerJson";
// Bounds the mutual recursion of readNode and readChild, whose depth is otherwise set by the
// document alone. The root is depth 0, and the children of a node at depth 256 are not read.
constexpr int kMaxNodeDepth = 256;

struct ClassKind {
    const char* classname;
    JsonNodeType kind;
};

// Searched by exact, case-sensitive name. A class that is not listed gives the unknown kind, and
// readChild then drops that node together with everything below it.
const ClassKind kClassKinds[] = {
    {"ImageView", kJsonNodeSprite},       {"Panel", kJsonNodeLayer},
    {"Button", kJsonNodeButton},          {"Label", kJsonNodeText},
    {"SornSpineView", kJsonNodeSkeleton}, {"LabelBMFont", kJsonNodeBitmapText},
    {"ScrollView", kJsonNodeScrollView},  {"ListView", kJsonNodeListView},
    {"PageView", kJsonNodePageView},
};

// The older editor numbers its curves apart from the engine after the elastic-in curve.
engine::TweenType tweenOf(int type) {
    using engine::TweenType;
    // Numbers 1 to 22 are cast straight to the engine's enum, so the curves of existing documents
    // depend on the numeric values of engine::TweenType.
    if (type >= 1 && type <= 22) return static_cast<TweenType>(type);
    switch (type) {
        case 23:
            return TweenType::BackEaseOut;
        case 24:
            return TweenType::BackEaseInOut;
        case 25:
            return TweenType::BounceEaseIn;
        case 26:
            return TweenType::BounceEaseOut;
        case 27:
            return TweenType::BounceEaseInOut;
        // 0, which is also what a frame without "tweenType" gets, negative numbers and anything
        // above 27 play as a plain linear step.
        default:
            return TweenType::Linear;
    }
}

std::string pathOf(const Json& options, const char* key) {
    return Json_getString(Json_getItem(&options, key), "path", "");
}

// A missing channel counts as 255, so a node without colour keys is tinted white, which leaves a
// picture's own colours as they are.
engine::Color3B colorOf(const Json& options, const char* r, const char* g, const char* b) {
    using V = QelDocumentValues;
    return {V::byteModulo(Json_getInt(&options, r, 255)),
            V::byteModulo(Json_getInt(&options, g, 255)),
            V::byteModulo(Json_getInt(&options, b, 255))};
}

Size sizeOf(const Json& options, const char* name) {
    return QelDocumentValues::sane(
        Size(Json_getFloat(&options, "width", 0.0f), Json_getFloat(&options, "height", 0.0f)),
        name);
}

// Generation-1 positions are relative to the parent's anchor point.
Vec2 parentAnchorOffset(const Node* parent) {
    // Node positions and animated positions both add this same offset; if only one of them
    // changed, a node would jump when its animation starts. A parent of 200 x 100 with anchor
    // (0.5, 0.5) gives (100, 50); a node without a parent gets no shift.
    if (parent == nullptr) return {};
    const Size& size = parent->getContentSize();
    return {parent->getAnchorPoint().x * size.width, parent->getAnchorPoint().y * size.height};
}

// The path is either a frame name from the loaded sheets or a file of its own, and frameBased
// settles which for the whole document. An empty path leaves the sprite untouched. A failed load
// is only logged, so the node still takes its place in the tree.
void applyPicture(QelSprite* sprite, const std::string& file, bool frameBased, const char* name) {
    if (file.empty()) return;
    const bool loaded = frameBased ? sprite->initWithSpriteFrameName(file)
                                   : sprite->initWithFile(file.c_str(), true);
    if (!loaded) engine::logWarning(kLogTag, "%s: picture %s cannot be loaded", name, file.c_str());
}

// Called after applyPicture, so the stored colour, flips and size are laid over the loaded picture
// and not the other way round. The stored size counts only when "ignoreSize" is present and false;
// otherwise the sprite keeps the size it has.
void applySpriteLook(const Json& options, engine::Sprite* sprite, const char* name) {
    sprite->setColor(colorOf(options, "colorR", "colorG", "colorB"));
    sprite->setOpacity(QelDocumentValues::byteModulo(Json_getInt(&options, "opacity", 255)));
    sprite->setFlippedX(Json_getBool(&options, "flipX", false));
    sprite->setFlippedY(Json_getBool(&options, "flipY", false));
    if (!Json_getBool(&options, "ignoreSize", true)) sprite->setContentSize(sizeOf(options, name));
}

// Writes the position exactly as stored; readNode adds the parent's anchor offset later. The
// z-order has to be set here because readNode passes the child's own z-order to addChild. Missing
// keys give scale 1, a centred anchor and a visible node.
void applyGeneral(const Json& options, Node* node) {
    node->setLocalZOrder(Json_getInt(&options, "ZOrder", 0));
    node->setPosition(Json_getFloat(&options, "x", 0.0f), Json_getFloat(&options, "y", 0.0f));
    node->setScaleX(Json_getFloat(&options, "scaleX", 1.0f));
    node->setScaleY(Json_getFloat(&options, "scaleY", 1.0f));
    node->setAnchorPoint({Json_getFloat(&options, "anchorPointX", 0.5f),
                          Json_getFloat(&options, "anchorPointY", 0.5f)});
    node->setRotation(Json_getFloat(&options, "rotation", 0.0f));
    node->setTag(Json_getInt(&options, "tag", 0));
    node->setVisible(Json_getBool(&options, "visible", true));
}

}  // namespace

JsonNodeType QelLayerJson1x::kindOfClassname(const char* classname) {
    if (classname == nullptr) return kJsonNodeUnknown;
    for (const ClassKind& entry : kClassKinds) {
        if (std::strcmp(entry.classname, classname) == 0) return entry.kind;
    }
    return kJsonNodeUnknown;
}

QelLayerJson1x* QelLayerJson1x::create(const char* file) {
    QelLayerJson1x* layer = engine::initAndAutorelease(new QelLayerJson1x());
    // The reader's result does not change what is returned: a document that cannot be read still
    // gives a layer, just one without nodes, so a non-null pointer does not mean the document was
    // loaded.
    if (layer != nullptr) layer->initFromJsonFile(file);
    return layer;
}

bool QelLayerJson1x::init(const Json& root, const char* file) {
    return QelLayerJson::init() && initFromJson(root, file);
}

bool QelLayerJson1x::initFromJsonFile(const char* file) {
    const std::string name = file != nullptr ? file : "";
    JsonDocument json = readJsonFromFile(name);
    if (!json) {
        QelLayerJson::initFromJson(Json(), name.c_str());
        return false;
    }
    return initFromJson(*json, name.c_str());
}

// The nodes and animations of an earlier read are dropped before new ones are made, so one layer
// can be filled again. A document without a usable "widgetTree" still returns true; its sheets are
// loaded, but neither nodes nor animations are read.
bool QelLayerJson1x::initFromJson(const Json& root, const char* file) {
    QelLayerJson::initFromJson(root, file);
    _animations.clear();
    loadSpriteSheets(root);
    const Json* tree = Json_getItem(&root, "widgetTree");
    if (tree == nullptr || !tree->IsObject()) {
        engine::logError(kLogTag, "%s: \"widgetTree\" is not a node; layer left empty",
                         getJsonFileName().c_str());
        return true;
    }
    // The layer itself stands in for the root node: the root's size, position and other options
    // land on this layer, and readNode neither renames nor registers it.
    readNode(*tree, this, kJsonNodeLayer, 0);
    readJsonAnimation(root);
    return true;
}

// Pairs "textures" with "texturesPng" by index. If the lists are empty, are not arrays or differ
// in length, nothing is loaded and _frameBased stays false, so pictures are later opened as files.
// A pair with an entry that is not a string is skipped, but the document still counts as frame
// based.
void QelLayerJson1x::loadSpriteSheets(const Json& root) {
    _frameBased = false;
    const Json* sheets = Json_getItem(&root, "textures");
    const Json* pictures = Json_getItem(&root, "texturesPng");
    const int count = Json_getSize(sheets);
    if (count == 0 || !sheets->IsArray() || pictures == nullptr || !pictures->IsArray() ||
        Json_getSize(pictures) != count) {
        return;
    }
    // The sheet and picture names are appended to this folder as they stand, with no separator
    // added in between.
    const std::string folder = QelUtils::getFilePath(getJsonFileName());
    for (int i = 0; i < count; ++i) {
        const Json* sheet = Json_getItemAt(sheets, i);
        const Json* picture = Json_getItemAt(pictures, i);
        if (!sheet->IsString() || !picture->IsString()) continue;
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            folder + sheet->GetString(), folder + picture->GetString());
    }
    _frameBased = true;
}

Node* QelLayerJson1x::createKindNode(const Json& options, JsonNodeType kind, const char* name) {
    if (kind == kJsonNodeSkeleton) {
        // The skeleton's settings are JSON text kept inside a string option, so they are parsed on
        // their own. The parsed document has to stay alive until the node is made, because the two
        // file names are pointers read from it.
        JsonDocument custom = parseJson(Json_getString(&options, "customProperty", ""), name);
        const char* skeletonFile = Json_getString(custom.get(), "JsonFile", nullptr);
        const char* atlasFile = Json_getString(custom.get(), "AtlasFile", nullptr);
        Node* node = createJsonNodeByType(name, kind, skeletonFile, atlasFile, false);
        auto* skeleton = dynamic_cast<QelSkeletonAnimation*>(node);
        if (skeleton == nullptr) return node;
        const std::string skin = Json_getString(custom.get(), "Skin", "");
        if (!skin.empty()) skeleton->getSkeletonAnimation().setSkin(skin);
        const std::string animation = Json_getString(custom.get(), "Animation", "");
        if (!animation.empty()) {
            skeleton->playAnimation(animation.c_str(),
                                    Json_getBool(custom.get(), "AniLoop", false));
        }
        return node;
    }
    if (isScrollKind(kind)) {
        // Only 1 means vertical; every other number is horizontal, and so is a missing key, which
        // reads as 2. readChild uses the same key and default when it decides whether to align
        // list items to the top, so the two must change together.
        const bool horizontal = Json_getInt(&options, "direction", 2) != 1;
        Node* node = createJsonNodeByType(name, kind, nullptr, nullptr, horizontal);
        // The size is set here because applyKindOptions handles only clipping for scroll kinds,
        // and the children's anchor offset needs the size before they are placed.
        if (node != nullptr) node->setContentSize(sizeOf(options, name));
        return node;
    }
    return createJsonNodeByType(name, kind, nullptr, nullptr, false);
}

// The button, sprite and panel branches test the kind as well as the class because the classes
// overlap: a button is also a sprite, and a scroll view is also a QelLayer. A scroll view
// therefore passes the panel branch by and reaches the last one.
void QelLayerJson1x::applyKindOptions(const Json& options, JsonNodeType kind, Node* node) {
    const char* name = node->getName().c_str();
    if (auto* button = dynamic_cast<QelButton*>(node); button && kind == kJsonNodeButton) {
        const std::string normal = pathOf(options, "normalData");
        applyPicture(button, normal, _frameBased, name);
        if (!normal.empty()) button->setNormalFileName(normal);
        // The presence of the key decides here, not its path, unlike the normal and disabled
        // pictures, which are set only when their path is not empty.
        if (Json_getItem(&options, "pressedData") != nullptr) {
            button->setSelectedFileName(pathOf(options, "pressedData"));
            button->noClickMoveEffect();
        }
        const std::string disabled = pathOf(options, "disabledData");
        if (!disabled.empty()) button->setDisabledFileName(disabled);
        const std::string text = Json_getString(&options, "text", "");
        const std::string font = Json_getString(&options, "fontName", "");
        // A title needs both a text and a font name; with either one missing the button gets no
        // title, whatever size and colour are stored.
        if (!text.empty() && !font.empty()) {
            button->setTitle(text, font, Json_getFloat(&options, "fontSize", 20.0f),
                             colorOf(options, "textColorR", "textColorG", "textColorB"));
        }
        applySpriteLook(options, button, name);
    } else if (auto* sprite = dynamic_cast<QelSprite*>(node); sprite && kind == kJsonNodeSprite) {
        applyPicture(sprite, pathOf(options, "fileNameData"), _frameBased, name);
        applySpriteLook(options, sprite, name);
    } else if (auto* layer = dynamic_cast<QelLayer*>(node); layer && kind == kJsonNodeLayer) {
        const Size size = sizeOf(options, name);
        layer->setContentSize(size);
        if (Json_getBool(&options, "clipAble", false)) {
            layer->setClipArea(engine::Rect(0.0f, 0.0f, size.width, size.height), false);
        }
    } else if (auto* label = dynamic_cast<engine::Label*>(node)) {
        label->setColor(colorOf(options, "colorR", "colorG", "colorB"));
        label->setOpacity(QelDocumentValues::byteModulo(Json_getInt(&options, "opacity", 255)));
        if (kind == kJsonNodeText) {
            const float width = Json_getFloat(&options, "areaWidth", 0.0f);
            const float height = Json_getFloat(&options, "areaHeight", 0.0f);
            // Both sides must be nonzero, otherwise the label gets no fixed box. Fractions are cut
            // off, so a box 120.8 wide is set as 120.
            if (width != 0.0f && height != 0.0f) {
                const Size box = QelDocumentValues::sane(Size(width, height), name);
                label->setDimensions(static_cast<float>(static_cast<int>(box.width)),
                                     static_cast<float>(static_cast<int>(box.height)));
            }
            // The size is cut to a whole number and kept within 1 to 512: 20.7 gives 20, and 0.4
            // is cut to 0 and raised to 1. The system font takes the same size when no font is
            // named or the named one cannot be loaded.
            const float fontSize = static_cast<float>(
                std::clamp(static_cast<int>(Json_getFloat(&options, "fontSize", 20.0f)), 1, 512));
            const std::string font = Json_getString(&options, "fontName", "");
            if (font.empty() || !label->setTTFConfig({font, fontSize})) {
                label->setSystemFontSize(fontSize);
            }
            // The clamps keep both casts within 0 to 2 whatever the document holds: a stored 7
            // becomes 2, -1 becomes 0, and a missing key reads as 1.
            label->setAlignment(static_cast<engine::TextHAlignment>(
                                    std::clamp(Json_getInt(&options, "hAlignment", 1), 0, 2)),
                                static_cast<engine::TextVAlignment>(
                                    std::clamp(Json_getInt(&options, "vAlignment", 1), 0, 2)));
        } else {
            const std::string font = pathOf(options, "fileNameData");
            if (!font.empty() && !label->setBMFontFilePath(font)) {
                engine::logWarning(kLogTag, "%s: bitmap font %s cannot be read", name,
                                   font.c_str());
            }
            if (!Json_getBool(&options, "ignoreSize", true))
                label->setContentSize(sizeOf(options, name));
        }
        label->setString(Json_getString(&options, "text", ""));
    } else if (auto* skeleton = dynamic_cast<QelSkeletonAnimation*>(node)) {
        if (!Json_getBool(&options, "ignoreSize", true))
            skeleton->setTouchAbleSize(sizeOf(options, name));
    } else if (auto* scroll = dynamic_cast<QelLayer*>(node); scroll && isScrollKind(kind)) {
        if (Json_getBool(&options, "editorClipAble", false)) scroll->setClipEnabled(true);
    }
}

void QelLayerJson1x::readNode(const Json& json, Node* node, JsonNodeType kind, int depth) {
    // Static, so that options can refer to it for the whole call without a copy. A node without an
    // options object is read as if each option were missing.
    static const Json kNoOptions(rapidjson::kObjectType);
    const Json* found = Json_getItem(&json, "options");
    const Json& options = found != nullptr && found->IsObject() ? *found : kNoOptions;
    const char* name = Json_getString(&options, "name", "");
    if (node != this) node->setName(name);
    // This node's size and anchor must be final before its children are read, because their
    // positions are shifted by both.
    applyKindOptions(options, kind, node);
    applyGeneral(options, node);
    if (node != this) {
        registerReadNode(name, node, kind);
        if (QelBase* base = QelBase::convertToQelBase(node)) base->saveCurrentProperties();
    }
    const Json* children = Json_getItem(&json, "children");
    if (children != nullptr && children->IsArray() && depth < kMaxNodeDepth) {
        for (const Json& child : children->GetArray()) {
            Node* read = readChild(child, depth + 1);
            if (read == nullptr) continue;
            node->addChild(read, read->getLocalZOrder());
            // With a parent of 200 x 100 anchored at its centre, a child stored at (-30, 10) ends
            // up at (70, 60). The child saved its properties inside its own readNode call, before
            // this shift, so its position has to be saved again afterwards.
            read->setPosition(read->getPosition() + parentAnchorOffset(node));
            if (QelBase* base = QelBase::convertToQelBase(read)) base->saveCurrentPosition();
        }
    } else if (depth >= kMaxNodeDepth) {
        engine::logError(kLogTag, "%s: nodes nested deeper than %d levels are left out",
                         getJsonFileName().c_str(), kMaxNodeDepth);
    }
    // Comes after the children are attached but before a child node is added to its own parent, so
    // an override cannot count on getParent. It runs for the root layer as well.
    readJsonNodeCompleted(name, node);
}

Node* QelLayerJson1x::readChild(const Json& json, int depth) {
    if (!json.IsObject()) return nullptr;
    const JsonNodeType kind = kindOfClassname(Json_getString(&json, "classname", nullptr));
    if (kind == kJsonNodeUnknown) return nullptr;
    const Json* options = Json_getItem(&json, "options");
    static const Json kNoOptions(rapidjson::kObjectType);
    const char* name = Json_getString(options, "name", "");
    Node* node = createKindNode(options != nullptr && options->IsObject() ? *options : kNoOptions,
                                kind, name);
    if (node == nullptr) return nullptr;
    node->setName(name);
    readNode(json, node, kind, depth);
    // Items can be set up only after readNode has attached them all, and the clip state is asked
    // for after "editorClipAble" has been applied. readJsonNodeCompleted has already run for this
    // node, so an override sees the items as they were before this step.
    if (isScrollKind(kind)) {
        if (auto* layer = dynamic_cast<QelLayer*>(node)) {
            QelDocumentScrolls::setUpItems(layer, layer->isClipAreaEnabled());
        }
        const Json* options = Json_getItem(&json, "options");
        if (kind == kJsonNodeListView && Json_getInt(options, "direction", 2) == 1) {
            QelDocumentScrolls::alignItemsToTop(node);
        }
    }
    return node;
}

// Makes one animation per named entry, holding one action for each animated node. Nodes the
// registry does not know and nodes without frames are skipped, and an animation left without
// actions is not stored. When two entries share a name, the later one replaces the earlier.
void QelLayerJson1x::readJsonAnimation(const Json& root) {
    const Json* list = Json_getItem(Json_getItem(&root, "animation"), "actionlist");
    if (list == nullptr || !list->IsArray()) return;
    for (const Json& entry : list->GetArray()) {
        const char* name = Json_getString(&entry, "name", nullptr);
        const Json* nodes = Json_getItem(&entry, "actionnodelist");
        if (name == nullptr || nodes == nullptr || !nodes->IsArray()) continue;
        const bool loop = Json_getBool(&entry, "loop", false);
        const float unit = Json_getFloat(&entry, "unittime", 0.1f);
        QelJsonAnimation* animation = QelJsonAnimation::create(0.0f, loop);
        float duration = 0.0f;
        for (const Json& animated : nodes->GetArray()) {
            Node* node = getSubNode(Json_getString(&animated, "name", ""));
            const Json* frames = Json_getItem(&animated, "actionframelist");
            if (node == nullptr || Json_getSize(frames) == 0 || !frames->IsArray()) continue;
            const Vec2 offset = parentAnchorOffset(node->getParent());
            std::vector<engine::FiniteTimeAction*> steps;
            int previous = 0;
            for (const Json& frame : frames->GetArray()) {
                const int id = Json_getInt(&frame, "frameid", 0);
                // Frame ids count from the start of the animation, so a step lasts for the gap to
                // the frame before it. With a unit time of 0.1 and ids 0, 10 and 25 the steps take
                // 0, 1.0 and 1.5 seconds, and the duration ends at 2.5. An id below its
                // predecessor gives a step of no length instead of a negative time.
                const float seconds = std::max(0, id - previous) * unit;
                previous = id;
                const Vec2 position{Json_getFloat(&frame, "positionx", 0.0f),
                                    Json_getFloat(&frame, "positiony", 0.0f)};
                // The four actions run side by side and the easing wraps the whole group, so they
                // share one curve. A key missing from a frame is not carried over from the frame
                // before: it falls back to its default, such as scale 1 or opacity 255.
                auto* spawn = engine::Spawn::create(
                    engine::MoveTo::create(seconds, position + offset),
                    engine::RotateTo::create(seconds, Json_getFloat(&frame, "rotation", 0.0f)),
                    engine::ScaleTo::create(seconds, Json_getFloat(&frame, "scalex", 1.0f),
                                            Json_getFloat(&frame, "scaley", 1.0f)),
                    engine::FadeTo::create(seconds, QelDocumentValues::byteModulo(
                                                        Json_getInt(&frame, "opacity", 255))));
                steps.push_back(
                    engine::createTweenEase(tweenOf(Json_getInt(&frame, "tweenType", 0)), spawn));
                duration = std::max(duration, id * unit);
            }
            engine::Action* action = engine::Sequence::create(steps);
            // The loop is put around each node's own sequence, so a node whose last frame is 10
            // starts again sooner than one whose last frame is 25.
            if (action != nullptr && loop) {
                action =
                    engine::RepeatForever::create(static_cast<engine::FiniteTimeAction*>(action));
            }
            if (action == nullptr) continue;
            action->setTag(Json_getInt(&animated, "ActionTag", 0));
            animation->addNodeAction(node, action);
        }
        animation->setDuration(duration);
        if (!animation->isEmpty()) _animations[name] = animation;
    }
}

// --- playing -------------------------------------------------------------------------------

QelJsonAnimation* QelLayerJson1x::getAnimation(const std::string& name) const {
    // Uses find because operator[] would add an empty entry for an unknown name. The returned
    // pointer is borrowed: the map holds the reference, and the next read of a document clears it.
    auto found = _animations.find(name);
    return found == _animations.end() ? nullptr : found->second.get();
}

QelActionTimeline* QelLayerJson1x::playAnimation(const char* name, bool stopFirst, bool, Node*,
                                                 TimelineCallback) {
    // A null or empty name plays every animation, and an unknown one does nothing. The target and
    // callback are not used, so a caller that has to know when the animation ends can use
    // getAnimationDuration or isAnimationPlaying.
    if (name == nullptr || name[0] == '\0')
        return playAllAnimation(stopFirst, false, nullptr, nullptr);
    if (QelJsonAnimation* animation = getAnimation(name)) animation->playAnimation(stopFirst);
    return nullptr;
}

QelActionTimeline* QelLayerJson1x::playAllAnimation(bool stopFirst, bool, Node*, TimelineCallback) {
    // The animations start in the order of their names, since the map is sorted, and stopFirst is
    // handed to each of them in turn.
    for (const auto& [name, animation] : _animations) animation->playAnimation(stopFirst);
    return nullptr;
}

void QelLayerJson1x::stopAllAnimation() {
    for (const auto& [name, animation] : _animations) animation->stopAnimation();
}

void QelLayerJson1x::stopAnimation(const char* name) {
    // Null becomes an empty name first, because building a std::string from a null pointer is
    // undefined. The queries below do the same, and a name that is not found is ignored or
    // answered with false or 0.
    if (QelJsonAnimation* animation = getAnimation(name != nullptr ? name : "")) {
        animation->stopAnimation();
    }
}

bool QelLayerJson1x::isAnimationPlaying(const char* name) const {
    QelJsonAnimation* animation = getAnimation(name != nullptr ? name : "");
    return animation != nullptr && animation->isAnimationPlaying();
}

bool QelLayerJson1x::isAnimationLoop(const char* name) const {
    QelJsonAnimation* animation = getAnimation(name != nullptr ? name : "");
    return animation != nullptr && animation->isLoop();
}

// Gives the time of the latest key frame among the animation's nodes, which for a looping
// animation is one pass. 0 can mean an unknown name or an animation whose only frames have id 0.
float QelLayerJson1x::getAnimationDuration(const char* name) {
    QelJsonAnimation* animation = getAnimation(name != nullptr ? name : "");
    return animation != nullptr ? animation->getDuration() : 0.0f;
}
