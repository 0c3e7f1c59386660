/*
 * Keeps one XML document in memory between a load and a save. createFile picks the path and must
 * run before Load, because Load and Save act on the path it stored. The attribute calls then read
 * or change the document under the class lock, which also guards the path and the keep flag. The
 * destructor saves a document that is still held, so changes made after the last Save are written
 * then.
 */
#include "update/checker/CVersion.h"

#include "base/CHVLNumber.h"
#include "base/CHVLPath.h"
#include "base/CHVLSafeFile.h"
#include "base/CHVLXml.h"

#include <fcntl.h>
#include <unistd.h>

namespace
{
constexpr size_t kMaxVersionFileBytes = size_t (1) << 20;

CHVLXml::Limits versionLimits()
{
    // Only the size limit is set here, to 1,048,576 bytes; the other limits keep their defaults.
    CHVLXml::Limits limits;
    limits.maxBytes = kMaxVersionFileBytes;
    return limits;
}

// Creates the file only when nothing of that name exists, so a file another program wrote
// meanwhile is never replaced.
bool createNewFile (const juce::File& file, const juce::MemoryBlock& bytes)
{
    // O_EXCL makes the test for an existing name and the creation one step, so no other program
    // can get in between. Mode 0600 lets only the owner read and write, and O_CLOEXEC keeps the
    // descriptor out of programs started later.
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;

    const char* data = static_cast<const char*> (bytes.getData());
    size_t left = bytes.getSize();
    bool ok = true;
    while (left > 0 && ok)
    {
        // One write may take fewer bytes than asked: of 5000 bytes, 4096 taken leaves 904 for the
        // next round. A result of 0 or -1 ends the loop as a failure.
        const ssize_t written = ::write (fd, data, left);
        ok = written > 0;
        if (ok)
        {
            data += written;
            left -= size_t (written);
        }
    }
    // The close stands first so that it also runs after a failed write; with the operands swapped
    // the descriptor would stay open.
    ok = (::close (fd) == 0) && ok;
    if (! ok)
        file.deleteFile();
    return ok;
}
} // namespace

void CVersion::createFile (const juce::String& company, const juce::String& name)
{
    const juce::ScopedLock lock (sm_mCritical);
    m_fFile = juce::File (CHVLPath::GetApplicationDataPath (true, true, company, name + ".xml"));
    // rmdir removes the folder only when it is empty.
    if (m_fFile.isDirectory())
        ::rmdir (m_fFile.getFullPathName().toRawUTF8());
}

void CVersion::Load()
{
    const juce::ScopedLock lock (sm_mCritical);
    if (m_fFile.existsAsFile())
    {
        juce::String error;
        // After a failed parse the root is null: the setters then do nothing, the getters return
        // their defaults and Save refuses, so the unreadable file stays as it is.
        m_pRoot = CHVLXml::ParseFile (m_fFile, &error, versionLimits());
    }
    else
    {
        // Also when a non-empty folder stands in the way: the write at exit then fails.
        m_pRoot = std::make_unique<juce::XmlElement> ("Version");
    }
}

juce::MemoryBlock CVersion::Serialise (const juce::XmlElement& root)
{
    juce::XmlElement::TextFormat format;
    format.newLineChars = "\r\n";
    const juce::String text = root.toString (format);
    // The block copies the bytes, so it outlives the local text. The count leaves out the
    // terminating zero.
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

bool CVersion::Save()
{
    const juce::ScopedLock lock (sm_mCritical);
    // A default File means that no path was chosen yet.
    if (m_pRoot == nullptr || m_fFile == juce::File())
        return false;

    const auto bytes = Serialise (*m_pRoot);
    if (m_bKeepExistingFile)
        return createNewFile (m_fFile, bytes);
    return CHVLSafeFile::WriteOwnerOnly (m_fFile, bytes.getData(), bytes.getSize());
}

void CVersion::SetKeepExistingFile (bool keep)
{
    const juce::ScopedLock lock (sm_mCritical);
    m_bKeepExistingFile = keep;
}

juce::String CVersion::GetStringAttribute (const juce::String& name, const juce::String& defaultValue) const
{
    const juce::ScopedLock lock (sm_mCritical);
    return m_pRoot != nullptr ? m_pRoot->getStringAttribute (name, defaultValue) : defaultValue;
}

int CVersion::GetIntAttribute (const juce::String& name, int defaultValue) const
{
    const juce::ScopedLock lock (sm_mCritical);
    return m_pRoot != nullptr ? CHVLNumber::ReadIntAttribute (*m_pRoot, name, defaultValue) : defaultValue;
}

double CVersion::GetDoubleAttribute (const juce::String& name, double defaultValue) const
{
    const juce::ScopedLock lock (sm_mCritical);
    return m_pRoot != nullptr ? m_pRoot->getDoubleAttribute (name, defaultValue) : defaultValue;
}

bool CVersion::GetBoolAttribute (const juce::String& name, bool defaultValue) const
{
    const juce::ScopedLock lock (sm_mCritical);
    return m_pRoot != nullptr ? m_pRoot->getBoolAttribute (name, defaultValue) : defaultValue;
}

void CVersion::SetAttribute (const juce::String& name, const juce::String& value)
{
    const juce::ScopedLock lock (sm_mCritical);
    if (m_pRoot != nullptr)
        m_pRoot->setAttribute (name, value);
}

void CVersion::SetAttribute (const juce::String& name, int value)
{
    const juce::ScopedLock lock (sm_mCritical);
    if (m_pRoot != nullptr)
        m_pRoot->setAttribute (name, value);
}

void CVersion::SetAttribute (const juce::String& name, double value)
{
    const juce::ScopedLock lock (sm_mCritical);
    if (m_pRoot != nullptr)
        m_pRoot->setAttribute (name, value);
}

juce::File CVersion::GetFile() const
{
    const juce::ScopedLock lock (sm_mCritical);
    return m_fFile;
}

bool CVersion::HasDocument() const
{
    const juce::ScopedLock lock (sm_mCritical);
    return m_pRoot != nullptr;
}

CVersion::~CVersion()
{
    if (m_pRoot != nullptr)
        Save();
}
