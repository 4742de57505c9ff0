// QelBase: registering its touch listeners with the engine.
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchAllAtOnce.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"
#include "toolkit/QelBase.h"

// Creates the two touch listeners of the node, hands them to the event dispatcher and takes them
// away again. The one-by-one listener feeds the single-finger handlers and the all-at-once
// listener feeds the pinch handlers. Entering the scene adds them according to the node's
// abilities when automatic registration is on, and leaving removes them. A touch priority of 0
// means scene-graph order and any other value a fixed priority, which decides how a later change
// of priority is carried out.
bool QelBase::hasOneByOneListener() const {
    return _oneByOneListener && _oneByOneListener->isRegistered();
}

bool QelBase::hasAllAtOnceListener() const {
    return _allAtOnceListener && _allAtOnceListener->isRegistered();
}

void QelBase::autoAddTouchEventListener() {
    if (!_autoRegister) return;
    // Clicking and dragging need one finger, zooming and rotating need the pinch listener. The
    // abilities are read at this moment, so one switched on later adds no listener until this runs
    // again.
    addTouchEventListener(_clickAble || _moveAble, _zoomAble || _rotateAble);
}

void QelBase::addTouchEventListener(bool oneByOne, bool allAtOnce) {
    // A listener that is still registered is kept, so repeated calls do not deliver a touch twice.
    // One that exists but is not registered is replaced by a new one.
    if (oneByOne && !hasOneByOneListener()) addOneByOneListener();
    if (allAtOnce && !hasAllAtOnceListener()) addAllAtOnceListener();
}

void QelBase::addOneByOneListener() {
    _oneByOneListener = engine::EventListenerTouchOneByOne::create();
    // A new listener knows nothing of the earlier setting, so it is applied before registration.
    _oneByOneListener->setSwallowTouches(_swallowsTouches);
    // Each handler keeps the node alive, so a report may remove it from the scene.
    _oneByOneListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        engine::RefPtr<engine::Node> keep(nodeInstance());
        return touchBegan(touch, event);
    };
    _oneByOneListener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        engine::RefPtr<engine::Node> keep(nodeInstance());
        touchMoved(touch, event);
    };
    _oneByOneListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        engine::RefPtr<engine::Node> keep(nodeInstance());
        touchEnded(touch, event);
    };
    _oneByOneListener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        engine::RefPtr<engine::Node> keep(nodeInstance());
        touchCancelled(touch, event);
    };
    registerListener(_oneByOneListener.get());
}

void QelBase::addAllAtOnceListener() {
    using Touches = std::vector<engine::Touch*>;
    _allAtOnceListener = engine::EventListenerTouchAllAtOnce::create();
    _allAtOnceListener->onTouchesBegan = [this](const Touches& touches, engine::Event* event) {
        engine::RefPtr<engine::Node> keep(nodeInstance());
        touchesBegan(touches, event);
    };
    _allAtOnceListener->onTouchesMoved = [this](const Touches& touches, engine::Event* event) {
        engine::RefPtr<engine::Node> keep(nodeInstance());
        touchesMoved(touches, event);
    };
    _allAtOnceListener->onTouchesEnded = [this](const Touches& touches, engine::Event* event) {
        engine::RefPtr<engine::Node> keep(nodeInstance());
        touchesEnded(touches, event);
    };
    _allAtOnceListener->onTouchesCancelled = [this](const Touches& touches, engine::Event* event) {
        engine::RefPtr<engine::Node> keep(nodeInstance());
        touchesCancelled(touches, event);
    };
    registerListener(_allAtOnceListener.get());
}

void QelBase::registerListener(engine::EventListener* listener) {
    engine::Node* node = nodeInstance();
    // The dispatcher is remembered because removal and priority changes must reach the one that
    // holds the listeners.
    _dispatcher = node->getEventDispatcher();
    // The listener then exists unregistered, the has checks answer false, and the next add builds
    // another.
    if (!_dispatcher) return;
    if (_touchPriority == 0) {
        _dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    } else {
        _dispatcher->addEventListenerWithFixedPriority(listener, _touchPriority);
    }
}

void QelBase::removeTouchEventListener() {
    if (_dispatcher) {
        if (_oneByOneListener) _dispatcher->removeEventListener(_oneByOneListener.get());
        if (_allAtOnceListener) _dispatcher->removeEventListener(_allAtOnceListener.get());
    }
    // Dropping both makes the has checks false, so a later add starts afresh.
    _oneByOneListener.reset();
    _allAtOnceListener.reset();
}

void QelBase::setAutoRegisterTouchEventListener(bool autoRegister, bool recursive) {
    // Just the flag changes here; it is read when the node enters or leaves the scene.
    _autoRegister = autoRegister;
    if (!recursive) return;
    for (engine::Node* child : nodeInstance()->getChildren()) {
        // A child that is not a toolkit node ends the descent, so toolkit nodes below it keep
        // their own setting.
        if (QelBase* base = convertToQelBase(child)) {
            base->setAutoRegisterTouchEventListener(autoRegister, true);
        }
    }
}

void QelBase::setTouchPriority(int priority) {
    // Before registration any value can be stored, and registerListener picks it up. Afterwards, a
    // change from 5 to 8 updates the listeners in place, and a change from 5 to 0 registers them
    // again.
    const bool registered = hasOneByOneListener() || hasAllAtOnceListener();
    // Scene-graph listeners keep following the node.
    if (_touchPriority == 0 && registered) return;
    _touchPriority = priority;
    if (!registered) return;
    if (priority == 0) {
        // Fixed-priority listeners cannot move to the scene graph: register them anew.
        reRegisterListeners();
        return;
    }
    if (hasOneByOneListener()) _dispatcher->setPriority(_oneByOneListener.get(), priority);
    if (hasAllAtOnceListener()) _dispatcher->setPriority(_allAtOnceListener.get(), priority);
}

void QelBase::reRegisterListeners() {
    // Both answers must be taken before the removal, which turns them false.
    const bool oneByOne = hasOneByOneListener();
    const bool allAtOnce = hasAllAtOnceListener();
    removeTouchEventListener();
    addTouchEventListener(oneByOne, allAtOnce);
}

void QelBase::setTouchSwallowsTouches(bool swallow) {
    if (swallow == _swallowsTouches) return;
    _swallowsTouches = swallow;
    // The existing listener is updated in place; a later one reads the field when it is created.
    if (_oneByOneListener) _oneByOneListener->setSwallowTouches(swallow);
}

void QelBase::doOnEnter() {
    autoAddTouchEventListener();
}

void QelBase::doOnExit() {
    // Always, so a node that leaves while held never keeps the global finger.
    resetVariable();
    // With automatic registration off, listeners added by hand stay until they are removed by
    // hand.
    if (_autoRegister) removeTouchEventListener();
}
