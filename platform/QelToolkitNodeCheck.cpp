/*
 * Holds one replaceable test function and asks it only about nodes that are not null.
 */
#include "platform/QelToolkitNodeCheck.h"

namespace {

QelToolkitNodeCheck::Check g_check = nullptr;

}  // namespace

void QelToolkitNodeCheck::install(Check check) {
    g_check = check;
}

bool QelToolkitNodeCheck::isToolkitNode(const engine::Node* node) {
    return node != nullptr && g_check != nullptr && g_check(node);
}
