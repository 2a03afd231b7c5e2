/*
 * Asks the PulseAudio server, synchronously, for its default source: its name, its description and
 * the sink it monitors, if any. defaultSoundSource runs a private main loop for at most one
 * second. onState requests the server info once connected; onServerInfo records the default
 * source's name and requests that source's info; onSourceInfo fills in the rest. Query.pending
 * counts outstanding steps, which are the connection plus each operation started. The loop ends
 * when pending reaches zero, on failure or on timeout, and returns whatever was found.
 * describeSource turns the result into one sentence.
 */
#include "platform/recognition/soundsource.h"

#include <pulse/pulseaudio.h>

#include <chrono>

namespace platform {

namespace {

struct Query {
    pa_mainloop *loop = nullptr;
    pa_context *context = nullptr;
    SoundSource found;
    int pending = 0;
    bool failed = false;
};

// A nonzero eol marks the end of the reply, so pending drops there and only there.
void onSourceInfo(pa_context *, const pa_source_info *info, int eol, void *data)
{
    auto *q = static_cast<Query *>(data);
    if (eol) {
        --q->pending;
        return;
    }
    if (!info)
        return;
    q->found.description = QString::fromUtf8(info->description ? info->description : "");
    // PA_INVALID_INDEX means the source monitors no sink; "?" keeps monitorOf non-empty when a
    // monitor has no sink name.
    if (info->monitor_of_sink != PA_INVALID_INDEX)
        q->found.monitorOf = QString::fromUtf8(info->monitor_of_sink_name ? info->monitor_of_sink_name : "?");
}

void onServerInfo(pa_context *context, const pa_server_info *info, void *data)
{
    auto *q = static_cast<Query *>(data);
    // pending drops before info is checked, so a missing reply still completes the count.
    --q->pending;
    if (!info || !info->default_source_name)
        return;
    q->found.name = QString::fromUtf8(info->default_source_name);
    // pending rises only when the operation actually started.
    if (pa_operation *op = pa_context_get_source_info_by_name(context, info->default_source_name, onSourceInfo, q)) {
        ++q->pending;
        pa_operation_unref(op);
    }
}

void onState(pa_context *context, void *data)
{
    auto *q = static_cast<Query *>(data);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        if (pa_operation *op = pa_context_get_server_info(context, onServerInfo, q)) {
            ++q->pending;
            pa_operation_unref(op);
        } else {
            // With no operation started, nothing would lower pending again, so the query is marked
            // failed to end the loop.
            q->failed = true;
        }
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        q->failed = true;
        break;
    default:
        break;
    }
}

} // namespace

SoundSource defaultSoundSource()
{
    Query q;
    q.loop = pa_mainloop_new();
    if (!q.loop)
        return {};
    q.context = pa_context_new(pa_mainloop_get_api(q.loop), "Zorbelle");
    if (q.context) {
        pa_context_set_state_callback(q.context, onState, &q);
        // PA_CONTEXT_NOAUTOSPAWN keeps this query from starting a server.
        if (pa_context_connect(q.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
            // Connecting counts as the first thing awaited.
            ++q.pending;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
            bool connected = false;
            while (!q.failed && std::chrono::steady_clock::now() < until) {
                // The connection's count keeps pending above zero until the loop itself sees
                // READY; the connected flag makes sure it is lowered only once.
                if (!connected && pa_context_get_state(q.context) == PA_CONTEXT_READY) {
                    connected = true;
                    --q.pending;
                }
                if (connected && q.pending == 0)
                    break;
                // The 20000 microsecond timeout wakes the loop at least every 20 ms so the
                // deadline is checked.
                if (pa_mainloop_prepare(q.loop, 20000) < 0 || pa_mainloop_poll(q.loop) < 0
                    || pa_mainloop_dispatch(q.loop) < 0)
                    break;
            }
            pa_context_disconnect(q.context);
        }
        pa_context_unref(q.context);
    }
    pa_mainloop_free(q.loop);
    // After a timeout or failure, this may be only partly filled, or empty.
    return q.found;
}

QString describeSource(const SoundSource &source)
{
    if (source.name.isEmpty())
        return QStringLiteral("the sound server has no default source");
    QString line = QStringLiteral("the default source \"%1\"").arg(source.name);
    if (!source.description.isEmpty())
        line += QStringLiteral(" (%1)").arg(source.description);
    if (!source.monitorOf.isEmpty())
        line += QStringLiteral(" is the monitor of the output \"%1\", not a microphone").arg(source.monitorOf);
    return line;
}

} // namespace platform
