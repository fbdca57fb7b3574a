// SIGTERM and SIGINT end a run the way closing the window does: the handler only raises a flag,
// the frame loops and the automation driver look at it between frames, and the run then ends
// normally (the store is closed, exit status 0).
#pragma once

namespace app {

// Installs the handler for SIGTERM and SIGINT. Call before the window opens: the window library
// then keeps ours instead of installing its own. Not SA_RESTART, so a blocking read of standard
// input returns early when a signal arrives.
void installQuitSignals();
bool quitSignalled();

}  // namespace app
