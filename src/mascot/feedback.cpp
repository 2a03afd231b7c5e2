#include "mascot/feedback.h"

#include "platform/agent/agentservice.h"
#include "platform/core/services.h"
#include "shell/medianames.h"
#include "shell/recording.h"
#include "shell/modvariables.h"

using namespace platform;

namespace {
// Whether the last try was counted; a hit counts only with its try, so
// full counters freeze together.
bool lastTryCounted = false;
} // namespace

void wronganswer()
{
    playrecording(media::files::uhoh());
    if (AgentService *agent = services().agent)
        agent->play(QStringLiteral("thinking"));
}

void addtry()
{
    lastTryCounted = triescount >= 0 && triescount < kMaxCount;
    if (lastTryCounted)
        ++triescount;
}

void addhit()
{
    if (lastTryCounted && hitscount >= 0 && hitscount < triescount)
        ++hitscount;
}
