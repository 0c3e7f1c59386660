#pragma once

class CRFAudioFileConverter;

// Observer of conversions; told on the converter's thread at the end of every run that wrote.
class CRFAudioFileConverterListener
{
public:
    virtual ~CRFAudioFileConverterListener() = default;
    virtual void OnRFAudioFileConverterFinished (CRFAudioFileConverter*) {}
};
