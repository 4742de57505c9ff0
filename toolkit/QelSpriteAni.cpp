/*
 * Builds a frame animation from picture files and runs it as one tagged action on the sprite.
 * initAni loads the frames and keeps the animation; playAni wraps it in a fresh action at each
 * start, so one initAni serves many plays. The tag links playing and stopping: stopAni finds the
 * action by it, and both forms of playAni go through stopAni before they start anything.
 */
#include "toolkit/QelSpriteAni.h"

#include "engine/2d/Animate.h"
#include "engine/2d/Animation.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "platform/QelUtils.h"

QelSpriteAni* QelSpriteAni::create(const char* file) {
    return engine::initAndAutorelease(new QelSpriteAni(), file);
}

bool QelSpriteAni::init(const char* file) {
    return initWithFile(file, true);
}

void QelSpriteAni::initAni(const std::string& prefix, int count, float delayPerUnit,
                           unsigned int loops, bool restoreFrame, int start, int width) {
    // Ends every action on the sprite, moves and fades included, not just the one with the
    // animation tag.
    stopAllActions();
    _animation.reset();
    engine::Animation* animation = engine::Animation::create();
    if (count > 0) {
        // With prefix "run_", start 3, count 2 and width 2 the list holds run_03.png and
        // run_04.png. It is given back below with the same count, so a missing picture must
        // continue the loop, not return from it.
        char** files = QelUtils::createFileList(prefix, count, start, width);
        for (int k = 0; k < count; ++k) {
            engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(files[k]);
            if (texture == nullptr) {
                engine::logError("QelSpriteAni", "no animation frame '%s'", files[k]);
                continue;
            }
            const engine::Rect whole{0.0f, 0.0f, static_cast<float>(texture->getPixelsWide()),
                                     static_cast<float>(texture->getPixelsHigh())};
            animation->addSpriteFrame(engine::SpriteFrame::createWithTexture(texture, whole));
        }
        QelUtils::deleteFileList(files, count);
    }
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    animation->setRestoreOriginalFrame(restoreFrame);
    _animation = animation;
}

void QelSpriteAni::playAni(bool repeatForever, bool restoreFirst, bool reverse) {
    stopAni(restoreFirst);
    if (!_animation) {
        engine::logError("QelSpriteAni", "playAni: no animation; call initAni first");
        return;
    }
    engine::ActionInterval* animate = engine::Animate::create(_animation.get());
    if (reverse) animate = animate->reverse();
    engine::Action* action = animate;
    if (repeatForever) action = engine::RepeatForever::create(animate);
    // The tag goes on the outermost action, because that is the one runAction starts and
    // stopActionByTag looks for.
    action->setTag(kAniActionTag);
    runAction(action);
}

void QelSpriteAni::playAni(engine::Action* action, bool restoreFirst) {
    stopAni(restoreFirst);
    // By now the old action has ended, so a null action works like stopAni(restoreFirst).
    if (action == nullptr) return;
    action->setTag(kAniActionTag);
    runAction(action);
}

void QelSpriteAni::stopAni(bool restore) {
    stopActionByTag(kAniActionTag);
    if (restore) restoreToOriginalFrame();
}

void QelSpriteAni::restoreToOriginalFrame() {
    // A fresh load of the sprite's own file that keeps anchor, colour and flips.
    const std::string file = getSpriteFileName();
    // The local copy keeps this pointer valid even if the load assigns the sprite's file name.
    loadSpriteTexture(file.c_str(), false, true);
}
