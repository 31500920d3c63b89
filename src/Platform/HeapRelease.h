#pragma once

// Heap that a large piece of work freed goes back to the system when the
// work ends. glibc keeps freed memory in each thread's arena for reuse: after
// an apply or undo of thousands of files, with the folder scanned and the
// journals decoded around it on several threads, the process would otherwise
// stay over a hundred megabytes larger than before.
namespace HeapRelease {

// Returns the free pages of every thread's arena, whichever thread calls it.
void giveBack();

// Blocks of a megabyte or more are mapped on their own, and unmapped when
// freed, for the whole run. Called first thing in main(), before any thread.
void returnLargeBlocksWhenFreed();

}
