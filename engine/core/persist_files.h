// Makes the files written so far last beyond this page or process. On the desktop a write is
// already on disk, so this does nothing; in the browser the data folder lives in memory over
// IndexedDB, and this starts the copy into IndexedDB (the page queues overlapping requests,
// and copies again when it is hidden or closed). Call after each completed save.
#pragma once

namespace engine {

void persistFileWrites();

}  // namespace engine
