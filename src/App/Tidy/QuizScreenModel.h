#pragma once

#include "App/Common/KeyedRowModel.h"
#include "State/Session.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>

// What the quiz screen shows and does: the counter, each question's title,
// help line and cards (with the stored answer selected), the hint under the
// cards, and the moves. The answers and the question on screen live in the
// session; this object only keeps the direction of the last move.
class QuizScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Session *session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(int questionIndex READ questionIndex NOTIFY stateChanged)
    Q_PROPERTY(QString counterText READ counterText NOTIFY stateChanged)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY stateChanged)
    Q_PROPERTY(QString hintText READ hintText NOTIFY stateChanged)
    Q_PROPERTY(QString hintSymbol READ hintSymbol NOTIFY stateChanged)
    Q_PROPERTY(bool forward READ forward NOTIFY forwardChanged)

public:
    static constexpr int questionCount = 3;

    explicit QuizScreenModel(QObject *parent = nullptr);

    Session *session() const { return m_session; }
    void setSession(Session *session);

    // 0 purpose, 1 thinking, 2 finding (the session's index, capped at 2).
    int questionIndex() const;
    QString counterText() const;
    bool canContinue() const;
    QString hintText() const;
    QString hintSymbol() const;
    bool forward() const { return m_forward; }

    Q_INVOKABLE QString title(int question) const;
    Q_INVOKABLE QString help(int question) const;
    // The cards of a question, in order: roles choiceId (the answer's raw
    // value), symbol, title, detail, key (the digit), selected.
    Q_INVOKABLE QAbstractItemModel *choices(int question) const;
    KeyedRowModel *choiceRows(int question) const;

    // Writes the card's answer into the session; stays on the question.
    Q_INVOKABLE void choose(int question, int row);
    // +1 continues (only when the question is answered), -1 goes back.
    Q_INVOKABLE void go(int step);

signals:
    void sessionChanged();
    void stateChanged();
    void forwardChanged();

private:
    void refresh();

    QPointer<Session> m_session;
    std::array<KeyedRowModel *, questionCount> m_choices{};
    bool m_forward = true;
};
