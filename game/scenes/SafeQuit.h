#pragma once
// QuitWhenSaved: a routine that waits, frame by frame, while the player is saving and then
// asks the application to quit, so that quitting never cuts a save in progress short.
//
//   StartRoutine(QuitWhenSaved());

#include "engine/core/Routine.h"

namespace bm {

Routine QuitWhenSaved();

} // namespace bm
