#pragma once

#include <mutex>

// Work that moves the user's files never interleaves: every apply and undo of
// the engine holds this lock for its whole run, whichever thread calls it.
namespace ChangeQueue {

std::recursive_mutex &lock();

}
