#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class Touch;

// Flags passed down a visit: which parts of the parent's state changed this frame.
enum NodeVisitFlags : uint32_t {
    kVisitTransformDirty = 1u << 0,
    kVisitContentSizeDirty = 1u << 1,
};

// The scene-graph node. Children are kept sorted by local z-order, then by the order they
// were added; a visit draws the negative-z children, then the node itself, then the rest.
// Positions are in the parent's space; the anchor point is relative to the content size.
class alignas(64) Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- hierarchy -------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    virtual void sortAllChildren();

    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    virtual void setParent(Node* parent);
    // The scene this node is under, or null.
    Scene* getScene() const;

    // --- geometry --------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2{x, _position.y}); }
    void setPositionY(float y) { setPosition(Vec2{_position.x, y}); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    // Position given as a fraction of the parent's content size; it follows the parent's
    // size until the next setPosition.
    void setNormalizedPosition(const Vec2& fraction);

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale; callers that set different x and y scales read them separately.
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // Degrees, clockwise, as in every classic 2D scene graph.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotationSkewX; }
    virtual void setRotationSkewX(float degrees);
    virtual void setRotationSkewY(float degrees);
    float getRotationSkewX() const { return _rotationSkewX; }
    float getRotationSkewY() const { return _rotationSkewY; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }

    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }

    // Bounding box of the content rectangle in the parent's space.
    virtual Rect getBoundingBox() const;

    // --- z-order, identity -----------------------------------------------------------------
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    // Drawing order across the whole scene; commands are sorted by it (stable).
    virtual void setGlobalZOrder(float z);
    float getGlobalZOrder() const { return _globalZOrder; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setUserValue(int value) { _userValue = value; }
    int getUserValue() const { return _userValue; }
    virtual void setCameraMask(unsigned short mask, bool applyChildren = true);
    unsigned short getCameraMask() const { return _cameraMask; }
    // Insertion counter used to keep equal z-orders in insertion order.
    uint32_t getOrderOfArrival() const { return _orderOfArrival; }

    // --- colour and opacity ----------------------------------------------------------------
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }
    virtual void setOpacityModifyRGB(bool value) {}
    virtual bool isOpacityModifyRGB() const { return false; }

    // --- transforms ------------------------------------------------------------------------
    virtual const Mat4& getNodeToParentTransform() const;
    Mat4 getParentToNodeTransform() const;
    Mat4 getNodeToWorldTransform() const;
    Mat4 getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Same, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    // --- life cycle ------------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and schedules of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return _running; }

    // --- drawing ---------------------------------------------------------------------------
    virtual void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {}

    // --- actions ---------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    // Actions started with the previous manager are stopped.
    void setActionManager(ActionManager* manager);
    ActionManager* getActionManager() const { return _actionManager; }

    // --- schedules -------------------------------------------------------------------------
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt) {}
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval,
                  const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                  float delay, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay,
                      const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Schedules made with the previous scheduler are dropped.
    void setScheduler(Scheduler* scheduler);
    Scheduler* getScheduler() const { return _scheduler; }
    // Pauses or resumes this node's actions, schedules and event listeners.
    virtual void pause();
    virtual void resume();

    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

    // Benchmarks compare against the former visit, which multiplied and compared every
    // node's transform on every visit.
    static void setRecomputeAllTransforms(bool always);

protected:
    // Takes (and retains) the director's scheduler, action manager and event dispatcher.
    Node();

    // Geometry setters call it so the node-to-parent transform is computed again when asked.
    void markTransformDirty();
    // Updates the model-view transform when this node's or an ancestor's transform changed;
    // the result carries kVisitTransformDirty when it moved.
    uint32_t processParentFlags(const Mat4& parentTransform, uint32_t parentFlags);
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, size_t index, bool cleanup);
    // Full-screen nodes (scenes, layers): the director's design size, positioned by the
    // bottom-left corner.
    void coverDesignArea();
    // Called whenever the displayed colour or opacity changed (sprites refresh their quads).
    virtual void updateColor() {}

    // What a visit of an unchanged node reads fills the node's first cache line.
    std::vector<Node*> _children;
    Node* _parent = nullptr;
    // Bumped whenever _modelViewTransform changes; children compare it with what they saw.
    uint32_t _modelViewVersion = 0;
    uint32_t _parentVersionSeen = 0;
    int _localZOrder = 0;
    bool _visible = true;
    // The model-view transform must be computed again: the local transform (or content
    // size) changed, or it was last computed under another transform than the parent's.
    bool _modelViewStale = true;
    bool _reorderChildDirty = false;
    bool _usingNormalizedPosition = false;

    mutable bool _transformDirty = true;
    bool _contentSizeDirty = true;

    Vec2 _position;
    Vec2 _anchorPoint;
    Vec2 _anchorPointInPoints;
    Size _contentSize;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotationSkewX = 0.0f;
    float _rotationSkewY = 0.0f;
    float _skewX = 0.0f;
    float _skewY = 0.0f;
    bool _ignoreAnchorPointForPosition = false;

    mutable Mat4 _transform;
    Mat4 _modelViewTransform;

    float _globalZOrder = 0.0f;
    uint32_t _orderOfArrival = 0;
    int _tag = INVALID_TAG;
    std::string _name;
    int _userValue = 0;
    unsigned short _cameraMask = 1;

    uint8_t _realOpacity = 255;
    uint8_t _displayedOpacity = 255;
    Color3B _realColor = Color3B::WHITE;
    Color3B _displayedColor = Color3B::WHITE;
    bool _cascadeOpacityEnabled = false;
    bool _cascadeColorEnabled = false;

    bool _running = false;
    bool _isTransitionFinished = false;
    Vec2 _normalizedPosition;

    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;

private:
    bool canAdopt(const Node* child) const;
    // The children as a life-cycle pass starts; callbacks may add or remove siblings.
    std::vector<RefPtr<Node>> childrenSnapshot() const;
    uint8_t inheritedOpacity() const;
    Color3B inheritedColor() const;
    void inheritDisplayedColors();
    void resolveNormalizedPosition();
    bool updateModelView(const Mat4& parentTransform, bool fromParent);
    void prefetchChildren() const;
    static void prefetchChildrenOf(const Node* node);
    void visitChild(size_t index, Renderer* renderer, uint32_t flags);
};

}  // namespace engine
