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

}
