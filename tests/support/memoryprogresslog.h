#pragma once
// A progress log that keeps its answers in memory, for window tests.

#include "platform/store/progresslog.h"

#include <QVector>

namespace testing_support {

class MemoryProgressLog final : public platform::ProgressLog {
public:
    void record(const platform::Answer &answer) override { answers.push_back(answer); }
    QVector<platform::Answer> answers;
};

} // namespace testing_support
