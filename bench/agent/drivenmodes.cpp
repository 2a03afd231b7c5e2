#include "drivenmodes.h"

#include "democharacter.h"

#include "platform/agent/mascotagent.h"
#include "platform/recognition/deferredrecognizer.h"
#include "platform/recognition/qtmicrophone.h"
#include "platform/speech/synthesizer.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace platform;

namespace {

void say(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout); // the test reads these lines while the program runs
}

// A plain host window the test can find by its title. Under an X server
// without a window manager nothing gives a new window the keyboard, so it
// takes the focus itself once it is mapped.
QWidget *makeHost(const QString &title)
{
    auto *host = new QWidget;
    host->setObjectName(QStringLiteral("Host"));
    host->setAccessibleName(QStringLiteral("Host"));
    host->setWindowTitle(title);
    host->setStyleSheet(QStringLiteral("QWidget#Host { background: #3a6ea5; }"));
    host->setGeometry(0, 0, 640, 480);
    host->show();
    host->activateWindow();
    host->raise();
    return host;
}

void quitAfter(int ms)
{
    if (ms > 0)
        QTimer::singleShot(ms, qApp, &QApplication::quit);
}

void appendLe16(QByteArray &b, quint16 v)
{
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}

void appendLe32(QByteArray &b, quint32 v)
{
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}

// The real microphone, telling how much sound each listening brought (so a
// test can tell "heard other words" from "heard nothing").
class ReportingMicrophone final : public Microphone {
public:
    bool available() const override { return inner_.available(); }
    void start() override { inner_.start(); }
    bool isListening() const override { return inner_.isListening(); }
    PcmBuffer stop() override
    {
        PcmBuffer heard = inner_.stop();
        int peak = 0;
        const auto *s = reinterpret_cast<const qint16 *>(heard.samples.constData());
        for (qsizetype i = 0; i < heard.samples.size() / 2; ++i)
            peak = std::max(peak, std::abs(int(s[i])));
        std::printf("heard: %lld ms, peak %.3f\n", qint64(heard.durationUs() / 1000), peak / 32768.0);
        std::fflush(stdout);
        return heard;
    }

private:
    QtMicrophone inner_;
};

// Shows every key event the program gets (diagnosing key delivery).
class KeyTrace final : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched->isWindowType()) {
            const auto *k = static_cast<QKeyEvent *>(event);
            std::printf("key: %s %s%s\n", event->type() == QEvent::KeyPress ? "press" : "release",
                        qPrintable(k->text()), k->isAutoRepeat() ? " repeat" : "");
            std::fflush(stdout);
        }
        if (event->type() == QEvent::ApplicationDeactivate || event->type() == QEvent::ApplicationActivate)
            say(event->type() == QEvent::ApplicationActivate ? "app: active" : "app: inactive");
        return false;
    }
};

} // namespace

int runSay(const QString &text, int ms)
{
    QWidget *host = makeHost(QStringLiteral("Zorbelle mascot says"));
    MascotAgent agent(host, nullptr, nullptr, nullptr);
    agent.loadCharacterData(QStringLiteral("pemmick"), demoCharacter());
    agent.setLeft(300);
    agent.setTop(200);
    agent.show(true);
    agent.speak(text);
    // The speech request ends when its sound has been played out.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&agent, &poll] {
        if (!agent.runningRequest().isEmpty() || agent.queuedRequestCount() > 0)
            return;
        poll.stop();
        say("spoken");
        QTimer::singleShot(300, qApp, &QApplication::quit); // let the sound server drain
    });
    poll.start(50);
    quitAfter(ms);
    const int code = QApplication::exec();
    delete host;
    return code;
}

int runCommands(const QStringList &words, int ms)
{
    QWidget *host = makeHost(QStringLiteral("Zorbelle mascot listens"));
    DeferredRecognizer recognizer;
    ReportingMicrophone microphone;
    if (!microphone.available())
        say("no microphone");
    MascotAgent agent(host, &recognizer, &microphone, nullptr);
    agent.loadCharacterData(QStringLiteral("pemmick"), demoCharacter());
    agent.setLeft(300);
    agent.setTop(200);
    agent.show(true);
    for (const QString &w : words)
        agent.commandsAdd(w, w, QStringLiteral("...%1...").arg(w));
    QObject::connect(&agent, &AgentService::command,
                     [](const QString &name) { say(("command: " + name).toLocal8Bit().constData()); });
    QObject::connect(&agent, &AgentService::listenComplete, [] { say("listencomplete"); });

    // Reports what the mascot's own key handling makes of the key, and when
    // the window has the keyboard (the test holds the key only then).
    bool ready = false, listening = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!ready && host->isActiveWindow()) {
            ready = true;
            say("ready");
        }
        if (agent.listening() != listening) {
            listening = agent.listening();
            say(listening ? "listening: on" : "listening: off");
        }
    });
    poll.start(20);
    KeyTrace trace;
    if (qEnvironmentVariableIsSet("AGENT_DEMO_KEYS"))
        qApp->installEventFilter(&trace);
    quitAfter(ms);
    const int code = QApplication::exec();
    delete host;
    return code;
}

int writeSpeechWave(const QString &text, const QString &path, const QString &voice)
{
    SpeechParams params;
    if (!voice.isEmpty())
        params.voice = voice;
    const SpeechResult r = Synthesizer::speak(text, params);
    if (!r.ok) {
        std::fprintf(stderr, "agent_demo: could not synthesise the text\n");
        return 1;
    }
    const PcmBuffer &pcm = r.pcm;
    QByteArray b;
    b.append("RIFF");
    appendLe32(b, quint32(36 + pcm.samples.size()));
    b.append("WAVEfmt ");
    appendLe32(b, 16);
    appendLe16(b, 1); // plain PCM
    appendLe16(b, quint16(pcm.channels));
    appendLe32(b, quint32(pcm.sampleRate));
    appendLe32(b, quint32(pcm.sampleRate * pcm.channels * 2));
    appendLe16(b, quint16(pcm.channels * 2));
    appendLe16(b, 16);
    b.append("data");
    appendLe32(b, quint32(pcm.samples.size()));
    // The samples are native endian; WAV wants little endian.
    for (qsizetype i = 0; i + 1 < pcm.samples.size(); i += 2)
        appendLe16(b, quint16(*reinterpret_cast<const qint16 *>(pcm.samples.constData() + i)));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size()) {
        std::fprintf(stderr, "agent_demo: cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
