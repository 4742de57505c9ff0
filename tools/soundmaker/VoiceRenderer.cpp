#include "tools/soundmaker/VoiceRenderer.h"

#include "tools/contentkit/NumberFormat.h"
#include "tools/soundmaker/ProcessRunner.h"

namespace content {

std::string VoiceRenderer::render(const RecipeLine& speaker, const RecipeLine& line,
                                  WorkFolder& work) {
    const std::string text = line.positionalAt(1);
    if (text.empty() || text[0] == '-') {
        line.fail("a line's text must not be empty or begin with '-'");
    }
    const std::string spoken = work.file("spoken.wav");
    ProcessRunner::run({"espeak-ng", "-v", speaker.text("voice"), "-p",
                        formatNumber(speaker.number("pitch", 50)), "-s",
                        formatNumber(speaker.number("speed", 140)), "-g", "4", "-w", spoken, text});
    // Headroom, no rumble, a touch of brightness, a gentle leveller so quiet syllables carry
    // as well as loud ones, and a little air before and after the words.
    const std::string shaped = work.file("voice.wav");
    ProcessRunner::run({"sox",     "-R",       spoken,
                        "-r",      "44100",    shaped,
                        "gain",    "-6",       "highpass",
                        "90",      "treble",   formatNumber(speaker.number("treble", 3)),
                        "compand", "0.02,0.3", "6:-70,-60,-40,-18,-20,-10,0,-6",
                        "-4",      "-60",      "0.05",
                        "pad",     "0.05",     "0.25"});
    return shaped;
}

}  // namespace content
