#pragma once
// The next letter, in order or at random, among the capitals alone or the
// capitals and small letters. A small calculator: the caller sets the mode
// and the letter now shown, asks for the next letter and keeps the answer.

#include <QString>

class alpha {
public:
    // 0 capitals in order; 1 capitals then small letters, in order;
    // 2 a random capital; 3 a random letter of the 52. Never set: 0.
    void setMode(int mode) { mode_ = mode; }
    // Only the first character counts.
    void setCurrentletter(const QString &letter) { currentletter_ = letter; }

    // The next letter as a one-character string; "" after the message
    // "letter must be between A and Z"; the character with code 0 after
    // "incorrect value".
    QString newletter() const;

    // The character code of the k-th of the 52 letters: 1..26 "A".."Z",
    // 27..52 "a".."z".
    static int lettercode(int k) { return k <= 26 ? k + 64 : k + 70; }

private:
    int mode_ = 0;
    QString currentletter_;
};
