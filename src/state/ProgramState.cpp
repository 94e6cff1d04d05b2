/*
 * Holds the single shared Program and resets it by assigning a fresh object.
 */
#include "state/ProgramState.h"

namespace gandelor {

ProgramState Program;

void ResetProgramState() {
    Program = ProgramState{};
}

}  // namespace gandelor
