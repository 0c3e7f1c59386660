/*
 * Translates guitar programs between an item's XML element and CRFGuitarProgram, and tells whether
 * the working copy differs from what was read. extract() must come first: it fills the current
 * program once, sanitizes it and copies it to the stored program. Edits then happen in the current
 * program, and syncData() writes them back into the element. compareProgram() sets current against
 * stored, while compareInfo() sets the element's text against the copy in storedInfo. The
 * standalone item at the end owns its element and deletes itself when its last reference is
 * released.
 */
#include "engine/CRFFXProgramItem.h"

#include "base/CHVLNumber.h"
#include "engine/CRFProgramXmlNumbers.h"

namespace
{
// The position in this table is the index into program.modules, for reading and writing alike.
// Reordering it would attach stored values to other modules, and compareProgram relies on Gain
// being at 0.
const char* const kModuleTags[CRFGuitarProgram::kNumModules] {
    "Gain", "Pedal1", "Pedal2", "Amp", "Cabinet", "NoiseReduction", "Modulation", "Delay", "Reverb"
};

// Indexed by ItemType, so the order must follow that enum.
const char* const kTypeNames[] { "Effect", "EffectEx", "Effect_300" };

const juce::String kParam { "Param" };

// Reusing a child that exists makes repeated writes update the element in place instead of adding
// duplicates, and keeps attributes this code does not write.
juce::XmlElement* childOrAppend (juce::XmlElement& parent, const juce::String& tag)
{
    if (auto* child = parent.getChildByName (tag))
        return child;
    return parent.createNewChildElement (tag);
}

void readFootSwitch (const juce::XmlElement& element, CRFGuitarProgram& program, int footSwitch)
{
    // An absent attribute leaves the program's value alone. The footSwitch index counts from zero,
    // so ControlPedal1 is 0.
    if (element.hasAttribute ("Target"))
        program.setFootSWTarget (footSwitch, CHVLNumber::ReadIntAttribute (element, "Target"));
    if (element.hasAttribute ("Factor"))
        program.footSW[(size_t) footSwitch].factor = CHVLNumber::ReadIntAttribute (element, "Factor");
}

void readProgram (const juce::XmlElement& item, CRFGuitarProgram& program)
{
    if (const auto* routing = item.getChildByName ("Routing"))
    {
        if (routing->hasAttribute ("Module"))
            program.selectedModule = CHVLNumber::ReadIntAttribute (*routing, "Module");
        // Names count from one and the array from zero: Order1 goes to order[0]. Values are taken
        // as they stand; extract() calls Sanitize() after the whole program is read.
        for (int p = 0; p < CRFGuitarProgram::kNumModules; ++p)
            if (const auto name = "Order" + juce::String (p + 1); routing->hasAttribute (name))
                program.order[(size_t) p] = CHVLNumber::ReadIntAttribute (*routing, name);
    }

    for (int i = 0; i < CRFGuitarProgram::kNumModules; ++i)
    {
        const auto* element = item.getChildByName (kModuleTags[i]);
        if (element == nullptr)
            continue;

        auto& module = program.modules[(size_t) i];
        if (element->hasAttribute ("Model"))
            module.model = CHVLNumber::ReadIntAttribute (*element, "Model");
        // The two attributes have opposite senses. IsConnected is read second, so it wins when
        // both are present.
        if (element->hasAttribute ("IsBypassed"))
            module.connected = ! element->getBoolAttribute ("IsBypassed");
        if (element->hasAttribute ("IsConnected"))
            module.connected = element->getBoolAttribute ("IsConnected");

        // A module holds ten values; a larger count keeps only those.
        module.numParams = juce::jlimit (0, CRFModuleProgram::kNumParams, CHVLNumber::ReadIntAttribute (*element, "NumParams"));
        // Param1 goes to params[0]. A missing attribute within the count leaves the value the
        // program already had.
        for (int k = 0; k < module.numParams; ++k)
            if (const auto name = kParam + juce::String (k + 1); element->hasAttribute (name))
                module.params[(size_t) k] = CHVLNumber::ReadDoubleAttribute (*element, name);
    }

    // Sets are numbered from zero, unlike Order and Param. A set that is present replaces all
    // three of its fields; one that is absent keeps them.
    const auto* automation = item.getChildByName ("Automation");
    if (automation != nullptr)
        for (int i = 0; i < CRFGuitarProgram::kNumAutomationSets; ++i)
            if (const auto* set = automation->getChildByName ("Set" + juce::String (i)))
                program.automation[(size_t) i] = { CHVLNumber::ReadIntAttribute (*set, "Module"), CHVLNumber::ReadIntAttribute (*set, "Model"),
                                                   CHVLNumber::ReadIntAttribute (*set, "Param") };

    if (const auto* pedal = item.getChildByName ("ExpPedal"))
    {
        // Module and parameter only mean something as a pair, so one without the other is ignored
        // and the earlier target stays whole.
        if (pedal->hasAttribute ("TargetModule") && pedal->hasAttribute ("TargetParam"))
        {
            program.expTargetModule = CHVLNumber::ReadIntAttribute (*pedal, "TargetModule");
            program.expTargetParam = CHVLNumber::ReadIntAttribute (*pedal, "TargetParam");
        }
        // Written as real numbers, so read as real numbers (older integer files read the same).
        if (pedal->hasAttribute ("Min"))
            program.expMin = CHVLNumber::ReadDoubleAttribute (*pedal, "Min");
        if (pedal->hasAttribute ("Max"))
            program.expMax = CHVLNumber::ReadDoubleAttribute (*pedal, "Max");
    }

    if (const auto* sw = item.getChildByName ("ControlPedal1"))
        readFootSwitch (*sw, program, 0);
    if (const auto* sw = item.getChildByName ("ControlPedal2"))
        readFootSwitch (*sw, program, 1);

    // Older items keep foot switch 2 on the Automation element itself.
    if (automation != nullptr)
        readFootSwitch (*automation, program, 1);
}

void writeProgram (const CRFGuitarProgram& program, juce::XmlElement& item)
{
    auto* routing = childOrAppend (item, "Routing");
    routing->setAttribute ("Module", program.selectedModule);
    for (int p = 0; p < CRFGuitarProgram::kNumModules; ++p)
        routing->setAttribute ("Order" + juce::String (p + 1), program.order[(size_t) p]);

    for (int i = 0; i < CRFGuitarProgram::kNumModules; ++i)
    {
        const auto& module = program.modules[(size_t) i];
        auto* element = childOrAppend (item, kModuleTags[i]);
        element->setAttribute ("Model", module.model);
        // Both forms are written so that a reader of either attribute gets the same state.
        element->setAttribute ("IsBypassed", module.connected ? 0 : 1);
        element->setAttribute ("IsConnected", module.connected ? 1 : 0);
        element->setAttribute ("NumParams", module.numParams);

        // The program may have been edited since it was read, so the count is limited again before
        // it indexes the ten values. If it shrank from 8 to 5, the old Param6 to Param8 stay in
        // the element, but reading stops at NumParams.
        const int count = juce::jlimit (0, CRFModuleProgram::kNumParams, module.numParams);
        for (int k = 0; k < count; ++k)
            SetRealAttribute (*element, kParam + juce::String (k + 1), module.params[(size_t) k]);
    }

    auto* automation = childOrAppend (item, "Automation");
    for (int i = 0; i < CRFGuitarProgram::kNumAutomationSets; ++i)
    {
        const auto& set = program.automation[(size_t) i];
        auto* element = childOrAppend (*automation, "Set" + juce::String (i));
        element->setAttribute ("Module", set.module);
        element->setAttribute ("Model", set.model);
        element->setAttribute ("Param", set.param);
    }

    auto* pedal = childOrAppend (item, "ExpPedal");
    pedal->setAttribute ("TargetModule", program.expTargetModule);
    pedal->setAttribute ("TargetParam", program.expTargetParam);
    SetRealAttribute (*pedal, "Min", program.expMin);
    SetRealAttribute (*pedal, "Max", program.expMax);

    for (int s = 0; s < CRFGuitarProgram::kNumFootSwitches; ++s)
    {
        auto* element = childOrAppend (item, "ControlPedal" + juce::String (s + 1));
        element->setAttribute ("Target", program.footSW[(size_t) s].target);
        element->setAttribute ("Factor", program.footSW[(size_t) s].factor);
    }
}
} // namespace

const juce::StringArray& CRFFXProgramItem::GetInfoAttributeNames()
{
    // Built once, on the first call. TakeInfoCopies has room for 32 names; any beyond that would
    // be missing from storedInfo, and compareInfo would then report a difference wherever the
    // element has text for them.
    static const juce::StringArray names { "Name", "SongName", "Guitarist", "Artist", "Album", "Genre",
                                           "Composer", "Category", "Comment", "Description", "Compilation",
                                           "DiscNumber", "TotalDiscs", "TrackNumber", "TotalTracks", "Year", "BPM" };
    return names;
}

bool CRFFXProgramItem::extract()
{
    // A second read would overwrite edits made in the current program.
    if (extracted)
        return false;
    // Set before the element is tested, so an item that has no element at its first call is not
    // read later either.
    extracted = true;

    const auto* xml = GetProgramXml();
    if (xml == nullptr)
        return false;

    auto& current = program();
    readProgram (*xml, current);
    // Done before the copy to the stored program, so corrections made here do not show up as
    // edits.
    current.Sanitize();
    storedProgram() = current;
    return true;
}

void CRFFXProgramItem::syncData()
{
    // Before the first extract the program holds no data from the element, and writing it would
    // replace the stored values with defaults.
    if (auto* xml = GetProgramXml(); xml != nullptr && extracted)
        writeProgram (program(), *xml);
}

void CRFFXProgramItem::setProgram (const CRFGuitarProgram& newProgram, const juce::XmlElement* info)
{
    // Neither the stored program nor the extracted flag changes here. On an item not yet
    // extracted, syncData() would therefore write nothing, and a later extract() would read over
    // this program.
    program() = newProgram;
    setInfo (info);
}

void CRFFXProgramItem::setInfo (const juce::XmlElement* info)
{
    auto* xml = GetProgramXml();
    if (info == nullptr || xml == nullptr)
        return;

    for (const auto& name : GetInfoAttributeNames())
        xml->setAttribute (name, info->getStringAttribute (name));
}

void CRFFXProgramItem::setSavedProgram (const CRFGuitarProgram& newProgram, const juce::XmlElement& info)
{
    savedProgram() = newProgram;
    // This copies the whole element given, whereas TakeInfoCopies keeps only the info attributes.
    savedInfo = std::make_unique<juce::XmlElement> (info);
}

bool CRFFXProgramItem::compareProgram() const
{
    // An item that was never read cannot have been edited, so it counts as equal.
    if (! extracted)
        return true;

    const auto& program = this->program();
    const auto& storedProgram = this->storedProgram();

    // The Gain module, the selected module and the automation sets do not make a program edited.
    for (int i = 1; i < CRFGuitarProgram::kNumModules; ++i)
    {
        const auto& a = program.modules[(size_t) i];
        const auto& b = storedProgram.modules[(size_t) i];
        // Only the current count bounds the loop. With counts 3 and 5, three values are compared
        // and the test of numParams below then finds the difference.
        const int count = juce::jlimit (0, CRFModuleProgram::kNumParams, a.numParams);

        for (int k = 0; k < count; ++k)
            if (! (a.params[(size_t) k] == b.params[(size_t) k]))
                return false;

        if (a.model != b.model || a.numParams != b.numParams || a.connected != b.connected)
            return false;
    }

    if (program.order != storedProgram.order)
        return false;

    for (int s = 0; s < CRFGuitarProgram::kNumFootSwitches; ++s)
    {
        const auto& a = program.footSW[(size_t) s];
        const auto& b = storedProgram.footSW[(size_t) s];
        // The switch state takes part in the comparison although writeProgram does not store it.
        if (a.target != b.target || a.factor != b.factor || a.state != b.state)
            return false;
    }

    // Exact comparison of real numbers works because the stored program is a copy made in memory,
    // not text read again.
    return program.expTargetModule == storedProgram.expTargetModule
           && program.expTargetParam == storedProgram.expTargetParam && program.expMin == storedProgram.expMin
           && program.expMax == storedProgram.expMax;
}

bool CRFFXProgramItem::compareInfo() const
{
    const auto* xml = GetProgramXml();
    // A missing element or attribute gives empty text, so absent and empty count as equal. That
    // suits setInfo, which writes empty text for absent attributes.
    const auto text = [] (const juce::XmlElement* e, const juce::String& name)
    {
        return e != nullptr ? e->getStringAttribute (name) : juce::String();
    };

    for (const auto& name : GetInfoAttributeNames())
        if (text (xml, name) != text (storedInfo.get(), name))
            return false;

    return true;
}

void CRFFXProgramItem::setItemType (int code)
{
    // The range test keeps the code inside the three names; 3 or -1 gives an empty Type. Only the
    // element changes, not the program.
    if (auto* xml = GetProgramXml())
        xml->setAttribute ("Type", code >= kTypeEffect && code <= kTypeEffect300 ? kTypeNames[code] : "");
}

CRFStandaloneFXProgramItem::CRFStandaloneFXProgramItem (const juce::XmlElement& element)
    : m_pXml (std::make_unique<juce::XmlElement> (element))
{
    // Has to run here and not in the base constructor, where m_pXml and this class's
    // GetProgramXml() do not exist yet.
    TakeInfoCopies();
}

void CRFStandaloneFXProgramItem::ReleaseProgramItem()
{
    // fetch_sub returns the count before the subtraction, so 1 means this was the last reference.
    // The count starts at 1 for the creator. The item must have been made with new, and a caller
    // must not use it after giving up its reference.
    if (m_iRefCount.fetch_sub (1) == 1)
        delete this;
}
