/*
 * Maps session steps to positions in a fixed list of titles and builds the spoken step text from
 * both.
 */
#include "App/Tidy/FlowSteps.h"

#include <QCoreApplication>

QStringList FlowSteps::titles()
{
    return {QStringLiteral("Scan"), QStringLiteral("Questions"), QStringLiteral("Your system"),
            QStringLiteral("Preview"), QStringLiteral("Done")};
}

int FlowSteps::position(Session::Step step)
{
    switch (step) {
    // Welcome has no title of its own and shares the first position.
    case Session::Step::Welcome:
    case Session::Step::Scan:
        return 0;
    case Session::Step::Quiz:
        return 1;
    case Session::Step::Setup:
        return 2;
    case Session::Step::Organize:
        return 3;
    case Session::Step::Done:
        return 4;
    }
    return 0;
}

QString FlowSteps::accessibleName(Session::Step step)
{
    // Positions count from 0 and must index titles: Setup gives 2, read as "Step 3 of 5: Your
    // system".
    const int at = position(step);
    return QCoreApplication::translate("FlowSteps", "Step %1 of %2: %3")
        .arg(at + 1)
        .arg(titles().size())
        .arg(titles().at(at));
}
