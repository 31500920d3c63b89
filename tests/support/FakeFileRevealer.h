#pragma once

#include "Platform/FileRevealer.h"

#include <QStringList>

// Records every path it is asked to show instead of opening a file manager.
class FakeFileRevealer final : public FileRevealer
{
public:
    void reveal(const QString &path) override { revealed << path; }

    QStringList revealed;
};
