#pragma once
// Readable failure messages for Qt texts in these tests.
#include <QString>

#include <ostream>

static inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
static inline std::string str(const QString &s) { return s.toStdString(); }
