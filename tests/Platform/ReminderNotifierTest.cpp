/*
 * Runs the notifier program as a separate process against a mock notification server on a private
 * session bus, while a SingleInstance in the test process plays the running app. The tests read
 * the Notify call the program makes, send back signals as a desktop would, and then look at its
 * exit and at what reached the app. The bus, the server and the claimed app name have to be in
 * place before the program starts. The last test uses two SingleInstance objects alone to check
 * that a second start activates the first.
 */
#include "Platform/AppIdentity.h"
#include "Platform/SingleInstance.h"

#include "PrivateSessionBus.h"

#include <QFuture>
#include <QProcess>
#include <QtConcurrent/QtConcurrentRun>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// The fixture claims this id on the bus and also passes it as --app-id, which is how the
// notifier's activation finds its way back to the test process.
const QString testAppId = QStringLiteral("org.nimbrel.NotifierTestApp");

// The real notifier program against a mock notification server on a
// private bus, with this test standing in for the running app.
class ReminderNotifierTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so no notifier starts on a broken bus.
        ASSERT_TRUE(bus.isRunning()) << bus.problem().toStdString();
        ASSERT_TRUE(bus.startNotificationServer()) << bus.problem().toStdString();
        ASSERT_EQ(app.claim(), SingleInstance::Claim::owned);
    }
    void TearDown() override
    {
        // A test that neither clicks nor closes the reminder can leave the program waiting; it
        // must end before the bus is torn down.
        if (notifier.state() != QProcess::NotRunning) {
            notifier.kill();
            notifier.waitForFinished();
        }
    }

    void startNotifier()
    {
        notifier.setProcessEnvironment(bus.environment());
        notifier.setProcessChannelMode(QProcess::ForwardedChannels);
        notifier.start(QStringLiteral(NIMBREL_NOTIFIER_PATH),
                       {"--guide", "weekly", "--title", "Five-minute tidy", "--body",
                        "A good moment for a quick tidy. Nimbrel is ready when you are.", "--app-id", testAppId});
        ASSERT_TRUE(notifier.waitForStarted(10000));
    }
    // The Notify calls the server has seen, waiting for the first.
    QList<QVariantList> shown()
    {
        // Up to 200 rounds of 50 ms, about 10 s. qWait keeps the event loop turning between the
        // looks.
        for (int i = 0; i < 200 && bus.notificationCalls("Notify").isEmpty(); ++i)
            QTest::qWait(50);
        return bus.notificationCalls("Notify");
    }
    bool exitedCleanly()
    {
        // The loop must run while waiting: it updates the QProcess state and lets the app object
        // in this process answer the notifier.
        for (int i = 0; i < 200 && notifier.state() != QProcess::NotRunning; ++i)
            QTest::qWait(50);
        return notifier.state() == QProcess::NotRunning && notifier.exitStatus() == QProcess::NormalExit
            && notifier.exitCode() == 0;
    }

    // The order of these members matters: app is built from a connection of bus, and destruction
    // runs backwards, so the notifier and the app go before the bus.
    PrivateSessionBus bus;
    SingleInstance app{bus.connect("test-app"), testAppId};
    QProcess notifier;
};
}

TEST_F(ReminderNotifierTest, ShowsTheReminderWithADefaultActionAndTheAppsEntry)
{
    startNotifier();
    const auto calls = shown();
    ASSERT_EQ(calls.size(), 1);
    const QVariantList &notify = calls.first();
    // Notify takes eight arguments; 0 is the app name, 3 the title, 4 the body, 5 the actions and
    // 6 the hints.
    ASSERT_EQ(notify.size(), 8);
    EXPECT_EQ(notify.at(0).toString(), "Nimbrel");
    EXPECT_EQ(notify.at(3).toString(), "Five-minute tidy");
    EXPECT_EQ(notify.at(4).toString(), "A good moment for a quick tidy. Nimbrel is ready when you are.");
    const QStringList actions = notify.at(5).toStringList();
    // Actions come as a flat list of key and label in turn, so one action fills two entries.
    ASSERT_GE(actions.size(), 2);
    EXPECT_EQ(actions.at(0), "default");
    EXPECT_EQ(notify.at(6).toMap().value("desktop-entry").toString(), testAppId);
}

TEST_F(ReminderNotifierTest, AClickBringsTheRunningAppToTheTidySpace)
{
    // The spy is connected before the program starts, so that no early activation is missed.
    QSignalSpy actions(&app, &SingleInstance::actionActivated);
    startNotifier();
    ASSERT_EQ(shown().size(), 1);
    // Another notification's click is not ours.
    ASSERT_TRUE(bus.emitNotificationSignal("ActionInvoked", "us", {uint(77), QString("default")}));
    // The token arrives ahead of the click, so the notifier has to hold it and hand it over with
    // the action.
    ASSERT_TRUE(bus.emitNotificationSignal("ActivationToken", "us", {uint(1), QString("token-123")}));
    ASSERT_TRUE(bus.emitNotificationSignal("ActionInvoked", "us", {uint(1), QString("default")}));
    ASSERT_TRUE(actions.wait(10000));
    ASSERT_EQ(actions.count(), 1);
    EXPECT_EQ(actions.at(0).at(0).toString(), AppIdentity::reminderAction());
    EXPECT_EQ(actions.at(0).at(1).toString(), "token-123");
    EXPECT_TRUE(exitedCleanly());
}

TEST_F(ReminderNotifierTest, ADismissedReminderEndsWithoutActivating)
{
    QSignalSpy actions(&app, &SingleInstance::actionActivated);
    QSignalSpy activations(&app, &SingleInstance::activated);
    startNotifier();
    ASSERT_EQ(shown().size(), 1);
    // Reason 2 means that the user dismissed the notification.
    ASSERT_TRUE(bus.emitNotificationSignal("NotificationClosed", "uu", {uint(1), uint(2)}));
    // Waiting for the exit first means that an activation sent on the way out would still be
    // counted below.
    EXPECT_TRUE(exitedCleanly());
    EXPECT_EQ(actions.count(), 0);
    EXPECT_EQ(activations.count(), 0);
}

TEST(ReminderNotifier, FailsWithoutANotificationServer)
{
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning()) << bus.problem().toStdString();
    QProcess notifier;
    notifier.setProcessEnvironment(bus.environment());
    notifier.start(QStringLiteral(NIMBREL_NOTIFIER_PATH), {"--title", "Five-minute tidy", "--body", "b"});
    ASSERT_TRUE(notifier.waitForFinished(40000));
    EXPECT_EQ(notifier.exitCode(), 1);
}

// A second start of the app finds the first and brings it forward instead.
TEST(SingleInstance, ASecondStartActivatesTheFirst)
{
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning()) << bus.problem().toStdString();
    // Names on the bus belong to connections, so two connections let one process play two
    // instances.
    SingleInstance first(bus.connect("first"), testAppId);
    SingleInstance second(bus.connect("second"), testAppId);
    ASSERT_EQ(first.claim(), SingleInstance::Claim::owned);
    EXPECT_EQ(second.claim(), SingleInstance::Claim::elsewhere);

    QSignalSpy activated(&first, &SingleInstance::activated);
    QSignalSpy actions(&first, &SingleInstance::actionActivated);
    // The call blocks until answered, and the first instance answers from
    // this thread's event loop: call from another thread.
    QFuture<bool> answered = QtConcurrent::run([&] { return second.activateRunning(); });
    // The wait has to come before result(), which blocks this thread and with it the event loop
    // that answers the call.
    ASSERT_TRUE(activated.wait(10000));
    EXPECT_TRUE(answered.result());
    EXPECT_EQ(actions.count(), 0);

    answered = QtConcurrent::run([&] { return second.activateRunning(AppIdentity::reminderAction()); });
    ASSERT_TRUE(actions.wait(10000));
    EXPECT_TRUE(answered.result());
    EXPECT_EQ(actions.at(0).at(0).toString(), AppIdentity::reminderAction());

    // Nobody owns this name, so the call needs no answer from this thread and can be made
    // directly.
    SingleInstance nobody(bus.connect("third"), "org.nimbrel.NobodyHere");
    EXPECT_FALSE(nobody.activateRunning());
}
