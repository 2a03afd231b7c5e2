#include "platform/recognition/qtmicrophone.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace platform;

// Works with or without an input device: without one nothing starts and
// stop gives an empty utterance; with one, what was taken in comes back as
// 16 kHz mono.
TEST(QtMicrophone, ListensOnlyWithAnInputDeviceAndGivesSixteenKilohertzMono)
{
    QtMicrophone microphone;
    EXPECT_FALSE(microphone.isListening());
    EXPECT_TRUE(microphone.stop().samples.isEmpty());

    microphone.start();
    EXPECT_EQ(microphone.isListening(), microphone.available());
    QCoreApplication::processEvents();
    const PcmBuffer heard = microphone.stop();
    EXPECT_FALSE(microphone.isListening());
    EXPECT_EQ(heard.sampleRate, 16000);
    EXPECT_EQ(heard.channels, 1);
    EXPECT_EQ(heard.samples.size() % 2, 0);
    if (!microphone.available()) {
        EXPECT_TRUE(heard.samples.isEmpty());
    }
}
