#pragma once
// Small fakes of the core services.

#include "platform/core/appcontrol.h"
#include "platform/core/messagebox.h"
#include "platform/core/random.h"

#include <QString>
#include <QVector>

#include <deque>
#include <functional>

namespace testing_support {

// Records every message box and answers from a queue (default: Ok).
class FakeMessageBox final : public platform::MessageBoxService {
public:
    struct Shown {
        QString text, caption;
        platform::MsgButtons buttons;
    };
    platform::MsgResult show(const QString &text, const QString &caption, platform::MsgButtons buttons,
                             platform::MsgIcon) override
    {
        shown.push_back({text, caption, buttons});
        if (whileShown)
            whileShown();
        if (answers.empty())
            return platform::MsgResult::Ok;
        auto r = answers.front();
        answers.pop_front();
        return r;
    }
    QVector<Shown> shown;
    std::deque<platform::MsgResult> answers;
    // Runs while a box is open (e.g. time passing before the user answers).
    std::function<void()> whileShown;
};

// Records the end of the program instead of leaving the process.
class FakeAppControl final : public platform::AppControl {
public:
    void end(int exitCode = 0) override
    {
        ended_ = true;
        code = exitCode;
    }
    bool ended() const override { return ended_; }
    int code = -1;

private:
    bool ended_ = false;
};

// Plays back given draws, then repeats the last one.
class ScriptedRandom final : public platform::Random {
public:
    explicit ScriptedRandom(std::deque<double> draws = {}) : draws_(std::move(draws)) {}
    void push(double r) { draws_.push_back(r); }
    double draw() override
    {
        if (draws_.empty())
            return last_;
        last_ = draws_.front();
        draws_.pop_front();
        return last_;
    }

private:
    std::deque<double> draws_;
    double last_ = 0.0;
};

} // namespace testing_support
