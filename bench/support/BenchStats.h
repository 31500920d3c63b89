#pragma once

#include <QtGlobal>

#include <algorithm>
#include <ctime>
#include <vector>

namespace BenchStats {

// The middle of the times (the upper one of an even count); 0 for none.
inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The time this thread has run on a core, in nanoseconds: what other
// programs' load on the machine doesn't stretch.
inline qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

}
