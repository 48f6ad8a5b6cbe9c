// Ctrl+C, SIGTERM and a closed terminal (SIGHUP) end the frame loop cleanly (the game saves as
// it goes; nothing is lost). A call waiting on the system is cut short by the signal rather than
// resumed, and a second signal ends the process at once, whatever it is waiting on.
#pragma once

void installInterruptHandlers();
bool interrupted();
