/*
 * Translates between the text in the editor's fields and the facade's parameter values. A table
 * ties field names to parameter ids, and several names may share one id. Typed text finds its id
 * by the field's name, is converted and goes to the facade; a parameter change finds the names for
 * its id and writes one string into each registered field. Registered fields are held as plain
 * pointers, so a field has to be removed before it is destroyed unless it outlives this object.
 */
#include "ui/extraction/PSRTextEditMediator.h"

#include "ui/extraction/PSRFacade.h"

namespace Riffolo::PSR
{
JUCE_IMPLEMENT_SINGLETON (PSRTextEditMediator)

namespace
{
// Divides typed hertz to give the band value the facade is sent: 1000 Hz becomes about 185.76.
constexpr double kHzPerBin = 5.3833;

struct Field
{
    const char* name;
    int id;
};

// These names must equal the component names given where the fields are created, apart from case.
// A field whose name is not listed still registers, but its text is ignored and it receives no
// updates.
const Field kFields[] = {
    { "TextEditFreqLow", PSRFacade::BandMin },
    { "TextEditEasyFreqLow", PSRFacade::BandMin },
    { "TextEditSpeakerMaskLFreqLo", PSRFacade::BandMin },
    { "TextEditSpeakerMaskRFreqLo", PSRFacade::BandMin },
    { "TextEditFreqHi", PSRFacade::BandMax },
    { "TextEditEasyFreqHi", PSRFacade::BandMax },
    { "TextEditSpeakerMaskLFreqHi", PSRFacade::BandMax },
    { "TextEditSpeakerMaskRFreqHi", PSRFacade::BandMax },
    { "TextEditDirection", PSRFacade::BeamDirection },
    { "TextEditEasyDirection", PSRFacade::BeamDirection },
    { "TextEditWidth", PSRFacade::BeamWidth },
    { "TextEditGain", PSRFacade::BeamGain },
    { "TextEditLoHiBoost", PSRFacade::LoHiBoost },
    { "TxtEditGuitarPan", PSRFacade::GuitarPan },
};

template <typename T>
T* findByName (const juce::Array<T*>& list, const juce::String& name)
{
    for (auto* c : list)
        if (c->getName().equalsIgnoreCase (name))
            return c;
    return nullptr;
}

// A field joins the list once per name; removing one takes off the registered field of that name.
template <typename T, typename Listener>
void addByName (juce::Array<T*>& list, T* field, Listener* listener)
{
    // A second field with a name already listed is turned away without a listener, so typing in it
    // has no effect here.
    if (field == nullptr || findByName (list, field->getName()) != nullptr)
        return;
    field->addListener (listener);
    list.add (field);
}

template <typename T, typename Listener>
void removeByName (juce::Array<T*>& list, T* field, Listener* listener)
{
    if (field == nullptr)
        return;
    if (auto* registered = findByName (list, field->getName()))
    {
        registered->removeListener (listener);
        list.removeFirstMatchingValue (registered);
    }
}

// A side letter (L, l, R, r: the first found) taken out of the text. side is -1, +1 or 0 (none);
// bare is true when nothing but the letter was typed.
struct Side
{
    int side = 0;
    bool bare = false;
    juce::String rest;
};

// Letters are tried in the order listed, not by position in the text. "L 30" gives side -1 and
// rest " 30"; "r" alone gives +1 and bare.
Side readSide (const juce::String& text)
{
    for (auto letter : { 'L', 'l', 'R', 'r' })
        if (text.containsChar ((juce::juce_wchar) letter))
        {
            Side s;
            s.side = (letter == 'L' || letter == 'l') ? -1 : 1;
            s.rest = text.removeCharacters (juce::String::charToString ((juce::juce_wchar) letter));
            s.bare = s.rest.trim().isEmpty();
            return s;
        }
    return { 0, false, text };
}
} // namespace

PSRTextEditMediator::~PSRTextEditMediator()
{
    for (auto* label : m_apLabels)
        label->removeListener (this);
    for (auto* editor : m_apEditors)
        editor->removeListener (this);
    // JUCE singletons need this in the destructor, or the static instance pointer would be left
    // pointing at a deleted object.
    clearSingletonInstance();
}

void PSRTextEditMediator::addComponent (juce::Label* label)
{
    addByName (m_apLabels, label, this);
}

void PSRTextEditMediator::addComponent (juce::TextEditor* editor)
{
    addByName (m_apEditors, editor, this);
}

void PSRTextEditMediator::removeComponent (juce::Label* label)
{
    removeByName (m_apLabels, label, this);
}

void PSRTextEditMediator::removeComponent (juce::TextEditor* editor)
{
    removeByName (m_apEditors, editor, this);
}

// Only the pan text is made from value. For other ids the facade is asked for its current string,
// so it must already hold the new value when this is called.
void PSRTextEditMediator::setParameter (int id, double value)
{
    const auto names = indexToName (id);
    if (names.isEmpty())
        return;

    // The string is built once, when the first registered field turns up, and reused for the rest;
    // with no field registered the facade is not asked.
    juce::String text;
    bool made = false;
    for (const auto& name : names)
    {
        auto* editor = findByName (m_apEditors, name);
        auto* label = findByName (m_apLabels, name);
        if (editor == nullptr && label == nullptr)
            continue;
        if (! made)
        {
            text = id == PSRFacade::GuitarPan ? GetStringFromValuePSRPan (value)
                                              : PSRFacade::getInstance()->getParameterString ((PSRFacade::Parameter) id);
            made = true;
        }
        // Both writes are silent; a notifying label would come back through labelTextChanged() and
        // set the parameter again.
        if (editor != nullptr)
            editor->setText (text, false);
        if (label != nullptr)
            label->setText (text, juce::dontSendNotification);
    }
}

void PSRTextEditMediator::textEntered (const juce::String& name, const juce::String& text)
{
    const int id = nameToIndex (name);
    if (id < 0)
        return;
    PSRFacade::getInstance()->setParameter ((PSRFacade::Parameter) id, getValueFromText (id, text));
}

void PSRTextEditMediator::labelTextChanged (juce::Label* label)
{
    if (label != nullptr)
        textEntered (label->getName(), label->getText());
}

void PSRTextEditMediator::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    textEntered (editor.getName(), editor.getText());
}

// Leaving a field commits its text even if nothing was edited, so Return followed by a focus
// change sends it twice.
void PSRTextEditMediator::textEditorFocusLost (juce::TextEditor& editor)
{
    textEntered (editor.getName(), editor.getText());
}

juce::StringArray PSRTextEditMediator::indexToName (int id)
{
    juce::StringArray names;
    for (const auto& field : kFields)
        if (field.id == id)
            names.add (field.name);
    return names;
}

// Returns -1 for an unknown name, which textEntered() takes as a reason to drop the text.
int PSRTextEditMediator::nameToIndex (const juce::String& name)
{
    for (const auto& field : kFields)
        if (name.equalsIgnoreCase (field.name))
            return field.id;
    return -1;
}

double PSRTextEditMediator::getValueFromText (int id, const juce::String& text)
{
    switch (id)
    {
        case PSRFacade::BandMin:
        case PSRFacade::BandMax:
            return text.removeCharacters ("Hz").getDoubleValue() / kHzPerBin;

        case PSRFacade::BeamDirection:
        {
            const auto s = readSide (text);
            // A number without a side letter is not used: "30" gives 0.
            if (s.side == 0)
                return 0.0;
            auto* facade = PSRFacade::getInstance();
            if (s.bare)
                return s.side < 0 ? facade->getMinValue (PSRFacade::BeamDirection) : facade->getMaxValue (PSRFacade::BeamDirection);
            // The letter supplies the sign and the number is a percentage: "L30" gives -0.3, "R30"
            // gives 0.3. A bare letter has already returned the end of the range on its side.
            return s.side * s.rest.getDoubleValue() / 100.0;
        }

        case PSRFacade::BeamWidth:
        case PSRFacade::BeamGain:
            return text.removeCharacters ("%").getDoubleValue() / 100.0;

        case PSRFacade::LoHiBoost:
            // The field's number is a tenth of the parameter: 1.5 becomes 15.
            return text.getDoubleValue() * 10.0;

        case PSRFacade::GuitarPan:
        {
            const auto s = readSide (text);
            if (s.side == 0)
                return text.containsAnyOf ("Cccenter") ? 64.0 : 0.0;
            auto* facade = PSRFacade::getInstance();
            if (s.bare)
                return s.side < 0 ? facade->getMinValue (PSRFacade::GuitarPan) : facade->getMaxValue (PSRFacade::GuitarPan);
            const int n = s.rest.getIntValue();
            // Left counts down from 63 and right up from 64: "L010" gives 53, "R010" gives 74.
            return s.side < 0 ? 63.0 - n : 64.0 + n;
        }

        default:
            return text.getDoubleValue();
    }
}

// Mirrors the pan parsing: 53 gives "L010" and 74 gives "R010". Both 63 and 64 show as centre, and
// a fraction is cut off first, so 53.9 also gives "L010".
juce::String PSRTextEditMediator::GetStringFromValuePSRPan (double value)
{
    const int n = (int) value;
    if (n == 63 || n == 64)
        return "C000";
    if (n > 64)
        return juce::String::formatted ("%c%03d", 'R', n - 64);
    return juce::String::formatted ("%c%03d", 'L', 63 - n);
}
} // namespace Riffolo::PSR
