#pragma once

#include "App/Common/KeyedRowModel.h"
#include "Services/SystemSuggester.h"
#include "State/Session.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// What the setup screen shows and does: the suggestion and its reasons, the
// five tabs, the caption under them, the tree of the system on show (or of
// the own structure), the naming examples and the way on to the preview.
// Everything follows the session; the screen only changes the session's
// choice for this cleanup, never the stored default.
class SetupScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Session *session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(bool hasSuggestion READ hasSuggestion NOTIFY stateChanged)
    Q_PROPERTY(QString suggestionTitle READ suggestionTitle NOTIFY stateChanged)
    Q_PROPERTY(QString suggestionDescription READ suggestionDescription NOTIFY stateChanged)
    Q_PROPERTY(QStringList reasons READ reasons NOTIFY stateChanged)
    Q_PROPERTY(QAbstractItemModel *tabs READ tabs CONSTANT)
    Q_PROPERTY(QString caption READ caption NOTIFY stateChanged)
    Q_PROPERTY(QString treeIdentity READ treeIdentity NOTIFY stateChanged)
    Q_PROPERTY(QAbstractItemModel *treeRows READ treeRows CONSTANT)
    Q_PROPERTY(bool showsBuilder READ showsBuilder NOTIFY stateChanged)
    Q_PROPERTY(QAbstractItemModel *examples READ examples CONSTANT)
    Q_PROPERTY(QString examplesFootnote READ examplesFootnote NOTIFY examplesChanged)
    Q_PROPERTY(bool canPreview READ canPreview NOTIFY stateChanged)

public:
    // The tab of the own structure comes after the four systems.
    static constexpr int customTab = 4;

    explicit SetupScreenModel(QObject *parent = nullptr);

    Session *session() const { return m_session; }
    void setSession(Session *session);

    bool hasSuggestion() const { return m_suggestion.has_value(); }
    QString suggestionTitle() const;
    QString suggestionDescription() const;
    QStringList reasons() const;
    // Roles: tabId (the system's raw value, or "custom"), title, suggested,
    // selected, key (the digit), accessibleName.
    QAbstractItemModel *tabs() const { return m_tabs; }
    KeyedRowModel *tabRows() const { return m_tabs; }
    QString caption() const { return m_caption; }
    // "custom" or the raw value of the system on show; a new identity is a new tree.
    QString treeIdentity() const { return m_treeIdentity; }
    // Roles: rowId, name, note, hasNote, depth.
    QAbstractItemModel *treeRows() const { return m_treeRows; }
    KeyedRowModel *treeRowList() const { return m_treeRows; }
    bool showsBuilder() const;
    // Roles: exampleId (the file's path), currentName, proposedName.
    QAbstractItemModel *examples() const { return m_examples; }
    KeyedRowModel *exampleRows() const { return m_examples; }
    QString examplesFootnote() const { return m_examplesFootnote; }
    bool canPreview() const;

    // The rows of an own structure, in its cleaned form: kinds as labels,
    // the catch-all marked, a "2026" row under each folder with year folders on.
    static QList<TreeRow> customRows(const std::optional<CustomStructure> &structure);

    // Tabs 0 to 3 pick the four systems, 4 the own structure.
    Q_INVOKABLE void pressTab(int tab);
    Q_INVOKABLE void back();
    Q_INVOKABLE void preview();

signals:
    void sessionChanged();
    void stateChanged();
    void examplesChanged();

private:
    void refresh();
    void refreshExamples();
    std::optional<FolderSystemKind> shownSystem() const;

    QPointer<Session> m_session;
    std::optional<SystemSuggestion> m_suggestion;
    QString m_caption;
    QString m_treeIdentity;
    QString m_examplesFootnote;
    KeyedRowModel *m_tabs;
    KeyedRowModel *m_treeRows;
    KeyedRowModel *m_examples;
};
