#pragma once
// The default audio input through Qt Multimedia. It asks for 16 kHz mono
// 16-bit sound and converts whatever the device gives instead.

#include "platform/listening/recognizer.h"

#include <memory>

namespace platform {

class QtMicrophone final : public Microphone {
    Q_OBJECT
public:
    explicit QtMicrophone(QObject *parent = nullptr);
    ~QtMicrophone() override;

    // False when the system has no input device.
    bool available() const override;
    // Starts taking in sound from the default input device; does nothing
    // without one or while already listening.
    void start() override;
    // Stops and returns what was heard as 16 kHz mono (empty when nothing
    // was started).
    PcmBuffer stop() override;
    // What was heard at the device's own rate and channels.
    PcmBuffer stopUnconverted() override;
    bool isListening() const override;
    // The sound server's default source: its name, its description, and
    // whether it is an output's monitor, which Qt does not take as an input.
    QString describeInput() const override;
    // The input device that the last start() opened (its id), or empty.
    QString lastDevice() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace platform
