#include "Platform/IgnoredFailures.h"
#include "Services/CleanupDefaultsStore.h"

#include <QFile>
#include <QLoggingCategory>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The lines the app's ignored-failures category writes while it lives.
struct IgnoredLines
{
    static inline QStringList lines;
    QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &context, const QString &message) {
            if (QLatin1String(context.category) == QLatin1String("nimbrel.ignored"))
                lines << message;
        });
    IgnoredLines() { lines.clear(); }
    ~IgnoredLines()
    {
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
    }
};

}

// A settings file that can't be written is let pass; the log stays quiet
// until a report turns the category on, and then says what failed.
TEST(IgnoredFailures, aFailureLetPassIsLoggedOnlyWhenAsked)
{
    IgnoredLines log;
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Its folder is a file, so no write can succeed.
    const CleanupDefaultsStore store{dir.filePath(QStringLiteral("blocker/cleanup-defaults.json"))};

    EXPECT_FALSE(lcIgnored().isDebugEnabled());
    store.save(CleanupDefaults::fallback());
    EXPECT_TRUE(IgnoredLines::lines.isEmpty()) << IgnoredLines::lines.join(u'\n').toStdString();

    QLoggingCategory::setFilterRules(QStringLiteral("nimbrel.ignored.debug=true"));
    EXPECT_TRUE(lcIgnored().isDebugEnabled());
    store.save(CleanupDefaults::fallback());
    ASSERT_EQ(IgnoredLines::lines.size(), 1);
    EXPECT_TRUE(IgnoredLines::lines.first().startsWith(QStringLiteral("cleanup defaults not saved:")))
        << IgnoredLines::lines.first().toStdString();
    EXPECT_FALSE(QFile::exists(store.fileURL));
}
