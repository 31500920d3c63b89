/*
 * Runs a modal Qt file dialog and returns the existing folders the user accepted. The dialog is
 * first set up through its public options, then its child widgets are adjusted for multiple
 * selection, the new-folder button and an added message line. Cancelling, or having no
 * QApplication, gives an empty list.
 */
#include "Platform/Gui/QtFolderPicker.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QToolButton>
#include <QTreeView>

QStringList QtFolderPicker::choose(const Request &request)
{
    // Widgets need a QApplication; without one there is no dialog to show.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return {};

    QFileDialog dialog(nullptr, request.title, request.startFolder);
    // The non-native dialog has to be chosen before the child widgets are looked up below, since a
    // native one has no Qt views or layout to change. ReadOnly also turns off renaming and
    // deleting inside the dialog.
    if (request.oneNewOrExisting)
        dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly);
    else
        dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setLabelText(QFileDialog::Accept, request.prompt);

    // Qt's dialog picks one folder unless its views allow more.
    for (QAbstractItemView *view : dialog.findChildren<QAbstractItemView *>()) {
        if (request.oneNewOrExisting)
            break;
        if (qobject_cast<QListView *>(view) || qobject_cast<QTreeView *>(view))
            view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    // Found by the object name Qt gives it internally; if the name isn't found, the button simply
    // stays.
    if (auto *newFolder = dialog.findChild<QToolButton *>(QStringLiteral("newFolderButton")); newFolder && !request.oneNewOrExisting)
        newFolder->hide();
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout())) {
        auto *message = new QLabel(request.message, &dialog);
        // Markup characters in the message are shown as typed.
        message->setTextFormat(Qt::PlainText);
        message->setWordWrap(true);
        // rowCount() is the first row past the existing ones, so the message spans the full width
        // at the bottom.
        grid->addWidget(message, grid->rowCount(), 0, 1, grid->columnCount());
    }

    if (dialog.exec() != QDialog::Accepted)
        return {};
    QStringList folders;
    for (const QString &path : dialog.selectedFiles()) {
        if (QFileInfo(path).isDir())
            folders.append(path);
    }
    return folders;
}
