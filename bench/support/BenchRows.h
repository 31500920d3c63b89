#pragma once

#include <cstdio>

// The figures `./dev bench` puts in its table, each quiet beside the same
// figure with half the cores busy: one line per figure on standard output,
// "row | what | value | target", the same text in both runs.
namespace BenchRows {

inline void milliseconds(const char *what, double ms, const char *target)
{
    std::printf("row | %s | %.1f ms | %s\n", what, ms, target);
    std::fflush(stdout);
}

inline void megabytes(const char *what, double mb, const char *target)
{
    std::printf("row | %s | %.1f MB | %s\n", what, mb, target);
    std::fflush(stdout);
}

inline void ratio(const char *what, double times, const char *target)
{
    std::printf("row | %s | %.2f x | %s\n", what, times, target);
    std::fflush(stdout);
}

}
