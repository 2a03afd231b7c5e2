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

// The uh-oh sound, asynchronously, then the mascot's "thinking" animation.
// The caller has already counted the try.
void wronganswer();

// One answer judged: `triescount` + 1 (call before judging the answer).
void addtry();
// The answer judged last was right: `hitscount` + 1.
void addhit();

// The largest count a counter holds.
inline constexpr platform::VbInt kMaxCount = 32767;
