#pragma once

#include "app/P005.h"

// One row per list of the dress-up scene: its category word (the button's and thumbnails'
// user string), its button and menu page (0 for none), the thumbnail picture prefix, the
// choice handler, and whether its first item means "none".
struct P005Category {
    P005::ScrollType type;
    const char* word;
    const char* button;
    int page;
    const char* prefix;
    void (P005::*choose)(const std::string&);
    bool firstIsNone;
};

const P005Category* p005Categories();
const P005Category* p005Category(const std::string& word);
const P005Category& p005Category(P005::ScrollType type);
