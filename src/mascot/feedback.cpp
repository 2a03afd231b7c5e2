/*
 * Plays the wrong-answer feedback and keeps the run's try and hit counters. A file-local flag
 * remembers whether the latest try was counted, so addhit counts a hit only alongside a counted
 * try.
 */
#include "mascot/feedback.h"

#include "mascot/agent.h"
#include "platform/core/services.h"
#include "platform/mascotservice/agentservice.h"
#include "shell/medianames.h"
#include "shell/recording.h"
#include "shell/runstate.h"

using namespace platform;

namespace {
// Whether the last try was counted; a hit counts only with its try, so
// full counters freeze together.
bool lastTryCounted = false;
} // namespace

void wronganswer()
{
    playrecording(media::files::uhoh());
    mascot::agent().play(QStringLiteral("thinking"));
}

void noteanswer(const Answer &answer)
{
    if (ProgressLog *log = services().progress)
        log->record(answer);
}

QString answertext(int code)
{
    if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9'))
        return QString(QChar(code));
    return QStringLiteral("key %1").arg(code);
}

void addtry(const Answer &answer)
{
    noteanswer(answer);
    VbInt &tries = shell::run().triescount;
    // At 32767, or below zero, the flag turns false and the count stays put; every later addhit
    // then stops too.
    lastTryCounted = tries >= 0 && tries < kMaxCount;
    if (lastTryCounted)
        ++tries;
}

void addhit()
{
    shell::RunState &r = shell::run();
    // The hit must also stay below tries, so hitscount never passes triescount.
    if (lastTryCounted && r.hitscount >= 0 && r.hitscount < r.triescount)
        ++r.hitscount;
}
