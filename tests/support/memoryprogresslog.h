#pragma once
// A progress log that keeps its answers in memory, for window tests.

#include "platform/store/progresslog.h"

#include <QVector>

#include <ostream>

namespace testing_support {

class MemoryProgressLog final : public platform::ProgressLog {
public:
    void record(const platform::Answer &answer) override { answers.push_back(answer); }
    QVector<platform::Answer> answers;
};

} // namespace testing_support

namespace platform {

// Answers compare and print whole in test expectations.
inline bool operator==(const Answer &a, const Answer &b)
{
    return a.window == b.window && a.asked == b.asked && a.given == b.given && a.right == b.right;
}

inline void PrintTo(const Answer &a, std::ostream *os)
{
    *os << '{' << a.window.toStdString() << ", asked " << a.asked.toStdString() << ", given "
        << a.given.toStdString() << (a.right ? ", right}" : ", wrong}");
}

} // namespace platform
