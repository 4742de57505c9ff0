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
class Event;
class EventDispatcher;
class EventListener;
class EventListenerTouchAllAtOnce;
class EventListenerTouchOneByOne;
class Node;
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

protected:
    // The event of a touch at this moment (also raises the maximum offsets).
    QelTouchEvent newTouchEvent(engine::Touch* touch);

private:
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
};
