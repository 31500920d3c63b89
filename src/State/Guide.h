#pragma once

#include "Models/GuideID.h"

#include <QList>
#include <QString>

#include <optional>

// One of the Learn guides: a habit, how long it takes and the steps to set
// it up by hand. The catalogue is a constant of the program.
struct Guide {
    struct Section {
        std::optional<QString> title;
        std::optional<QString> symbol;
        // Numbered steps, or loose points marked with a check mark.
        bool numbered = false;
        // Inline markup: a span between "**" pairs is bold.
        QStringList steps;
        std::optional<QString> note;

        // The title (empty when none) directly followed by the first step.
        QString id() const;
    };

    GuideID id = GuideID::downloads;
    QString symbol;
    QString title;
    QString summary;
    int minutes = 0;
    QString intro;
    QList<Section> sections;
    std::optional<QString> tip;

    // All six guides in the order of GuideID; built on first use.
    static const QList<Guide> &all();
    static const Guide *find(GuideID id);
    // The guide after this one in the catalogue, or none for the last.
    const Guide *next() const;
};

namespace GuideText {

// A step as rich text for a Text item in StyledText format: everything is
// escaped so it shows literally, and only "**" pairs turn into bold.
QString styledStep(const QString &step);

// What a screen reader says for a step: "Step N. " before a numbered step
// (position counted from 0), the text without its "**".
QString stepAccessibleLabel(const QString &step, std::optional<int> position);

}
