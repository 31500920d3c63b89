/*
 * Copies desktop wording from ScreenWords, PreviewWords and HabitWords into const members when an
 * object is constructed. QML reads those declared as properties through its singleton, while C++
 * can construct an object of its own, as FileListModel does for a reveal label. The properties are
 * CONSTANT, so a text stays the same for the object's life and no signal is needed.
 */
#pragma once

#include "Platform/DesktopWords.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The screens' words that name the desktop, for QML. The texts themselves are
// in Platform/DesktopWords.h with every other one adapted for Linux.
class PlatformWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString privacyFilesTitle MEMBER privacyFilesTitle CONSTANT)
    Q_PROPERTY(QString privacyFilesDetail MEMBER privacyFilesDetail CONSTANT)
    Q_PROPERTY(QString keyboardHintsSwitchNote MEMBER keyboardHintsSwitchNote CONSTANT)
    Q_PROPERTY(QString showInFolder MEMBER showInFolder CONSTANT)
    Q_PROPERTY(QString fileManager MEMBER fileManager CONSTANT)
    Q_PROPERTY(QString readingPrivacy MEMBER readingPrivacy CONSTANT)
    Q_PROPERTY(QString placeNamesNote MEMBER placeNamesNote CONSTANT)
    Q_PROPERTY(QString privacyRow MEMBER privacyRow CONSTANT)
    Q_PROPERTY(QString screenshotsHabit MEMBER screenshotsHabit CONSTANT)
    Q_PROPERTY(QString openSettings MEMBER openSettings CONSTANT)
    Q_PROPERTY(QString keyboardHintsNote MEMBER keyboardHintsNote CONSTANT)
    Q_PROPERTY(QString settingsPlaceNamesNote MEMBER settingsPlaceNamesNote CONSTANT)
    Q_PROPERTY(QString sortedInFileManager MEMBER sortedInFileManager CONSTANT)
    Q_PROPERTY(QString leadingZeros MEMBER leadingZeros CONSTANT)

public:
    using QObject::QObject;

    // These initialisers run on each construction, so a temporary object calls all the word
    // functions again.
    const QString privacyFilesTitle = ScreenWords::privacyFilesTitle();
    const QString privacyFilesDetail = ScreenWords::privacyFilesDetail();
    // The similarly named keyboardHintsNote is a separate text, taken from HabitWords.
    const QString keyboardHintsSwitchNote = ScreenWords::keyboardHintsSwitchNote();
    const QString showInFolder = ScreenWords::showInFolder();
    // showFileInFileManager puts this text straight after "in", so its wording must fit there.
    const QString fileManager = ScreenWords::fileManager();
    const QString readingPrivacy = PreviewWords::readingPrivacy();
    // PreviewWords supplies this one and HabitWords has a function of the same name, used for
    // settingsPlaceNamesNote: mixing up the namespaces would show the wrong note.
    const QString placeNamesNote = PreviewWords::placeNamesNote();
    const QString bothDetail = ScreenWords::bothDetail();
    const QString searchDetail = ScreenWords::searchDetail();
    const QString privacyRow = ScreenWords::privacyRow();
    const QString screenshotsHabit = ScreenWords::screenshotsHabit();
    // The habit cards' button to the desktop's settings ("Open System Settings").
    const QString openSettings = HabitWords::openSettings();
    const QString keyboardHintsNote = HabitWords::keyboardHintsNote();
    const QString settingsPlaceNamesNote = HabitWords::placeNamesNote();
    const QString sortedInFileManager = HabitWords::sortedInFileManager();
    const QString leadingZeros = HabitWords::leadingZeros();
    const QString screenshotsReason = ScreenWords::screenshotsReason();
    // "Show a.pdf in the file manager"
    QString showFileInFileManager(const QString &name) const { return QStringLiteral("Show ") + name + QStringLiteral(" in ") + fileManager; }
};
