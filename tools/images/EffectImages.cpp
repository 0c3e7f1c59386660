/*
 * Turns the effect manager's tables into a list of picture entries with names, sizes, groups and
 * captions. Panels, module pictures, stacks and catalogs also get a paint function that calls the
 * EffectGear drawing code, while control strips are described by kind, cell size and row count
 * alone. The free helpers map names and table codes to sizes, families, colours and shapes;
 * EffectImageBuilder combines them, walking the models, then the amplifier-and-cabinet
 * combinations, then the catalogs. Reading and painting are separate steps: what a painter needs
 * is copied into it, because the effect manager is destroyed once the entries have been built from
 * it.
 */
#include "tools/images/EffectGear.h"
#include "tools/images/ImageAreas.h"

#include "base/CHVLStringAssistance.h"
#include "base/CHVLXml.h"
#include "engine/CRFControlPositionsXml.h"
#include "engine/CRFEffectManager.h"
#include "ui/toolkit/CRFImageManager.h"

#include <map>
#include <set>

// The effect views' pictures, all named from the effect manager's own tables: a panel and a module
// picture per model (stompboxes, amplifier heads, cabinets, rack units), the amplifier-and-cabinet
// stacks, the control strips, the model catalogs and the editor's toolbar, routing and dialog
// pictures.
namespace
{
using namespace EffectGear;

// The catalogs use this size too, and their grids are laid out to fit it: five columns of 154 make
// exactly 770.
constexpr int kPanelWidth = 770;
constexpr int kPanelHeight = 215;
constexpr int kModuleHeight = 56;
constexpr int kModuleWidth = 52;
constexpr int kAmpCabModuleWidth = 40; // amplifier and cabinet share one place in the routing strip
// Row count given to knob strips, whatever their cell size.
constexpr int kKnobFrames = 101;

// Size of one cell in pixels; a strip with several rows repeats a cell of this size.
struct ControlSize
{
    int width;
    int height;
};

// Cell sizes of the control strips, by image name.
const std::map<juce::String, ControlSize> kControlSizes {
    { "Knob", { 40, 40 } },
    { "KnobStomp", { 56, 56 } },
    { "KnobWillow", { 40, 40 } },
    { "KnobComp", { 48, 48 } },
    { "KnobStage1", { 48, 48 } },
    { "KnobStage2", { 44, 44 } },
    { "KnobLaurel", { 48, 48 } },
    { "KnobBiChorus", { 48, 48 } },
    { "KnobDuoPhase", { 48, 48 } },
    { "SliderHDChamberBack", { 24, 150 } },
    { "SliderHDChamberTop", { 22, 14 } },
    { "SliderVolumePedalBack", { 300, 22 } },
    { "SliderPexaWahBack", { 300, 22 } },
    { "SliderVolumePedalTop", { 14, 22 } },
    { "EffectButtonStompSwitch", { 56, 56 } },
    { "EffectButtonAmpToggle", { 36, 20 } },
    { "EffectButtonRackSquare", { 28, 28 } },
    { "EffectButtonRackRect", { 44, 22 } },
};

const ControlSize kDefaultButton { 48, 24 };

// A size listed by name wins; otherwise the kind decides. Sliders that are not listed fall through
// to the 48 by 24 button size, so a new slider image needs its own entry in the table. The strips
// and the panel bounds both take their size from here, which keeps a control and its place on the
// panel equal.
ControlSize sizeOf (const juce::String& name, int controlKind)
{
    if (auto found = kControlSizes.find (name); found != kControlSizes.end())
        return found->second;
    return controlKind == tagParamAttributes::kKnob ? ControlSize { 48, 48 } : kDefaultButton;
}

// The family word the names carry after "Panel" or "Module".
ImageFamily familyOf (const juce::String& name)
{
    // The text after "Panel" is preferred, and the text after "Module" is used when that is empty:
    // "PanelAmpAlder" and "ModuleAmpAlder" both give "AmpAlder", hence Amp. A name with neither
    // word gives an empty text, which matches no prefix and ends as Common. The search is
    // case-sensitive.
    const auto word = name.fromFirstOccurrenceOf ("Panel", false, false).isNotEmpty()
                          ? name.fromFirstOccurrenceOf ("Panel", false, false)
                          : name.fromFirstOccurrenceOf ("Module", false, false);
    const std::pair<const char*, ImageFamily> words[] {
        { "Dynamics", ImageFamily::Dynamics }, { "Filter", ImageFamily::Filter },   { "Distortion", ImageFamily::Distortion },
        { "Amp", ImageFamily::Amp },           { "Cab", ImageFamily::Cabinet },     { "Mod", ImageFamily::Modulation },
        { "Delay", ImageFamily::Delay },       { "Reverb", ImageFamily::Reverb },
    };
    // No prefix in the table begins another one, so the order of the entries does not matter. A
    // new word that extends an existing one would have to stand before it.
    for (const auto& [prefix, family] : words)
        if (word.startsWith (prefix))
            return family;
    return ImageFamily::Common;
}

// "Hint_Amp_Alder_GlowCoreGain" labels its control "Glow Core Gain".
juce::String labelOf (const char* hintKey)
{
    // The text after the last underscore is split into words. A key without an underscore is used
    // whole, since fromLastOccurrenceOf then returns the full string.
    return CHVLStringAssistance::wordsOf (juce::String (hintKey).fromLastOccurrenceOf ("_", false, false));
}

// Makes the same split as the switch in addControl, except that a panel control is never a thumb:
// the panel shows where the track lies.
ImageKind kindOf (int controlKind)
{
    switch (controlKind)
    {
        case tagParamAttributes::kKnob:             return ImageKind::KnobStrip;
        case tagParamAttributes::kHorizontalSlider:
        case tagParamAttributes::kVerticalSlider:   return ImageKind::SliderTrack;
        default:                                    return ImageKind::ButtonStrip;
    }
}

// Palettes per family, saturated but not neon; neighbouring models take neighbouring entries.
juce::Colour paletteColour (ImageFamily family, int model)
{
    static const juce::uint32 dynamics[] { 0xff2f7d5b, 0xff9aa3a8, 0xff2f5f8a, 0xff7d8c3a };
    static const juce::uint32 filter[] { 0xffd9a21b, 0xff6a3a8c, 0xff2a2a2a, 0xffc9c2b0, 0xff1f6e8c, 0xffb8402f, 0xff3f8f4f };
    static const juce::uint32 distortion[] { 0xff3f9a4a, 0xffd8c23a, 0xffc85a1e, 0xff2a2a2a, 0xffd46a1a, 0xff6a6a6a,
                                             0xff9a2a2a, 0xff7a5aa8, 0xffe0dcd0 };
    static const juce::uint32 modulation[] { 0xff2f6fb8, 0xff5a7fd0, 0xff3aa0b8, 0xff7a3aa8, 0xff2f8fa0, 0xffa83a7a,
                                             0xff4a5ab0, 0xff8a6a3a, 0xff5a3ab8, 0xff2f9a8a, 0xffb0602f, 0xff3a7a5a };
    static const juce::uint32 plates[] { 0xffc8b070, 0xffb8bcc0, 0xff2a2a2a, 0xffd8d0b8, 0xff8a2a22, 0xff3a3a3e, 0xffa8a090 };
    static const juce::uint32 cloth[] { 0xff6a5a42, 0xff3a3a3a, 0xffa89a7a, 0xff4a3a2a, 0xff2a2a30, 0xff7a6a5a };
    static const juce::uint32 rack[] { 0xff2c2e31, 0xffb4b8bc, 0xff24303a, 0xff3a3230, 0xff8a9094 };

    // Wraps any index into the table, negative ones included: with 7 entries, model 9 gives 2 and
    // model -1 gives 6. The count is passed by hand, so adding or removing a colour means changing
    // the number in the switch below as well; a number that is too large would read past the
    // table.
    auto pick = [model] (const juce::uint32* table, int n) { return juce::Colour (table[(model % n + n) % n]); };
    switch (family)
    {
        case ImageFamily::Dynamics:   return pick (dynamics, 4);
        case ImageFamily::Filter:     return pick (filter, 7);
        case ImageFamily::Distortion: return pick (distortion, 9);
        case ImageFamily::Modulation: return pick (modulation, 12);
        case ImageFamily::Amp:        return pick (plates, 7);
        case ImageFamily::Cabinet:    return pick (cloth, 6);
        case ImageFamily::Delay:
        case ImageFamily::Reverb:
        case ImageFamily::Common:
        default:                      return pick (rack, 5);
    }
}

// Modules not named here, delay and reverb among them, are drawn as rack units.
Shape shapeOf (int module)
{
    switch (module)
    {
        case CRFEffectManager::kModulePedalFx1:
        case CRFEffectManager::kModulePedalFx2:
        case CRFEffectManager::kModuleModulation: return Shape::Stompbox;
        case CRFEffectManager::kModuleAmp:        return Shape::AmpHead;
        case CRFEffectManager::kModuleCabinet:    return Shape::Cabinet;
        default:                                  return Shape::Rack;
    }
}

// "Hazel 4x12" has four speakers and says so; the others by their size.
void speakersOf (const juce::String& name, int& count, juce::String& layout)
{
    // The first word of at least three characters that starts with a digit and contains an "x" is
    // taken as the layout. The digit test keeps ordinary words with an "x" out.
    for (const auto& word : juce::StringArray::fromTokens (name, " ", ""))
        if (word.length() >= 3 && word.containsChar ('x') && juce::CharacterFunctions::isDigit (word[0]))
        {
            // getIntValue stops at the "x", so "4x12" gives 4. The count is held between 1 and 4
            // while the layout keeps its text: "8x10" would be drawn with 4 speakers and still be
            // labelled "8x10".
            count = juce::jlimit (1, 4, word.getIntValue());
            layout = word;
            return;
        }
    // Without a layout word the cabinet is treated as a 2x12.
    count = 2;
    layout = "2x12";
}

// Panel positions from the bundle's document, resolved by model and control name as the body pane
// does.
class BundlePositions
{
public:
    // The document is parsed once and kept for the builder's whole life, since each panel control
    // looks its position up in it.
    BundlePositions()
        : m_document (CHVLXml::ParseFile (juce::File (juce::String (RIFFOLO_RESOURCE_SOURCE_DIR) + "/EffectControlPositions.xml")))
    {
    }

    // The control names of a model's rows: its panel parameters, then Power<k> for its bypass rows.
    static juce::StringArray controlNames (const CRFEffectManager& effects, int module, int model)
    {
        // Gives one name per row, in row order, so that addPanel can index the list with its own
        // row number. The bypass rows are the last ones: with 5 rows of which 2 are bypasses, rows
        // 0 to 2 get parameter names, and rows 3 and 4 get BypassName (0) and BypassName (1).
        juce::StringArray names;
        // GetNumParamAttrs takes the model first and GetNumBypassParams the module first. Both
        // arguments are plain integers here, so swapping them would compile without complaint.
        const int parameters = effects.GetNumParamAttrs (model, module) - effects.GetNumBypassParams (module, model);
        for (int row = 0; row < effects.GetNumParamAttrs (model, module); ++row)
            names.add (row < parameters ? effects.GetModelParameterName (module, model, row)
                                        : CRFControlPositionsXml::BypassName (row - parameters));
        return names;
    }

    // The table argument is the position from the effect manager's own tables, handed on together
    // with the document, the model and the control name.
    juce::Point<int> resolve (const juce::String& modelShortName, const juce::String& controlName, juce::Point<int> table) const
    {
        return CRFControlPositionsXml::Resolve (m_document.get(), modelShortName, controlName, table);
    }

private:
    std::unique_ptr<juce::XmlElement> m_document;
};

// Collects the entries of one run. It keeps references to the entry list and the manager, so both
// must outlive it; the entries it adds do not refer back to it.
class EffectImageBuilder
{
public:
    EffectImageBuilder (ImageEntries& entries, const CRFEffectManager& effects) : m_entries (entries), m_effects (effects) {}

    // The order matters where names repeat, because add keeps the first entry of a name. The plain
    // "Knob" strip therefore comes before the strips that the models ask for.
    void build()
    {
        addControl ("Knob", tagParamAttributes::kKnob, false, false);

        for (int module = 0; module < CRFEffectManager::kNumModules; ++module)
            for (int model = 0; model < m_effects.GetNumModels (module); ++model)
            {
                addPanel (module, model);
                addModuleButton (module, model);
            }

        for (int i = 0; i < CRFEffectManager::kNumAmpCabCombinations; ++i)
            addCombination (i);

        addCatalogs();
    }

    // Gathers the look of one model for the painters. Panels, module pictures, stacks and catalog
    // cells all go through here, which is why a model looks alike in each of them.
    Model modelOf (int module, int model) const
    {
        Model m;
        m.shape = shapeOf (module);
        m.name = m_effects.GetModelFullName (module, model, false);
        m.shortName = m_effects.GetModelAbbrName (module, model, false);
        // The family is read from the panel picture's name even when a module picture is being
        // made, so both get the same colour.
        const auto family = familyOf (m_effects.GetModelImageBackName (module, model, false));
        // A rack unit takes the rack colours even if its name carries a family with a palette of
        // its own. Adding the module number shifts the choice, so that equal model numbers in
        // neighbouring modules start at different entries.
        m.colour = paletteColour (m.shape == Shape::Rack ? ImageFamily::Common : family, model + module);
        switch (m.shape)
        {
            case Shape::AmpHead:
                // The offset of 2 picks a grille cloth other than the one a cabinet of the same
                // number gets: amplifier 5 takes entry (5 + 2) % 6 = 1, cabinet 5 takes entry 5.
                m.secondColour = paletteColour (ImageFamily::Cabinet, model + 2);
                break;
            case Shape::Cabinet:
                m.secondColour = paletteColour (ImageFamily::Cabinet, model);
                speakersOf (m.name, m.speakers, m.layout);
                break;
            case Shape::Rack:
                // The display glow tells the rack modules apart: blue for reverb, red for delay
                // and green for the rest.
                m.secondColour = module == CRFEffectManager::kModuleReverb ? juce::Colour (0xff4fc8ff)
                               : module == CRFEffectManager::kModuleDelay  ? juce::Colour (0xffff5a3a)
                                                                           : juce::Colour (0xff6aff6a);
                break;
            case Shape::Stompbox:
            default:
                break;
        }
        return m;
    }

private:
    void add (ImageEntry e)
    {
        // The first entry of a name wins, and a later one is dropped with its size, rows and
        // painter. This lets several models ask for the same control strip. The name is copied
        // into the set before the entry is moved into the list.
        if (m_names.insert (e.name).second)
            m_entries.push_back (std::move (e));
    }

    // Adds the strip of one control image. The thumb flag has an effect for sliders only, and
    // multipleStates for buttons only.
    void addControl (const juce::String& name, int controlKind, bool multipleStates, bool thumb)
    {
        // A control may have no image of its own; it then gets no strip, though addPanel still
        // gives it a place.
        if (name.isEmpty())
            return;

        const auto size = sizeOf (name, controlKind);
        ImageEntry e;
        e.name = name;
        e.width = size.width;
        e.height = size.height;
        e.vertical = controlKind == tagParamAttributes::kVerticalSlider;

        switch (controlKind)
        {
            case tagParamAttributes::kKnob:
                e.kind = ImageKind::KnobStrip;
                e.rows = kKnobFrames;
                e.group = CRFImageManager::kGroupKnobs;
                break;
            case tagParamAttributes::kHorizontalSlider:
            case tagParamAttributes::kVerticalSlider:
                e.kind = thumb ? ImageKind::SliderThumb : ImageKind::SliderTrack;
                e.group = CRFImageManager::kGroupSliders;
                break;
            default:
                e.kind = ImageKind::ButtonStrip;
                // A button with states has one row for each of two states; a plain one has a
                // single row.
                e.rows = multipleStates ? 2 : 1;
                e.group = CRFImageManager::kGroupButtons;
                break;
        }
        add (std::move (e));
    }

    // Builds the panel of one model and, on the way, the strips of the controls that stand on it.
    // The control list is kept twice: in the entry, with bounds, label and kind, and in the
    // painter's copy, which also knows which controls are bypass switches.
    void addPanel (int module, int model)
    {
        ImageEntry e;
        e.name = m_effects.GetModelImageBackName (module, model, false);
        e.kind = ImageKind::Panel;
        e.width = kPanelWidth;
        e.height = kPanelHeight;
        e.group = CRFImageManager::GroupOfFxBody (module);
        e.family = familyOf (e.name);
        e.caption = m_effects.GetModelFullName (module, model, false);

        std::vector<Control> controls;
        const auto shortName = m_effects.GetModelAbbrName (module, model, false);
        const auto names = BundlePositions::controlNames (m_effects, module, model);
        const int rows = m_effects.GetNumParamAttrs (model, module);
        for (int row = 0; row < rows; ++row)
        {
            const auto* attrs = m_effects.GetParamAttrs (row, module, model);
            // A row without attributes is skipped, but the names are indexed by row and not by the
            // number of controls so far, so the later rows keep their own names.
            if (attrs == nullptr)
                continue;

            // The first image is the knob, button or slider track; a second one, if there is one,
            // is the slider's thumb.
            const auto images = m_effects.GetParamControlImageName (row, module, model);
            addControl (images[0], attrs->controlKind, attrs->multipleStates, false);
            if (images.size() > 1)
                addControl (images[1], attrs->controlKind, attrs->multipleStates, true);

            // The first image sets the bounds, so a slider occupies the area of its track and not
            // that of its thumb.
            const auto size = sizeOf (images[0], attrs->controlKind);
            const auto at = m_positions.resolve (shortName, names[row], { attrs->position.x, attrs->position.y });
            const bool bypass = attrs->rowKind == tagParamAttributes::kBypass;
            // Bypass switches get no label.
            controls.push_back ({ { at.x, at.y, size.width, size.height }, bypass ? juce::String() : labelOf (attrs->hintKey),
                                  kindOf (attrs->controlKind), bypass });
            e.controls.push_back ({ controls.back().bounds, controls.back().label, controls.back().kind });
        }

        // The amplifier's panel also carries the cabinet's switch, as the body pane shows it.
        if (module == CRFEffectManager::kModuleAmp)
            for (int k = 0; k < m_effects.GetNumBypassParams (CRFEffectManager::kModuleCabinet, 0); ++k)
            {
                // The image name is needed here for the switch's size; no strip is added. Cabinet
                // model 0 stands for all cabinets, since the amplifier's panel does not know which
                // one it will be paired with.
                const auto image = m_effects.GetParamBypassImageName (k, CRFEffectManager::kModuleCabinet, 0);
                const auto size = sizeOf (image, tagParamAttributes::kButton);
                const auto table = m_effects.GetParamBypassPosition (k, CRFEffectManager::kModuleCabinet, 0);
                // The numbering goes on after the amplifier's own bypass rows: if the amplifier
                // has one, named by BypassName (0), the first cabinet switch is BypassName (1).
                // The lookup uses the amplifier's short name, because the switch stands on the
                // amplifier's panel.
                const auto name = CRFControlPositionsXml::BypassName (m_effects.GetNumBypassParams (module, model) + k);
                const auto at = m_positions.resolve (shortName, name, table);
                controls.push_back ({ { at.x, at.y, size.width, size.height }, {}, ImageKind::ButtonStrip, true });
                e.controls.push_back ({ controls.back().bounds, {}, controls.back().kind });
            }

        const auto gear = modelOf (module, model);
        // The model and the controls are captured by value, so the painter can run after the
        // builder and the manager are gone. Capturing this or a reference to either local would
        // leave it dangling.
        e.paint = [gear, controls] (juce::Graphics& g, const ImageEntry& entry, const ImageStyle&) {
            PaintPanel (g, { 0.0f, 0.0f, (float) entry.width, (float) entry.height }, gear, controls);
        };
        add (std::move (e));
    }

    // Adds the small picture of one model. Amplifiers and cabinets get the narrower width, as two
    // of them share a place.
    void addModuleButton (int module, int model)
    {
        ImageEntry e;
        e.name = m_effects.GetModelImageStompName (module, model, false);
        e.kind = ImageKind::ModuleButton;
        const bool ampOrCabinet = module == CRFEffectManager::kModuleAmp || module == CRFEffectManager::kModuleCabinet;
        e.width = ampOrCabinet ? kAmpCabModuleWidth : kModuleWidth;
        e.height = kModuleHeight;
        e.group = CRFImageManager::GroupOfModule (module);
        e.family = familyOf (e.name);
        e.caption = m_effects.GetModelAbbrName (module, model, false);
        const auto gear = modelOf (module, model);
        e.paint = [gear] (juce::Graphics& g, const ImageEntry& entry, const ImageStyle&) {
            PaintModule (g, { 0.0f, 0.0f, (float) entry.width, (float) entry.height }, gear);
        };
        add (std::move (e));
    }

    // Adds the picture of one amplifier on its cabinet. The manager translates the combination's
    // index into the two model numbers, which then go through modelOf like any single model.
    void addCombination (int index)
    {
        int amp = 0;
        int cabinet = 0;
        m_effects.GetAmpCabCombination (index, amp, cabinet);

        ImageEntry e;
        e.name = m_effects.GetAmpCabCombiModuleImageName (index);
        e.kind = ImageKind::Combination;
        // Two places of 40 side by side, so the stack is 80 wide.
        e.width = 2 * kAmpCabModuleWidth;
        e.height = kModuleHeight;
        e.group = CRFImageManager::kGroupCombinations;
        e.caption = m_effects.GetModelAbbrName (CRFEffectManager::kModuleAmp, amp, false);
        e.secondCaption = m_effects.GetModelAbbrName (CRFEffectManager::kModuleCabinet, cabinet, false);
        const auto head = modelOf (CRFEffectManager::kModuleAmp, amp);
        const auto box = modelOf (CRFEffectManager::kModuleCabinet, cabinet);
        e.paint = [head, box] (juce::Graphics& g, const ImageEntry& entry, const ImageStyle&) {
            PaintStack (g, { 0.0f, 0.0f, (float) entry.width, (float) entry.height }, head, box);
        };
        add (std::move (e));
    }

    // One catalog picture per kind: the grid of the kind's cells, each with its model's picture and
    // name, in column-major order; the cells are see-through so the pane's selection shows.
    struct CatalogKind
    {
        const char* name;
        int module;
        int rows;
        int columns;
        // Number of filled cells, counted in column-major order; the places after it stay empty.
        // It is a fixed number, so a further model shows up in the catalog only when this is
        // raised, together with the rows or columns if the grid is full.
        int used;
        // Top left corner of the grid within the picture. The grid must end inside the panel size:
        // the cabinets start at 26 and have 3 rows of 63, which ends at 215, the full height.
        int x;
        int y;
        int cellWidth;
        int cellHeight;
        bool combinations;
    };

    // Works in two passes for each catalog: first the cells are filled from the manager, then a
    // painter is stored that needs nothing but those cells.
    void addCatalogs()
    {
        using M = CRFEffectManager;
        // The module of the combination catalog is not read, since its cells come from the
        // combination table.
        const CatalogKind kinds[] {
            { "CatalogPedal", M::kModulePedalFx1, 4, 5, 18, 0, 1, 154, 53, false },
            { "CatalogCombination", M::kModuleAmp, 4, 5, 20, 0, 26, 154, 47, true },
            { "CatalogAmp", M::kModuleAmp, 4, 5, 19, 0, 26, 154, 47, false },
            { "CatalogCabinet", M::kModuleCabinet, 3, 4, 12, 1, 26, 192, 63, false },
            { "CatalogModulation", M::kModuleModulation, 3, 4, 12, 1, 1, 192, 71, false },
            { "CatalogDelay", M::kModuleDelay, 3, 4, 11, 1, 1, 192, 71, false },
            { "CatalogReverb", M::kModuleReverb, 3, 5, 15, 0, 1, 154, 71, false },
        };

        for (const auto& kind : kinds)
        {
            struct Cell
            {
                juce::Rectangle<float> area;
                Model gear;
                Model second; // the cabinet of a combination
                juce::String name;
                bool stack = false;
            };
            std::vector<Cell> cells;
            for (int column = 0; column < kind.columns; ++column)
                for (int row = 0; row < kind.rows; ++row)
                {
                    // Counts down the columns: with 4 rows, column 1 and row 2 give 1 * 4 + 2 = 6.
                    const int value = column * kind.rows + row;
                    if (value >= kind.used)
                        continue;
                    Cell cell;
                    cell.area = { (float) (kind.x + column * kind.cellWidth), (float) (kind.y + row * kind.cellHeight),
                                  (float) kind.cellWidth, (float) kind.cellHeight };
                    if (kind.combinations)
                    {
                        int amp = 0;
                        int cabinet = 0;
                        m_effects.GetAmpCabCombination (value, amp, cabinet);
                        cell.gear = modelOf (M::kModuleAmp, amp);
                        cell.second = modelOf (M::kModuleCabinet, cabinet);
                        cell.name = m_effects.GetAmpCabCombiName (value);
                        cell.stack = true;
                    }
                    else
                    {
                        // A cell's value is a place in the catalog and not a model number, so it
                        // has to be converted before the model's tables are read.
                        const int model = m_effects.ConvertModelOrder (kind.module, value);
                        cell.gear = modelOf (kind.module, model);
                        cell.name = m_effects.GetModelFullName (kind.module, model, false);
                    }
                    cells.push_back (cell);
                }

            // The entry goes straight into the list and not through add, so the set of names does
            // not learn the catalog names. The returned reference is filled in before the loop
            // adds the next entry.
            auto& e = AddImageEntry (m_entries, kind.name, ImageKind::Background, kPanelWidth, kPanelHeight);
            const int top = kind.y;
            e.paint = [cells, top] (juce::Graphics& g, const ImageEntry& entry, const ImageStyle&) {
                // The frame around the grid is solid; above it the switch buttons stay uncovered.
                juce::RectangleList<float> ground ({ 0.0f, (float) top, (float) entry.width, (float) (entry.height - top) });
                // Cutting the cells out of the ground leaves the margins and the places without a
                // model solid. The delay catalog uses 11 of its 12 places, so the last one, at x =
                // 1 + 3 * 192 = 577 and y = 1 + 2 * 71 = 143, is filled with the ground colour.
                for (const auto& cell : cells)
                    ground.subtract (cell.area);
                if (top > 1)
                    ground.subtract (juce::Rectangle<float> (0.0f, 0.0f, (float) entry.width, (float) top));
                g.setColour (juce::Colour (0xff262626));
                for (const auto& r : ground)
                    g.fillRect (r);

                for (const auto& cell : cells)
                {
                    const auto r = cell.area;
                    // The cell gets a thin dark veil and a faint outline instead of a solid fill,
                    // which would hide what lies behind it.
                    g.setColour (juce::Colours::black.withAlpha (0.3f));
                    g.fillRect (r);
                    g.setColour (juce::Colours::white.withAlpha (0.07f));
                    g.drawRect (r, 1.0f);

                    // The picture keeps 5 pixels free above and below, and its width follows from
                    // its height by shape. A pedal cell 53 high gives a picture 43 high and about
                    // 37 wide.
                    const float h = r.getHeight() - 10.0f;
                    const float w = cell.stack ? h * 1.2f : cell.gear.shape == Shape::Rack ? h * 1.1f : h * 0.86f;
                    const auto picture = juce::Rectangle<float> (r.getX() + 6.0f, r.getY() + 5.0f, w, h);
                    if (cell.stack)
                        PaintStack (g, picture, cell.gear, cell.second);
                    else
                        PaintModule (g, picture, cell.gear);

                    // The name starts 8 pixels right of the picture and ends 4 before the cell's
                    // edge, hence the 12. In a pedal cell 154 wide this leaves about 99 pixels,
                    // and FitText shrinks or shortens longer names.
                    FitText (g, cell.name.toUpperCase(), { picture.getRight() + 8.0f, r.getY(), r.getRight() - picture.getRight() - 12.0f, r.getHeight() },
                             13.0f, 9.0f, true, juce::Colour (0xffdcdcdc), juce::Justification::centredLeft);
                }
            };
        }
    }

    ImageEntries& m_entries;
    // Read while building; the painters hold copies of what they need from it.
    const CRFEffectManager& m_effects;
    BundlePositions m_positions;
    // Names entered through add so far.
    std::set<juce::String> m_names;
};
} // namespace

void AddEffectEditorImages (ImageEntries& entries);

// Entry point for the effect pictures; it appends to the given list.
void AddEffectImages (ImageEntries& entries)
{
    // The tables are constant; the manager is only needed to read them and builds no units here.
    auto* effects = CRFEffectManager::CreateInstance();
    // The builder is a temporary that ends with this statement, so its reference to the manager is
    // gone before the instance is destroyed on the next line. The editor's pictures are added
    // after that and cannot count on this instance.
    EffectImageBuilder (entries, *effects).build();
    CRFEffectManager::DestroyInstance();
    AddEffectEditorImages (entries);
}
