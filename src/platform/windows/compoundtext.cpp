#include "platform/windows/compoundtext.h"

#include <QStringDecoder>

namespace platform {

namespace {

constexpr char kEsc = 0x1b;

// A character set designated into the left (GL) or right (GR) half: the
// encoding that decodes its bytes once their high bits are set, and whether
// its characters take two bytes.
struct Charset {
    QByteArray encoding; // empty: unknown, its bytes become U+FFFD
    bool doubleByte = false;
};

const Charset kAscii{"ISO-8859-1", false};

// The final byte of ESC - F: a 96-character set in the right half.
QByteArray iso8859(char final)
{
    switch (final) {
    case 'A': return "ISO-8859-1";
    case 'B': return "ISO-8859-2";
    case 'C': return "ISO-8859-3";
    case 'D': return "ISO-8859-4";
    case 'F': return "ISO-8859-7";
    case 'G': return "ISO-8859-6";
    case 'H': return "ISO-8859-8";
    case 'L': return "ISO-8859-5";
    case 'M': return "ISO-8859-9";
    case 'T': return "TIS-620";
    case 'V': return "ISO-8859-10";
    case 'Y': return "ISO-8859-13";
    case '_': return "ISO-8859-14";
    case 'b': return "ISO-8859-15";
    case 'f': return "ISO-8859-16";
    default: return {};
    }
}

// The final byte of ESC $ ( F or ESC $ ) F: a 94 x 94 set, as its EUC form.
QByteArray doubleByteSet(char final)
{
    switch (final) {
    case 'A': return "EUC-CN"; // GB 2312
    case 'B': return "EUC-JP"; // JIS X 0208
    case 'C': return "EUC-KR"; // KS C 5601
    default: return {};
    }
}

// An extended segment's name ("iso8859-15", "big5-0", "koi8-r") as an
// encoding name.
QByteArray namedEncoding(QByteArray name)
{
    name = name.toLower();
    if (name.endsWith("-0"))
        name.chop(2);
    if (name.startsWith("iso8859-"))
        name.insert(3, '-');
    if (name == "iso10646-1")
        return "UTF-8";
    return name;
}

QString decode(const QByteArray &encoding, const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    if (!encoding.isEmpty()) {
        QStringDecoder decoder(encoding.constData());
        if (decoder.isValid()) {
            const QString text = decoder.decode(bytes);
            if (!decoder.hasError())
                return text;
        }
    }
    return QString(bytes.size(), QChar::ReplacementCharacter);
}

} // namespace

QString decodeCompoundText(const QByteArray &bytes)
{
    QString out;
    Charset gl = kAscii;
    Charset gr{"ISO-8859-1", false};
    // Bytes of one set, gathered until the set changes.
    const Charset *runSet = nullptr;
    QByteArray run;
    const auto flush = [&] {
        if (runSet)
            out += decode(runSet->encoding, run);
        run.clear();
        runSet = nullptr;
    };
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == kEsc) {
            flush();
            // ESC, intermediate bytes (0x20-0x2F), a final byte (0x30-0x7E).
            qsizetype j = i + 1;
            while (j < n && static_cast<unsigned char>(bytes[j]) >= 0x20 && static_cast<unsigned char>(bytes[j]) <= 0x2f)
                ++j;
            if (j >= n)
                break;
            const QByteArray inter = bytes.mid(i + 1, j - i - 1);
            const char final = bytes[j];
            i = j + 1;
            if (inter == "(")
                gl = final == 'B' || final == 'J' ? kAscii : Charset{{}, false};
            else if (inter == "-")
                gr = Charset{iso8859(final), false};
            else if (inter == "$(")
                gl = Charset{doubleByteSet(final), true};
            else if (inter == "$)")
                gr = Charset{doubleByteSet(final), true};
            else if (inter == "%" && final == 'G') {
                // UTF-8 up to ESC % @.
                const qsizetype end = bytes.indexOf("\x1b%@", i);
                const qsizetype stop = end < 0 ? n : end;
                out += QString::fromUtf8(bytes.mid(i, stop - i));
                i = end < 0 ? n : end + 3;
            } else if (inter == "%/" && final >= '0' && final <= '4' && i + 2 <= n) {
                // M L: the length of the name, its STX and the text.
                const int length = (static_cast<unsigned char>(bytes[i]) & 0x7f) * 128 +
                                   (static_cast<unsigned char>(bytes[i + 1]) & 0x7f);
                const QByteArray segment = bytes.mid(i + 2, length);
                i += 2 + length;
                const qsizetype stx = segment.indexOf('\x02');
                if (stx >= 0)
                    out += decode(namedEncoding(segment.left(stx)), segment.mid(stx + 1));
            } else if (inter.isEmpty() && final == '[') {
                // A direction control, ESC [ ... final: nothing to show.
                while (i < n && (static_cast<unsigned char>(bytes[i]) < 0x40 || static_cast<unsigned char>(bytes[i]) > 0x7e))
                    ++i;
                ++i;
            }
            continue;
        }
        if (b == '\n' || b == '\t') {
            flush();
            out += QLatin1Char(char(b));
            ++i;
            continue;
        }
        if (b < 0x20 || b == 0x7f || (b >= 0x80 && b < 0xa0)) {
            ++i; // other controls show nothing
            continue;
        }
        const bool left = b < 0x80;
        const Charset &set = left ? gl : gr;
        // The space is the space whatever the set.
        if (left && b == ' ' && set.doubleByte) {
            flush();
            out += QLatin1Char(' ');
            ++i;
            continue;
        }
        if (runSet != &set)
            flush();
        runSet = &set;
        const int width = set.doubleByte ? 2 : 1;
        for (int k = 0; k < width && i < n; ++k, ++i) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            // A double-byte set decodes in its EUC form: high bits set.
            run += char(set.doubleByte ? (c | 0x80) : c);
        }
    }
    flush();
    return out;
}

} // namespace platform
