#pragma once

#include "ui/extraction/PSREditView.h"

namespace Riffolo
{
// The edit view's field and the veil over it.
struct PSREditViewTestAccess
{
    static PSREditField* getEditField (PSREditView& v) { return v.m_pField.get(); }
    static PSROnOffMask* getMask (PSREditView& v) { return v.m_pMask.get(); }
};
} // namespace Riffolo
