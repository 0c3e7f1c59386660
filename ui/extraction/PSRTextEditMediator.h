#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo::PSR
{
// Formats and parses the editor's text fields. Fields are found by component name (case ignored),
// so one parameter may show in several fields at once; parsed values go straight to the facade and
// every field of that parameter is rewritten with the unit's own text when the engine echoes it.
//
// Threads: message thread; the singleton lock guards creation and deletion of the instance.
class PSRTextEditMediator : public juce::TextEditor::Listener, public juce::Label::Listener
{
public:
    PSRTextEditMediator() = default;
    ~PSRTextEditMediator() override;

    JUCE_DECLARE_SINGLETON (PSRTextEditMediator, false)

    // A second field of the same name is not registered.
    void addComponent (juce::Label* label);
    void addComponent (juce::TextEditor* editor);
    // Removes the registered field of that name, whichever object it is.
    void removeComponent (juce::Label* label);
    void removeComponent (juce::TextEditor* editor);

    // Rewrites every field of the facade id; the value is read only for the guitar pan.
    void setParameter (int id, double value);

    void labelTextChanged (juce::Label* label) override;
    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;
    void textEditorFocusLost (juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override {}

    // The field names of a facade id, in table order; empty for ids without fields.
    static juce::StringArray indexToName (int id);
    // The facade id of a field name; -1 for a name that is not in the table.
    static int nameToIndex (const juce::String& name);
    // The value a typed text stands for.
    static double getValueFromText (int id, const juce::String& text);
    // "C000" for 63 and 64, else "L%03d" or "R%03d" of the distance from the centre.
    static juce::String GetStringFromValuePSRPan (double value);

private:
    void textEntered (const juce::String& name, const juce::String& text);

    juce::Array<juce::Label*> m_apLabels;
    juce::Array<juce::TextEditor*> m_apEditors;

    friend struct PSRTextEditMediatorTestAccess;

    JUCE_DECLARE_NON_COPYABLE (PSRTextEditMediator)
};
} // namespace Riffolo::PSR
