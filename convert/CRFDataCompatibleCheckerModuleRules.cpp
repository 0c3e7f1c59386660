/*
 * Rescales the parameters of programs of the oldest form, module by module, with tables of marks
 * instead of code per model. Pedal, modulation and delay use the Model as the row number, while
 * reverb and amp have one rule for all models. The matching mark is also applied to the expression
 * pedal's Min and Max if the pedal points at that module, so that range and parameter stay on one
 * scale. The rewrite is not repeatable: a second run would scale the scaled values again.
 */
#include "convert/CRFDataCompatibleChecker.h"

#include "base/CHVLNumber.h"
#include "convert/CRFProgramModelInfo.h"
#include "effects/framework/CDWFXIntParamVst.h"

#include <climits>

namespace
{
// One model's rewrite: a mark per parameter from `first` on ('S', 'T', 'D', 'R', '-'), and the
// expression-pedal range as pairs of target parameter and mark ("0T1S": parameter 0 with T, ...).
struct tagModelRule
{
    const char* params;
    // Parameters count from 0 here but from 1 in the ParamN names, so "0T" goes with Param1.
    const char* range;
};

// Values come from files: huge ones saturate the way the units read them; NaN and infinities
// (which the checked read refuses) count as 0.
int toInt (double value)
{
    return CDWFXIntParamVst::TruncToInt ((float) value);
}

// Adding 0.5 before the cut rounds positive values. S turns 5.3 into 53; T first takes off one, so
// 1.0 gives 0 and 10.0 gives 90; D turns 3 into 2; any other mark only cuts the fraction.
int apply (char mark, const juce::String& text)
{
    const double v = CHVLNumber::ReadDouble (text, 0.0);

    switch (mark)
    {
        case 'S': return toInt (v * 10.0 + 0.5);
        case 'T': return toInt ((v - 1.0) * 10.0 + 0.5);
        case 'D': return toInt (v - 1.0);
        default: return toInt (v);
    }
}

// With "TSR" from 1 on, a Param1 of 5.0 becomes 40, a Param2 of 5.0 becomes 50 and Param3 is
// removed. A dash leaves its parameter as it is.
void rewriteParams (juce::XmlElement* module, const char* marks, int first)
{
    for (int i = 0; marks[i] != 0; ++i)
    {
        const auto name = "Param" + juce::String (first + i);

        if (marks[i] == 'R')
            module->removeAttribute (name);
        else if (marks[i] != '-')
            module->setAttribute (name, apply (marks[i], module->getStringAttribute (name)));
    }
}

void rewriteRange (juce::XmlElement* expPedal, int targetModule, const char* range)
{
    if (expPedal == nullptr || CHVLNumber::ReadInt (expPedal->getStringAttribute ("TargetModule")) != targetModule)
        return;

    const int targetParam = CHVLNumber::ReadInt (expPedal->getStringAttribute ("TargetParam"));

    // With "0T1S" and target parameter 1, a range of 0.0 to 10.0 becomes 0 to 100. A target
    // without a pair keeps its range.
    for (int i = 0; range[i] != 0 && range[i + 1] != 0; i += 2)
    {
        if (range[i] - '0' != targetParam)
            continue;

        for (const char* bound : { "Min", "Max" })
            expPedal->setAttribute (bound, apply (range[i + 1], expPedal->getStringAttribute (bound)));

        return;
    }
}

// Null for a model below 0 or past the table; the callers then skip the marks of the row.
const tagModelRule* ruleFor (const tagModelRule* rules, int count, int model)
{
    return juce::isPositiveAndBelow (model, count) ? &rules[model] : nullptr;
}

void setVersion (juce::XmlElement* module, int moduleNumber)
{
    module->setAttribute ("FxVersion", CRFProgramModelInfo::GetCurrent().GetVersion (
                                           0, moduleNumber, CHVLNumber::ReadInt (module->getStringAttribute ("Model"))));
}

// The row number is the Model, so rows may not be moved; two empty strings mark a model that needs
// no rewrite.
const tagModelRule kPedalRules[] = {
    { "TSR", "0T1S" },     { "STTD", "0S1T2T" }, { "S", "0S" },         { "TTT", "2T" },       { "", "" },
    { "-SS", "1S" },       { "-SST", "1S2S3T" }, { "SSS", "0S1S2S" },   { "SSTS", "0S1S2T3S" }, { "TST", "0T1S2T" },
    { "TST", "0T1S2T" },   { "TST", "0T1S2T" },  { "TST", "0T1S2T" },   { "TST", "0T1S2T" },   { "TST", "0T1S2T" },
    { "TSSSS", "0T1S2S3S4S" }, { "TST", "0T1S2T" }, { "TST", "0T1S2T" },
};

// Row 8 starts with three dashes because convertMod rewrites Param1 to Param3 of that model
// itself.
const tagModelRule kModRules[] = {
    { "-STD", "1S2T" },    { "-SSS", "1S3S" },       { "", "" },         { "-SSTSS", "1S2S3T4S" },
    { "-SS--S", "1S2S5S" }, { "-SS", "1S2S" },        { "-SST", "1S2T" }, { "-S-T", "1S3T" },
    { "---SS", "3S4S" },   { "-SSTDS", "1S2S3T5S" }, { "TSST-S", "0T1S2S3T5S" }, { "TS-T-S", "0T1S3T5S" },
};

// From Param4 on; Param2 and Param3 are rewritten for every model first.
const tagModelRule kDelayRules[] = {
    { "SS", "1S2T3S4S5S" }, { "DS", "1S2T4S5S" },   { "S", "1S2T3S4S" },    { "-S", "1S2T4S5S" },
    { "SS", "1S2T3S4S5S" }, { "SS", "1S2T3S4S5S" }, { "SS", "1S2T3S4S5S" }, { "SSSR", "1S2T3S5S7S" },
    { "SDS", "1S2T3S5S6S" }, { "S", "1S2T3S5S" },    { "S", "1S2T4S" },
};
} // namespace

void CRFDataCompatibleChecker::convertPedal (juce::XmlElement* module, juce::XmlElement* expPedal)
{
    setVersion (module, 1);
    const int target = module->hasTagName ("Pedal2") ? 2 : 1;

    if (auto* rule = ruleFor (kPedalRules, (int) std::size (kPedalRules), CHVLNumber::ReadInt (module->getStringAttribute ("Model"))))
    {
        rewriteParams (module, rule->params, 1);
        rewriteRange (expPedal, target, rule->range);
    }
}

void CRFDataCompatibleChecker::convertMod (juce::XmlElement* module, juce::XmlElement* expPedal)
{
    setVersion (module, 6);
    const int model = CHVLNumber::ReadInt (module->getStringAttribute ("Model"));

    if (auto* rule = ruleFor (kModRules, (int) std::size (kModRules), model))
    {
        if (model == 8)
        {
            // The pitch shifter's shift of -24 .. +24 becomes 0 .. 48.
            module->setAttribute ("Param1", toInt (CHVLNumber::ReadDouble (module->getStringAttribute ("Param1"), 0.0) + 24.0 + 0.5));
            // Added as a double, since a huge value from a file would overflow an int; the result
            // is clamped to the int range.
            const double level = (double) CHVLNumber::ReadInt (module->getStringAttribute ("Param2")) + 50.0;
            module->setAttribute ("Param2", CHVLNumber::ToIntClamped (level, INT_MIN, INT_MAX, 0));
            module->setAttribute ("Param3", CHVLNumber::ReadInt (module->getStringAttribute ("Param3")) / 2);
        }

        rewriteParams (module, rule->params, 1);
        rewriteRange (expPedal, 6, rule->range);
    }
}

// Param1 stays as it is, and Param2 and Param3 are scaled even for a model outside the table. Rows
// then go on from Param4: "SSSR" scales Param4 to Param6 and removes Param7.
void CRFDataCompatibleChecker::convertDelay (juce::XmlElement* module, juce::XmlElement* expPedal)
{
    setVersion (module, 7);
    rewriteParams (module, "-ST", 1);

    const int model = CHVLNumber::ReadInt (module->getStringAttribute ("Model"));

    if (auto* rule = ruleFor (kDelayRules, (int) std::size (kDelayRules), model))
    {
        module->setAttribute ("ModelName", CRFProgramModelInfo::GetCurrent().GetModelFullName (7, model));
        rewriteParams (module, rule->params, 4);
        rewriteRange (expPedal, 7, rule->range);
    }
}

// Param4 keeps its value, so target parameter 3 has no pair in the range either.
void CRFDataCompatibleChecker::convertReverb (juce::XmlElement* module, juce::XmlElement* expPedal)
{
    setVersion (module, 8);
    rewriteParams (module, "TSS-S", 1);
    rewriteRange (expPedal, 8, "0T1S2S4S5S");
}

// Seven parameters are scaled, but the pedal range only for targets 0 and 1.
void CRFDataCompatibleChecker::convertAmp (juce::XmlElement* module, juce::XmlElement* expPedal)
{
    setVersion (module, 3);
    rewriteParams (module, "SSSSSSS", 1);
    rewriteRange (expPedal, 3, "0S1S");
}
