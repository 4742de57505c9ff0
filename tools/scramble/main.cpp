/*
 * Hands the arguments after the program name to ScrambleCommand and returns its status.
 */
#include <string>
#include <vector>

#include "tools/scramble/ScrambleCommand.h"

int main(int argc, char** argv) {
    return ScrambleCommand::run(std::vector<std::string>(argv + 1, argv + argc));
}
