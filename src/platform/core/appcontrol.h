#pragma once
// Ending the program. The program ends "at once, without unloading its
// windows": no Unload handler runs and nothing more is shown.

namespace platform {

class AppControl {
public:
    virtual ~AppControl() = default;
    virtual void end(int exitCode = 0) = 0;
    virtual bool ended() const = 0;
};

// Flushes standard streams and leaves the process immediately.
class ProcessAppControl final : public AppControl {
public:
    void end(int exitCode = 0) override;
    bool ended() const override { return false; }
};

} // namespace platform
