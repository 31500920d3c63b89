#pragma once

#include "Models/UndoModels.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QTimer>
#include <QtQml/qqml.h>

#include <limits>

// The file rows one History card lists, as a list model of its own. A card
// can list 200 files, and a search changes many cards at once, so the model
// holds only the rows of a window (the part of the list on screen, set by the
// card as it scrolls) and follows every change with the rows that left or
// came in, never a reset: a row that stays keeps its item. Many rows coming
// in at once (a search, a jump) come a few at a time, one step per frame.
class HistoryFileRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each History card gets its file rows from the history list.")
    // How many rows the card lists, in or out of the window.
    Q_PROPERTY(int total READ total NOTIFY totalChanged)

public:
    enum Role {
        // The row's place among all the card lists, for laying it out.
        PositionRole = Qt::UserRole + 1,
        // The file record's index in its journal.
        RecordRole,
        OldNameRole,
        NewPathRole,
        AccessibleNameRole,
    };
    Q_ENUM(Role)

    // The most rows that come in at once, and the time between two steps.
    static constexpr int rowsPerStep = 4;
    static constexpr int stepInterval = 16;

    explicit HistoryFileRows(QObject *parent = nullptr);

    // The records the card lists now (indexes into `records`, ascending) and
    // the journal they come from. Rows whose record stays keep their item.
    void setShown(const QList<int> &shown, const QList<UndoFileRecord> &records, const QString &sourceFolderPath);
    // The positions [first, last) the card has on screen; everything until told.
    Q_INVOKABLE void setWindow(int first, int last);

    int total() const { return int(m_shown.size()); }
    // Rows of the window are still to come in.
    bool filling() const { return m_more.isActive(); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void totalChanged();

private:
    struct Visible
    {
        int record;
        int position;
    };

    void update(bool contentChanged);

    QList<int> m_shown;
    QList<UndoFileRecord> m_records;
    QString m_sourceFolderPath;
    int m_first = 0;
    int m_last = std::numeric_limits<int>::max();
    QList<Visible> m_visible;
    QTimer m_more;
};
