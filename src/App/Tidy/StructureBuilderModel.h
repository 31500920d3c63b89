#pragma once

#include "App/Common/KeyedRowModel.h"
#include "State/AppShell.h"
#include "State/Session.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The editor of the user's own structure: its folders (names, kinds, the
// catch-all, year folders) and the order of the name parts with a live
// example. It keeps no copy: every edit reads the session's structure (or
// the starter structure while there is none), changes it and writes the
// whole structure back, which the session saves.
class StructureBuilderModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Session *session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(AppShell *shell READ shell WRITE setShell NOTIFY shellChanged)
    Q_PROPERTY(QAbstractItemModel *folders READ folders CONSTANT)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY structureChanged)
    Q_PROPERTY(QString capNote READ capNote NOTIFY structureChanged)
    Q_PROPERTY(bool yearFolders READ yearFolders WRITE setYearFolders NOTIFY structureChanged)
    Q_PROPERTY(QString focusedFolder READ focusedFolder NOTIFY focusedFolderChanged)
    Q_PROPERTY(QAbstractItemModel *parts READ parts CONSTANT)
    Q_PROPERTY(QString sampleName READ sampleName NOTIFY structureChanged)
    Q_PROPERTY(bool hasFileExample READ hasFileExample NOTIFY structureChanged)
    Q_PROPERTY(QString fileExampleName READ fileExampleName NOTIFY structureChanged)
    Q_PROPERTY(QString fileExampleRenamed READ fileExampleRenamed NOTIFY structureChanged)

public:
    explicit StructureBuilderModel(QObject *parent = nullptr);

    Session *session() const { return m_session; }
    void setSession(Session *session);
    AppShell *shell() const { return m_shell; }
    void setShell(AppShell *shell);

    // What the editor shows: the session's structure, else the starter.
    CustomStructure structure() const;

    // Roles: folderId, name, position (from 1), kindsLabel, isCatchAll,
    // canMoveUp, canMoveDown, canRemove.
    QAbstractItemModel *folders() const { return m_folders; }
    KeyedRowModel *folderRows() const { return m_folders; }
    bool canAdd() const;
    QString capNote() const;
    bool yearFolders() const;
    void setYearFolders(bool on);
    // The id of the folder whose name field should take focus (a new folder).
    QString focusedFolder() const { return m_focusedFolder; }

    // Roles: part (raw value), label, sample, included, position (in the
    // pattern, -1 when left out), canMoveEarlier, canMoveLater, locked.
    QAbstractItemModel *parts() const { return m_parts; }
    KeyedRowModel *partRows() const { return m_parts; }
    QString sampleName() const;
    bool hasFileExample() const { return m_example.has_value(); }
    QString fileExampleName() const;
    QString fileExampleRenamed() const;

    // A typed name as the field keeps it while the user types: control
    // characters become spaces, cut to 40 characters and to 255 bytes.
    static QString typedName(const QString &text);

    // Folders.
    Q_INVOKABLE void addFolder();
    Q_INVOKABLE void rename(int row, const QString &text);
    // The field was left or Return pressed: the name takes its safe form.
    Q_INVOKABLE void commitName(int row);
    Q_INVOKABLE void move(int row, int offset);
    Q_INVOKABLE void remove(int row);
    Q_INVOKABLE void setKind(int row, const QString &kind, bool on);
    // The kinds menu of a row: a list of {kind, title, checked}.
    Q_INVOKABLE QVariantList kindMenu(int row) const;
    Q_INVOKABLE void setCatchAll(int row, bool on);
    Q_INVOKABLE void startAgain();

    // Name parts.
    Q_INVOKABLE void setPart(const QString &part, bool included);
    Q_INVOKABLE void movePart(int position, int offset);
    Q_INVOKABLE void openNamingGuide();

    // Keys a builder text field keeps for itself instead of letting a
    // screen's shortcut take them: Return commits the field, digits are text.
    Q_INVOKABLE static bool fieldKeepsKey(int key, int modifiers);

signals:
    void sessionChanged();
    void shellChanged();
    void structureChanged();
    void focusedFolderChanged();

private:
    void write(const CustomStructure &structure);
    void refresh();
    void refreshExample();

    QPointer<Session> m_session;
    QPointer<AppShell> m_shell;
    // Shown while the session holds no structure; kept so its folders keep
    // their ids until the first edit stores it.
    CustomStructure m_starter;
    std::optional<NameProposal> m_example;
    QString m_focusedFolder;
    KeyedRowModel *m_folders;
    KeyedRowModel *m_parts;
};
