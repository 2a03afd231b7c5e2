#pragma once
// What the code under test printed on standard error while `work` ran.

#include <QString>

#include <functional>

namespace testing_support {

QString captureStderr(const std::function<void()> &work);

} // namespace testing_support
