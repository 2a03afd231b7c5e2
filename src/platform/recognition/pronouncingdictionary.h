#pragma once
// A pronouncing dictionary held in memory: "word PH ON ES" a line, with
// "word(2)" for a word's second pronunciation, as the speech model's
// dictionary is written. Read once, it answers the grammar's words and the
// search for sound-alikes without reading the file again; the grammar's
// decoders take only the words they need from it.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace platform {

class PronouncingDictionary {
public:
    // Empty.
    PronouncingDictionary() = default;
    // The dictionary in the file at `path`; empty when it cannot be read.
    // Lines without a word and at least one phone are skipped.
    explicit PronouncingDictionary(const QString &path);

    bool isEmpty() const { return entries_.empty(); }
    // Pronunciations, alternatives counted.
    qsizetype size() const { return qsizetype(entries_.size()); }

    // The pronunciations of `word` (exactly as written, no "(2)"), its first
    // one first and the others in their numbers' order, each as phones
    // separated by one space; empty when the dictionary lacks the word.
    QStringList pronunciations(const QString &word) const;

    // The i-th pronunciation in the file's order: the word as the file writes
    // it ("taylor(2)") and its phones, one space apart. Views into the
    // dictionary, valid while it lives.
    QByteArrayView entryWord(qsizetype i) const;
    QByteArrayView entryPhones(qsizetype i) const;
    // The word without its "(n)": "taylor" for "taylor(2)".
    QByteArrayView entryBaseWord(qsizetype i) const;

private:
    struct Entry {
        std::uint32_t word = 0;   // offset in text_
        std::uint16_t wordLength = 0;
        std::uint16_t baseLength = 0; // the word without "(n)"
        std::uint32_t phones = 0;
        std::uint32_t phonesLength = 0;
        std::uint32_t alternative = 1; // n of "(n)"; 1 for the plain word
    };
    QByteArray text_;             // the words and phones, one space apart
    std::vector<Entry> entries_;  // in the file's order
    std::vector<std::uint32_t> byWord_; // entries_ sorted by base word, then alternative
};

} // namespace platform
