#include "Platform/HeapRelease.h"

#include <cstdlib> // defines __GLIBC__ on glibc

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace HeapRelease {

void giveBack()
{
#ifdef __GLIBC__
    // Releases whole free pages inside the heaps too, not only at their top.
    malloc_trim(0);
#endif
}

void returnLargeBlocksWhenFreed()
{
#ifdef __GLIBC__
    // Left to itself, glibc raises this threshold to the size of each mapped
    // block freed, up to 32 MB, and blocks under it then stay in the heaps
    // once freed: an apply and undo of 20,000 files kept 28 MB where it now
    // keeps 11. Setting it keeps it where it is.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
}

}
