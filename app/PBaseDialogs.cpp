/*
 * Builds the information dialog, the ranking dialog and the layer of particles that follows
 * touches. Each dialog loads a document, centres it, wires its buttons and wraps it in a modal
 * dialog that is then shown. The ranking fills its rows from the NPC info; when opened with a
 * delay it also compares the heroine's rank with g_valueZuliRank and, if she rose, hands two rows
 * to doRankChange to swap on screen. The touch layer stands apart and only listens, so the scene
 * beneath keeps receiving touches.
 */
#include <cstdio>
#include <memory>

#include "app/Common.h"
#include "app/PBase.h"
#include "config/CommonTemplate.h"
#include "config/ConfigDataTemplate.h"
#include "engine/2d/particles/ParticleSystemQuad.h"
#include "engine/2d/text/Label.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/Scene.h"
#include "framework/SornModalDialog.h"
#include "framework/SornToolbar.h"
#include "game/career/MUtils.h"
#include "platform/BridgeAction.h"
#include "platform/QelUtils.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

const engine::Color3B kYellow{255, 255, 0};
// NPC numbers 0 to 8 are looked up, one for each possible row.
constexpr int kRankRows = 9;

// Pads a rank to match the row names in the document: 7 becomes 007, for the row bar007.
std::string threeDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

// A missing row or label is skipped, so a document may leave out columns. Each text written also
// turns yellow.
void setRowLabel(engine::Node* row, const char* name, const std::string& text) {
    auto* label =
        row != nullptr ? dynamic_cast<engine::Label*>(row->getChildByName(name)) : nullptr;
    if (label == nullptr) return;
    label->setString(text);
    label->setColor(kYellow);
}

engine::Node* centred(QelLayerJson* document) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    document->setIgnoreAnchorPointForPosition(false);
    document->setAnchorPoint({0.5f, 0.5f});
    document->setPosition(window.width / 2, window.height / 2);
    return document;
}

}  // namespace

// The handler keeps a plain pointer to the dialog, and the document must not be null. The tag goes
// on the close node only if the document has one.
void PBase::wireDialogClose(QelLayerJson* document, SornModalDialog* dialog) {
    if (QelBase* close = document->setSubNodeOnClick(
            "close",
            [dialog](engine::Node*, QelTouchEvent*) {
                Common::sound.play("Common:close");
                dialog->close(-1);
            },
            2, 0, true)) {
        close->nodeInstance()->setTag(SornToolbar::kTagClose);
    }
}

void PBase::showInfoDialog() {
    Common::sound.play("Common:popup");
    QelLayerJson* document = QelLayerJson::create("infoDialog/infoDialog.json");
    if (document == nullptr) return;
    centred(document);
    SornModalDialog* dialog = SornModalDialog::create(document, true);
    if (dialog == nullptr) return;
    wireDialogClose(document, dialog);
    document->setSubNodeOnClick(
        "contactUs",
        [](engine::Node*, QelTouchEvent*) {
            Common::sound.play("Common:button");
            // The address comes from the configuration; if the entry is missing, the mail opens
            // with an empty address.
            const CommonTemplate* feedback =
                ConfigDataTemplate<CommonTemplate>::Tem("Google:EMAIL_FEEDBACK");
            const std::string address = feedback != nullptr ? feedback->Value : "";
            const std::string version = QelUtils::callaction_retstr(BridgeAction::kAppVersion, "");
            QelUtils::sendEMail(address, "Vantelle " + version, "");
        },
        2, 0, true);
    document->setSubNodeOnClick(
        "rateUs", [](engine::Node*, QelTouchEvent*) { Common::sound.play("Common:button"); }, 2, 0,
        true);
    // This dialog hangs on the running scene, while the ranking dialog is a child of this layer.
    // Both sit one step above the interface layer.
    engine::Director::getInstance()->getRunningScene()->addChild(dialog, kInterfaceZOrder + 1);
    dialog->show(SornModalDialogAnimationPop);
}

// The delay also selects the mode. At 0 or less the ranking opens at once, for a look only; above
// 0 it opens later, may play the climb, and its close button calls doRankDialogClosed.
void PBase::showRankDialog(float delay) {
    QelLayerJson* document = QelLayerJson::create("game/json/06_vivazovor015.json");
    if (document == nullptr) return;
    centred(document);
    for (int npc = 0; npc < kRankRows; ++npc) {
        const NPCInfo* info = MUtils::getNPCInfo(static_cast<NPC>(npc));
        // Casting NPCs have no place in the ranking.
        if (info == nullptr || info->kind == NPCKindCasting) continue;
        // The row follows from the rank, not from the loop index: an NPC ranked 3 fills bar003,
        // whatever its number.
        engine::Node* row = document->getSubNode("bar" + threeDigits(info->rank));
        if (row == nullptr) continue;
        if (auto* sprite = dynamic_cast<QelSprite*>(row)) {
            // The heroine's row gets picture variant 001 to stand out; the other rows get 002.
            const std::string picture = MUtils::newImageFilePath(sprite->getSpriteFileName(),
                                                                 npc == NPCZuli ? "001" : "002");
            sprite->loadSpriteTexture(picture.c_str(), false, true);
        }
        setRowLabel(row, "rank", std::to_string(info->rank));
        setRowLabel(row, "name", MUtils::getFirstCharUpper(info->name));
        setRowLabel(row, "level", std::to_string(info->level));
        setRowLabel(row, "works", std::to_string(info->roles));
        setRowLabel(row, "fans", std::to_string(info->fans));
    }
    SornModalDialog* dialog = SornModalDialog::create(document, true);
    if (dialog == nullptr) return;
    // Wired here and not through wireDialogClose, because this close button may also have to
    // report back to the scene.
    if (QelBase* close = document->setSubNodeOnClick(
            "close",
            [this, dialog, delay](engine::Node*, QelTouchEvent*) {
                Common::sound.play("Common:close");
                dialog->close(-1);
                if (delay > 0) doRankDialogClosed();
            },
            2, 0, true)) {
        close->nodeInstance()->setTag(SornToolbar::kTagClose);
    }
    dialog->setClickOutsideClose(true);
    addChild(dialog, kInterfaceZOrder + 1);
    auto open = [this, dialog, document, delay] {
        dialog->show(SornModalDialogAnimationPop);
        Common::sound.play("Common:popup");
        Common::sound.play("Vivazovor:043");
        // A plain look leaves g_valueZuliRank alone, so a later delayed opening can still show the
        // climb.
        if (delay <= 0) return;
        // The old rank has to be read before it is overwritten, or no change could be found.
        const int oldRank = g_valueZuliRank;
        const int newRank = MUtils::getNPCInfo(NPCZuli)->rank;
        g_valueZuliRank = newRank;
        // A smaller number is a better rank. Going from 5 to 3, bar003 already holds the heroine
        // and rises from the place of bar005; an unchanged or worse rank plays nothing.
        if (oldRank > newRank) {
            doRankChange(document->getSubNode("bar" + threeDigits(newRank)), newRank,
                         document->getSubNode("bar" + threeDigits(oldRank)), oldRank);
        }
    };
    if (delay > 0) {
        // The wait runs on the dialog itself, which is already in the scene but not yet shown.
        dialog->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                   engine::CallFunc::create(open)));
    } else {
        open();
    }
}

void PBase::doRankChange(engine::Node* rowUp, int newRank, engine::Node* rowDown, int oldRank) {
    if (rowUp == nullptr || rowDown == nullptr) return;
    // Both home positions are read before either row moves, since each row starts in the other's
    // place.
    const engine::Vec2 upHome = rowUp->getPosition();
    const engine::Vec2 downHome = rowDown->getPosition();
    // The rising row starts in its old place below and climbs to its new one.
    setRowLabel(rowUp, "rank", std::to_string(oldRank));
    // The numbers are swapped along with the places, so the table first looks as it did before the
    // change. With 5 to 3, the upper place reads 3 and the lower 5.
    setRowLabel(rowDown, "rank", std::to_string(newRank));
    rowUp->setPosition(downHome);
    rowDown->setPosition(upHome);
    // Both rows wait 0.8 seconds and move for 0.5, so they pass each other and arrive together at
    // 1.3. Keep these times equal in the two sequences. The true rank is written on arrival.
    rowUp->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.8f), engine::CallFunc::create([rowUp] {
            Common::sound.play("Common:button03");
            QelUtils::playParticle("particles/achievement_002.plist", rowUp, 10, true, true, {}, 1,
                                   0);
        }),
        engine::MoveTo::create(0.5f, upHome), engine::CallFunc::create([rowUp, newRank] {
            setRowLabel(rowUp, "rank", std::to_string(newRank));
        })));
    rowDown->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.8f), engine::MoveTo::create(0.5f, downHome),
        engine::CallFunc::create(
            [rowDown, oldRank] { setRowLabel(rowDown, "rank", std::to_string(oldRank)); })));
}

void PBase::initClickEffectLayer() {
    QelLayer* layer = QelLayer::create();
    layer->setContentSize(_winSize);
    layer->setName("click_effect");
    // The touch end handler returns the layer to this position.
    layer->saveCurrentPosition();
    // The three touch handlers share this pointer. The particles are created on the first touch,
    // so a scene that is never touched does not load them.
    auto particles = std::make_shared<engine::ParticleSystemQuad*>(nullptr);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Without this the layer would take the touches away from the scene's own controls.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [layer, particles](engine::Touch* touch, engine::Event*) {
        if (*particles == nullptr) {
            *particles = engine::ParticleSystemQuad::create("particles/story_001.plist");
            if (*particles != nullptr) {
                (*particles)->stopSystem();
                // The layer owns the particles from here on; the shared pointer only refers to
                // them.
                layer->addChild(*particles);
            }
        }
        // Checked again because loading may have failed; the next touch then tries once more.
        if (*particles != nullptr) {
            (*particles)->setPosition(layer->convertToNodeSpace(touch->getLocation()));
            (*particles)->resetSystem();
        }
        // Claiming the touch is what makes the moved and ended handlers run for it.
        return true;
    };
    listener->onTouchMoved = [layer, particles](engine::Touch* touch, engine::Event*) {
        if (*particles == nullptr) return;
        (*particles)->setPosition(layer->convertToNodeSpace(touch->getLocation()));
        // Restarts the effect if it ran out during a long drag, without resetting it on every
        // move.
        if (!(*particles)->isActive()) (*particles)->resetSystem();
    };
    listener->onTouchEnded = [layer, particles](engine::Touch*, engine::Event*) {
        layer->restoreSavedPosition(0);
        // Stops new particles only; those already in the air live out their time.
        if (*particles != nullptr) (*particles)->stopSystem();
    };
    // Ties the listener to the layer, so it goes away together with the layer that its handlers
    // use.
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    addChild(layer, kInterfaceZOrder);
}
