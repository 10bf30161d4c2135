// A view: a rectangle of a window (or of a bitmap that accepts views) that draws itself
// and receives the mouse and the keyboard. Views form a tree; a window owns its views.
//
// Coordinates: a view's frame is in its parent's coordinates, its bounds in its own; the
// bounds' left top is the scroll position. Pixel rules as BRect: (0, 0, 9, 9) is 10 x 10
// pixels. Drawing happens on the window's backing store, clipped to the view (and,
// during Draw, to the update region), and reaches the screen at the end of the window's
// update, on Flush or on Sync.
//
// Every call that changes or draws a view needs its window locked (the window's own
// thread holds the lock while it dispatches a message).
#pragma once

#include "kits/app/Handler.h"
#include "kits/interface/Font.h"
#include "kits/interface/GraphicsDefs.h"
#include "kits/interface/InterfaceDefs.h"
#include "kits/interface/Polygon.h"
#include "kits/interface/Region.h"
#include "kits/interface/display/DrawState.h"
#include "kits/support/Rect.h"

#include <memory>
#include <vector>

class BBitmap;
class BMessage;
class BPicture;
class BScrollBar;
class BScrollView;
class BWindow;

namespace display {
class Painter;
struct PictureData;
class ViewHost;
class WindowHost;
class BitmapHost;
} // namespace display

struct escapement_delta {
    float nonspace;
    float space;
};

class BView : public BHandler {
public:
    BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
    virtual ~BView();

    // Hooks.
    virtual void AttachedToWindow();
    virtual void AllAttached();
    virtual void DetachedFromWindow();
    virtual void AllDetached();
    virtual void Draw(BRect updateRect);
    virtual void DrawAfterChildren(BRect updateRect);
    virtual void MouseDown(BPoint where);
    virtual void MouseUp(BPoint where);
    virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
    // The default moves the focus on Tab and hands every other key to the window's
    // MessageReceived (where Enter reaches the default button and Shift+F1 the help).
    virtual void KeyDown(const char* bytes, int32 numBytes);
    virtual void KeyUp(const char* bytes, int32 numBytes);
    virtual void MakeFocus(bool focus = true);
    virtual void FrameMoved(BPoint newPosition);
    virtual void FrameResized(float newWidth, float newHeight);
    virtual void Pulse();
    virtual void WindowActivated(bool active);
    virtual void MessageReceived(BMessage* message) override;
    virtual void GetPreferredSize(float* width, float* height);
    virtual void ResizeToPreferred();
    virtual void Show();
    virtual void Hide();
    virtual void SetFlags(uint32 flags);
    virtual void SetResizingMode(uint32 mode);
    virtual void SetFont(const BFont* font, uint32 mask = B_FONT_ALL);
    virtual void SetViewColor(rgb_color color);
    virtual void SetHighColor(rgb_color color);
    virtual void SetLowColor(rgb_color color);
    virtual void SetDrawingMode(drawing_mode mode);
    virtual void SetPenSize(float size);
    virtual void SetOrigin(BPoint origin);
    // Moves the bounds' left top to where; the scroll bars that target the view follow.
    virtual void ScrollTo(BPoint where);
    virtual void ConstrainClippingRegion(BRegion* region);
    // A scroll view has made the view its target.
    virtual void TargetedByScrollView(BScrollView* scrollView);

    // The tree.
    void AddChild(BView* child, BView* before = nullptr);
    bool RemoveChild(BView* child);
    bool RemoveSelf();
    int32 CountChildren() const { return static_cast<int32>(fChildren.size()); }
    BView* ChildAt(int32 index) const;
    BView* NextSibling() const;
    BView* PreviousSibling() const;
    // Null for a view added straight to a window (as on BeOS) and for a detached one.
    BView* Parent() const;
    BWindow* Window() const { return fWindow; }
    BView* FindView(const char* name) const;

    // Geometry.
    BRect Bounds() const;
    BRect Frame() const { return fFrame; }
    void MoveBy(float dh, float dv);
    void MoveTo(BPoint where);
    void MoveTo(float x, float y) { MoveTo(BPoint(x, y)); }
    void ResizeBy(float dh, float dv);
    void ResizeTo(float width, float height);
    void ScrollBy(float dh, float dv) { ScrollTo(BPoint(fScroll.x + dh, fScroll.y + dv)); }
    void ScrollTo(float x, float y) { ScrollTo(BPoint(x, y)); }
    uint32 ResizingMode() const { return fResizingMode; }
    // The scroll bar that scrolls the view in that direction, or null.
    BScrollBar* ScrollBar(orientation posture) const;
    uint32 Flags() const { return fFlags; }
    bool IsHidden() const;
    bool IsHidden(const BView* lookingFrom) const;
    bool IsFocus() const;
    bool IsPrinting() const { return false; }

    void ConvertToScreen(BPoint* point) const;
    BPoint ConvertToScreen(BPoint point) const;
    void ConvertToScreen(BRect* rect) const;
    BRect ConvertToScreen(BRect rect) const;
    void ConvertFromScreen(BPoint* point) const;
    BPoint ConvertFromScreen(BPoint point) const;
    void ConvertFromScreen(BRect* rect) const;
    BRect ConvertFromScreen(BRect rect) const;
    void ConvertToParent(BPoint* point) const;
    BPoint ConvertToParent(BPoint point) const;
    void ConvertToParent(BRect* rect) const;
    BRect ConvertToParent(BRect rect) const;
    void ConvertFromParent(BPoint* point) const;
    BPoint ConvertFromParent(BPoint point) const;
    void ConvertFromParent(BRect* rect) const;
    BRect ConvertFromParent(BRect rect) const;

    // The mouse now, in view coordinates, and the buttons held. With checkQueue the
    // window's queued mouse messages are not waited for: the display server is asked.
    void GetMouse(BPoint* location, uint32* buttons, bool checkQueue = true);
    // With B_POINTER_EVENTS in MouseDown, the view gets every mouse message until the
    // buttons are released, wherever the pointer goes.
    status_t SetMouseEventMask(uint32 mask, uint32 options = 0);
    status_t SetEventMask(uint32 mask, uint32 options = 0);
    uint32 EventMask() const { return fEventMask; }
    // Drags a message within the window; dropping it delivers it to the view under the
    // pointer.
    void DragMessage(BMessage* message, BRect dragRect, BHandler* replyTo = nullptr);

    // Drawing state.
    void SetHighColor(uint8 r, uint8 g, uint8 b, uint8 a = 255)
    {
        SetHighColor(make_color(r, g, b, a));
    }
    rgb_color HighColor() const { return fState.high; }
    void SetLowColor(uint8 r, uint8 g, uint8 b, uint8 a = 255)
    {
        SetLowColor(make_color(r, g, b, a));
    }
    rgb_color LowColor() const { return fState.low; }
    void SetViewColor(uint8 r, uint8 g, uint8 b, uint8 a = 255)
    {
        SetViewColor(make_color(r, g, b, a));
    }
    rgb_color ViewColor() const { return fViewColor; }
    drawing_mode DrawingMode() const { return fState.mode; }
    void SetBlendingMode(source_alpha srcAlpha, alpha_function alphaFunc);
    void GetBlendingMode(source_alpha* srcAlpha, alpha_function* alphaFunc) const;
    float PenSize() const { return fState.penSize; }
    void SetLineMode(cap_mode lineCap, join_mode lineJoin,
                     float miterLimit = B_DEFAULT_MITER_LIMIT);
    cap_mode LineCapMode() const { return fState.cap; }
    join_mode LineJoinMode() const { return fState.join; }
    float LineMiterLimit() const { return fState.miterLimit; }
    void SetOrigin(float x, float y) { SetOrigin(BPoint(x, y)); }
    BPoint Origin() const { return fState.origin; }
    void PushState();
    void PopState();
    void MovePenTo(BPoint where) { fState.pen = where; }
    void MovePenTo(float x, float y) { fState.pen = BPoint(x, y); }
    void MovePenBy(float dx, float dy) { fState.pen += BPoint(dx, dy); }
    BPoint PenLocation() const { return fState.pen; }
    void GetFont(BFont* font) const;
    void SetFontSize(float size);
    float StringWidth(const char* string) const;
    float StringWidth(const char* string, int32 length) const;
    void GetFontHeight(font_height* height) const;
    void GetClippingRegion(BRegion* region) const;

    // Primitives.
    void StrokeLine(BPoint toPoint, const pattern& p = B_SOLID_HIGH);
    void StrokeLine(BPoint start, BPoint end, const pattern& p = B_SOLID_HIGH);
    void StrokeRect(BRect rect, const pattern& p = B_SOLID_HIGH);
    void FillRect(BRect rect, const pattern& p = B_SOLID_HIGH);
    void FillRegion(BRegion* region, const pattern& p = B_SOLID_HIGH);
    void InvertRect(BRect rect);
    void StrokeRoundRect(BRect rect, float xRadius, float yRadius, const pattern& p = B_SOLID_HIGH);
    void FillRoundRect(BRect rect, float xRadius, float yRadius, const pattern& p = B_SOLID_HIGH);
    void StrokeEllipse(BPoint center, float xRadius, float yRadius,
                       const pattern& p = B_SOLID_HIGH);
    void StrokeEllipse(BRect rect, const pattern& p = B_SOLID_HIGH);
    void FillEllipse(BPoint center, float xRadius, float yRadius, const pattern& p = B_SOLID_HIGH);
    void FillEllipse(BRect rect, const pattern& p = B_SOLID_HIGH);
    void StrokeArc(BPoint center, float xRadius, float yRadius, float startAngle, float arcAngle,
                   const pattern& p = B_SOLID_HIGH);
    void StrokeArc(BRect rect, float startAngle, float arcAngle, const pattern& p = B_SOLID_HIGH);
    void FillArc(BPoint center, float xRadius, float yRadius, float startAngle, float arcAngle,
                 const pattern& p = B_SOLID_HIGH);
    void FillArc(BRect rect, float startAngle, float arcAngle, const pattern& p = B_SOLID_HIGH);
    void StrokeTriangle(BPoint a, BPoint b, BPoint c, const pattern& p = B_SOLID_HIGH);
    void StrokeTriangle(BPoint a, BPoint b, BPoint c, BRect bounds,
                        const pattern& p = B_SOLID_HIGH);
    void FillTriangle(BPoint a, BPoint b, BPoint c, const pattern& p = B_SOLID_HIGH);
    void FillTriangle(BPoint a, BPoint b, BPoint c, BRect bounds, const pattern& p = B_SOLID_HIGH);
    void StrokePolygon(const BPolygon* polygon, bool closed = true,
                       const pattern& p = B_SOLID_HIGH);
    void StrokePolygon(const BPoint* points, int32 count, bool closed = true,
                       const pattern& p = B_SOLID_HIGH);
    void StrokePolygon(const BPoint* points, int32 count, BRect bounds, bool closed = true,
                       const pattern& p = B_SOLID_HIGH);
    void FillPolygon(const BPolygon* polygon, const pattern& p = B_SOLID_HIGH);
    void FillPolygon(const BPoint* points, int32 count, const pattern& p = B_SOLID_HIGH);
    void FillPolygon(const BPoint* points, int32 count, BRect bounds,
                     const pattern& p = B_SOLID_HIGH);
    void BeginLineArray(int32 count);
    void AddLine(BPoint start, BPoint end, rgb_color color);
    void EndLineArray();
    // At the pen, or at a baseline point; the pen moves to the end of the text.
    void DrawString(const char* string, escapement_delta* delta = nullptr);
    void DrawString(const char* string, BPoint where, escapement_delta* delta = nullptr);
    void DrawString(const char* string, int32 length, escapement_delta* delta = nullptr);
    void DrawString(const char* string, int32 length, BPoint where,
                    escapement_delta* delta = nullptr);
    void DrawChar(char c);
    void DrawChar(char c, BPoint where);
    void DrawBitmap(const BBitmap* bitmap);
    void DrawBitmap(const BBitmap* bitmap, BPoint where);
    void DrawBitmap(const BBitmap* bitmap, BRect dest);
    void DrawBitmap(const BBitmap* bitmap, BRect source, BRect dest);
    void DrawBitmapAsync(const BBitmap* bitmap) { DrawBitmap(bitmap); }
    void DrawBitmapAsync(const BBitmap* bitmap, BPoint where) { DrawBitmap(bitmap, where); }
    void DrawBitmapAsync(const BBitmap* bitmap, BRect dest) { DrawBitmap(bitmap, dest); }
    void DrawBitmapAsync(const BBitmap* bitmap, BRect source, BRect dest)
    {
        DrawBitmap(bitmap, source, dest);
    }
    void CopyBits(BRect source, BRect dest);

    // Pictures: between BeginPicture and EndPicture the drawing is recorded into the
    // picture instead of being drawn.
    void BeginPicture(BPicture* picture);
    void AppendToPicture(BPicture* picture);
    BPicture* EndPicture();
    void DrawPicture(const BPicture* picture);
    void DrawPicture(const BPicture* picture, BPoint where);

    // Damage and presentation.
    void Invalidate();
    void Invalidate(BRect rect);
    void Invalidate(const BRegion* region);
    void Flush() const;
    void Sync() const;

private:
    friend class BWindow;
    friend class BBitmap;
    friend class BPicture;
    friend class BScrollBar;
    friend class display::ViewHost;
    friend class display::WindowHost;
    friend class display::BitmapHost;
    friend struct display::PictureData;

    BView(const BView&) = delete;
    BView& operator=(const BView&) = delete;

    // Drawing.
    display::Painter* PainterForDrawing();
    display::Painter* SetUpPainter();
    void NoteDrawn();
    void ResetPainter();
    bool Recording() const { return fPicture != nullptr; }
    // Records operation into the picture being recorded, or paints it now.
    template <class Op>
    void Perform(const Op& operation);

    // The tree and the host.
    void Attach(display::ViewHost* host, BWindow* window, bool callHooks);
    void Detach(bool callHooks);
    void CallAttachedHooks();
    void CallAllAttached();
    void CallDetachedHooks();
    void CallAllDetached();
    void ParentResized(float dw, float dh);
    void SetFrame(BRect frame);
    BPoint OffsetInHost() const;
    BRect VisibleInHost() const;
    BView* ViewAt(BPoint hostPoint);
    bool IsVisibleInHost() const;
    void Changed();
    void DrawTree(const BRegion& update);
    void InvalidateHostRect(BRect hostRect);

    BRect fFrame;
    BPoint fScroll;
    uint32 fResizingMode;
    uint32 fFlags;
    // A view is hidden while this is above 0; Show and Hide nest.
    int32 fHideLevel = 0;
    BView* fParent = nullptr;
    std::vector<BView*> fChildren;
    BWindow* fWindow = nullptr;
    display::ViewHost* fHost = nullptr;
    bool fIsRoot = false;

    rgb_color fViewColor = {255, 255, 255, 255};
    display::DrawState fState;
    std::vector<display::DrawState> fStateStack;
    std::unique_ptr<BRegion> fClipping;
    std::unique_ptr<display::Painter> fPainter;
    uint32 fPainterGeneration = 0;
    bool fNotedDrawing = false;

    BPicture* fPicture = nullptr;
    std::vector<display::LineSegment> fLineArray;
    bool fInLineArray = false;
    int32 fLineArrayLimit = 0;

    uint32 fEventMask = 0;
    uint32 fEventOptions = 0;

    BScrollBar* fHorScroller = nullptr;
    BScrollBar* fVerScroller = nullptr;
};
