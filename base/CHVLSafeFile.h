#pragma once

#include <juce_core/juce_core.h>

#include <sys/types.h>

// Writes a file the user would miss: into a temporary file in the same folder, flushed to disk,
// then renamed over the target, so an interrupted or failed write leaves the old file whole.
// The temporary file is named "." + target name + ".tmp" + a random suffix; one left by a
// process that died while writing is removed by RemoveLeftovers.
// One object belongs to one thread; the static functions may run on any thread.
class CHVLSafeFile
{
public:
    // Creates the temporary file beside target with the given permission bits (before umask
    // for anything but the owner-only default). IsOpen() tells whether that worked.
    explicit CHVLSafeFile (const juce::File& target, mode_t mode = 0600);
    // Discards the temporary file unless Commit succeeded.
    ~CHVLSafeFile();

    bool IsOpen() const noexcept { return m_fd >= 0; }
    // The descriptor of the temporary file, positioned at its start; -1 when not open.
    int GetDescriptor() const noexcept { return m_fd; }
    const juce::File& GetTemporaryFile() const noexcept { return m_temp; }

    // Appends all bytes; false (and the object is then failed) on any error.
    bool Write (const void* data, size_t numBytes);
    // Marks the write as failed: Commit will refuse and the target stays as it was.
    void Fail() noexcept { m_bFailed = true; }

    // Flushes the temporary file (by its name, so content written through another handle
    // counts too), closes it and renames it over the target. False when the target was not
    // replaced; the temporary file is then gone as well.
    bool Commit();
    // Closes and deletes the temporary file; the target is left alone.
    void Discard();

    // One call for a whole file, created owner-only (mode 0600).
    static bool WriteOwnerOnly (const juce::File& target, const void* data, size_t numBytes);
    // Deletes temporary files of target that an interrupted write left behind; returns how many.
    static int RemoveLeftovers (const juce::File& target);

private:
    juce::File m_target, m_temp;
    int m_fd = -1;
    bool m_bFailed = false;
    bool m_bDone = false;

    JUCE_DECLARE_NON_COPYABLE (CHVLSafeFile)
};
