#pragma once

#include "BenchRows.h"
#include "BenchStats.h"
#include "BenchTree.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// Wall times of our code and of a reference tool on the same data, so a
// benchmark program can print their ratio after the runs.
struct ReferenceTimes
{
    std::vector<double> ours;      // milliseconds
    std::vector<double> reference; // milliseconds

    static double median(std::vector<double> v) { return BenchStats::median(std::move(v)); }

    // Times `work` once per benchmark iteration.
    template <typename Work>
    void measureOurs(benchmark::State &state, Work work)
    {
        for (auto _ : state) {
            QElapsedTimer t;
            t.start();
            work();
            ours.push_back(double(t.nsecsElapsed()) / 1e6);
        }
    }

    // Runs the tool once per iteration, spawned directly, its output thrown away.
    void measureTool(benchmark::State &state, const QString &program, const QStringList &arguments)
    {
        for (auto _ : state) {
            const std::optional<double> ms = BenchTree::runTool(program, arguments);
            if (!ms) {
                state.SkipWithError("reference tool failed");
                return;
            }
            reference.push_back(*ms);
        }
    }

    void print(const char *what, const char *tool) const
    {
        if (ours.empty() || reference.empty())
            return;
        std::printf("%s: median %.1f ms, %s %.1f ms, ratio %.2f (target <= 1.0)\n", what, median(ours), tool,
                    median(reference), median(ours) / median(reference));
        const std::string row = std::string(what) + " vs " + tool + " (median)";
        BenchRows::ratio(row.c_str(), median(ours) / median(reference), "<= 1.0 x");
    }
};
