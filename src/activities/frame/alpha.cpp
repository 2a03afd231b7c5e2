#include "activities/frame/alpha.h"

#include "platform/core/messagebox.h"
#include "platform/core/random.h"
#include "platform/core/services.h"

namespace {

bool isCapital(int c) { return c >= 65 && c <= 90; }

QString letterOf(int code) { return QString(QChar(code)); }

void tell(const char *text)
{
    if (auto *box = platform::services().messageBox)
        box->show(QString::fromLatin1(text));
}

// Int(k * r + 1), a fresh draw from the program's one generator.
int drawUpTo(int k) { return platform::drawOneTo(platform::generator(), k); }

} // namespace

QString alpha::newletter() const
{
    // An empty current letter has no code; it is no letter, so the modes
    // that need a capital refuse it and the others start from scratch.
    const int c = currentletter_.isEmpty() ? 0 : currentletter_.at(0).unicode();
    switch (mode_) {
    case 0:
        if (!isCapital(c)) {
            tell("letter must be between A and Z");
            return QString();
        }
        return letterOf(c == 90 ? 65 : c + 1);
    case 1: {
        if (c == 0)
            return letterOf(65);
        int n = c == 90 ? 97 : c + 1;
        if (n == 123)
            n = 65;
        return letterOf(n);
    }
    case 2: {
        if (!isCapital(c)) {
            tell("letter must be between A and Z");
            return QString();
        }
        int n;
        do
            n = drawUpTo(26) + 64;
        while (n == c);
        return letterOf(n);
    }
    case 3: {
        int n;
        do {
            n = lettercode(drawUpTo(52));
        } while (n == c);
        return letterOf(n);
    }
    default:
        tell("incorrect value");
        return QString(QChar(0));
    }
}
