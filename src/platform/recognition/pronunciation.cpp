#include "platform/recognition/pronunciation.h"

#include "platform/speech/synthesizer.h"

#include <QSet>
#include <QStringList>

namespace platform {

QString sphinxPhone(const QString &flitePhone)
{
    static const QSet<QString> modelPhones = {
        QStringLiteral("AA"), QStringLiteral("AE"), QStringLiteral("AH"), QStringLiteral("AO"),
        QStringLiteral("AW"), QStringLiteral("AY"), QStringLiteral("B"),  QStringLiteral("CH"),
        QStringLiteral("D"),  QStringLiteral("DH"), QStringLiteral("EH"), QStringLiteral("ER"),
        QStringLiteral("EY"), QStringLiteral("F"),  QStringLiteral("G"),  QStringLiteral("HH"),
        QStringLiteral("IH"), QStringLiteral("IY"), QStringLiteral("JH"), QStringLiteral("K"),
        QStringLiteral("L"),  QStringLiteral("M"),  QStringLiteral("N"),  QStringLiteral("NG"),
        QStringLiteral("OW"), QStringLiteral("OY"), QStringLiteral("P"),  QStringLiteral("R"),
        QStringLiteral("S"),  QStringLiteral("SH"), QStringLiteral("T"),  QStringLiteral("TH"),
        QStringLiteral("UH"), QStringLiteral("UW"), QStringLiteral("V"),  QStringLiteral("W"),
        QStringLiteral("Y"),  QStringLiteral("Z"),  QStringLiteral("ZH")};
    QString p = flitePhone.toUpper();
    while (!p.isEmpty() && p.back().isDigit())
        p.chop(1);
    // flite keeps the reduced vowels that the model folds into AH and ER.
    if (p == QLatin1String("AX"))
        p = QStringLiteral("AH");
    else if (p == QLatin1String("AXR"))
        p = QStringLiteral("ER");
    return modelPhones.contains(p) ? p : QString();
}

QString pronounce(const QString &word)
{
    // The synthesiser runs flite's whole front end (text normalisation,
    // lexicon, letter-to-sound, post-lexical rules), so digits and unusual
    // spellings get the phones flite itself would say.
    const SpeechResult said = Synthesizer::speak(word);
    QStringList phones;
    for (const PhoneTiming &t : said.phones) {
        const QString p = sphinxPhone(t.phone);
        if (!p.isEmpty())
            phones << p;
    }
    return phones.join(QLatin1Char(' '));
}

} // namespace platform
