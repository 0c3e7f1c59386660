#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

// Where the body pane puts each control on a model's picture: the user's "EffectControlPositions.xml"
// in the application data folder when it exists and parses, else the bundle's "EffectControlPositions".
// One element per model (its short name without blanks, apostrophes and slashes) with integer
// attributes <Parameter>_X/_Y and Power<k>_X/_Y. The user file is read again only when its
// modification time or size changes. Message thread only.
class CRFEffectControlPositions
{
public:
    // The user file in the application data folder.
    CRFEffectControlPositions();
    explicit CRFEffectControlPositions (const juce::File& userFile);

    // The document in force, or null when neither the user file nor the bundle gives one.
    const juce::XmlElement* GetDocument();

    // The position of a control of a model; fallback when there is no document or the document
    // has no element for the model; a missing attribute gives 0.
    juce::Point<int> GetPosition (const juce::String& modelShortName, const juce::String& controlName,
                                  juce::Point<int> fallback);

    // The name as an element or attribute name: blanks, apostrophes and slashes removed.
    static juce::String PlainName (const juce::String& name);

    // How often the user file was parsed (for checks of the cache).

private:
    friend struct CRFEffectControlPositionsTestAccess; // tests count the user file's reads

    juce::File m_userFile;
    std::unique_ptr<juce::XmlElement> m_pUserDoc;
    juce::Time m_userTime;
    juce::int64 m_iUserSize = -1;
    bool m_bUserChecked = false;
    std::unique_ptr<juce::XmlElement> m_pBundleDoc;
    bool m_bBundleRead = false;
    int m_iUserReads = 0;
};
