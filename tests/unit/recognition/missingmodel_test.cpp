#include "platform/recognition/deferredrecognizer.h"
#include "platform/speech/synthesizer.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Without the acoustic model the program still runs: nothing is heard, and
// the package that brings the model is named once.
TEST(DeferredRecognizer, WithoutTheModelHearsNothingAndNamesThePackageOnce)
{
    SphinxRecognizer::Options options;
    options.modelDir = QStringLiteral("/nonexistent/pocketsphinx-model");
    DeferredRecognizer recognizer(options);
    const PcmBuffer speech = Synthesizer::speak(QStringLiteral("bingo")).pcm;
    testing::internal::CaptureStderr();
    recognizer.setCommands({{QStringLiteral("bingo"), QStringLiteral("...bingo...")}});
    EXPECT_TRUE(recognizer.recognize(speech).isEmpty());
    EXPECT_TRUE(recognizer.recognize(speech).isEmpty());
    const std::string said = testing::internal::GetCapturedStderr();
    const auto at = said.find("pocketsphinx-en-us");
    ASSERT_NE(at, std::string::npos) << said;
    EXPECT_EQ(said.find("pocketsphinx-en-us", at + 1), std::string::npos) << said;
}

} // namespace
