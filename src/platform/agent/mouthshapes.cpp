#include "platform/agent/mouthshapes.h"

#include <QHash>

#include <algorithm>

namespace platform {

MouthShape mouthShapeForPhone(const QString &phone)
{
    // flite's US English phone set, grouped by how far the lips part and
    // whether they round; lip closures (m, b, p) close the mouth.
    static const QHash<QString, MouthShape> table = [] {
        QHash<QString, MouthShape> t;
        for (const char *p : {"aa", "ae", "ah", "ay", "aw"})
            t.insert(QLatin1String(p), MouthShape::Open);
        for (const char *p : {"iy", "ih", "eh", "ey", "y"})
            t.insert(QLatin1String(p), MouthShape::Wide);
        for (const char *p : {"uw", "uh", "ow", "oy", "ao", "w", "er", "r"})
            t.insert(QLatin1String(p), MouthShape::Round);
        for (const char *p : {"t", "d", "n", "l", "s", "z", "th", "dh", "k", "g", "ng", "hh", "ch", "jh",
                              "sh", "zh", "f", "v", "ax"})
            t.insert(QLatin1String(p), MouthShape::Small);
        for (const char *p : {"m", "b", "p", "pau", "h#", "brth"})
            t.insert(QLatin1String(p), MouthShape::Closed);
        return t;
    }();
    return table.value(phone.toLower(), MouthShape::Closed);
}

MouthShape mouthShapeAt(const QVector<PhoneTiming> &phones, double seconds)
{
    if (seconds < 0 || phones.isEmpty())
        return MouthShape::Closed;
    // Phone ends rise, so the first phone ending after `seconds` is sounding.
    const auto it = std::upper_bound(phones.begin(), phones.end(), seconds,
                                     [](double s, const PhoneTiming &p) { return s < p.endSec; });
    return it == phones.end() ? MouthShape::Closed : mouthShapeForPhone(it->phone);
}

} // namespace platform
