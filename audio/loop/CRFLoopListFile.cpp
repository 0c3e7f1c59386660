/*
 * Loads and saves XML list documents, starting one from a template resource when its file is
 * missing or rejected. Load hands back the parsed template and leaves the disk copy to an
 * asynchronous task, whose future is kept in a map keyed by full path. Load and Save first wait
 * for the task of their own file, so a late template copy cannot overwrite newer content.
 */
#include "audio/loop/CRFLoopListFile.h"

#include "base/CHVLPath.h"
#include "base/CHVLResource.h"
#include "base/CHVLSafeFile.h"
#include "base/CHVLXml.h"

#include <future>
#include <map>
#include <mutex>
#include <vector>

namespace
{
// Loads twice: the first call passes no buffer and fetches the size, the second fills a buffer of
// that size. The result is cut to the count actually read; a negative count gives an empty vector.
std::vector<unsigned char> ReadTemplate (const juce::String& templateName)
{
    const CHVLResource* resource = CHVLResource::GetInstance();
    if (resource == nullptr)
        return {};

    int size = 0;
    resource->Load (templateName, "xml", nullptr, 0, &size);
    if (size <= 0)
        return {};

    std::vector<unsigned char> bytes (static_cast<size_t> (size));
    const int read = resource->Load (templateName, "xml", bytes.data(), size, nullptr);
    bytes.resize (static_cast<size_t> (std::max (0, read)));
    return bytes;
}

// Template copies still being written, by file. A durable write can take a second on a busy disk,
// so a first start does not wait for it; the next load or save of the same file does.
std::mutex g_pendingLock;
std::map<juce::String, std::shared_future<void>> g_pending;

void WaitForPendingWrite (const juce::File& file)
{
    std::shared_future<void> pending;
    {
        const std::lock_guard<std::mutex> guard (g_pendingLock);
        const auto found = g_pending.find (file.getFullPathName());
        if (found == g_pending.end())
            return;
        // The future is taken out under the lock but waited for outside it, so a slow write holds
        // up no other file.
        pending = found->second;
        g_pending.erase (found);
    }
    pending.wait();
}
} // namespace

std::unique_ptr<juce::XmlElement> CRFLoopListFile::Load (const juce::File& file, const juce::String& templateName,
                                                         const std::function<bool (const juce::XmlElement&)>& outdated)
{
    WaitForPendingWrite (file);

    bool replace = ! file.existsAsFile();
    if (! replace && outdated)
        if (auto current = CHVLXml::ParseFile (file))
            replace = outdated (*current);

    if (! replace)
        return CHVLXml::ParseFile (file);

    auto bytes = std::make_shared<std::vector<unsigned char>> (ReadTemplate (templateName));
    // Without template bytes the existing file is still used, even one that outdated() rejected.
    if (bytes->empty())
        return CHVLXml::ParseFile (file);

    // The document comes from the template itself; its copy reaches the file in the background.
    auto document = CHVLXml::Parse (bytes->data(), bytes->size());
    // Both captures own their data because the task can outlive this call. The future must be
    // kept: destroying the last one from std::async waits for its task, which would make Load wait
    // for the disk.
    auto write = std::async (std::launch::async, [file, bytes] {
                     CHVLSafeFile::WriteOwnerOnly (file, bytes->data(), bytes->size());
                 }).share();
    const std::lock_guard<std::mutex> guard (g_pendingLock);
    g_pending[file.getFullPathName()] = std::move (write);
    return document;
}

bool CRFLoopListFile::Save (const juce::File& file, const juce::XmlElement& document)
{
    WaitForPendingWrite (file);
    const juce::String text = document.toString();
    return CHVLSafeFile::WriteOwnerOnly (file, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

void CRFLoopListFile::WaitForWrites()
{
    std::map<juce::String, std::shared_future<void>> pending;
    {
        const std::lock_guard<std::mutex> guard (g_pendingLock);
        pending.swap (g_pending);
    }
    for (auto& [path, write] : pending)
        write.wait();
}

juce::File CRFLoopListFile::InApplicationData (const juce::String& name)
{
    return juce::File (CHVLPath::GetApplicationDataPath (true, true, "Pexa", "Riffolo")).getChildFile (name);
}
