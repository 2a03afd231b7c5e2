#pragma once
// What the mascot tests share: a small character drawn in code, a virtual
// clock installed as the scheduler service, a screen widget, and fakes of
// the microphone, the recogniser, the store and the voice channel.

#include "platform/agent/characterfile.h"
#include "platform/agent/mascotagent.h"
#include "platform/agent/mascotwidget.h"
#include "platform/audio/pcmoutput.h"
#include "platform/core/services.h"
#include "platform/listening/recognizer.h"
#include "platform/store/settingsstore.h"
#include "support/virtualscheduler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QVariant>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

namespace agenttest {

// Records each emission of one signal with its arguments (QSignalSpy's
// shape, without needing Qt Test).
class SignalLog {
public:
    template <typename Sender, typename Obj, typename... Args>
    SignalLog(Sender *sender, void (Obj::*signal)(Args...))
    {
        QObject::connect(sender, signal, &context_, [this](std::decay_t<Args>... args) {
            calls_.push_back(QVariantList{QVariant::fromValue(args)...});
        });
    }
    int count() const { return int(calls_.size()); }
    const QVariantList &operator[](int i) const { return calls_[i]; }

private:
    QObject context_;
    QVector<QVariantList> calls_;
};

// 40 x 40 frames: a round body (images 0, 1), a head (2) and five mouths (3..7).
platform::CharacterData smallCharacter();

// Runs the event loop (worker results arrive through it) until `done`, or
// gives up after a few seconds of real time.
bool waitUntil(const std::function<bool()> &done);

// A channel that keeps time on the virtual clock and remembers what it played.
class RecordingOutput final : public platform::PcmOutput {
    Q_OBJECT
public:
    explicit RecordingOutput(platform::Scheduler &s) : scheduler_(s) {}
    ~RecordingOutput() override { stop(); }
    void play(const platform::PcmBuffer &buffer) override;
    // Speech that is still being made plays, once made, as one buffer on
    // the virtual clock; other streams are not heard.
    void playStream(std::unique_ptr<platform::PcmSource> source) override;
    void stop() override;
    bool isPlaying() const override { return timer_ != 0; }
    platform::Micros playedUs() const override { return isPlaying() ? scheduler_.nowUs() - started_ : 0; }
    bool audible() const override { return false; }

    QVector<platform::PcmBuffer> played;
    int streamed = 0; // of them, played while still being made

private:
    platform::Scheduler &scheduler_;
    platform::Scheduler::TimerId timer_ = 0;
    platform::Micros started_ = 0;
};

class FakeMicrophone final : public platform::Microphone {
    Q_OBJECT
public:
    bool available() const override { return present; }
    void start() override
    {
        ++starts;
        on = true;
    }
    platform::PcmBuffer stop() override
    {
        on = false;
        return heard;
    }
    bool isListening() const override { return on; }

    bool present = true;
    bool on = false;
    int starts = 0;
    platform::PcmBuffer heard; // what the child "said"
};

class FakeRecognizer final : public platform::CommandRecognizer {
public:
    // Counts the pieces as they come and recognises them all at the end.
    class Listening final : public platform::Utterance {
    public:
        explicit Listening(FakeRecognizer &owner) : owner_(owner) {}
        void feed(const platform::PcmBuffer &piece) override
        {
            heard_.samples += piece.samples;
            ++owner_.piecesFed;
        }
        QString finish(const QVector<platform::VoiceCommand> &c) override
        {
            owner_.setCommands(c);
            return owner_.recognize(heard_);
        }

    private:
        FakeRecognizer &owner_;
        platform::PcmBuffer heard_;
    };
    std::unique_ptr<platform::Utterance> begin(const QVector<platform::VoiceCommand> &) override
    {
        return std::make_unique<Listening>(*this);
    }
    std::atomic<int> piecesFed{0};

    void setCommands(const QVector<platform::VoiceCommand> &c) override { commands = c; }
    void prepare() override { ++prepared; }
    void release() override { ++released; }
    QString recognize(const platform::PcmBuffer &utterance) override
    {
        lastUtteranceBytes = int(utterance.samples.size());
        lastUtteranceRate = utterance.sampleRate;
        lastUtteranceChannels = utterance.channels;
        lastThread = QThread::currentThread();
        return answer;
    }
    QVector<platform::VoiceCommand> commands;
    int prepared = 0; // times listening was announced as near
    int released = 0; // times no window listened any more
    QString answer;
    int lastUtteranceBytes = -1;
    int lastUtteranceRate = 0;
    int lastUtteranceChannels = 0;
    QThread *lastThread = nullptr;
};

// A store in memory, case-insensitive keys as the real one.
class MemoryStore final : public platform::SettingsStore {
public:
    bool keyExists(platform::Hive h, const QString &key) const override { return keys_.contains(k(h, key)); }
    bool createKey(platform::Hive h, const QString &key) override
    {
        keys_[k(h, key)] = true;
        return true;
    }
    std::optional<platform::RegValue> query(platform::Hive h, const QString &key, const QString &name) const override
    {
        auto it = values_.find(k(h, key) + QLatin1Char('|') + name.toLower());
        if (it == values_.end())
            return std::nullopt;
        return *it;
    }
    bool setValue(platform::Hive h, const QString &key, const QString &name, const platform::RegValue &v) override
    {
        keys_[k(h, key)] = true;
        values_[k(h, key) + QLatin1Char('|') + name.toLower()] = v;
        return true;
    }
    bool deleteValue(platform::Hive h, const QString &key, const QString &name) override
    {
        return values_.remove(k(h, key) + QLatin1Char('|') + name.toLower()) > 0;
    }
    bool deleteKey(platform::Hive h, const QString &key) override { return keys_.remove(k(h, key)) > 0; }
    QStringList valueNames(platform::Hive, const QString &) const override { return {}; }
    QStringList subKeys(platform::Hive, const QString &) const override { return {}; }

private:
    static QString k(platform::Hive h, const QString &key)
    {
        return QString::number(int(h)) + key.toLower();
    }
    QMap<QString, bool> keys_;
    QMap<QString, platform::RegValue> values_;
};

// A loaded mascot on an 800 x 600 screen, shown at (100, 200), on virtual time.
class AgentTest : public ::testing::Test {
protected:
    AgentTest();
    ~AgentTest() override;

    // Creates the agent (done by the constructor; tests that need other
    // fakes reset `agent` and call it again).
    void makeAgent(bool withMicrophone = true, bool withRecognizer = true);
    void advanceMs(double ms) { clock.advanceMs(ms); }
    // Synthesis runs on a worker: wait until the running Speak has started.
    bool waitForSpeech();

    testing_support::VirtualScheduler clock;
    QWidget screen;
    MemoryStore store;
    FakeMicrophone mic;
    FakeRecognizer recognizer;
    RecordingOutput *voice = nullptr; // owned by the agent
    std::unique_ptr<platform::MascotAgent> agent;
};

} // namespace agenttest
