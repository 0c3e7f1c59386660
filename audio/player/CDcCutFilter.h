#pragma once

// First-order DC blocker per channel (y = R y1 + x - x1); mode 0 passes the samples unchanged.
// Mode and rate changes come while no block runs.
class CDcCutFilter
{
public:
    explicit CDcCutFilter (unsigned short channels) noexcept : m_usNumChannels (channels < 4 ? channels : 4) {}

    void SetDcCutMode (int mode) noexcept;
    int GetDcCutMode() const noexcept { return m_iMode; }
    void SetSampleRate (unsigned int rate) noexcept;
    float GetFeedback() const noexcept { return m_fR; }
    void Process (float** channels, unsigned int frames) noexcept;

private:
    void SelectFeedback() noexcept;

    unsigned int m_uSampleRate = 44100;
    int m_iMode = 0;
    float m_fR = 1.0f;
    float m_afPrevIn[4] {};
    float m_afPrevOut[4] {};
    unsigned short m_usNumChannels;
};
