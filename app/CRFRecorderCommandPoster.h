#pragma once

#include "audio/recorder/CRFAudioRecorder.h"

#include <juce_events/juce_events.h>

#include <functional>

// Carries the recorder's commands (command 200: the length limit was reached) from its writer
// thread to the message thread and performs them there through the handler the command layer
// installs (the application's: the command manager). A command that arrives with no handler is
// logged and dropped; none is delivered once the poster is gone.
// Threads: PostRecorderCommand from any thread; SetHandler and destruction on the message thread.
class CRFRecorderCommandPoster final : public CRFRecorderCommandSink
{
public:
    using Handler = std::function<void (int commandId)>;

    CRFRecorderCommandPoster();
    ~CRFRecorderCommandPoster() override;

    void SetHandler (Handler handler);
    void PostRecorderCommand (int commandId) override;

private:
    void Perform (int commandId);

    Handler m_handler;
    juce::WeakReference<CRFRecorderCommandPoster>::Master masterReference;
    friend class juce::WeakReference<CRFRecorderCommandPoster>;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFRecorderCommandPoster)
};
