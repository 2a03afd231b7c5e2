#pragma once
// The mix of every channel's voice as one stream of frames numbered from the
// start. Each channel's share of the last frames handed out is kept, so that
// frames already queued at the sound server can be mixed again when a
// channel changes its voice: the new voice starts inside the queue instead
// of behind it, while the other channels' shares stay exactly as they were
// (the music goes on without a skip).

#include "platform/audio/pcmconverter.h"

#include <QtGlobal>

#include <map>
#include <memory>
#include <vector>

namespace platform {

class MixTimeline {
public:
    // What happened to a voice, at a frame of the stream.
    struct Event {
        int channel = 0;
        quint64 id = 0;
        qint64 frame = 0;
        bool ended = false; // false: its first sample; true: the frame after its last
    };

    // `width` samples a frame; the last `historyFrames` frames can be mixed again.
    MixTimeline(int width, int historyFrames);

    int addChannel();
    // Its voice stops; its share of frames already handed out is forgotten.
    void removeChannel(int channel);

    // Replaces the channel's voice (null: silence) from frame `from` on,
    // clamped to the frames that can still be mixed again. The frames from
    // there to end() are mixed again into `again` (which end() does not
    // move past); returns where they start.
    qint64 setVoice(int channel, std::unique_ptr<PcmConverter> voice, quint64 id, qint64 from,
                    std::vector<qint16> &again);

    // Mixes the next `frames` frames into `out` (width * frames samples).
    void mix(qint16 *out, int frames);

    // Frames handed out so far.
    qint64 end() const { return end_; }
    int width() const { return width_; }
    // A channel has a voice.
    bool sounding() const;
    // The events since last taken, in order.
    std::vector<Event> takeEvents();

private:
    struct Channel {
        std::unique_ptr<PcmConverter> voice;
        quint64 id = 0;
        bool started = false;
        std::vector<qint16> share; // a ring of its last frames, indexed by frame % history
    };

    // Renders the channel's voice into its share for frames [from, from + frames).
    void render(int channel, Channel &c, qint64 from, int frames);
    // Sums the shares over [from, from + frames) into out.
    void sum(qint16 *out, qint64 from, int frames) const;

    int width_;
    int history_;
    qint64 end_ = 0;
    int nextChannel_ = 1;
    std::map<int, Channel> channels_;
    std::vector<qint16> scratch_;
    std::vector<Event> events_;
};

} // namespace platform
