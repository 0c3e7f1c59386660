/*
 * Draws a module button from its picture and two tinted copies, and turns a pointer drag into a
 * drag-and-drop of the module. SetImage() prepares the three pictures, Connect() and Disconnect()
 * switch between the upright and the turned look and resize to suit, and paintButton() picks the
 * look from the toggle and pointer state. Both switches measure m_imgModule, so the picture has to
 * be set before them. The mouse handlers share m_bDragging and swap the two cursor pictures.
 */
#include "ui/toolkit/CRFFXModule.h"
#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/RFPicture.h"

CRFFXModule::CRFFXModule (bool shadow)
{
    setTriggeredOnMouseDown (true);
    setWantsKeyboardFocus (false);
    if (shadow)
    {
        m_shadow.setShadowProperties (juce::DropShadow (juce::Colours::black, 5, { 4, 4 }));
        setComponentEffect (&m_shadow);
    }
}

CRFFXModule::~CRFFXModule()
{
    // The component holds only a pointer to the effect, and m_shadow is destroyed before the
    // juce::Component base, so it is detached first.
    setComponentEffect (nullptr);
}

void CRFFXModule::SetImage (const juce::Image& image, const juce::String& name, bool resize)
{
    if (! image.isValid())
        return;

    m_sImageName = name;
    m_imgModule = image;
    // A juce::Image is a shared handle. Without real copies the tints below would be written into
    // the caller's picture and into m_imgModule.
    m_imgHover = image.createCopy();
    m_imgPress = image.createCopy();
    m_iDrawWidth = Riffolo::Picture::Width (image);
    m_iDrawHeight = Riffolo::Picture::Height (image);

    // Tint the opaque part of the picture: alpha above 0.6 of 255 (153 is not, 154 is). One bitmap
    // each, not a pixel query each: a bundle picture is read through its cache.
    const juce::Image::BitmapData source (image, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData hover (m_imgHover, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData press (m_imgPress, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if ((float) source.getPixelColour (x, y).getAlpha() / 255.0f > 0.6f)
            {
                // This replaces the pixel and does not blend, so the tint takes the place of the
                // picture's colour. Pixels under the threshold keep their own.
                hover.setPixelColour (x, y, juce::Colour (Riffolo::ModuleHoverTintColour));
                press.setPixelColour (x, y, juce::Colour (Riffolo::ModulePressTintColour));
            }

    if (resize)
        setSize (m_iDrawWidth + 2 * kMargin, m_iDrawHeight + 2 * kMargin);
}

void CRFFXModule::SetMouseCursorImage (int index, const juce::Image& image)
{
    if ((index == 0 || index == 1) && image.isValid())
        m_aimgCursor[index] = image;
}

void CRFFXModule::Connect()
{
    // m_bConnected starts true, so on a new module this returns at once and the size has to come
    // from SetImage() with resize.
    if (m_bConnected)
        return;
    m_bConnected = true;
    m_iDrawWidth = Riffolo::Picture::Width (m_imgModule);
    m_iDrawHeight = Riffolo::Picture::Height (m_imgModule);
    setSize (m_iDrawWidth + 2 * kMargin, m_iDrawHeight + 2 * kMargin);
}

void CRFFXModule::Disconnect()
{
    if (! m_bConnected)
        return;
    // The larger box leaves room for the picture turned aside.
    m_bConnected = false;
    // A 100 × 80 picture gives a draw size of 160 × 96 and, with the margins, a component of 200 ×
    // 136. GetDrawWidth() then returns 160, not the picture's width.
    m_iDrawWidth = (int) ((double) Riffolo::Picture::Width (m_imgModule) * 1.6);
    m_iDrawHeight = (int) ((double) Riffolo::Picture::Height (m_imgModule) * 1.2);
    setSize (m_iDrawWidth + 2 * kMargin, m_iDrawHeight + 2 * kMargin);
}

void CRFFXModule::drawUpright (juce::Graphics& g, const juce::Image& image)
{
    Riffolo::Picture::DrawPart (g, image, { m_iDrawWidth, m_iDrawHeight }, { kMargin, kMargin, m_iDrawWidth, m_iDrawHeight });
}

void CRFFXModule::drawTilted (juce::Graphics& g, const juce::Image& image)
{
    const auto size = Riffolo::Picture::Bounds (image).toFloat();
    // The picture's centre is moved to the origin first, so that it turns about its own middle,
    // and then to one point past the component's middle. The angle is in radians: 5.529 is about
    // 316.8 degrees clockwise, which looks like 43.2 degrees anticlockwise.
    const auto transform = juce::AffineTransform::translation (-size.getWidth() * 0.5f, -size.getHeight() * 0.5f)
                               .rotated (kDisconnectedAngle)
                               .translated ((float) getWidth() * 0.5f + 1.0f, (float) getHeight() * 0.5f + 1.0f);
    Riffolo::Picture::DrawTransformed (g, image, transform);
}

void CRFFXModule::PaintButtonNormal (juce::Graphics& g)
{
    if (m_bConnected)
        drawUpright (g, m_imgModule);
    else
        drawTilted (g, m_imgModule);
}

// Upright, a draggable module shows the overlay on its picture; tilted, it shows the tilted picture alone.
void CRFFXModule::paintWithOverlay (juce::Graphics& g, const juce::Image& overlay, const juce::Image& tilted)
{
    if (m_bConnected)
    {
        drawUpright (g, m_imgModule);
        if (m_bDraggable)
            drawUpright (g, overlay);
    }
    else
    {
        drawTilted (g, tilted);
    }
}

void CRFFXModule::PaintButtonOver (juce::Graphics& g)
{
    // The tilted picture is drawn alone, with nothing beneath it, so a module that cannot be
    // dragged must hand in the plain picture here to show no tint.
    paintWithOverlay (g, m_imgHover, m_bDraggable ? m_imgHover : m_imgModule);
}

void CRFFXModule::PaintButtonDown (juce::Graphics& g) { paintWithOverlay (g, m_imgPress, m_imgPress); }

void CRFFXModule::PaintButtonDisabled (juce::Graphics& g)
{
    if (m_bConnected)
        Riffolo::Picture::DrawInto (g, m_imgModule, getLocalBounds());
    else
        drawTilted (g, m_imgModule);
}

void CRFFXModule::paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown)
{
    // Stays set on the graphics context, so it also reaches PaintComplex() until something there
    // sets a colour or opacity of its own.
    if (m_bBypass)
        g.setOpacity (0.5f);

    // Pressed is tested before hover because a pressed button normally has the pointer over it
    // too. A toggled module that is held down paints no picture, just PaintComplex().
    if (! getToggleState())
    {
        if (isButtonDown)
            PaintButtonDown (g);
        else if (isMouseOver)
            PaintButtonOver (g);
        else
            PaintButtonNormal (g);
    }
    else if (! isButtonDown)
    {
        // Disconnected and disabled looks draw alike.
        PaintButtonDisabled (g);
    }

    // Runs last in every state, so a subclass paints on top of the picture.
    PaintComplex (g);
}

void CRFFXModule::resized()
{
    ResizedComplex();
}

void CRFFXModule::setCursorImage (int index, juce::Point<int> hotSpot)
{
    // An empty slot leaves the current cursor alone. The index is not checked here: callers pass 0
    // or 1.
    if (m_aimgCursor[index].isValid())
        setMouseCursor (Riffolo::Picture::Cursor (m_aimgCursor[index], hotSpot.x, hotSpot.y));
}

void CRFFXModule::mouseDown (const juce::MouseEvent& e)
{
    // The button triggers on press, so click handlers run inside this call, before the cursor
    // changes and before a drag can begin.
    juce::Button::mouseDown (e);
    if (m_bDraggable)
        setCursorImage (1, {});
}

void CRFFXModule::mouseDrag (const juce::MouseEvent& e)
{
    // One drag per gesture: a new one starts only after the pointer has left the module.
    if (m_bDragging || ! m_bDraggable)
        return;

    m_bDragging = true;
    // The grab point is where the press began, not where the pointer has moved to since.
    m_iGrabX = e.getMouseDownX();
    m_iGrabY = e.getMouseDownY();
    setCursorImage (1, {});

    // The search begins above the component it is given, so passing the parent skips both this
    // module, itself a container, and the parent. The null image makes the container drag a
    // snapshot of the module; the name travels as the drag's description.
    if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor (getParentComponent()))
        container->startDragging (getName(), this, juce::ScaledImage(), false, nullptr, nullptr);
}

void CRFFXModule::mouseUp (const juce::MouseEvent& e)
{
    juce::Button::mouseUp (e);
    // m_bDragging is left set, so IsDragging() can still be true after the release, until
    // mouseExit() clears it.
    if (m_bDraggable)
        setCursorImage (0, {});
}

void CRFFXModule::mouseExit (const juce::MouseEvent& e)
{
    juce::Button::mouseExit (e);
    if (m_bDraggable)
    {
        m_bDragging = false;
        setCursorImage (0, {});
    }
}
