#pragma once

#include <QtGlobal>

// How the keyed list models bring their rows to a new state: rows that leave
// go in runs taken from the bottom up, so the indexes above a run stay good,
// and new rows come in runs from the top, so each lands where it will stay.
// One removal or insertion a run keeps a view's work to one step a run.
namespace KeyedRuns {

// Calls `remove(begin, end)` for each run of rows in [0, size) that `leaves`,
// the last run first.
template <typename Leaves, typename Remove>
void removeLeaving(qsizetype size, Leaves leaves, Remove remove)
{
    for (qsizetype end = size; end > 0;) {
        if (!leaves(end - 1)) {
            --end;
            continue;
        }
        qsizetype begin = end - 1;
        while (begin > 0 && leaves(begin - 1))
            --begin;
        remove(begin, end);
        end = begin;
    }
}

// Calls `insert(begin, end)` for each run of rows in [0, size) of the new
// list that `isNew`, the first run first.
template <typename IsNew, typename Insert>
void insertNew(qsizetype size, IsNew isNew, Insert insert)
{
    for (qsizetype at = 0; at < size;) {
        if (!isNew(at)) {
            ++at;
            continue;
        }
        qsizetype end = at + 1;
        while (end < size && isNew(end))
            ++end;
        insert(at, end);
        at = end;
    }
}

}
