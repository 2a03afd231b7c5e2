#pragma once
// Words that sound like a command word but for one phone ("simple" beside
// "symbol"): heard in their place, they are other speech, not the command.
// A language model that hears one where a grammar of the commands heard the
// command word tells the two apart better than the grammar can.

#include "platform/recognition/pronouncingdictionary.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace platform {

// For each word of `words` (word -> its pronunciations, "S IH M B AH L"),
// the plain lower-case words of the pronouncing dictionary that have a
// pronunciation of as many phones differing in a single phone. Words that
// can sound exactly like one of `words`, and those words themselves, are
// left out; so is everything for a word of fewer than `fewestPhones` phones,
// which too many words resemble.
QHash<QString, QStringList> soundAlikes(const PronouncingDictionary &dictionary, const QHash<QString, QStringList> &words,
                                        int fewestPhones = 4);

} // namespace platform
