#pragma once

class CRFAuditionManager;

// Observer of the audition riff player; events arrive on the thread that started or stopped it.
class CRFAuditionManagerListener
{
public:
    virtual ~CRFAuditionManagerListener() = default;
    virtual void OnRFAuditionManagerPlayStarted (CRFAuditionManager*) {}
    virtual void OnRFAuditionManagerPlayStopped (CRFAuditionManager*) {}
};
