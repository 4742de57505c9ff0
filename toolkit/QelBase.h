#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "toolkit/QelPictureSuffix.h"
#include "toolkit/QelTouchEvent.h"

namespace engine {
class Action;
class Event;
class EventDispatcher;
class EventListener;
class EventListenerTouchAllAtOnce;
class EventListenerTouchOneByOne;
class Node;
class Scheduler;
class Touch;
}  // namespace engine

// The interaction mixin of the toolkit's nodes: the second base class beside an engine
// node. It turns the engine's touches into the reports scenes are written against (may
// this touch start, will move to, moving, move ended, click, double click, touch ended and
// cancelled, selected), drags the node with the finger, shows a press effect and pinches.
// Only one finger drags one node at a time across the whole game.
//
// Node classes call doOnEnter() first thing in onEnter and doOnExit() first thing in onExit,
// and provide the picture and hit-area operations declared pure below.
class QelBase {
public:
    using TouchAbleCallback = std::function<bool(engine::Node*, QelTouchEvent*)>;
    using TouchCallback = std::function<void(engine::Node*, QelTouchEvent*)>;
    using SelectedCallback = std::function<void(engine::Node*, bool)>;

    // What getQelInstanceType answers; node classes override it.
    static constexpr int kInstanceNone = 0;
    static constexpr int kInstanceSprite = 1;
    static constexpr int kInstanceLayer = 2;
    static constexpr int kInstanceSkeletonAnimation = 3;
    static constexpr int kInstanceSprite3D = 4;

    static constexpr int64_t kDefaultDoubleClickSpeed = 250;
    // A touch stays a click while the finger is closer than this to where it went down.
    static constexpr float kClickRadius = 15.0f;
    // A move between two events longer than this sets the drag direction.
    static constexpr float kDirectionThreshold = 20.0f;

    // The finger some toolkit node holds; -1 when none.
    static int globalMovingTouchId;

    QelBase();
    virtual ~QelBase();
    QelBase(const QelBase&) = delete;
    QelBase& operator=(const QelBase&) = delete;

    // --- node access -----------------------------------------------------------------------
    engine::Node* nodeInstance();
    const engine::Node* nodeInstance() const;
    static QelBase* convertToQelBase(engine::Node* node);
    static int nodeQelInstanceType(engine::Node* node);
    virtual int getQelInstanceType() const { return kInstanceNone; }

    // --- reports (override to react without a callback) --------------------------------
    virtual bool doEventTouchAble(engine::Node* node, QelTouchEvent* event);
    virtual void doEventClick(engine::Node* node, QelTouchEvent* event);
    virtual void doEventDblClick(engine::Node* node, QelTouchEvent* event);
    virtual bool doEventWillMoveTo(engine::Node* node, QelTouchEvent* event);
    virtual void doEventMoving(engine::Node* node, QelTouchEvent* event);
    virtual void doEventMoveEnded(engine::Node* node, QelTouchEvent* event);
    virtual void doEventSelected(engine::Node* node, bool selected);
    virtual void doEventTouchEnded(engine::Node* node, QelTouchEvent* event);
    virtual void doEventTouchCancelled(engine::Node* node, QelTouchEvent* event);
    virtual void doOnEnter();
    virtual void doOnExit();

    // The will-move-to, moving and move-ended setters make the node move-able when any of
    // the three is set; the click and double-click setters make it click-able likewise.
    void setOnTouchAble(TouchAbleCallback callback);
    void setOnWillMoveTo(TouchAbleCallback callback);
    void setOnMoving(TouchCallback callback);
    void setOnMoveEnded(TouchCallback callback);
    void setOnClick(TouchCallback callback);
    bool hasOnClick() const { return static_cast<bool>(_onClick); }
    void setOnDoubleClick(TouchCallback callback);
    void setOnTouchEnded(TouchCallback callback);
    void setOnTouchCancelled(TouchCallback callback);
    void setOnSelected(SelectedCallback callback);

    // --- switches ----------------------------------------------------------------------
    // Turning one on while the node runs registers the missing listener at once.
    bool isClickAble() const { return _clickAble; }
    void setClickAble(bool clickAble);
    bool isMoveAble() const { return _moveAble; }
    void setMoveAble(bool moveAble);
    // Both also make the node click-able when turned on. `aroundFingers`: the anchor point
    // moves between the two fingers when the second lands.
    bool isZoomAble() const { return _zoomAble; }
    void setZoomAble(bool zoomAble, bool aroundFingers);
    bool isRotateAble() const { return _rotateAble; }
    void setRotateAble(bool rotateAble, bool aroundFingers);
    void setRelativeMove(bool relative) { _relativeMove = relative; }
    bool isRelativeMove() const { return _relativeMove; }
    void setInvisibleTouchAble(bool touchAble) { _invisibleTouchAble = touchAble; }
    bool isInvisibleTouchAble() const { return _invisibleTouchAble; }

    virtual int64_t getDoubleClickSpeed() const { return _doubleClickSpeed; }
    virtual void setDoubleClickSpeed(int64_t milliseconds) { _doubleClickSpeed = milliseconds; }
    virtual bool getClickEffect() const { return _clickEffect; }
    virtual void setClickEffect(bool on) { _clickEffect = on; }
    virtual bool getHorizontalMove() const { return _horizontalMove; }
    virtual void setHorizontalMove(bool on) { _horizontalMove = on; }
    virtual bool getVerticalMove() const { return _verticalMove; }
    virtual void setVerticalMove(bool on) { _verticalMove = on; }
    virtual bool getMoveEffect() const { return _moveEffect; }
    virtual void setMoveEffect(bool on) { _moveEffect = on; }
    // Dragged positions are clamped into it; zero width and height mean no clamping.
    virtual const engine::Rect& getMoveAbleRect() const { return _moveAbleRect; }
    virtual void setMoveAbleRect(const engine::Rect& rect) { _moveAbleRect = rect; }
    virtual float getZoomMinScale() const { return _zoomMinScale; }
    virtual void setZoomMinScale(float scale) { _zoomMinScale = scale; }
    virtual float getZoomMaxScale() const { return _zoomMaxScale; }
    virtual void setZoomMaxScale(float scale) { _zoomMaxScale = scale; }
    virtual bool getEffectOpacityEnabled() const { return _effectOpacityEnabled; }
    virtual void setEffectOpacityEnabled(bool on) { _effectOpacityEnabled = on; }
    virtual uint8_t getEffectOpacity() const { return _effectOpacity; }
    virtual void setEffectOpacity(uint8_t opacity) { _effectOpacity = opacity; }
    virtual bool getEffectColorEnabled() const { return _effectColorEnabled; }
    virtual void setEffectColorEnabled(bool on) { _effectColorEnabled = on; }
    virtual const engine::Color3B& getEffectColor() const { return _effectColor; }
    virtual void setEffectColor(const engine::Color3B& color) { _effectColor = color; }
    // A node refuses a touch while another node holds a different finger.
    virtual bool getTouchOneNodeOnce() const { return _touchOneNodeOnce; }
    virtual void setTouchOneNodeOnce(bool on) { _touchOneNodeOnce = on; }

    // 0: listeners follow the scene graph; otherwise fixed-priority listeners. Listeners
    // registered with the scene graph stay there.
    int getTouchPriority() const { return _touchPriority; }
    void setTouchPriority(int priority);
    bool isTouchSwallowsTouches() const { return _swallowsTouches; }
    void setTouchSwallowsTouches(bool swallow);

    // Every press effect off / on (grey tint, opacity 180).
    void noClickMoveEffect();
    void defaultClickMoveEffect();
    // Shows or removes the press effect at once.
    void setEffect(bool on);

    // A disabled node claims no touch and reports no click.
    virtual void setEnabled(bool enabled, bool recursive);
    virtual bool isEnabled() const { return _enabled; }
    // Grey drawing of the node (and, when recursive, its children); QelGrayProgram says
    // how far the drawing itself goes.
    virtual void setGrayEnabled(bool gray, bool recursive);
    virtual bool isGrayEnabled() const { return _grayEnabled; }

    // A selected node shows the press effect until it is deselected.
    bool isSelected() const { return _selected; }
    void setIsSelected(bool selected);
    // True while the current touch still counts as a click.
    bool isClick() const { return _click; }
    void setIsClick(bool click) { _click = click; }

    // Replaces the node's hit area; in node space or, with `inNodeSpace` false, in world
    // space. A rectangle without area makes the node untouchable.
    void setCustomizeTouchRect(const engine::Rect& rect, bool inNodeSpace);
    const engine::Rect& getCustomizeTouchRect() const { return _customTouchRect; }
    bool hasCustomizeTouchRect() const { return _hasCustomTouchRect; }
    void cancelCustomizeTouchRect();

    // Pictures for the pressed or selected and for the disabled state (a null suffix
    // removes them); the "FileName" forms replace the whole file.
    void setSelectedSpriteSuffix(const char* suffix, const char* replacement, bool async);
    void setSelectedFileName(const std::string& name);
    const std::optional<QelPictureSuffix>& getSelectedPicture() const { return _selectedPicture; }
    void setDisabledSpriteSuffix(const char* suffix, const char* replacement);
    void setDisabledFileName(const std::string& name);
    const std::optional<QelPictureSuffix>& getDisabledPicture() const { return _disabledPicture; }
    // The picture put back when a whole-file replacement is removed.
    void setNormalFileName(const std::string& name) { _normalFileName = name; }
    const std::string& getNormalFileName() const { return _normalFileName; }

    // --- user data ---------------------------------------------------------------------
    float getUserTag() const { return _userTag; }
    void setUserTag(float tag) { _userTag = tag; }
    const std::string& getUserString() const { return _userString; }
    void setUserString(const std::string& text) { _userString = text; }
    // Retained while set.
    engine::Ref* getUserRef() const { return _userRef.get(); }
    void setUserRef(engine::Ref* object) { _userRef = object; }
    virtual int getAnimationActionTag() const { return _animationActionTag; }
    virtual void setAnimationActionTag(int tag) { _animationActionTag = tag; }

    // --- listeners ---------------------------------------------------------------------
    // Registers what the switches need, when auto-register is on.
    virtual void autoAddTouchEventListener();
    virtual void addTouchEventListener(bool oneByOne, bool allAtOnce);
    virtual void removeTouchEventListener();
    void setAutoRegisterTouchEventListener(bool autoRegister, bool recursive);
    bool isAutoRegisterTouchEventListener() const { return _autoRegister; }
    bool hasOneByOneListener() const;
    bool hasAllAtOnceListener() const;

    // --- touch handling ----------------------------------------------------------------
    virtual bool containsTouchLocation(engine::Touch* touch);
    virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
    virtual void touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void touchEnded(engine::Touch* touch, engine::Event* event);
    virtual void touchCancelled(engine::Touch* touch, engine::Event* event);
    virtual void touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void touchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void touchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void touchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event);

    // Finishes the current touch on the next frame as if the finger had lifted; the real
    // finger is ignored from now until it lifts.
    void endThisTouch(engine::Touch* touch);
    // Drops the current touch without any report.
    void cancelThisTouch(engine::Touch* touch);
    // Back to idle; releases the global finger when this node holds it.
    void resetVariable();
    bool isTouching() const { return _touching; }
    bool isPinching() const { return _pinching; }

    // --- what every node class provides -------------------------------------------------
    virtual void loadSpriteTexture(bool async) = 0;
    virtual void unloadSpriteTexture() = 0;
    virtual engine::Size getContentScaleSize() = 0;
    virtual engine::Rect getContentRectInWorld() = 0;
    // The hit area in the node's own space.
    virtual engine::Rect getContentRectInNode() = 0;
    virtual void loadSpriteTextureAddSuffix(const char* suffix, const char* replacement,
                                            bool async) = 0;
    virtual void loadSpriteTextureRemoveSuffix(const char* suffix, bool async) = 0;

    // Opacity and colour of the node and, unless it cascades them itself, of its children
    // (toolkit children recursively).
    virtual void setOpacityAndChildren(uint8_t opacity);
    virtual void setColorAndChildren(const engine::Color3B& color);

    // --- saved properties --------------------------------------------------------------
    // A dragged item saves where it was picked up and flies back there when dropped in the
    // wrong place. A slot never saved restores its default.
    const engine::Vec2& getSavedPosition() const { return _savedPosition; }
    void setSavedPosition(const engine::Vec2& position) { _savedPosition = position; }
    float getSavedScale() const { return _savedScaleX; }
    float getSavedScaleX() const { return _savedScaleX; }
    float getSavedScaleY() const { return _savedScaleY; }
    void setSavedScaleX(float scale) { _savedScaleX = scale; }
    void setSavedScaleY(float scale) { _savedScaleY = scale; }
    int getSavedZOrder() const { return _savedZOrder; }
    void setSavedZOrder(int z) { _savedZOrder = z; }
    int getSavedGlobalZOrder() const { return _savedGlobalZOrder; }
    void setSavedGlobalZOrder(int z) { _savedGlobalZOrder = z; }
    float getSavedRotation() const { return _savedRotation; }
    void setSavedRotation(float degrees) { _savedRotation = degrees; }
    bool getSavedEnabled() const { return _savedEnabled; }
    // Recursive: the toolkit children's slots too.
    void setSavedEnabled(bool enabled, bool recursive);
    bool getSavedVisible() const { return _savedVisible; }
    void setSavedVisible(bool visible) { _savedVisible = visible; }
    uint8_t getSavedOpacity() const { return _savedOpacity; }
    void setSavedOpacity(uint8_t opacity) { _savedOpacity = opacity; }

    // Restores with a duration animate when it is above 0 and set at once otherwise.
    void saveCurrentPosition();
    void restoreSavedPosition(float duration);
    // Untouchable (enabledBefore) on the way back, enabledAfter on arrival, then `done`.
    void restoreSavedPosition(float duration, bool enabledBefore, bool enabledAfter, bool recursive,
                              float delay, std::function<void()> done);
    void saveCurrentScale();
    void restoreSavedScale(float duration);
    void saveCurrentRotation();
    void restoreSavedRotation(float duration);
    void saveCurrentZOrder();
    void restoreSavedZOrder();
    // Stored as a whole number: 2.7 is saved as 2.
    void saveCurrentGlobalZOrder();
    void restoreSavedGlobalZOrder();
    void saveCurrentVisible();
    void restoreSavedVisible();
    void saveCurrentEnabled(bool recursive);
    void restoreSavedEnabled(bool recursive);
    void saveCurrentOpacity();
    void restoreSavedOpacity(float duration);
    // Position, rotation, scale, z-order, global z-order, visibility, enabled, opacity.
    void saveCurrentProperties();

    // --- action shortcuts (a wait is the engine's delay action) --------------------------
    static constexpr int kFadeToCurrentOpacity = -1;
    static constexpr int kFadeToSavedOpacity = -2;

    virtual engine::Action* runActionMoveTo(float duration, const engine::Vec2& position,
                                            float delay);
    // Jumps to position + offset hidden, then after `delay` shows and slides back.
    virtual engine::Action* runActionMoveIn(float duration, const engine::Vec2& offset,
                                            float delay);
    // Slides to position + offset, hides, and jumps back to where it started.
    virtual engine::Action* runActionMoveOut(float duration, const engine::Vec2& offset,
                                             float delay);
    virtual engine::Action* runActionDelayRemoveSelf(float delay);
    virtual engine::Action* runActionDelay(float delay, std::function<void()> callback);
    virtual engine::Action* runActionRepeat(float interval, int times,
                                            std::function<void()> callback);
    virtual engine::Action* runActionRepeatForever(float interval, std::function<void()> callback);
    // `opacity` 0 to 255, or kFadeToCurrentOpacity / kFadeToSavedOpacity (faded up from 0).
    // Children are faded too unless the node cascades opacity; `depth` limits how deep
    // `show` reaches.
    virtual void runActionFadeTo(float duration, int opacity, float delay, bool show, int depth,
                                 bool stopActions);
    virtual void runActionFadeIn(float duration, float delay, bool show, int depth,
                                 bool stopActions);
    virtual void runActionFadeInCurrentOpacity(float duration, float delay, bool show, int depth,
                                               bool stopActions);
    virtual void runActionFadeInSavedOpacity(float duration, float delay, bool show, int depth,
                                             bool stopActions);
    virtual void runActionFadeOut(float duration, float delay, bool hide, int depth,
                                  bool stopActions);

    // --- coordinates between nodes ------------------------------------------------------
    // The node's position in world space (the plain position without a parent).
    engine::Vec2 getPositionWorld() const;
    // Nothing without a parent.
    void setPositionWorld(const engine::Vec2& world);
    // Puts the node where `other` is on screen; nothing when either has no parent.
    void setPositionFromNode(const engine::Node* other);
    engine::Vec2 getPositionInNode(const engine::Node* node) const;
    // Where `other` is, in this node's parent's space.
    engine::Vec2 getPositionFromNode(const engine::Node* other) const;
    // Scale that makes this node look as large as `other`, per axis.
    engine::Vec2 getScaleFromNode(const engine::Node* other) const;
    engine::Vec2 getScaleInNode(const engine::Node* node) const;
    float getRotationFromNode(const engine::Node* other) const;
    engine::Vec2 getRotationFromNodeXY(const engine::Node* other) const;
    float getRotationInNode(const engine::Node* node) const;
    engine::Vec2 getRotationInNodeXY(const engine::Node* node) const;

    // --- following ----------------------------------------------------------------------
    // Keeps the node at `node` + offset (in this node's parent's space) every frame while
    // both run; null stops. The followed node is held while followed, so its removal can
    // never leave a dangling pointer; an ancestor cannot be followed.
    void followNode(engine::Node* node, const engine::Vec2& offset, bool followScale,
                    bool followRotation);
    engine::Node* getFollowingNode() const { return _followedNode.get(); }
    const engine::Vec2& getFollowOffset() const { return _followOffset; }

    // --- copying and cloning ------------------------------------------------------------
    // A new independent node like this one; null for node classes that cannot be cloned.
    virtual QelBase* clone(bool copyCallbacks, bool copyChildren);
    static void copyProperties(QelBase* source, QelBase* destination, bool copyCallbacks);
    // Toolkit children are cloned; with copyChildren, sprites, colour and gradient layers
    // and nine-slice sprites too (without their own children).
    static void cloneSubNodes(engine::Node* source, engine::Node* destination, bool copyCallbacks,
                              bool copyChildren);
    static constexpr int kKeepLocalZOrder = -99999;
    // The clone is put into `target` where this node is on screen; zOrder kKeepLocalZOrder
    // keeps this node's local z-order.
    QelBase* cloneToNode(engine::Node* target, int zOrder, bool copyCallbacks, bool copyChildren);

protected:
    // The event of a touch at this moment (also raises the maximum offsets).
    QelTouchEvent newTouchEvent(engine::Touch* touch);

private:
    void fadeChildrenTo(float duration, int opacity, float delay, bool show, int depth,
                        bool stopActions);
    void fadeChildrenOut(float duration, float delay, bool hide, int depth, bool stopActions);
    bool drawsItsOwnOpacity() const;
    void stopFollowing();
    void updateFollowing();
    static void copyCallbacksTo(const QelBase* source, QelBase* destination);
    static void copyTouchSettings(const QelBase* source, QelBase* destination);
    static void copyPictureState(const QelBase* source, QelBase* destination);

    bool hasPressEffect() const;
    bool refusesTouch(engine::Touch* touch);
    void claimTouch(engine::Touch* touch);
    void undoClaim();
    void releaseGlobalFinger();
    void trackDirection(const engine::Vec2& world);
    engine::Vec2 proposedPosition(const engine::Vec2& parentPoint) const;
    engine::Vec2 clampedToMoveRect(engine::Vec2 position) const;
    void moveWithFinger(engine::Touch* touch, const engine::Vec2& parentPoint);
    void reportClick(engine::Node* node, QelTouchEvent* event);
    void pinchAroundFingers(engine::Touch* second);
    void endPinch();
    void zoomBy(double distance);
    void rotateBy(double dx, double dy);
    engine::Vec2 toParentSpace(const engine::Vec2& world) const;
    void updateMoveAble();
    void updateClickAble();
    void registerWhenRunning();
    void addOneByOneListener();
    void addAllAtOnceListener();
    void registerListener(engine::EventListener* listener);
    void reRegisterListeners();

    bool _clickAble = false;
    bool _moveAble = false;
    bool _zoomAble = false;
    bool _rotateAble = false;
    bool _pinchAroundFingers = false;
    bool _horizontalMove = true;
    bool _verticalMove = true;
    bool _relativeMove = true;
    engine::Rect _moveAbleRect;
    float _zoomMinScale = 0.5f;
    float _zoomMaxScale = 2.0f;
    int64_t _doubleClickSpeed = kDefaultDoubleClickSpeed;
    bool _clickEffect = true;
    bool _moveEffect = true;
    bool _effectColorEnabled = true;
    engine::Color3B _effectColor{166, 166, 166};
    bool _effectOpacityEnabled = true;
    uint8_t _effectOpacity = 200;
    bool _touchOneNodeOnce = true;
    int _touchPriority = 0;
    bool _swallowsTouches = true;
    bool _enabled = true;
    bool _invisibleTouchAble = false;
    bool _grayEnabled = false;
    bool _selected = false;
    bool _click = false;
    bool _autoRegister = true;

    engine::Rect _customTouchRect;
    bool _hasCustomTouchRect = false;
    bool _customTouchRectInNodeSpace = false;
    std::optional<QelPictureSuffix> _selectedPicture;
    std::optional<QelPictureSuffix> _disabledPicture;
    std::string _normalFileName;

    float _userTag = -1.0f;
    std::string _userString;
    engine::RefPtr<engine::Ref> _userRef;
    int _animationActionTag = 0;

    // Touch bookkeeping.
    bool _touching = false;
    bool _pinching = false;
    bool _multiTouched = false;
    bool _touchEndedByCode = false;
    int _movingTouchId = -1;
    int _firstTouchId = -1;
    int _secondTouchId = -1;
    engine::Vec2 _startNodePosition;
    engine::Vec2 _startParentPoint;
    engine::Vec2 _startWorldPoint;
    engine::Vec2 _lastParentPoint;
    engine::Vec2 _lastWorldPoint;
    engine::Vec2 _turnWorldPoint;
    engine::Vec2 _maxOffset;
    int64_t _startTime = 0;
    bool _lastRight = false;
    bool _lastUp = false;
    bool _firstMove = true;
    // Empty until the first click, so the first tap is never taken for a double click.
    std::optional<int64_t> _lastClickTime;
    // The scheduled end of endThisTouch, until it runs.
    std::string _pendingEndTouchKey;
    double _pinchDistance = 0.0;
    double _pinchAngle = 0.0;

    TouchAbleCallback _onTouchAble;
    TouchAbleCallback _onWillMoveTo;
    TouchCallback _onMoving;
    TouchCallback _onMoveEnded;
    TouchCallback _onClick;
    TouchCallback _onDoubleClick;
    TouchCallback _onTouchEnded;
    TouchCallback _onTouchCancelled;
    SelectedCallback _onSelected;

    engine::RefPtr<engine::EventListenerTouchOneByOne> _oneByOneListener;
    engine::RefPtr<engine::EventListenerTouchAllAtOnce> _allAtOnceListener;
    // The dispatcher the listeners went to, so they can be removed after the node is gone.
    engine::RefPtr<engine::EventDispatcher> _dispatcher;

    engine::Vec2 _savedPosition;
    float _savedScaleX = 1.0f;
    float _savedScaleY = 1.0f;
    int _savedZOrder = 0;
    int _savedGlobalZOrder = 0;
    float _savedRotation = 0.0f;
    bool _savedEnabled = true;
    bool _savedVisible = true;
    uint8_t _savedOpacity = 255;

    engine::RefPtr<engine::Node> _followedNode;
    engine::RefPtr<engine::Scheduler> _followScheduler;
    engine::Vec2 _followOffset;
    bool _followScale = false;
    bool _followRotation = false;
};
