/*
 * Keeps the controls of the extraction page and the facade's parameters in step. A control's
 * change enters through setParameterFrom, which finds the control's slot, turns the value into
 * facade terms and writes it to the facade or loads a preset. A facade value enters through
 * valueChanged, which pushes it, with its range where there is one, to the controls that show it
 * and to the text fields. Position, instrument and beam direction are also held here, because
 * placePictures and showState derive the picture places and lit states from them together.
 * Controls must be registered before initialize, since pushes to empty slots are dropped.
 */
#include "ui/extraction/PSRMediator.h"

#include "ui/extraction/CRFPSREasyEditPresetManager.h"
#include "ui/extraction/GenericParameter.h"
#include "ui/extraction/PSRColleague.h"
#include "ui/extraction/PSRTextEditMediator.h"

#include <array>
#include <cmath>

namespace Riffolo
{
// The ranges of the beam direction that belong to each position, in hundredths of the direction
// range around its middle. Fixed at their defaults.
class RangeAdjuster : public IParameter
{
public:
    // The rows come in pairs: 2k is the low end and 2k + 1 the high end for position k, in the
    // order L, C, R, L&R. row() depends on that order.
    RangeAdjuster()
    {
        static const ParameterDescription table[] = {
            { "MinL", -200, 200, -30 }, { "MaxL", -200, 200, 0 },         { "MinC", -200, 200, -10 },
            { "MaxC", -200, 200, 10 },  { "MinR", -200, 200, 0 },         { "MaxR", -200, 200, 30 },
            { "MinLandR", -200, 200, -33 }, { "MaxLandR", -200, 200, 33 },
        };
        m_pParameter->addParameterDescriptions (table, std::size (table));
    }

    int getNumParameter() override { return m_pParameter->getNumParameter(); }
    void setParameter (int index, double& value) override { m_pParameter->setParameter (index, value); }
    double getParameter (int index) override { return m_pParameter->getParameter (index); }
    std::string getValueExpression (int index, const double& value) override { return m_pParameter->getValueExpression (index, value); }
    const ParameterDescription* getParameterDescription (int index) override { return m_pParameter->getParameterDescription (index); }

private:
    std::unique_ptr<GenericParameter> m_pParameter = std::make_unique<GenericParameter>();
};

namespace
{
using P = PSRFacade::Parameter;

// What one position needs to convert between beam direction and picture place. The ranges of
// different positions overlap, so a direction alone does not tell the position.
struct DirectionRow
{
    int slot;
    double low, high;           // fractions of the direction range, from the range adjuster
    float trackLow, trackHigh;  // fractions of the picture's horizontal range
};

// Sides of slots 2 to 11; any other slot counts as the centre.
constexpr int kSideOfSlot[] = { 0, 1, 2, 1, 1, 1, 1, 0, 1, 2 };
// Preset index for L, C, R and L&R. The first three equal position * 4, the form landRToggled
// uses.
constexpr int kPresetIndexOfPosition[] = { 0, 4, 8, 9 };
// The stage is split into L up to 0.375, C up to 0.625 and R up to 1. The fourth entry repeats the
// centre.
constexpr double kSectionStart[] = { 0.0, 0.375, 0.625, 0.375 };
constexpr double kSectionEnd[] = { 0.375, 0.625, 1.0, 0.625 };

double clamp01 (double x) { return x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x); }
int sideOfSlot (int slot) { return slot >= 2 && slot <= 11 ? kSideOfSlot[slot - 2] : 1; }

// An instrument number from a control: out-of-range values stand for the acoustic guitar.
int instrumentFrom (double value)
{
    // The cast drops the fraction, so 6.9 gives 6. A list without a selection sends -1, which
    // becomes 6, while 9 passes through unchanged.
    const int t = (int) value;
    return t < 0 || t > 9 ? 6 : t;
}
} // namespace

// Holds the slots and the working state behind PSRMediator. User actions go to the facade through
// set and loadPreset; pushes go to the controls through push and pushRange.
class PSRMediatorImp
{
public:
    explicit PSRMediatorImp (PSRMediator& owner)
        : m_owner (owner),
          m_pFacade (PSRFacade::getInstance()),
          m_pRangeAdjuster (std::make_unique<RangeAdjuster>())
    {
        // instrumentFrom yields 0 to 9, so -1 matches no choice and the first instrument picked at
        // a position counts as changed.
        m_aiInstruments.fill (-1);
        textEdit();
    }

    ~PSRMediatorImp()
    {
        m_pRangeAdjuster.reset();
        // The text mediator is shared, so other users must fetch it again after this, as textEdit
        // does.
        PSR::PSRTextEditMediator::deleteInstance();
    }

    // Fills slots with pointers that are not owned: a control must outlive its use here or be
    // replaced by a null row, which empties the slot. Rows with a slot out of range are skipped.
    void registerColleagues (const PSRMediator::RegistInfo* rows, int count)
    {
        for (int i = 0; rows != nullptr && i < count; ++i)
        {
            const int slot = rows[i].slot;
            auto* colleague = rows[i].colleague;
            if (slot < 0 || slot >= PSRMediator::kNumModules)
                continue;
            m_apSlots[(size_t) slot] = colleague;
            if (colleague == nullptr)
                continue;
            // Controls get the outer mediator, so their calls arrive through its public
            // setParameterFrom.
            colleague->setMediator (&m_owner);
            // The last instrument control registered decides the instrument, until initialize sets
            // it to 0.
            if (slot >= PSRMediator::kModuleInstrumentL && slot <= PSRMediator::kModuleInstrumentR)
                m_iInstrument = (int) colleague->getParameter (0);
        }
    }

    // Runs through the four positions once with the beam in the middle, then returns to the
    // position held before and replays the facade's values over the result.
    void initialize()
    {
        m_iInstrument = 0;
        m_dDirection = directionFromFraction (0.5);

        const int remembered = m_iPosition;
        for (int p = PSRMediator::kDirectionL; p <= PSRMediator::kDirectionLandR; ++p)
        {
            // The member is set directly, so the facade's own Position is not touched by this
            // tour.
            m_iPosition = p;
            placePictures();
            textEdit()->setParameter (P::Position, p);
            valueChanged (P::BeamDirection, m_dDirection);
        }
        // The tour also moves the memory kept by placePictures. When the remembered position is C,
        // m_iLastSide is left at R until an L or R position comes in.
        m_iPosition = remembered;
        placePictures();
        textEdit()->setParameter (P::Position, m_iPosition);
        refresh();
    }

    // Replays the facade's parameters through valueChanged, as if each had just changed.
    void refresh()
    {
        for (int i = 0; i < PSRFacade::kNumParameters; ++i)
            valueChanged (i, m_pFacade->getParameter ((P) i));
    }

    void setParameterFrom (PSRColleague* colleague, int parameter, double value)
    {
        // The slot, not the parameter, picks the action. A control that was not registered gives
        // -1 and is ignored.
        const int slot = slotOf (colleague);
        if (slot < 0)
            return;

        switch (slot)
        {
            case PSRMediator::kModuleReduceExtract:
                // A toggle: the value sent is ignored and the facade's current mode is flipped.
                set (P::ReduceExtract, m_pFacade->getParameter (P::ReduceExtract) > 0.5 ? 0.0 : 1.0);
                break;
            case PSRMediator::kModuleEasyDirection:
                if (parameter == 0)
                {
                    // The control's place within its own range is carried over to the current
                    // position's range. At L, halfway gives 0.425 + 0.075 * 0.5 = 0.4625 of the
                    // full direction range.
                    const auto r = row (m_iPosition);
                    const auto* d = colleague->getParameterDescription (0);
                    if (d->maximum != d->minimum)
                        set (P::BeamDirection, directionFromFraction (r.low + (r.high - r.low) * (value - d->minimum) / (d->maximum - d->minimum)));
                }
                break;
            case PSRMediator::kModulePictureL:
            case PSRMediator::kModulePictureC:
            case PSRMediator::kModulePictureR:
                if (parameter == 0)
                    pictureMoved (slot, value);
                break;
            case PSRMediator::kModuleFreePicture:
                if (parameter == 0)
                {
                    m_dFreePosition = value;
                    freePictureMoved (value);
                    set (P::BeamDirection, m_dDirection);
                }
                break;
            case PSRMediator::kModuleLandRPictureL:
            case PSRMediator::kModuleLandRPictureR:
                if (parameter == 0)
                    landRPictureMoved (slot, value);
                break;
            case PSRMediator::kModuleInstrumentL:
            case PSRMediator::kModuleInstrumentC:
            case PSRMediator::kModuleInstrumentR:
                // The subtraction gives side 0, 1 or 2, which requires the three instrument slots
                // to be consecutive and in the order L, C, R.
                sideSelected (slot - PSRMediator::kModuleInstrumentL, parameter, value);
                break;
            case PSRMediator::kModuleLandRSelector: landRToggled(); break;
            case PSRMediator::kModuleEasyEqLo:
            case PSRMediator::kModuleDetailEqLo: set (P::BandMin, value); break;
            case PSRMediator::kModuleEasyEqHi:
            case PSRMediator::kModuleDetailEqHi: set (P::BandMax, value); break;
            case PSRMediator::kModuleRightSpeakerLo:
            case PSRMediator::kModuleLeftSpeakerLo:
            case PSRMediator::kModuleRightSpeakerHi:
            case PSRMediator::kModuleLeftSpeakerHi:
                // A mask's state goes to all four masks; anything else moves its band's edge.
                if (parameter == 4)
                    shareMaskState (value);
                else
                    set (slot == PSRMediator::kModuleRightSpeakerLo || slot == PSRMediator::kModuleLeftSpeakerLo ? P::BandMin : P::BandMax,
                         value);
                break;
            case PSRMediator::kModuleAreaSelector: set (P::BeamType, value); break;
            case PSRMediator::kModuleDetailDirection:
                if (parameter == 0)
                    set (P::BeamDirection, value);
                break;
            case PSRMediator::kModuleDetailWidth: set (P::BeamWidth, value); break;
            case PSRMediator::kModuleDetailGain: set (P::BeamGain, value); break;
            case PSRMediator::kModuleDetailLoHiBoost: set (P::LoHiBoost, value); break;
            case PSRMediator::kModuleInsttypeSelector: instrumentChosen (value); break;
            default: break; // the L&R switch picture, the shown instrument pictures, the page switch, the bar, the area
        }
    }

    // Sends one facade value to the controls that show it. The facade must already hold the new
    // value, because placePictures and showState read the direction and the mode from it rather
    // than from this argument.
    void valueChanged (int id, double value)
    {
        switch (id)
        {
            case P::Position:
                m_iPosition = (int) value;
                placePictures();
                break;
            case P::Instrument:
                m_iInstrument = (int) value;
                placePictures();
                break;
            case P::ReduceExtract:
                push (PSRMediator::kModuleReduceExtract, 0, value);
                // The four masks take the mode as parameter 5; their shared state is parameter 4.
                for (int slot : { 18, 19, 20, 21 })
                    push (slot, 5, value);
                placePictures();
                break;
            case P::BandMin:
                for (int slot : { 16, 23, 18, 20 })
                    pushWithRange (P::BandMin, slot, value);
                break;
            case P::BandMax:
                for (int slot : { 17, 24, 19, 21 })
                    pushWithRange (P::BandMax, slot, value);
                break;
            case P::BeamType: push (PSRMediator::kModuleAreaSelector, 0, value); break;
            case P::BeamDirection:
            {
                // Stored before placePictures, which places the L, C and R pictures from the
                // member.
                m_dDirection = value;
                placePictures();
                const auto r = row (m_iPosition);
                // The easy control covers the current position's part of the range, while the
                // detail control below gets the full range.
                pushRange (PSRMediator::kModuleEasyDirection, directionFromFraction (r.low), directionFromFraction (r.high),
                           m_pFacade->getIntervalValue (P::BeamDirection), value);
                pushWithRange (P::BeamDirection, PSRMediator::kModuleDetailDirection, value);
                break;
            }
            case P::BeamWidth: pushWithRange (P::BeamWidth, PSRMediator::kModuleDetailWidth, value); break;
            case P::BeamGain: pushWithRange (P::BeamGain, PSRMediator::kModuleDetailGain, value); break;
            case P::LoHiBoost: pushWithRange (P::LoHiBoost, PSRMediator::kModuleDetailLoHiBoost, value); break;
            default: break;
        }
        // Runs for ids without a case above too, so the text fields see the value in those cases
        // as well.
        textEdit()->setParameter (id, value);
    }

    // Asked for on every use: another mediator's destruction deletes the shared instance.
    static PSR::PSRTextEditMediator* textEdit() { return PSR::PSRTextEditMediator::getInstance(); }

    void addLabel (juce::Label* label) { textEdit()->addComponent (label); }
    void removeLabel (juce::Label* label) { textEdit()->removeComponent (label); }

private:
    // --- helpers ---
    PSRColleague* slot (int s) const { return s >= 0 && s < PSRMediator::kNumModules ? m_apSlots[(size_t) s] : nullptr; }

    int slotOf (PSRColleague* colleague) const
    {
        if (colleague == nullptr)
            return -1;
        // A control registered in two slots is found at the lower one, so its changes are handled
        // as coming from there.
        for (int s = 0; s < PSRMediator::kNumModules; ++s)
            if (m_apSlots[(size_t) s] == colleague)
                return s;
        return -1;
    }

    void push (int s, int parameter, double value)
    {
        // An empty slot is skipped, so a page may leave controls out. The value is a local copy,
        // so a change the control makes to it goes no further.
        if (auto* c = slot (s))
            c->setParameter (parameter, value);
    }

    double parameterOf (int s, int parameter) const
    {
        auto* c = slot (s);
        return c != nullptr ? c->getParameter (parameter) : 0.0;
    }

    void set (P id, double value) { m_pFacade->setParameter (id, value); }

    // Range, step and value go together, the step before the value so that the control does not
    // snap the new value to the old step; no range when it is empty.
    void pushRange (int s, double minimum, double maximum, double interval, double value)
    {
        if (slot (s) == nullptr)
            return;
        // With equal ends the control keeps its old range and step and receives just the value.
        if (minimum < maximum)
        {
            push (s, 1, minimum);
            push (s, 2, maximum);
            push (s, 3, interval);
        }
        push (s, 0, value);
    }

    void pushWithRange (P id, int s, double value)
    {
        pushRange (s, m_pFacade->getMinValue (id), m_pFacade->getMaxValue (id), m_pFacade->getIntervalValue (id), value);
    }

    double min7() { return m_pFacade->getMinValue (P::BeamDirection); }
    double max7() { return m_pFacade->getMaxValue (P::BeamDirection); }
    // Linear and not clamped: over a range of 0 to 10, the fraction 0.425 gives 4.25.
    // fractionOfDirection is the inverse and returns 0 for an empty range.
    double directionFromFraction (double f) { return min7() + f * (max7() - min7()); }
    double fractionOfDirection (double d)
    {
        const double span = max7() - min7();
        return span != 0.0 ? (d - min7()) / span : 0.0;
    }

    // The stage across the track, from 0 at its left end to 1 at its right end, holds the whole
    // direction range: the centre position's own range fills the C section, the rest of the range on
    // either side fills the L or R section.
    double stageOfDirection (double r)
    {
        // The argument is a fraction of the direction range. C holds 0.475 to 0.525, so 0.2375 is
        // halfway through the left part and gives 0.1875, 0.5 gives 0.5, and 0.7625 gives 0.625 +
        // 0.375 * 0.5 = 0.8125.
        const auto c = row (PSRMediator::kDirectionC);
        if (r < c.low)
            return kSectionEnd[0] * (c.low > 0.0 ? clamp01 (r / c.low) : 0.0);
        if (r <= c.high)
            return kSectionStart[1] + (kSectionEnd[1] - kSectionStart[1]) * (c.high > c.low ? (r - c.low) / (c.high - c.low) : 0.5);
        return kSectionStart[2] + (kSectionEnd[2] - kSectionStart[2]) * (c.high < 1.0 ? clamp01 ((r - c.high) / (1.0 - c.high)) : 1.0);
    }

    // The inverse of stageOfDirection; the two must change together. 0.1875 gives back 0.475 * 0.5
    // = 0.2375. The middle quarter of the stage covers just a twentieth of the direction range, so
    // movement there is finer.
    double directionOfStage (double n)
    {
        const auto c = row (PSRMediator::kDirectionC);
        if (n < kSectionStart[1])
            return c.low * clamp01 (n / kSectionEnd[0]);
        if (n <= kSectionEnd[1])
            return c.low + (c.high - c.low) * (n - kSectionStart[1]) / (kSectionEnd[1] - kSectionStart[1]);
        return c.high + (1.0 - c.high) * clamp01 ((n - kSectionStart[2]) / (kSectionEnd[2] - kSectionStart[2]));
    }

    static int sectionOfStage (double n)
    {
        // The border 0.375 counts as C and 0.625 as R. directionOfStage treats 0.625 as C, but
        // both of its formulas give the same direction there.
        return n < kSectionStart[1] ? PSRMediator::kDirectionL : (n < kSectionStart[2] ? PSRMediator::kDirectionC : PSRMediator::kDirectionR);
    }

    // The single position whose column the beam direction lights.
    int litPosition() { return sectionOfStage (stageOfDirection (fractionOfDirection (m_pFacade->getParameter (P::BeamDirection)))); }

    // Looks up a position's slot, direction range and picture range.
    DirectionRow row (int position)
    {
        static constexpr int slots[] = { 2, 3, 4, 8 };
        static constexpr float trackLow[] = { 1.0f / 6.0f, 0.45f, 43.0f / 60.0f, 0.45f };
        static constexpr float trackHigh[] = { 17.0f / 60.0f, 0.55f, 5.0f / 6.0f, 0.55f };
        // An unknown position is treated as the centre, which also keeps the array indices valid.
        const int k = position >= 0 && position <= 3 ? position : 1;
        DirectionRow r;
        r.slot = slots[k];
        // Hundredths around the middle become fractions: L runs from (-30 + 200) / 400 = 0.425 to
        // 0.5, C from 0.475 to 0.525, R from 0.5 to 0.575 and L&R from 0.4175 to 0.5825.
        r.low = std::floor (m_pRangeAdjuster->getParameter (2 * k) + 200.0) / 400.0;
        r.high = std::floor (m_pRangeAdjuster->getParameter (2 * k + 1) + 200.0) / 400.0;
        r.trackLow = trackLow[k];
        r.trackHigh = trackHigh[k];
        return r;
    }

    // Description 1 of a movable picture: its horizontal range.
    bool trackRange (int s, double& minimum, double& span)
    {
        auto* c = slot (s);
        if (c == nullptr)
            return false;
        // This is the described range, not the narrower limits that placePictures pushes as
        // parameters 1 and 2. The span may be 0, so a caller that divides by it must test it
        // first.
        const auto* d = c->getParameterDescription (1);
        minimum = d->minimum;
        span = d->maximum - d->minimum;
        return true;
    }

    // Loads a preset and then sets instrument, direction and position from the members. Callers
    // therefore update the members first.
    void loadPreset (int instrument, int presetIndex, bool user)
    {
        CRFPSREasyEditPresetManager::getInstance()->loadPreset (instrument, presetIndex, user);
        // Remembered per position, so that sideSelected can tell a new instrument from the one
        // already loaded there.
        m_aiInstruments[(size_t) CRFPSREasyEditPresetManager::positionOfPresetIndex (presetIndex)] = instrument;
        set (P::Instrument, m_iInstrument);
        set (P::BeamDirection, m_dDirection);
        set (P::Position, m_iPosition);
    }

    // --- user actions ---
    void pictureMoved (int s, double value)
    {
        const int side = sideOfSlot (s);
        // In L&R mode the two side pictures share the wider L&R range; the centre picture keeps
        // its own.
        const int target = m_iPosition == PSRMediator::kDirectionLandR && side != 1 ? 3 : side;
        const auto t = row (target);
        const auto* d = slot (row (side).slot) != nullptr ? slot (row (side).slot)->getParameterDescription (0) : nullptr;
        if (d == nullptr || d->maximum == d->minimum)
            return;
        set (P::BeamDirection, directionFromFraction (t.low + (t.high - t.low) * (value - d->minimum) / (d->maximum - d->minimum)));
    }

    // Turns the free picture's place into a direction and, from its section, a position. The
    // section is L, C or R, so moving this picture leaves L&R mode.
    void freePictureMoved (double value)
    {
        double minimum = 0.0, span = 0.0;
        if (! trackRange (PSRMediator::kModulePictureC, minimum, span) || span == 0.0)
            return;
        const double first = row (0).trackLow, last = row (2).trackHigh;
        // The stage covers 1/6 to 5/6 of the picture's range. A quarter of the way along gives
        // (0.25 - 1/6) / (2/3) = 0.125, which lies in section L.
        const double n = clamp01 (((value - minimum) / span - first) / (last - first));

        // The picture stands where the beam points: its place on the stage is the direction.
        const int position = sectionOfStage (n);
        m_dDirection = directionFromFraction (directionOfStage (n));
        set (P::BeamDirection, m_dDirection);

        const bool moved = position != m_iPosition;
        m_iPosition = position;
        // Movement inside one section changes just the direction; the preset is reloaded when the
        // section changes or the facade holds a different instrument.
        if (moved || (int) m_pFacade->getParameter (P::Instrument) != m_iInstrument)
            loadPreset (m_iInstrument, kPresetIndexOfPosition[position], true);
    }

    void landRPictureMoved (int s, double value)
    {
        const bool left = s == PSRMediator::kModuleLandRPictureL;
        double minimum = 0.0, span = 0.0;
        // The single side picture's range is preferred, with the moved picture's own range as the
        // fallback.
        if (! trackRange (left ? row (0).slot : row (2).slot, minimum, span) && ! trackRange (s, minimum, span))
            return;
        if (span == 0.0)
            return;
        const double first = row (0).trackLow, last = row (2).trackHigh;
        const double n = ((value - minimum) / span - first) / (last - first);
        const double start = left ? kSectionStart[0] : kSectionStart[2];
        const double end = left ? kSectionEnd[0] : kSectionEnd[2];
        // How far the picture is through its own section. The left one at stage 0.1875 and the
        // right one at 0.8125 both give 0.5, so either drives the same direction.
        const double u = clamp01 ((n - start) / (end - start));
        const auto lr = row (PSRMediator::kDirectionLandR);
        set (P::BeamDirection, directionFromFraction (lr.low + (lr.high - lr.low) * u));
    }

    void sideSelected (int side, int parameter, double value)
    {
        // In L&R mode a click on L or R stays in that mode, while a click on C leaves it.
        const int position = m_iPosition == PSRMediator::kDirectionLandR && side != 1 ? PSRMediator::kDirectionLandR : side;
        const bool moved = position != m_iPosition;
        // Set before loadPreset, which writes this member to the facade.
        m_iPosition = position;

        bool changed = false;
        if (parameter == 0)
        {
            m_iInstrument = instrumentFrom (value);
            // Compared with the instrument last loaded at this position, not with the current one,
            // which may have been chosen at another position.
            changed = m_iInstrument != m_aiInstruments[(size_t) position];
        }
        // A plain click, parameter 1, on the side already selected loads nothing.
        if (moved || changed)
            loadPreset (m_iInstrument, kPresetIndexOfPosition[position], true);
    }

    void instrumentChosen (double value)
    {
        // 9 is not loaded as an instrument; the current one stays. Other out-of-range values
        // become 6 below.
        if ((int) value == 9)
            return;
        m_iInstrument = instrumentFrom (value);
        if (m_iPosition >= 0 && m_iPosition <= 3)
            loadPreset (m_iInstrument, kPresetIndexOfPosition[m_iPosition], true);
    }

    // Switches L&R mode on or off and keeps the beam at the same relative place in the new range.
    void landRToggled()
    {
        int source, target, position;
        if (m_iPosition == PSRMediator::kDirectionLandR)
        {
            source = PSRMediator::kDirectionLandR;
            // The range comes from the last L or R used, while the position restored is the last
            // single one, which may be C.
            target = m_iLastSide;
            position = m_iLastSinglePosition;
        }
        else
        {
            source = m_iLastSide;
            target = PSRMediator::kDirectionLandR;
            position = PSRMediator::kDirectionLandR;
        }
        const auto from = row (source), to = row (target);
        // From L with the beam in the middle, f = (0.5 - 0.425) / 0.075 = 1, so the beam moves to
        // the high end of L&R, 0.5825. f is not clamped, so a beam outside the old range ends up
        // outside the new one.
        const double f = from.high != from.low ? (fractionOfDirection (m_dDirection) - from.low) / (from.high - from.low) : 0.0;
        m_dDirection = directionFromFraction (to.low + (to.high - to.low) * f);
        DBG (juce::String::formatted ("M::ModuleInstLandRMode : srcDir = %d : distDir = %d raitioPos = %.3f , ratioPosMin = %f , ratioPosMax = %f , value = %.3f",
                                      source, position, f, to.low, to.high, m_dDirection));

        m_iPosition = position;
        set (P::Position, position);
        loadPreset (m_iInstrument, position == PSRMediator::kDirectionLandR ? 9 : position * 4, true);
    }

    void shareMaskState (double value)
    {
        const double v = (int) value;
        for (int s : { 20, 18, 21, 19 })
            push (s, 4, v);
    }

    // --- pushes that follow the position, instrument, mode and direction ---
    void placePictures()
    {
        // Updated outside L&R mode, so these two still say where to return to when the mode is
        // switched off.
        if (m_iPosition != PSRMediator::kDirectionLandR)
        {
            m_iLastSinglePosition = m_iPosition;
            if (m_iPosition == PSRMediator::kDirectionL || m_iPosition == PSRMediator::kDirectionR)
                m_iLastSide = m_iPosition;
        }

        const double fraction = fractionOfDirection (m_dDirection);
        for (int k = PSRMediator::kDirectionL; k <= PSRMediator::kDirectionR; ++k)
        {
            const auto r = row (k);
            const auto t = row (m_iPosition == PSRMediator::kDirectionLandR && k != 1 ? 3 : k);
            double minimum = 0.0, span = 0.0;
            if (! trackRange (r.slot, minimum, span))
                continue;
            const double low = std::floor (r.trackLow * span + minimum), high = std::floor (r.trackHigh * span + minimum);
            // A picture waits at the end of its range while the beam is outside it. With the beam
            // at 0.5, L stands at its right end, C in its middle and R at its left end.
            const double g = t.high != t.low ? clamp01 ((fraction - t.low) / (t.high - t.low)) : 0.0;
            // The limits go before the value, so that the control takes the value against its new
            // limits.
            push (r.slot, 1, low);
            push (r.slot, 2, high);
            push (r.slot, 0, minimum + span * (r.trackLow + (r.trackHigh - r.trackLow) * g));
        }

        {
            const auto r = row (PSRMediator::kDirectionLandR);
            double minimum = 0.0, span = 0.0;
            if (trackRange (r.slot, minimum, span))
            {
                const double low = std::floor (r.trackLow * span + minimum), high = std::floor (r.trackHigh * span + minimum);
                push (r.slot, 1, low);
                push (r.slot, 2, high);
                // This picture stays in the middle of its range; the beam direction does not move
                // it.
                push (r.slot, 0, (low + high) / 2.0);
            }
        }

        if (slot (PSRMediator::kModulePictureL) != nullptr && slot (PSRMediator::kModulePictureR) != nullptr)
        {
            // Reads back what the side pictures hold after the loop above, so it must come later.
            // The area marks in showState carry the same offset of 100.
            push (PSRMediator::kModuleLandRBar, 0, parameterOf (PSRMediator::kModulePictureL, 0) + 100.0);
            push (PSRMediator::kModuleLandRBar, 3, parameterOf (PSRMediator::kModulePictureR, 0) + 100.0);
        }

        double K = 0.0, L = 0.0;
        if (trackRange (PSRMediator::kModulePictureC, K, L))
        {
            const double I = row (0).trackLow, J = (double) row (2).trackHigh - I;
            const double leftEnd = std::floor (I * L + K), rightEnd = std::floor ((J + I) * L + K);
            const double splitEnd = std::floor ((0.375 * J + I) * L + K);
            const double r = fractionOfDirection (m_pFacade->getParameter (P::BeamDirection));
            const double Q = (stageOfDirection (r) * J + I) * L + K;
            const auto lr = row (PSRMediator::kDirectionLandR);
            // The beam's place in the L&R range, scaled to the width of a side section. A beam at
            // 0.5 gives 0.1875; the right picture adds 0.625 and stands at 0.8125, so the pair
            // moves in parallel.
            const double h = 0.375 * (lr.high != lr.low ? clamp01 ((r - lr.low) / (lr.high - lr.low)) : 0.0);

            // The free picture's stage keeps its exact ends, so that its middle is the C mark.
            push (PSRMediator::kModuleFreePicture, 1, I * L + K);
            push (PSRMediator::kModuleFreePicture, 2, (J + I) * L + K);
            push (PSRMediator::kModuleFreePicture, 0, Q);
            push (PSRMediator::kModuleLandRPictureL, 1, leftEnd);
            push (PSRMediator::kModuleLandRPictureL, 2, splitEnd);
            push (PSRMediator::kModuleLandRPictureL, 0, std::floor ((h * J + I) * L + K));
            push (PSRMediator::kModuleLandRPictureR, 1, leftEnd);
            push (PSRMediator::kModuleLandRPictureR, 2, rightEnd);
            push (PSRMediator::kModuleLandRPictureR, 0, std::floor (((h + 0.625) * J + I) * L + K));
        }

        showState();
    }

    // In L&R mode both sides count as selected and the centre does not.
    bool selected (int side) const
    {
        return m_iPosition == side || (m_iPosition == PSRMediator::kDirectionLandR && side != PSRMediator::kDirectionC);
    }

    void showState()
    {
        const double mode = m_pFacade->getParameter (P::ReduceExtract);
        const bool extract = mode > 0.5;
        const bool landR = m_iPosition == PSRMediator::kDirectionLandR;

        // Extract lights the selected sides and reduce lights the others: at position L in reduce
        // mode, L is dark while C and R are lit.
        for (int side = 0; side < 3; ++side)
            push (PSRMediator::kModuleInstrumentL + side, 1, selected (side) == extract ? 1.0 : 0.0);
        push (PSRMediator::kModuleLandRSelector, 0, landR ? 1.0 : 0.0);
        for (int side = 0; side < 3; ++side)
            push (PSRMediator::kModuleInstrumentL + side, 0, m_iInstrument);

        for (int s : { 13, 14, 15 })
        {
            push (s, 1, (int) mode != 0 ? 1.0 : 0.0);
            push (s, 0, m_iInstrument);
        }
        // Parameter 3 is visibility, so either the single picture or the L&R pair is shown.
        push (PSRMediator::kModuleInstrumentSingle, 3, landR ? 0.0 : 1.0);
        push (PSRMediator::kModuleInstrumentLandRL, 3, landR ? 1.0 : 0.0);
        push (PSRMediator::kModuleInstrumentLandRR, 3, landR ? 1.0 : 0.0);
        push (PSRMediator::kModuleInsttypeSelector, 0, m_iInstrument);

        const int area = PSRMediator::kModulePositionArea;
        // Outside L&R mode the lit column follows the beam, not m_iPosition. At position L, a beam
        // at 0.48 lies at stage 0.375 + 0.25 * 0.1 = 0.4 and lights C.
        const int lit = landR ? PSRMediator::kDirectionLandR : litPosition();
        push (area, 0, lit == PSRMediator::kDirectionL || landR ? 1.0 : 0.0);
        push (area, 1, lit == PSRMediator::kDirectionC ? 1.0 : 0.0);
        push (area, 2, lit == PSRMediator::kDirectionR || landR ? 1.0 : 0.0);
        double K = 0.0, L = 0.0;
        if (trackRange (PSRMediator::kModulePictureC, K, L))
        {
            const double I = row (0).trackLow, J = (double) row (2).trackHigh - I;
            // The four marks are the stage borders 0, 0.375, 0.625 and 1, converted as in
            // placePictures.
            push (area, 4, I * L + K + 100.0);
            push (area, 5, (0.375 * J + I) * L + K + 100.0);
            push (area, 6, (0.625 * J + I) * L + K + 100.0);
            push (area, 7, (J + I) * L + K + 100.0);
        }
    }

    PSRMediator& m_owner;
    // Not owned; null marks an empty slot.
    std::array<PSRColleague*, PSRMediator::kNumModules> m_apSlots {};
    int m_iPosition = PSRMediator::kDirectionC;
    // The instrument last loaded as a preset at each position; -1 before the first.
    std::array<int, 4> m_aiInstruments {};
    // Beam direction in the facade's units, which loadPreset writes back after a preset.
    double m_dDirection = 0.0;
    // The last of L and R to be placed; landRToggled takes its range from here.
    int m_iLastSide = PSRMediator::kDirectionC;
    int m_iLastSinglePosition = PSRMediator::kDirectionC;
    double m_dFreePosition = 0.0;
    int m_iInstrument = 4;
    PSRFacade* m_pFacade;
    std::unique_ptr<RangeAdjuster> m_pRangeAdjuster;
};

PSRMediator::PSRMediator() : m_pImp (std::make_unique<PSRMediatorImp> (*this)) {}

PSRMediator::~PSRMediator()
{
    // Looks the facade up without creating it, since there is nothing to detach from if it does
    // not exist. A delegate set by another mediator is left in place.
    if (auto* facade = PSRFacade::getInstanceWithoutCreating())
        if (facade->getDelegate() == this)
            facade->setDelegate (nullptr);
    // After the detaching, so that the facade no longer points here when the slots and the state
    // go away.
    m_pImp.reset();
}

void PSRMediator::registerColleagues (const RegistInfo* rows, int count) { m_pImp->registerColleagues (rows, count); }
void PSRMediator::initialize() { m_pImp->initialize(); }
void PSRMediator::setParameterFrom (PSRColleague* colleague, int parameter, double value)
{
    m_pImp->setParameterFrom (colleague, parameter, value);
}
void PSRMediator::valueChanged (int id, double value) { m_pImp->valueChanged (id, value); }
void PSRMediator::programChanged() {}
void PSRMediator::addLabelComponent (juce::Label* label) { m_pImp->addLabel (label); }
void PSRMediator::removeLabelComponent (juce::Label* label) { m_pImp->removeLabel (label); }
} // namespace Riffolo
