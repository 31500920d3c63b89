#pragma once

#include "State/Session.h"
#include "App/Common/KeyedListModel.h"
#include "Models/PreviewFilter.h"
#include "Models/ScanSummary.h"

#include <QPointer>
#include <QtQml/qqml.h>

#include <optional>
#include <utility>

class FileRevealer;

// One listed file and where it lies, from the chosen folder's name down.
struct FileListRow {
    QString url;
    QString name;
    QString place;
    QString symbol;
    // A file inside two overlapping chosen folders is listed once per folder.
    std::pair<QString, QString> key() const { return {url, place}; }
    bool operator==(const FileListRow &) const = default;
};

// The file list sheet of the scan screen: the scanned files of the session's
// listed group in file-manager order, what the sheet's texts say, and its
// commands (reveal a file, plan new names for the group, close).
class FileListModel : public KeyedListModel<FileListRow>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(Session *session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY textsChanged)
    Q_PROPERTY(QString planTitle READ planTitle NOTIFY textsChanged)
    Q_PROPERTY(bool showsQuestionsNote READ showsQuestionsNote NOTIFY textsChanged)
    Q_PROPERTY(bool canPlan READ canPlan NOTIFY textsChanged)

public:
    enum Role { Url = Qt::UserRole + 1, Name, Place, Symbol, SpokenName, RevealName };
    Q_ENUM(Role)

    explicit FileListModel(QObject *parent = nullptr);

    Session *session() const { return m_session; }
    void setSession(Session *session);
    // The app's revealer unless a test hands in its own.
    void setRevealer(FileRevealer *revealer) { m_revealer = revealer; }

    QString title() const;
    QString countText() const;
    QString planTitle() const;
    bool showsQuestionsNote() const;
    bool canPlan() const { return count() > 0; }

    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void showInFolder(int row);
    // Closes the sheet, then plans new names for the group (through the
    // questions when an answer is missing).
    Q_INVOKABLE void plan();
    Q_INVOKABLE void close();

    // The matching files of a scan, in display order.
    static QList<FileListRow> rows(const PreviewFilter &filter, const ScanSummary &summary);

signals:
    void sessionChanged();
    void textsChanged();

protected:
    QVariant roleData(const FileListRow &row, int role) const override;

private:
    void update();
    bool allAnswered() const;

    QPointer<Session> m_session;
    FileRevealer *m_revealer = nullptr;
    // The group the rows are of, whether they are of the session's newest
    // scan, and whether the sheet is open.
    std::optional<PreviewFilter> m_filter;
    bool m_stale = true;
    bool m_open = false;
};
