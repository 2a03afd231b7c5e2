// The microphone against a sound server of the test's own: which source it
// looks at, what it says of a monitor, and a default source changed while
// the program runs, taken at the next start without a restart.
//
// Qt's sound devices belong to the process and keep the server they first
// met, so the checks run in a child process of this test program, pointed
// at the private server.

#include "platform/recognition/qtmicrophone.h"
#include "platform/recognition/soundsource.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace platform;

namespace {

const char *const kChildVariable = "ZORBELLE_MICROPHONE_CHILD";

bool pactl(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("pactl"), args);
    return p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Waits, running events, until `done` holds or a few seconds have passed.
template <typename Done>
bool eventually(Done done)
{
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        if (done())
            return true;
        QCoreApplication::processEvents();
        QThread::msleep(50);
    }
    return done();
}

// A private PulseAudio with two null sinks, a and b, and a microphone
// remapped from each one's monitor.
class PrivateSoundServer {
public:
    bool start()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty() || !dir_.isValid())
            return false;
        socket_ = dir_.filePath(QStringLiteral("native"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
        env.insert(QStringLiteral("HOME"), dir_.path());
        server_.setProcessEnvironment(env);
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.start(QStringLiteral("pulseaudio"),
                      {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                       QStringLiteral("--disallow-exit"), QStringLiteral("--use-pid-file=no"),
                       QStringLiteral("--load=module-native-protocol-unix socket=%1").arg(socket_),
                       QStringLiteral("--load=module-null-sink sink_name=zt_a"),
                       QStringLiteral("--load=module-null-sink sink_name=zt_b")});
        if (!server_.waitForStarted(5000))
            return false;
        qputenv("PULSE_SERVER", ("unix:" + socket_).toUtf8());
        if (!eventually([] { return pactl({QStringLiteral("info")}); }))
            return false;
        return pactl({QStringLiteral("load-module"), QStringLiteral("module-remap-source"),
                      QStringLiteral("master=zt_a.monitor"), QStringLiteral("source_name=mic_a")})
               && pactl({QStringLiteral("load-module"), QStringLiteral("module-remap-source"),
                         QStringLiteral("master=zt_b.monitor"), QStringLiteral("source_name=mic_b")})
               && pactl({QStringLiteral("set-default-source"), QStringLiteral("zt_a.monitor")});
    }
    ~PrivateSoundServer()
    {
        qunsetenv("PULSE_SERVER");
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            if (!server_.waitForFinished(3000))
                server_.kill();
            server_.waitForFinished(3000);
        }
    }
    QString socket() const { return socket_; }

private:
    QTemporaryDir dir_;
    QString socket_;
    QProcess server_;
};

} // namespace

TEST(MicrophoneSource, NamesAMonitorAndTakesADefaultChangedWhileRunning)
{
    PrivateSoundServer server;
    if (!server.start())
        GTEST_SKIP() << "no private sound server could be started";
    // The sound server's own view, without Qt.
    const SoundSource monitor = defaultSoundSource();
    EXPECT_EQ(monitor.name, QStringLiteral("zt_a.monitor"));
    EXPECT_EQ(monitor.monitorOf, QStringLiteral("zt_a"));
    const QString said = describeSource(monitor);
    EXPECT_TRUE(said.contains(QStringLiteral("\"zt_a.monitor\""))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("monitor of the output \"zt_a\""))) << said.toStdString();

    // The program's side, in a process that meets the server first.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + server.socket());
    // The child runs the one test it is given, whichever shard this is.
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=MicrophoneSourceChild.*")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString out = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
}

// Run by the test above in a child process; passes trivially on its own.
TEST(MicrophoneSourceChild, FollowsTheDefaultSource)
{
    if (qEnvironmentVariableIsEmpty(kChildVariable))
        GTEST_SKIP() << "runs as the child of MicrophoneSource";
    QtMicrophone microphone;
    // A monitor is the sound going out: no microphone, and the line says
    // which source it was.
    EXPECT_FALSE(microphone.available());
    EXPECT_TRUE(microphone.describeInput().contains(QStringLiteral("zt_a.monitor")))
        << microphone.describeInput().toStdString();
    microphone.start();
    EXPECT_FALSE(microphone.isListening());

    // A microphone chosen while the program runs is used at the next start.
    for (const char *name : {"mic_a", "mic_b"}) {
        ASSERT_TRUE(pactl({QStringLiteral("set-default-source"), QString::fromLatin1(name)}));
        EXPECT_TRUE(eventually([&] { return microphone.available(); })) << name;
        microphone.start();
        EXPECT_TRUE(microphone.isListening()) << name;
        EXPECT_EQ(microphone.lastDevice(), QString::fromLatin1(name));
        QCoreApplication::processEvents();
        microphone.stop();
    }
}
