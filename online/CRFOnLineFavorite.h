#pragma once

#include "online/CRFOnLineJob.h"

// Counts one download of a program: GET FavoriteURL with id; the answer is read and dropped.
class CRFOnLineFavorite : public CRFOnLineJob
{
public:
    static const juce::String FAVORITEPATH;

    explicit CRFOnLineFavorite (const juce::String& programId);

    JobStatus runJob() override;
    juce::URL CreateURL() const;

private:
    const juce::String m_sProgramID;
};
