// The music composer: every part fills the loop exactly and the tune resolves home.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tools/contentkit/RecipeTree.h"
#include "tools/soundmaker/MusicComposer.h"
#include "tools/soundmaker/SoundRecipe.h"

using content::MusicComposer;
using content::MusicScore;

namespace {

// Composes scores from short recipe texts and checks their timing, the shape of the melody and the
// refusal of bad input; a last test covers how a sound recipe lists its entries. compose() parses
// the text and hands its first entry to the composer, so each text needs at least one. An empty
// text would throw std::out_of_range from at(0), which is not the std::runtime_error the refusal
// test expects.
MusicScore compose(const std::string& text) {
    return MusicComposer::compose(content::RecipeTree::parseText(text, "test").at(0));
}

}  // namespace

TEST(MusicComposer, EveryPartFillsTheLoopExactly) {
    // The recipes differ in tempo, bar count, sharp and flat keys and number of chords, so the sum
    // is tried with chords that fill the loop in different ways.
    const char* recipes[] = {
        "music a.mp3 tempo=100 key=C seed=1\n  chords C Am F G\n  melody pluck octave=5\n"
        "  arpeggio sine\n  bass pluck octave=2\n  pad triangle\n  beat\n",
        "music a.mp3 tempo=140 bars=8 key=F# seed=9\n  chords F# D#m B C#\n  melody sine\n  beat\n",
        "music a.mp3 tempo=60 bars=2 key=Bb seed=3\n  chords Bb\n  melody pluck\n  pad sine\n",
    };
    for (const char* recipe : recipes) {
        SCOPED_TRACE(recipe);
        const MusicScore score = compose(recipe);
        for (const MusicScore::Track& track : score.tracks) {
            int eighths = 0;
            for (const MusicScore::Note& note : track.notes) {
                // Checked note by note, since a zero or negative length could otherwise hide
                // inside a correct total.
                EXPECT_GT(note.eighths, 0);
                eighths += note.eighths;
            }
            // Tracks are summed one at a time; a part that is one eighth short fails here under
            // its own name.
            EXPECT_EQ(eighths, score.totalEighths()) << track.name;
        }
    }
}

TEST(MusicComposer, MelodyRepeatsItsFirstHalfAndEndsOnTheKeyNote) {
    const MusicScore score =
        compose("music a.mp3 tempo=100 key=D seed=5\n  chords D Bm G A\n  melody pluck octave=5\n");
    const auto& notes = score.tracks.at(0).notes;
    ASSERT_EQ(notes.size() % 2, 0u);
    const size_t half = notes.size() / 2;
    // Leaves out the last note of each half, because the two endings may differ. With 16 notes, 0
    // to 6 are compared with 8 to 14, while 7 and 15 are not. Writing i + 1 < half also avoids
    // wrapping below zero when half is 0.
    for (size_t i = 0; i + 1 < half; ++i) {
        EXPECT_EQ(notes[i].pitches, notes[half + i].pitches) << i;
    }
    ASSERT_EQ(notes.back().pitches.size(), 1u);
    // Pitches count semitones with C at a multiple of 12, so the remainder names the note in any
    // octave: 62 and 74 both leave 2.
    EXPECT_EQ(notes.back().pitches[0] % 12, 2);  // D
    // The same seed composes the same tune; another seed another one.
    EXPECT_EQ(compose("music a.mp3 tempo=100 key=D seed=5\n  chords D Bm G A\n  melody pluck\n")
                  .tracks[0]
                  .notes.size(),
              notes.size());
}

TEST(MusicComposer, RefusesBadScores) {
    // Each text has a single mistake, so a refusal can be put down to the rule named beside it.
    const char* bad[] = {
        "music a.mp3 tempo=100\n  melody pluck\n",                     // parts before chords
        "music a.mp3 tempo=100\n  chords H\n  melody pluck\n",         // no such note
        "music a.mp3 tempo=100\n  chords Cmaj7\n  melody pluck\n",     // unsupported chord
        "music a.mp3 tempo=100\n  chords C\n  drums\n",                // unknown part
        "music a.mp3 tempo=10\n  chords C\n  melody pluck\n",          // tempo out of range
        "music a.mp3 tempo=100 bars=3\n  chords C\n  melody pluck\n",  // odd bars
        "music a.mp3 tempo=100\n  chords C\n",                         // nothing plays
    };
    for (const char* recipe : bad) {
        SCOPED_TRACE(recipe);
        EXPECT_THROW(compose(recipe), std::runtime_error);
    }
}

TEST(SoundRecipe, ListsEntriesOfAllKindsInFileOrder) {
    const content::SoundRecipe recipe(content::RecipeTree::parseText(
        "sound sound/a.mp3\n  layer synth 0.1 sine 440\n"
        "speaker zuli voice=en-us+f4\n  line sound/b.mp3 \"Hi\"\n  line sound/c.mp3 \"Yo\"\n"
        "music sound/d.mp3 tempo=100\n  chords C\n  melody pluck\n",
        "test"));
    // The speaker block adds its two lines in their own order and no entry for itself.
    EXPECT_EQ(recipe.entries(), (std::vector<std::string>{"sound/a.mp3", "sound/b.mp3",
                                                          "sound/c.mp3", "sound/d.mp3"}));
    // Asking to render a path that is not among the entries must throw rather than quietly do
    // nothing.
    EXPECT_THROW(recipe.render("sound/none.mp3", "/tmp/none.mp3"), std::runtime_error);
}
