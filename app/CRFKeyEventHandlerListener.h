#pragma once

class CRFKeyEventHandler;

// Events of the key handler; the toolbar and the program-change lane listen. Both have empty bodies.
class CRFKeyEventHandlerListener
{
public:
    virtual ~CRFKeyEventHandlerListener() = default;
    virtual void onKeyEventHandlerGoToMarkerCalled (CRFKeyEventHandler*, int /*marker*/) {}
    virtual void onKeyEventHandlerUploadGuitarProgramCalled (CRFKeyEventHandler*) {}
};
