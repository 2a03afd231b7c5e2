#pragma once
// Answer feedback shared by the matching activities: the wrong-answer
// routine and the counting of tries and hits (`triescount` and
// `hitscount` of shell/runstate.h, shown by the score window).
//
// Counting past the 16-bit range: the counters never wrap. Once
// `triescount` holds 32767 the counts freeze: a further answer counts
// neither as a try nor as a hit, so the score shows the answers that were
// counted and its success rate stays true. A hit is also never counted
// beyond the tries (`hitscount` <= `triescount` always holds).

#include "platform/core/vb.h"
#include "platform/store/progresslog.h"

// The uh-oh sound, asynchronously, then the mascot's "thinking" animation.
// The caller has already counted the try.
void wronganswer();

// One answer judged: `triescount` + 1 (call before acting on the answer),
// and the answer goes into the progress log.
void addtry(const platform::Answer &answer);
// An answer judged by a window that keeps no score: only the progress log
// keeps it.
void noteanswer(const platform::Answer &answer);
// A character code as an answer reads in the log: the letter or digit
// itself, any other key as "key <code>".
QString answertext(int code);
// The answer judged last was right: `hitscount` + 1.
void addhit();

// The largest count a counter holds.
inline constexpr platform::VbInt kMaxCount = 32767;
