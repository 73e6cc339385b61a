// Starting programs and finding other programs' windows.
#include "fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

using Programs = LayerTest;

namespace {
// Polls up to 200 times with pauses of 25 ms, about five seconds in all. The content counts only
// once it ends in the END line, so a file caught half written is read again; an empty string means
// the time ran out.
QString WaitForFile(const QString &path)
{
    for (int i = 0; i < 200; ++i) {
        QFile f(path);
        if (f.exists() && f.size() > 0 && f.open(QIODevice::ReadOnly)) {
            QString s = QString::fromUtf8(f.readAll());
            if (s.endsWith("END\n")) return s;
        }
        QThread::msleep(25);
    }
    return QString();
}
}

TEST_F(Programs, ShellExecuteStartsAProgramWithoutAShell)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The blank in the folder name checks that the program path is taken as one piece and not
    // split like the arguments.
    QString folder = dir.path() + "/with blank";
    QDir().mkpath(folder);
    QString script = folder + "/record.sh";
    QString out = dir.path() + "/args.txt";
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The script writes each argument in brackets on its own line, which shows where one ends and
    // the next begins. END is appended last, as the mark WaitForFile looks for.
    f.write(("#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" + out + "'\necho END >> '" + out + "'\n").toUtf8());
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    std::string file = script.toStdString();
    // The parameters are split at blanks and nothing else. A shell would replace $HOME, end the
    // command at the semicolon and expand the star; here all three must arrive literally. Results
    // above 32 mean success.
    int r = ShellExecute(nullptr, nullptr, file.c_str(), "TYPE=GAME NAME=$HOME;rm *", folder.toLocal8Bit().constData(), SW_SHOWMINIMIZED);
    EXPECT_GT(r, 32);
    EXPECT_EQ(WaitForFile(out), "[TYPE=GAME]\n[NAME=$HOME;rm]\n[*]\nEND\n");
    ASSERT_FALSE(TestShellExecuteLog().empty());
    EXPECT_EQ(TestShellExecuteLog().back().arguments, (std::vector<std::string>{"TYPE=GAME", "NAME=$HOME;rm", "*"}));

    // Three ways to fail, each of which must give 32 or less: a file that does not exist, one
    // without execute permission, and an empty name.
    EXPECT_LE(ShellExecute(nullptr, nullptr, (dir.path() + "/missing").toLocal8Bit().constData(), "", nullptr, SW_SHOW), 32);
    QFile plain(dir.path() + "/plain.txt");
    plain.open(QIODevice::WriteOnly);
    plain.close();
    EXPECT_LE(ShellExecute(nullptr, nullptr, (dir.path() + "/plain.txt").toLocal8Bit().constData(), "", nullptr, SW_SHOW), 32);
    EXPECT_LE(ShellExecute(nullptr, nullptr, "", "", nullptr, SW_SHOW), 32);
}

TEST_F(Programs, FindWindowFindsOurOwnByExactTitle)
{
    HWND w = MakeWindow();
    SetWindowText(w, "Exact Title");
    EXPECT_EQ(FindWindow(nullptr, "Exact Title"), w);
    EXPECT_EQ(FindWindow("LayerTestWnd", "Exact Title"), w);
    // A mere beginning of the title must not match.
    EXPECT_EQ(FindWindow(nullptr, "Exact"), nullptr);
    DestroyWindow(w);
    EXPECT_EQ(FindWindow(nullptr, "Exact Title"), nullptr);
}

// Another program's window on an X11 display: this test program started again in its
// --foreign-window mode. Uses the display of DISPLAY, or a private Xvfb when there is none, which
// picks a free display itself (-displayfd) and names it once it takes connections.
TEST_F(Programs, FindWindowFindsAndClosesAnotherProgramsWindow)
{
    // Puts DISPLAY back when the test ends by any route, including a skip or a failed ASSERT, both
    // of which return early. An empty old value is treated as unset.
    struct KeepDisplay {
        QByteArray old = qgetenv("DISPLAY");
        ~KeepDisplay()
        {
            if (old.isEmpty()) qunsetenv("DISPLAY"); else qputenv("DISPLAY", old);
        }
    } keep;
    QProcess xvfb;
    if (keep.old.isEmpty()) {
        QString server = QStandardPaths::findExecutable("Xvfb");
        if (server.isEmpty()) GTEST_SKIP() << "no X11 display and no Xvfb";
        // The 1 after -displayfd is standard output, where the loop below reads the number.
        xvfb.start(server, {"-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"});
        QByteArray number;
        QDeadlineTimer limit(60000);
        // The number may arrive in pieces, so reading goes on until the newline. The loop also
        // ends if the server exits or a minute passes. An output of "99\n" becomes the display
        // ":99".
        while (!number.endsWith('\n') && xvfb.state() != QProcess::NotRunning && !limit.hasExpired())
            if (xvfb.waitForReadyRead(100)) number += xvfb.readAllStandardOutput();
        ASSERT_TRUE(number.endsWith('\n')) << "Xvfb did not start: " << xvfb.readAllStandardError().toStdString();
        qputenv("DISPLAY", ":" + number.trimmed());
    }
    const char *title = "VARN foreign window 4711";
    QProcess other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The other program is forced onto X11, whatever platform plugin this test process runs with.
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", QString::fromLocal8Bit(qgetenv("DISPLAY")));
    other.setProcessEnvironment(env);
    other.start(QCoreApplication::applicationFilePath(), {"--foreign-window", title});
    ASSERT_TRUE(other.waitForStarted(60000));
    HWND found = nullptr;
    // A started process does not have its window yet, so the search repeats every 20 ms. It stops
    // early if the program exits, as no window can follow then.
    for (QDeadlineTimer limit(60000); !found && !limit.hasExpired() && other.state() == QProcess::Running;) {
        found = FindWindow(nullptr, title);
        if (!found) QThread::msleep(20);
    }
    ASSERT_NE(found, nullptr) << "the other program's window never showed: "
                              << other.readAllStandardError().toStdString();
    EXPECT_TRUE(IsWindow(found));
    EXPECT_TRUE(PostMessage(found, WM_CLOSE, 0, 0));
    // The other program must end by itself as a result of the posted WM_CLOSE; the kill below is
    // only for the case that it does not.
    EXPECT_TRUE(other.waitForFinished(60000));
    EXPECT_EQ(FindWindow(nullptr, title), nullptr);
    if (other.state() != QProcess::NotRunning) other.kill();
    // The server is stopped after its client, and only if this test started one.
    if (xvfb.state() != QProcess::NotRunning) {
        xvfb.terminate();
        xvfb.waitForFinished(10000);
    }
}

TEST_F(Programs, WinHelpRequestsAreLogged)
{
    WinHelp(nullptr, "KLX3.HLP", HELP_CONTEXT, 12);
    ASSERT_FALSE(TestHelpLog().empty());
    EXPECT_EQ(TestHelpLog().back().file, "KLX3.HLP");
    EXPECT_EQ(TestHelpLog().back().command, UINT(HELP_CONTEXT));
    EXPECT_EQ(TestHelpLog().back().data, 12u);
}

TEST_F(Programs, WithoutADisplayBoxesPrintAndAnswerAndNothingWaits)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {"--headless"});
    // The time limit is part of the test: a box or loop that waited for a user would keep the
    // child from finishing within 20 seconds.
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0);
    // The answers are compared as one text, so their order counts too. What the boxes say is
    // expected on standard error, apart from these results.
    EXPECT_EQ(QString::fromLocal8Bit(p.readAllStandardOutput()).toStdString(),
              "box default 7\nbox queued 6\ndialog -1\nwindow 0\npixel 030201\nloop 0\nwait 1\n");
    QString err = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_TRUE(err.contains("Cap: Text")) << err.toStdString();
    EXPECT_TRUE(err.contains("Cap: Again"));
}
