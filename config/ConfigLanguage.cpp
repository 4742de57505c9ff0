/*
 * Holds the installed language source in one function-local static and calls it afresh on each
 * query, caching nothing.
 */
#include "config/ConfigLanguage.h"

#include <utility>

namespace {

ConfigLanguage::Source& source() {
    static ConfigLanguage::Source current;
    return current;
}

}  // namespace

void ConfigLanguage::setSource(Source newSource) {
    source() = std::move(newSource);
}

std::string ConfigLanguage::currentName() {
    return source() ? source()() : "Default";
}
