// Ctrl+C and SIGTERM end the frame loop cleanly (the game saves as it goes; nothing is lost).
#pragma once

void installInterruptHandlers();
bool interrupted();
