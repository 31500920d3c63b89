/*
 * Checks two decisions about folders: which of the picked ones are handed on, and which ones a
 * cleanup has to refuse. Picking runs against FakePicker, which records what it was asked and
 * returns a prepared list, so no dialog opens. The refusals depend on the home folder, which the
 * last test sets through HOME for the whole process and puts back at its end.
 */
#include "Services/FolderAccess.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class FakePicker : public FolderPicker
{
public:
    // Returned unchanged for every request, so a test sets it before calling pickFolders.
    QStringList answer;
    QList<Request> requests;

    QStringList choose(const Request &request) override
    {
        requests.append(request);
        return answer;
    }
};

TEST(FolderAccess, AsksWithItsTextsAtTheGivenOrHomeFolder)
{
    FakePicker picker;
    FolderAccess::pickFolders(picker, std::nullopt);
    FolderAccess::pickFolders(picker, QStringLiteral("/srv/photos"));
    // Stops the test here if a request is missing, as the indexing below would run past the end of
    // the list.
    ASSERT_EQ(picker.requests.size(), 2);
    EXPECT_EQ(picker.requests[0].prompt, QStringLiteral("Scan"));
    EXPECT_EQ(picker.requests[0].title, QStringLiteral("Choose folders to scan"));
    EXPECT_EQ(picker.requests[0].message,
              QStringLiteral("Choose the folders Nimbrel should look at. Nimbrel only reads names, types and dates."));
    EXPECT_EQ(picker.requests[0].startFolder, QDir::homePath());
    EXPECT_EQ(picker.requests[1].startFolder, QStringLiteral("/srv/photos"));
}

TEST(FolderAccess, KeepsEachFolderOnceAsFirstReturned)
{
    FakePicker picker;
    // Folders are compared in clean form but returned as first given. "/a/b/../c" cleans to
    // "/a/c", so the second entry is dropped, and "/a/./d/" likewise covers "/a/d". "/a/C" stays,
    // because case counts.
    picker.answer = {QStringLiteral("/a/b/../c"), QStringLiteral("/a/c"), QStringLiteral("/a/./d/"),
                     QStringLiteral("/a/d"), QStringLiteral("/a/C")};
    EXPECT_EQ(FolderAccess::pickFolders(picker, std::nullopt),
              (QStringList{QStringLiteral("/a/b/../c"), QStringLiteral("/a/./d/"), QStringLiteral("/a/C")}));
    picker.answer.clear();
    EXPECT_TRUE(FolderAccess::pickFolders(picker, std::nullopt).isEmpty());
}

// Folders a cleanup may never run in, whatever a journal says: the whole
// disk, the home folder and what holds it, and the system's own folders;
// the user's folders below home, on drives and in shared places may.
TEST(FolderAccess, RefusesTheWholeDiskTheHomeFolderAndSystemFolders)
{
    // A fixed home makes the table hold for whoever runs the tests; the real value is kept to be
    // restored below.
    const QByteArray realHome = qgetenv("HOME");
    qputenv("HOME", "/home/ann");
    const QString disk = QStringLiteral("its folder is the whole disk");
    const QString home = QStringLiteral("its folder is the home folder or holds it");
    const QString system = QStringLiteral("its folder is a system folder");
    // An empty problem means a cleanup may run there. Some rows come in pairs that mark a border:
    // /run/media/ann is refused but the USB drive below it isn't, and /dev/shm is refused but not
    // a folder inside it.
    const struct {
        const char *folder;
        QString problem;
    } table[] = {
        {"/", disk},
        {"/home/ann", home},
        {"/home/ann/", home},
        {"/home/ann/Downloads/..", home},
        {"/home", home},
        {"/usr", system},
        {"/usr/share/doc", system},
        {"/etc", system},
        {"/var/log", system},
        {"/run/user/1000", system},
        {"/run/media/ann", system},
        {"Downloads", QStringLiteral("its folder isn’t an absolute path")},
        {"/home/ann/Downloads", {}},
        {"/home/ann/.local/share/Old", {}},
        {"/home/bob/Shared", {}},
        {"/run/media/ann/USB", {}},
        {"/run/user/1000/gvfs/smb-share:server=nas,share=photos/2024", {}},
        {"/media/ann/USB/Photos", {}},
        {"/mnt/data", {}},
        {"/srv/photos", {}},
        {"/tmp/unpacked", {}},
        {"/dev/shm/unpacked", {}},
        {"/dev/shm", system},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.folder);
        // No problem becomes an empty string, so refused and allowed folders go through the same
        // comparison.
        EXPECT_EQ(FolderAccess::cleanupProblem(QString::fromUtf8(row.folder)).value_or(QString()).toStdString(),
                  row.problem.toStdString());
    }
    // A home folder below a system folder (/var/home on some systems) is still the user's.
    qputenv("HOME", "/var/home/ann");
    EXPECT_FALSE(FolderAccess::cleanupProblem(QStringLiteral("/var/home/ann/Downloads")));
    // The home folder itself is still refused, and for being home, not for lying below /var: the
    // home rule is decided before the system one.
    EXPECT_EQ(FolderAccess::cleanupProblem(QStringLiteral("/var/home/ann")), home);
    qputenv("HOME", realHome);
}

} // namespace
