#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

// Shows or hides the node given at creation, whichever node runs it. The node is retained
// until the action goes, so it cannot vanish before the step. Base of QelActionShow and
// QelActionHide.
class QelActionSetVisible : public engine::ActionInstant {
public:
    void update(float progress) override;

protected:
    QelActionSetVisible(engine::Node* node, bool visible);

private:
    engine::RefPtr<engine::Node> _node;
    bool _visible;
};
