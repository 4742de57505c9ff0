#pragma once

// The characters of the career. Casting characters (John, Alan, Kelly) have no ranking.
enum NPC {
    NPCMichelle = 0,
    NPCJennifer = 1,
    NPCVanessa = 2,
    NPCKaren = 3,
    NPCNicole = 4,
    NPCJohn = 5,
    NPCAlan = 6,
    NPCKelly = 7,
    NPCZuli = 8,
    NPCNone = 9,
};

// What part a character plays in the career.
enum NPCKind {
    NPCKindCasting = 0,
    NPCKindCompetitor = 1,
    NPCKindStar = 2,
    NPCKindHeroine = 3,
};
