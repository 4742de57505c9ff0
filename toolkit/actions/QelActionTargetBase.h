#pragma once

#include "toolkit/QelBase.h"

namespace engine {
class Node;
}

// The interaction mixin of the node running a toolkit action; null, with a log line naming
// the action, when that node is not a toolkit node.
class QelActionTargetBase {
public:
    static QelBase* of(engine::Node* target, const char* action);
};
