// Makes the files written so far last beyond this page or process. On the desktop a write is
// already on disk, so this does nothing; in the browser the data folder lives in memory over
// IndexedDB, and this starts the copy into IndexedDB (the page queues overlapping requests,
// and copies again when it is hidden or closed). Call after each completed save.
#pragma once

#include <system_error>

namespace engine {

void persistFileWrites();

// Why the files written so far would not outlast the page: the browser's storage refused the
// last copy (it is full), and the page keeps trying. None while they last, and always none on
// the desktop. The answer changes between frames, when the browser's storage answers.
std::error_code persistProblem();

}  // namespace engine
