// Save: the library document written straight from the tree, and the tree's element form.
#include "library/CRFLibraryManager.h"

#include "base/CHVLSafeFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace
{
// Writes the library document byte for byte as juce::XmlElement::writeTo with the default format
// would write the element tree of the library (two-space indents, CR LF line ends, attributes
// wrapped once a line's attributes pass 60 bytes, characters outside a plain set as numeric
// references), straight from the nodes: no copy of the tree is made.
class DocumentWriter
{
public:
    static constexpr int kLineWrap = 60;
    static constexpr const char* kNewLine = "\r\n";

    std::string text;

    // Reserves room for a document of about the given size, so the text is not copied as it grows.
    explicit DocumentWriter (size_t expectedBytes) { text.reserve (std::max (expectedBytes + expectedBytes / 8, size_t (1) << 20)); }

    void header() { text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"; }

    // An element and what is below it; the caller has written the indentation.
    void element (const juce::XmlElement& e, int indent)
    {
        if (e.isTextElement())
            return escape (e.getText(), false);

        Tag tag (*this, e.getTagName(), indent);

        for (int i = 0; i < e.getNumAttributes(); ++i)
            tag.attribute (e.getAttributeName (i), e.getAttributeValue (i));

        for (auto* child : e.getChildIterator())
            tag.child (*child);
    }

    // A node as the library writes it: an original with its element's attributes and children,
    // an alias with its own identifier only; both with OriginalID, the node's children first.
    void node (CRFLibData& node, int indent, bool isRoot)
    {
        const auto* xml = node.GetXml();

        if (xml == nullptr)
            return;

        Tag tag (*this, xml->getTagName(), indent);
        const auto originalID = node.GetOriginalID().toString();

        if (node.IsOriginal())
        {
            const bool dropPresetsFlag = isRoot && xml->hasTagName ("Libraries");
            bool wroteOriginalID = false;

            for (int i = 0; i < xml->getNumAttributes(); ++i)
            {
                const auto& name = xml->getAttributeName (i);

                if (name == "OriginalID")
                {
                    tag.attribute (name, originalID);
                    wroteOriginalID = true;
                }
                else if (! (dropPresetsFlag && name == "RequirePresets"))
                    tag.attribute (name, xml->getAttributeValue (i));
            }

            if (! wroteOriginalID)
                tag.attribute ("OriginalID", originalID);
        }
        else
        {
            tag.attribute ("ID", node.GetID().toString());
            tag.attribute ("OriginalID", originalID);
        }

        for (int i = 0; i < node.GetNumChildren(); ++i)
            tag.childNode (*node.GetChild (i));

        if (node.IsOriginal())
            for (auto* child : xml->getChildIterator())
                tag.child (*child);
    }

    // An element being written: its start tag, then its children, then its end on destruction.
    class Tag
    {
    public:
        Tag (DocumentWriter& w, const juce::String& name, int indent)
            : m_w (w), m_name (name), m_indent (indent), m_attributeIndent ((size_t) (indent + name.length() + 1))
        {
            m_w.text += '<';
            m_w.text += m_name.toRawUTF8();
        }

        ~Tag()
        {
            if (! m_hasChildren)
            {
                m_w.text += "/>";
                return;
            }

            if (! m_lastWasText)
            {
                m_w.text += kNewLine;
                m_w.text.append ((size_t) m_indent, ' ');
            }

            m_w.text += "</";
            m_w.text += m_name.toRawUTF8();
            m_w.text += '>';
        }

        void attribute (const juce::String& name, const juce::String& value)
        {
            if (m_lineLength > kLineWrap)
            {
                m_w.text += kNewLine;
                m_w.text.append (m_attributeIndent, ' ');
                m_lineLength = 0;
            }

            const auto start = m_w.text.size();
            m_w.text += ' ';
            m_w.text += name.toRawUTF8();
            m_w.text += "=\"";
            m_w.escape (value, true);
            m_w.text += '"';
            m_lineLength += m_w.text.size() - start;
        }

        void child (const juce::XmlElement& e)
        {
            if (e.isTextElement())
            {
                beginChildren();
                m_w.escape (e.getText(), false);
                m_lastWasText = true;
                return;
            }

            m_w.element (e, beginChildElement());
            m_lastWasText = false;
        }

        void childNode (CRFLibData& node, bool isRoot = false)
        {
            m_w.node (node, beginChildElement(), isRoot);
            m_lastWasText = false;
        }

    private:
        void beginChildren()
        {
            if (! m_hasChildren)
                m_w.text += '>';
            m_hasChildren = true;
        }

        // Starts a child element's line; its indentation.
        int beginChildElement()
        {
            beginChildren();

            if (m_lastWasText)
                return 0;

            m_w.text += kNewLine;
            m_w.text.append ((size_t) (m_indent + 2), ' ');
            return m_indent + 2;
        }

        DocumentWriter& m_w;
        const juce::String m_name;
        const int m_indent;
        const size_t m_attributeIndent;
        size_t m_lineLength = 0;
        bool m_hasChildren = false;
        bool m_lastWasText = false;
    };

private:
    static bool isPlain (juce::uint32 c) noexcept
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
               || (c < 128 && std::strchr (" .,;:-()_+=?!$#@[]/|*%~{}'\\", (int) c) != nullptr && c != 0);
    }

    void escape (const juce::String& value, bool inAttribute)
    {
        static const auto plain = []
        {
            std::array<bool, 128> table {};
            for (juce::uint32 c = 1; c < 128; ++c)
                table[c] = isPlain (c);
            return table;
        }();

        for (auto p = value.getCharPointer();;)
        {
            const auto c = (juce::uint32) p.getAndAdvance();

            if (c == 0)
                return;

            if (c < 128 && plain[c])
            {
                text += (char) c;
                continue;
            }

            switch (c)
            {
                case '&': text += "&amp;"; break;
                case '"': text += "&quot;"; break;
                case '>': text += "&gt;"; break;
                case '<': text += "&lt;"; break;
                case '\n':
                case '\r':
                    if (! inAttribute)
                    {
                        text += (char) c;
                        break;
                    }
                    [[fallthrough]];
                default:
                    text += "&#";
                    text += std::to_string ((int) c);
                    text += ';';
                    break;
            }
        }
    }
};
} // namespace

std::unique_ptr<juce::XmlElement> CRFLibraryManager::CreateDocument()
{
    const juce::ScopedLock tree (GetTreeLock());
    auto doc = std::make_unique<juce::XmlElement> ("Root");
    auto* version = doc->createNewChildElement ("Version");
    version->setAttribute ("Version", kLibraryVersion);
    version->setAttribute ("SaveCount", juce::String (++m_iSaveCount));

    if (m_pRoot != nullptr)
        CreateXmlFromDataTree (m_pRoot, doc.get());

    if (auto* libraries = doc->getChildByName ("Libraries"))
        libraries->removeAttribute ("RequirePresets");

    return doc;
}

void CRFLibraryManager::CreateXmlFromDataTree (CRFLibData* node, juce::XmlElement* parent)
{
    parent->addChildElement (CreateElementForNode (node));
}

juce::XmlElement* CRFLibraryManager::CreateElementForNode (CRFLibData* node)
{
    juce::XmlElement* element = nullptr;

    if (node->IsOriginal())
    {
        element = new juce::XmlElement (*node->GetXml());
    }
    else
    {
        element = new juce::XmlElement (node->GetXml()->getTagName());
        element->setAttribute ("ID", node->GetID().toString());
    }

    element->setAttribute ("OriginalID", node->GetOriginalID().toString());

    // Appending walks the child list; prepending from the last child keeps the save linear.
    for (int i = node->GetNumChildren(); --i >= 0;)
        element->prependChildElement (CreateElementForNode (node->GetChild (i)));

    return element;
}

bool CRFLibraryManager::Save (const juce::String& path)
{
    const juce::ScopedLock singleton (sm_mCritical);

    Notify ([] (CRFLibraryListener& l, CRFLibraryManager* m) { l.OnRFLibraryAboutToSave (m); });

    DocumentWriter writer (m_uDocumentBytes);
    {
        const juce::ScopedLock tree (GetTreeLock());
        writer.header();
        {
            DocumentWriter::Tag root (writer, "Root", 0);
            juce::XmlElement version ("Version");
            version.setAttribute ("Version", kLibraryVersion);
            version.setAttribute ("SaveCount", juce::String (++m_iSaveCount));
            root.child (version);

            if (m_pRoot != nullptr)
                root.childNode (*m_pRoot, true);
        }
        writer.text += DocumentWriter::kNewLine;
    }

    // The library holds the user's paths and programs: owner-only, like the preferences.
    const juce::File target (path);
    target.getParentDirectory().createDirectory();
    m_uDocumentBytes = writer.text.size();
    return CHVLSafeFile::WriteOwnerOnly (target, writer.text.data(), writer.text.size());
}

bool CRFLibraryManager::SaveLibraryAndDeleteCache()
{
    if (! Save (getIIILibraryFilePath()))
        return false;

    juce::File (getIIILibraryCacheFilePath()).deleteFile();
    return true;
}
