#pragma once
// An open-file dialog for window tests: records what it was asked and
// answers from a queue (then: cancelled).

#include "platform/dialogs/filedialog.h"

#include <QStringList>

#include <deque>
#include <optional>

namespace testing_support {

class FakeFileDialog final : public platform::FileDialogService {
public:
    std::optional<QString> openfile(const QString &filter, int filterIndex) override
    {
        filters << filter;
        indexes << filterIndex;
        std::optional<QString> answer;
        if (!answers.empty()) {
            answer.swap(answers.front());
            answers.pop_front();
        }
        return answer;
    }
    std::deque<std::optional<QString>> answers;
    QStringList filters;
    QList<int> indexes;
};

} // namespace testing_support
