/*
 * Hands out one process-wide mutex, recursive so its holder can lock again.
 */
#include "Services/ChangeQueue.h"

namespace ChangeQueue {

std::recursive_mutex &lock()
{
    static std::recursive_mutex mutex;
    return mutex;
}

}
