#pragma once
// The voice grammar of a command, as the program writes it: words, where
// "..." before or after a word means other words may stand there
// ("...painting..." matches "a painting please"). Parsed once into a pattern
// that both decoding passes of the recogniser use.

#include <QString>
#include <QStringList>
#include <QVector>

namespace platform {

class CommandGrammar {
public:
    // `text` as registered; case, punctuation and spacing do not matter.
    static CommandGrammar parse(const QString &text);

    // The words to hear, lower case, in order. Empty when the grammar holds
    // no word at all: such a grammar never matches.
    const QStringList &words() const { return words_; }
    // openBefore(i): other words may stand before words()[i];
    // openBefore(words().size()): other words may follow the last word.
    bool openBefore(int i) const { return open_.value(i, false); }
    bool isEmpty() const { return words_.isEmpty(); }

    // Whether the heard words (lower case, in order) fit this grammar.
    bool matches(const QStringList &heard) const;

private:
    QStringList words_;
    QVector<bool> open_; // words_.size() + 1 slots
};

// Splits text into lower-case words the dictionary can hold: letters,
// digits and inner apostrophes.
QStringList grammarWords(const QString &text);

} // namespace platform
