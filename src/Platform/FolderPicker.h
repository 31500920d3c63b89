#pragma once

#include <QString>
#include <QStringList>

// The modal dialog in which the user chooses folders (folders only, several
// at once, no new folders). Tests stand in a fake that returns fixed paths.
class FolderPicker
{
public:
    struct Request {
        QString prompt;       // the confirm button
        QString title;
        QString message;
        QString startFolder;
        // One folder, and a button to make a new one.
        bool oneNewOrExisting = false;
    };

    virtual ~FolderPicker() = default;
    // The confirmed folders as absolute paths; empty when the user cancels.
    virtual QStringList choose(const Request &request) = 0;
};
