#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// Shows a file in the desktop's file manager, selected. Tests stand in a fake
// that records what it was asked to show.
class FileRevealer
{
public:
    virtual ~FileRevealer() = default;
    // An absolute path; returns at once, whatever the file manager does.
    virtual void reveal(const QString &path) = 0;
    // Several items of one folder, selected together.
    virtual void revealAll(const QStringList &paths)
    {
        for (const QString &path : paths)
            reveal(path);
    }

    // Told, with the item's path, when nothing could show it: no file manager
    // answered and no program opened its folder.
    using FailureHandler = std::function<void(const QString &path)>;
    void setFailureHandler(FailureHandler handler) { m_failed = std::move(handler); }

protected:
    void reportFailure(const QString &path) const
    {
        if (m_failed)
            m_failed(path);
    }

private:
    FailureHandler m_failed;
};

// Asks the file manager over the session bus
// (org.freedesktop.FileManager1.ShowItems). When no file manager answers, or
// there is no session bus, the parent folder is opened with the default
// handler instead.
class DesktopFileRevealer final : public QObject, public FileRevealer
{
    Q_OBJECT

public:
    // False when no program could open the folder.
    using Opener = std::function<bool(const QString &folder)>;

    // The session bus and QDesktopServices unless a test hands in its own.
    explicit DesktopFileRevealer(QObject *parent = nullptr);
    DesktopFileRevealer(QDBusConnection bus, Opener openFolder, QObject *parent = nullptr);

    void reveal(const QString &path) override;
    void revealAll(const QStringList &paths) override;

    // How long the file manager may take to answer before the fallback runs.
    static constexpr int replyTimeoutMs = 5000;

private:
    void openParent(const QString &path);

    QDBusConnection m_bus;
    Opener m_openFolder;
};
