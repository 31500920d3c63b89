#include "Services/FolderAccess.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class FakePicker : public FolderPicker
{
public:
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
    picker.answer = {QStringLiteral("/a/b/../c"), QStringLiteral("/a/c"), QStringLiteral("/a/./d/"),
                     QStringLiteral("/a/d"), QStringLiteral("/a/C")};
    EXPECT_EQ(FolderAccess::pickFolders(picker, std::nullopt),
              (QStringList{QStringLiteral("/a/b/../c"), QStringLiteral("/a/./d/"), QStringLiteral("/a/C")}));
    picker.answer.clear();
    EXPECT_TRUE(FolderAccess::pickFolders(picker, std::nullopt).isEmpty());
}

} // namespace
