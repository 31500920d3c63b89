#pragma once

#include "Platform/FileRevealer.h"

#include <QStringList>

// Records every path it is asked to show instead of opening a file manager;
// with `fails` set, it reports that nothing could show them.
class FakeFileRevealer final : public FileRevealer
{
public:
    void reveal(const QString &path) override
    {
        revealed << path;
        if (fails)
            reportFailure(path);
    }

    QStringList revealed;
    bool fails = false;
};
