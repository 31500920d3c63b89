#pragma once

#include <QObject>
#include <QStringList>

// Records, in order, the name of every signal an object emits.
class SessionSignalLog : public QObject
{
    Q_OBJECT

public:
    explicit SessionSignalLog(QObject *watched);

    const QStringList &names() const { return m_names; }
    int count(const QString &name) const { return int(m_names.count(name)); }
    void clear() { m_names.clear(); }

private slots:
    void record();

private:
    QStringList m_names;
};
