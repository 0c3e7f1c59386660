/*
 * Holds the version entries as an XML element in memory. createFile fixes the path, Load fills the
 * element from that file and the destructor writes it back, so createFile has to run before Load.
 * SetAttribute and GetAttribute touch only the memory copy in between.
 */
#include "app/CVersion.h"

#include "base/CHVLPath.h"
#include "base/CHVLResource.h"
#include "base/CHVLSafeFile.h"
#include "base/CHVLXml.h"

void CVersion::createFile (const juce::String& company, const juce::String& name)
{
    const juce::File folder (CHVLPath::GetApplicationDataPath (true, true, company, {}));
    folder.createDirectory();
    m_file = folder.getChildFile (name + ".xml");
    if (m_file.isDirectory())
        m_file.deleteRecursively();
}

void CVersion::Load()
{
    if (! m_bTemplateLoaded)
    {
        m_bTemplateLoaded = true;
        if (CHVLResource::GetInstance() != nullptr)
            m_pTemplate = CHVLResource::GetInstance()->LoadXml ("Version_Template", "xml");
    }

    auto document = m_file.existsAsFile() ? CHVLXml::ParseFile (m_file) : nullptr;
    if (document == nullptr || ! document->hasTagName ("Version"))
        document = std::make_unique<juce::XmlElement> ("Version");

    // The file is parsed before the lock is taken, so other threads wait only for the pointer
    // swap. The swap replaces the whole document: entries set before Load are lost.
    const juce::ScopedLock lock (ObtainCriticalSection());
    m_pDocument = std::move (document);
}

void CVersion::SetAttribute (const juce::String& name, const juce::String& value)
{
    const juce::ScopedLock lock (ObtainCriticalSection());
    if (m_pDocument == nullptr)
        m_pDocument = std::make_unique<juce::XmlElement> ("Version");
    m_pDocument->setAttribute (name, value);
}

juce::String CVersion::GetAttribute (const juce::String& name)
{
    const juce::ScopedLock lock (ObtainCriticalSection());
    return m_pDocument != nullptr ? m_pDocument->getStringAttribute (name) : juce::String();
}

CVersion::~CVersion()
{
    // With no document, or no path from createFile, nothing is written and a file already on disk
    // keeps its contents.
    if (m_pDocument == nullptr || m_file == juce::File())
        return;
    juce::XmlElement::TextFormat format;
    format.newLineChars = "\r\n";
    const auto text = m_pDocument->toString (format);
    const auto utf8 = text.toStdString();
    if (! CHVLSafeFile::WriteOwnerOnly (m_file, utf8.data(), utf8.size()))
        juce::Logger::writeToLog ("Riffolo: the version file could not be written: " + m_file.getFullPathName());
}
