// Sections: construction and hooks, the tree, geometry and coordinates, the mouse,
// drawing state, painting (setup, primitives), pictures, damage and updates.
#include "kits/interface/View.h"

#include "kits/app/AppDefs.h"
#include "kits/app/Message.h"
#include "kits/interface/Bitmap.h"
#include "kits/interface/Picture.h"
#include "kits/interface/ScrollBar.h"
#include "kits/interface/Window.h"
#include "kits/interface/display/DisplayServer.h"
#include "kits/interface/display/Painter.h"
#include "kits/interface/display/PictureData.h"
#include "kits/interface/display/ViewHost.h"
#include "kits/interface/display/WindowHost.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <utility>
#include <variant>

namespace {

float MoveFor(uint32 rule, uint32 far, float delta)
{
    if (rule == far)
        return delta;
    if (rule == _VIEW_CENTER_)
        return delta / 2;
    return 0;
}

} // namespace

namespace display {

uint32 NextFontSerial()
{
    static std::atomic<uint32> serial{1};
    return serial.fetch_add(1, std::memory_order_relaxed);
}

} // namespace display

// -- Construction and hooks ----------------------------------------------------------

BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags)
    : BHandler(name), fResizingMode(resizingMode), fFlags(flags)
{
    // Frames are whole pixels.
    fFrame = BRect(std::round(frame.left), std::round(frame.top), std::round(frame.right),
                   std::round(frame.bottom));
    fState.fontSerial = display::NextFontSerial();
    fState.subpixel = (flags & B_SUBPIXEL_PRECISE) != 0;
}

BView::~BView()
{
    if (fHorScroller != nullptr)
        fHorScroller->SetTarget(static_cast<BView*>(nullptr));
    if (fVerScroller != nullptr)
        fVerScroller->SetTarget(static_cast<BView*>(nullptr));
    if (fParent != nullptr)
        fParent->RemoveChild(this);
    else if (fHost != nullptr)
        Detach(false);
    for (BView* child : fChildren) {
        child->fParent = nullptr;
        delete child;
    }
    fChildren.clear();
}

void BView::AttachedToWindow() {}
void BView::AllAttached() {}
void BView::DetachedFromWindow() {}
void BView::AllDetached() {}
void BView::Draw(BRect) {}
void BView::DrawAfterChildren(BRect) {}
void BView::MouseDown(BPoint) {}
void BView::MouseUp(BPoint) {}
void BView::MouseMoved(BPoint, uint32, const BMessage*) {}
void BView::KeyUp(const char*, int32) {}
void BView::FrameMoved(BPoint) {}
void BView::FrameResized(float, float) {}
void BView::Pulse() {}
void BView::WindowActivated(bool) {}
void BView::TargetedByScrollView(BScrollView*) {}

void BView::KeyDown(const char* bytes, int32 numBytes)
{
    if (fWindow == nullptr)
        return;
    BMessage* current = fWindow->CurrentMessage();
    if (numBytes == 1 && bytes[0] == B_TAB) {
        // The modifiers of this key, not of whatever the server has seen since.
        int32 mods = int32(modifiers());
        if (current != nullptr)
            current->FindInt32("modifiers", &mods);
        fWindow->NavigateFocus((mods & B_SHIFT_KEY) == 0);
        return;
    }
    // The rest goes to the window, whose MessageReceived sees the key message.
    if (current != nullptr && (current->what == B_KEY_DOWN || current->what == B_UNMAPPED_KEY_DOWN))
        fWindow->MessageReceived(current);
}

void BView::MakeFocus(bool focus)
{
    if (fWindow == nullptr)
        return;
    if (focus) {
        if (fWindow->fFocus == this)
            return;
        BView* old = fWindow->fFocus;
        if (old != nullptr)
            old->MakeFocus(false);
        fWindow->SetFocus(this);
    } else if (fWindow->fFocus == this) {
        fWindow->SetFocus(nullptr);
    }
}

void BView::MessageReceived(BMessage* message)
{
    // The wheel scrolls a view that has scroll bars; others pass it to their parent.
    if (message->what == B_MOUSE_WHEEL_CHANGED &&
        (fHorScroller != nullptr || fVerScroller != nullptr)) {
        float dx = 0, dy = 0;
        message->FindFloat("be:wheel_delta_x", &dx);
        message->FindFloat("be:wheel_delta_y", &dy);
        // A horizontal bar alone takes the vertical wheel too, as desktops do.
        if (fVerScroller == nullptr && dx == 0)
            std::swap(dx, dy);
        if (fVerScroller != nullptr && dy != 0)
            fVerScroller->ScrollByWheel(dy);
        if (fHorScroller != nullptr && dx != 0)
            fHorScroller->ScrollByWheel(dx);
        return;
    }
    BHandler::MessageReceived(message);
}

BScrollBar* BView::ScrollBar(orientation posture) const
{
    return posture == B_VERTICAL ? fVerScroller : fHorScroller;
}

void BView::GetPreferredSize(float* width, float* height)
{
    if (width != nullptr)
        *width = fFrame.Width();
    if (height != nullptr)
        *height = fFrame.Height();
}

void BView::ResizeToPreferred()
{
    float width, height;
    GetPreferredSize(&width, &height);
    ResizeTo(width, height);
}

// -- The tree ------------------------------------------------------------------------

void BView::AddChild(BView* child, BView* before)
{
    if (child == nullptr || child == this)
        return;
    if (child->fParent != nullptr) {
        std::fprintf(stderr, "AddChild failed - the view <%s> already has a parent\n",
                     child->Name() != nullptr ? child->Name() : "");
        return;
    }
    auto at = std::find(fChildren.begin(), fChildren.end(), before);
    fChildren.insert(before != nullptr ? at : fChildren.end(), child);
    child->fParent = this;
    if (fHost != nullptr) {
        child->Attach(fHost, fWindow, true);
        child->InvalidateHostRect(child->VisibleInHost());
    }
}

bool BView::RemoveChild(BView* child)
{
    if (child == nullptr || child->fParent != this)
        return false;
    if (child->fHost != nullptr) {
        child->InvalidateHostRect(child->VisibleInHost());
        child->Detach(true);
    }
    fChildren.erase(std::find(fChildren.begin(), fChildren.end(), child));
    child->fParent = nullptr;
    if (fHost != nullptr)
        fHost->Changed();
    return true;
}

bool BView::RemoveSelf()
{
    return fParent != nullptr && fParent->RemoveChild(this);
}

BView* BView::ChildAt(int32 index) const
{
    if (index < 0 || index >= CountChildren())
        return nullptr;
    return fChildren[index];
}

BView* BView::NextSibling() const
{
    if (fParent == nullptr)
        return nullptr;
    auto& siblings = fParent->fChildren;
    auto at = std::find(siblings.begin(), siblings.end(), this);
    return (at == siblings.end() || at + 1 == siblings.end()) ? nullptr : *(at + 1);
}

BView* BView::PreviousSibling() const
{
    if (fParent == nullptr)
        return nullptr;
    auto& siblings = fParent->fChildren;
    auto at = std::find(siblings.begin(), siblings.end(), this);
    return (at == siblings.end() || at == siblings.begin()) ? nullptr : *(at - 1);
}

BView* BView::Parent() const
{
    return (fParent != nullptr && !fParent->fIsRoot) ? fParent : nullptr;
}

BView* BView::FindView(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    for (BView* child : fChildren) {
        if (child->Name() != nullptr && std::strcmp(child->Name(), name) == 0)
            return child;
        if (BView* found = child->FindView(name))
            return found;
    }
    return nullptr;
}

void BView::Attach(display::ViewHost* host, BWindow* window, bool callHooks)
{
    fHost = host;
    fWindow = window;
    ResetPainter();
    if (window != nullptr) {
        window->AddHandler(this);
        SetNextHandler(fParent != nullptr && !fParent->fIsRoot ? static_cast<BHandler*>(fParent)
                                                               : window);
        if (fFlags & B_PULSE_NEEDED) {
            window->fPulseViews++;
            window->UpdatePulse();
        }
    }
    for (BView* child : fChildren)
        child->Attach(host, window, false);
    host->Changed();
    if (callHooks) {
        CallAttachedHooks();
        CallAllAttached();
    }
}

void BView::CallAttachedHooks()
{
    AttachedToWindow();
    for (BView* child : fChildren)
        child->CallAttachedHooks();
}

void BView::CallAllAttached()
{
    for (BView* child : fChildren)
        child->CallAllAttached();
    AllAttached();
}

void BView::CallDetachedHooks()
{
    DetachedFromWindow();
    for (BView* child : fChildren)
        child->CallDetachedHooks();
}

void BView::CallAllDetached()
{
    for (BView* child : fChildren)
        child->CallAllDetached();
    AllDetached();
}

void BView::Detach(bool callHooks)
{
    if (fHost == nullptr)
        return;
    if (callHooks) {
        CallDetachedHooks();
        CallAllDetached();
    }
    for (BView* child : fChildren)
        child->Detach(false);
    if (fWindow != nullptr) {
        fWindow->ViewDetached(this);
        if (fFlags & B_PULSE_NEEDED) {
            fWindow->fPulseViews--;
            fWindow->UpdatePulse();
        }
        fWindow->RemoveHandler(this);
        SetNextHandler(nullptr);
    }
    fHost->ForgetView(this);
    fHost->Changed();
    ResetPainter();
    fHost = nullptr;
    fWindow = nullptr;
}

// -- Geometry and coordinates --------------------------------------------------------

BRect BView::Bounds() const
{
    return BRect(fScroll.x, fScroll.y, fScroll.x + fFrame.Width(), fScroll.y + fFrame.Height());
}

void BView::Changed()
{
    if (fHost != nullptr)
        fHost->Changed();
}

void BView::SetFrame(BRect frame)
{
    BRect old = fFrame;
    if (frame == old)
        return;
    BRect oldArea = fHost != nullptr ? VisibleInHost() : BRect();
    fFrame = frame;
    Changed();
    float dw = frame.Width() - old.Width();
    float dh = frame.Height() - old.Height();
    if (dw != 0 || dh != 0) {
        for (BView* child : fChildren)
            child->ParentResized(dw, dh);
    }
    if (fHost != nullptr) {
        InvalidateHostRect(oldArea);
        InvalidateHostRect(VisibleInHost());
    }
    if (fFlags & B_FRAME_EVENTS) {
        if (frame.LeftTop() != old.LeftTop())
            FrameMoved(frame.LeftTop());
        if (dw != 0 || dh != 0)
            FrameResized(frame.Width(), frame.Height());
    }
}

void BView::ParentResized(float dw, float dh)
{
    uint32 top = (fResizingMode >> 12) & 0xf;
    uint32 left = (fResizingMode >> 8) & 0xf;
    uint32 bottom = (fResizingMode >> 4) & 0xf;
    uint32 right = fResizingMode & 0xf;
    BRect f = fFrame;
    f.left += MoveFor(left, _VIEW_RIGHT_, dw);
    f.right += MoveFor(right, _VIEW_RIGHT_, dw);
    f.top += MoveFor(top, _VIEW_BOTTOM_, dh);
    f.bottom += MoveFor(bottom, _VIEW_BOTTOM_, dh);
    SetFrame(f);
}

void BView::MoveBy(float dh, float dv)
{
    MoveTo(BPoint(fFrame.left + dh, fFrame.top + dv));
}

void BView::MoveTo(BPoint where)
{
    SetFrame(fFrame.OffsetToCopy(std::round(where.x), std::round(where.y)));
}

void BView::ResizeBy(float dh, float dv)
{
    ResizeTo(fFrame.Width() + dh, fFrame.Height() + dv);
}

void BView::ResizeTo(float width, float height)
{
    BRect f = fFrame;
    f.right = f.left + std::round(width);
    f.bottom = f.top + std::round(height);
    SetFrame(f);
}

void BView::ScrollTo(BPoint where)
{
    if (where == fScroll)
        return;
    fScroll = where;
    Changed();
    Invalidate();
    if (fHorScroller != nullptr)
        fHorScroller->TargetScrolled(where.x);
    if (fVerScroller != nullptr)
        fVerScroller->TargetScrolled(where.y);
}

BPoint BView::OffsetInHost() const
{
    BPoint offset(0, 0);
    for (const BView* v = this; v != nullptr; v = v->fParent)
        offset += v->fFrame.LeftTop() - v->fScroll;
    return offset;
}

BRect BView::VisibleInHost() const
{
    if (!IsVisibleInHost())
        return BRect();
    BRect visible = Bounds().OffsetByCopy(OffsetInHost());
    for (const BView* v = fParent; v != nullptr; v = v->fParent)
        visible = visible & v->Bounds().OffsetByCopy(v->OffsetInHost());
    if (fHost != nullptr)
        visible = visible & fHost->Bounds();
    return visible.IsValid() ? visible : BRect();
}

bool BView::IsVisibleInHost() const
{
    for (const BView* v = this; v != nullptr; v = v->fParent)
        if (v->fHideLevel > 0)
            return false;
    return fHost != nullptr;
}

bool BView::IsHidden(const BView* lookingFrom) const
{
    for (const BView* v = this; v != nullptr && v != lookingFrom; v = v->fParent)
        if (v->fHideLevel > 0)
            return true;
    return false;
}

bool BView::IsHidden() const
{
    if (IsHidden(nullptr))
        return true;
    return fWindow != nullptr && fWindow->IsHidden();
}

bool BView::IsFocus() const
{
    return fWindow != nullptr && fWindow->fFocus == this;
}

void BView::Show()
{
    if (fHideLevel <= 0)
        return;
    if (--fHideLevel == 0 && fHost != nullptr) {
        Changed();
        InvalidateHostRect(VisibleInHost());
    }
}

void BView::Hide()
{
    if (fHideLevel++ == 0 && fHost != nullptr) {
        InvalidateHostRect(Bounds().OffsetByCopy(OffsetInHost()) &
                           (fParent != nullptr ? fParent->VisibleInHost() : fHost->Bounds()));
        Changed();
    }
}

void BView::SetFlags(uint32 flags)
{
    if (fWindow != nullptr && ((flags ^ fFlags) & B_PULSE_NEEDED)) {
        fWindow->fPulseViews += (flags & B_PULSE_NEEDED) ? 1 : -1;
        fWindow->UpdatePulse();
    }
    fFlags = flags;
    fState.subpixel = (flags & B_SUBPIXEL_PRECISE) != 0;
}

void BView::SetResizingMode(uint32 mode)
{
    fResizingMode = mode;
}

BView* BView::ViewAt(BPoint hostPoint)
{
    if (fHideLevel > 0)
        return nullptr;
    BRect visible = VisibleInHost();
    if (!visible.Contains(hostPoint))
        return nullptr;
    for (auto it = fChildren.rbegin(); it != fChildren.rend(); ++it)
        if (BView* hit = (*it)->ViewAt(hostPoint))
            return hit;
    return this;
}

void BView::ConvertToParent(BPoint* point) const
{
    *point = *point - fScroll + fFrame.LeftTop();
}
BPoint BView::ConvertToParent(BPoint point) const
{
    ConvertToParent(&point);
    return point;
}
void BView::ConvertToParent(BRect* rect) const
{
    rect->OffsetBy(fFrame.LeftTop() - fScroll);
}
BRect BView::ConvertToParent(BRect rect) const
{
    ConvertToParent(&rect);
    return rect;
}
void BView::ConvertFromParent(BPoint* point) const
{
    *point = *point - fFrame.LeftTop() + fScroll;
}
BPoint BView::ConvertFromParent(BPoint point) const
{
    ConvertFromParent(&point);
    return point;
}
void BView::ConvertFromParent(BRect* rect) const
{
    rect->OffsetBy(fScroll - fFrame.LeftTop());
}
BRect BView::ConvertFromParent(BRect rect) const
{
    ConvertFromParent(&rect);
    return rect;
}

void BView::ConvertToScreen(BPoint* point) const
{
    *point += OffsetInHost();
    if (fWindow != nullptr)
        *point += fWindow->Frame().LeftTop();
}
BPoint BView::ConvertToScreen(BPoint point) const
{
    ConvertToScreen(&point);
    return point;
}
void BView::ConvertToScreen(BRect* rect) const
{
    BPoint lt = ConvertToScreen(rect->LeftTop());
    rect->OffsetTo(lt);
}
BRect BView::ConvertToScreen(BRect rect) const
{
    ConvertToScreen(&rect);
    return rect;
}
void BView::ConvertFromScreen(BPoint* point) const
{
    *point -= OffsetInHost();
    if (fWindow != nullptr)
        *point -= fWindow->Frame().LeftTop();
}
BPoint BView::ConvertFromScreen(BPoint point) const
{
    ConvertFromScreen(&point);
    return point;
}
void BView::ConvertFromScreen(BRect* rect) const
{
    BPoint lt = ConvertFromScreen(rect->LeftTop());
    rect->OffsetTo(lt);
}
BRect BView::ConvertFromScreen(BRect rect) const
{
    ConvertFromScreen(&rect);
    return rect;
}

// -- The mouse -----------------------------------------------------------------------

void BView::GetMouse(BPoint* location, uint32* buttons, bool)
{
    BPoint where(0, 0);
    uint32 held = 0;
    if (fWindow != nullptr && fWindow->fHost != nullptr)
        display::DisplayServer::Get().GetMouse(fWindow->fHost->Id(), &where, &held);
    if (location != nullptr)
        *location = where - OffsetInHost();
    if (buttons != nullptr)
        *buttons = held;
}

status_t BView::SetMouseEventMask(uint32 mask, uint32 options)
{
    if (fWindow == nullptr)
        return B_ERROR;
    if (mask & B_POINTER_EVENTS) {
        BMessage* current = fWindow->CurrentMessage();
        // Only while a button is down, as BeOS: the mask lasts until it is released.
        if (current == nullptr || current->what != B_MOUSE_DOWN)
            return B_ERROR;
        fWindow->fMouseTracker = this;
        fWindow->fTrackerInside = true;
    }
    fEventOptions = options;
    return B_OK;
}

status_t BView::SetEventMask(uint32 mask, uint32 options)
{
    fEventMask = mask;
    fEventOptions = options;
    return B_OK;
}

void BView::DragMessage(BMessage* message, BRect, BHandler*)
{
    // Without a button down there is no drag: the next click would drop it.
    if (fWindow == nullptr || message == nullptr || !fWindow->fMouseDown)
        return;
    fWindow->fDragMessage = std::make_unique<BMessage>(*message);
}

// -- Drawing state -------------------------------------------------------------------

void BView::SetViewColor(rgb_color color)
{
    if (color == fViewColor)
        return;
    fViewColor = color;
    Invalidate();
}

void BView::SetHighColor(rgb_color color)
{
    Perform(display::op::HighColor{color});
}

void BView::SetLowColor(rgb_color color)
{
    Perform(display::op::LowColor{color});
}

void BView::SetDrawingMode(drawing_mode mode)
{
    Perform(display::op::Mode{mode});
}

void BView::SetBlendingMode(source_alpha srcAlpha, alpha_function alphaFunc)
{
    Perform(display::op::Blending{srcAlpha, alphaFunc});
}

void BView::GetBlendingMode(source_alpha* srcAlpha, alpha_function* alphaFunc) const
{
    if (srcAlpha != nullptr)
        *srcAlpha = fState.alphaSource;
    if (alphaFunc != nullptr)
        *alphaFunc = fState.alphaFunction;
}

void BView::SetPenSize(float size)
{
    Perform(display::op::PenSize{size});
}

void BView::SetLineMode(cap_mode lineCap, join_mode lineJoin, float miterLimit)
{
    Perform(display::op::LineMode{lineCap, lineJoin, miterLimit});
}

void BView::SetOrigin(BPoint origin)
{
    Perform(display::op::Origin{origin});
}

void BView::PushState()
{
    fStateStack.push_back(fState);
}

void BView::PopState()
{
    if (fStateStack.empty())
        return;
    fState = fStateStack.back();
    fStateStack.pop_back();
}

void BView::SetFont(const BFont* font, uint32 mask)
{
    if (font == nullptr)
        return;
    Perform(display::op::Font{*font, mask});
}

void BView::GetFont(BFont* font) const
{
    if (font != nullptr)
        *font = fState.font;
}

void BView::SetFontSize(float size)
{
    BFont font;
    font.SetSize(size);
    SetFont(&font, B_FONT_SIZE);
}

float BView::StringWidth(const char* string) const
{
    return fState.font.StringWidth(string);
}

float BView::StringWidth(const char* string, int32 length) const
{
    return fState.font.StringWidth(string, length);
}

void BView::GetFontHeight(font_height* height) const
{
    fState.font.GetHeight(height);
}

void BView::ConstrainClippingRegion(BRegion* region)
{
    if (region == nullptr)
        fClipping.reset();
    else
        fClipping = std::make_unique<BRegion>(*region);
    fPainterGeneration = 0;
}

void BView::GetClippingRegion(BRegion* region) const
{
    if (region == nullptr)
        return;
    region->MakeEmpty();
    BRect visible = VisibleInHost();
    if (!visible.IsValid())
        return;
    region->Set(visible);
    if (fHost != nullptr && fHost->UpdateRegion() != nullptr)
        region->IntersectWith(fHost->UpdateRegion());
    BPoint offset = OffsetInHost();
    region->OffsetBy(-offset.x, -offset.y);
    if (fClipping != nullptr)
        region->IntersectWith(fClipping.get());
}

// -- Painting: setup -----------------------------------------------------------------

void BView::ResetPainter()
{
    fPainter.reset();
    fPainterGeneration = 0;
    fNotedDrawing = false;
}

display::Painter* BView::PainterForDrawing()
{
    if (fHost == nullptr)
        return nullptr;
    if (fPainter != nullptr && fPainterGeneration == fHost->Generation())
        return fPainter.get();
    return SetUpPainter();
}

// Once per drawing pass: the clip of this view in the host, the update region while
// the window updates, and the view's own clipping region.
display::Painter* BView::SetUpPainter()
{
    if (fPainter == nullptr) {
        fPainter = std::make_unique<display::Painter>();
    } else {
        // What was drawn but not yet handed over must still reach the screen.
        BRect pending = fPainter->TakeDrawn();
        if (pending.IsValid())
            fHost->KeepDrawn(pending);
    }
    BRegion clip;
    BRect visible = VisibleInHost();
    if (visible.IsValid()) {
        clip.Set(visible);
        if (fHost->UpdateRegion() != nullptr)
            clip.IntersectWith(fHost->UpdateRegion());
        if (fClipping != nullptr) {
            BRegion own(*fClipping);
            BPoint offset = OffsetInHost();
            own.OffsetBy(offset.x, offset.y);
            clip.IntersectWith(&own);
        }
    }
    fPainter->Attach(fHost->Surface(), OffsetInHost(), clip);
    fPainterGeneration = fHost->Generation();
    return fPainter.get();
}

void BView::NoteDrawn()
{
    if (!fNotedDrawing) {
        fNotedDrawing = true;
        fHost->NoteDrawing(this);
    }
}

// -- Painting: primitives ------------------------------------------------------------

// Every primitive and state change: kept in the picture being recorded, or painted now.
template <class Op>
void BView::Perform(const Op& operation)
{
    if (Recording()) {
        fPicture->fData->Record(operation);
        operation.Apply(fState);
        return;
    }
    if constexpr (std::is_same_v<Op, display::op::Picture>) {
        operation.picture.Get()->Play(this, operation.where);
        return;
    } else if constexpr (display::PaintedOp<Op>) {
        if (display::Painter* painter = PainterForDrawing()) {
            operation.Paint(*painter, fState);
            NoteDrawn();
            return;
        }
    }
    operation.Apply(fState);
}

// A picture's operations go through the view's own path again, its origin moved to
// where the picture is drawn.
void display::PictureData::Play(BView* view, BPoint where) const
{
    view->PushState();
    BPoint base = view->Origin() + where;
    view->SetOrigin(base);
    for (const PictureOp& operation : ops) {
        std::visit(
            [&](const auto& o) {
                using Op = std::decay_t<decltype(o)>;
                if constexpr (std::is_same_v<Op, op::Origin>)
                    view->Perform(op::Origin{base + o.origin});
                else if constexpr (std::is_same_v<Op, op::Picture>) {
                    if (o.picture.Get() != this)
                        view->Perform(o);
                } else
                    view->Perform(o);
            },
            operation);
    }
    view->PopState();
}

void BView::StrokeLine(BPoint toPoint, const pattern& p)
{
    StrokeLine(fState.pen, toPoint, p);
}

void BView::StrokeLine(BPoint start, BPoint end, const pattern& p)
{
    Perform(display::op::Line{start, end, p});
}

void BView::StrokeRect(BRect rect, const pattern& p)
{
    Perform(display::op::Rect{rect, false, p});
}

void BView::FillRect(BRect rect, const pattern& p)
{
    Perform(display::op::Rect{rect, true, p});
}

void BView::FillRegion(BRegion* region, const pattern& p)
{
    if (region == nullptr)
        return;
    Perform(display::op::Region{display::Held<BRegion>(region), p});
}

void BView::InvertRect(BRect rect)
{
    Perform(display::op::Invert{rect});
}

void BView::StrokeRoundRect(BRect rect, float xRadius, float yRadius, const pattern& p)
{
    Perform(display::op::RoundRect{rect, xRadius, yRadius, false, p});
}

void BView::FillRoundRect(BRect rect, float xRadius, float yRadius, const pattern& p)
{
    Perform(display::op::RoundRect{rect, xRadius, yRadius, true, p});
}

void BView::StrokeEllipse(BPoint center, float xRadius, float yRadius, const pattern& p)
{
    StrokeEllipse(
        BRect(center.x - xRadius, center.y - yRadius, center.x + xRadius, center.y + yRadius), p);
}

void BView::StrokeEllipse(BRect rect, const pattern& p)
{
    Perform(display::op::Ellipse{rect, false, p});
}

void BView::FillEllipse(BPoint center, float xRadius, float yRadius, const pattern& p)
{
    FillEllipse(
        BRect(center.x - xRadius, center.y - yRadius, center.x + xRadius, center.y + yRadius), p);
}

void BView::FillEllipse(BRect rect, const pattern& p)
{
    Perform(display::op::Ellipse{rect, true, p});
}

void BView::StrokeArc(BPoint center, float xRadius, float yRadius, float startAngle, float arcAngle,
                      const pattern& p)
{
    StrokeArc(BRect(center.x - xRadius, center.y - yRadius, center.x + xRadius, center.y + yRadius),
              startAngle, arcAngle, p);
}

void BView::StrokeArc(BRect rect, float startAngle, float arcAngle, const pattern& p)
{
    Perform(display::op::Arc{rect, startAngle, arcAngle, false, p});
}

void BView::FillArc(BPoint center, float xRadius, float yRadius, float startAngle, float arcAngle,
                    const pattern& p)
{
    FillArc(BRect(center.x - xRadius, center.y - yRadius, center.x + xRadius, center.y + yRadius),
            startAngle, arcAngle, p);
}

void BView::FillArc(BRect rect, float startAngle, float arcAngle, const pattern& p)
{
    Perform(display::op::Arc{rect, startAngle, arcAngle, true, p});
}

void BView::StrokeTriangle(BPoint a, BPoint b, BPoint c, const pattern& p)
{
    const BPoint points[3] = {a, b, c};
    StrokePolygon(points, 3, true, p);
}

void BView::StrokeTriangle(BPoint a, BPoint b, BPoint c, BRect, const pattern& p)
{
    StrokeTriangle(a, b, c, p);
}

void BView::FillTriangle(BPoint a, BPoint b, BPoint c, const pattern& p)
{
    const BPoint points[3] = {a, b, c};
    FillPolygon(points, 3, p);
}

void BView::FillTriangle(BPoint a, BPoint b, BPoint c, BRect, const pattern& p)
{
    FillTriangle(a, b, c, p);
}

void BView::StrokePolygon(const BPolygon* polygon, bool closed, const pattern& p)
{
    if (polygon != nullptr)
        StrokePolygon(polygon->Points(), polygon->CountPoints(), closed, p);
}

void BView::StrokePolygon(const BPoint* points, int32 count, bool closed, const pattern& p)
{
    if (points == nullptr || count <= 0)
        return;
    Perform(display::op::Polygon{{points, size_t(count)}, closed, false, p});
}

void BView::StrokePolygon(const BPoint* points, int32 count, BRect, bool closed, const pattern& p)
{
    StrokePolygon(points, count, closed, p);
}

void BView::FillPolygon(const BPolygon* polygon, const pattern& p)
{
    if (polygon != nullptr)
        FillPolygon(polygon->Points(), polygon->CountPoints(), p);
}

void BView::FillPolygon(const BPoint* points, int32 count, const pattern& p)
{
    if (points == nullptr || count <= 0)
        return;
    Perform(display::op::Polygon{{points, size_t(count)}, true, true, p});
}

void BView::FillPolygon(const BPoint* points, int32 count, BRect, const pattern& p)
{
    FillPolygon(points, count, p);
}

void BView::BeginLineArray(int32 count)
{
    fLineArray.clear();
    fLineArray.reserve(count > 0 ? size_t(count) : 0);
    fLineArrayLimit = count;
    fInLineArray = true;
}

void BView::AddLine(BPoint start, BPoint end, rgb_color color)
{
    // BeOS ignores lines beyond the count given to BeginLineArray.
    if (!fInLineArray || int32(fLineArray.size()) >= fLineArrayLimit)
        return;
    fLineArray.push_back({start, end, color});
}

void BView::EndLineArray()
{
    if (!fInLineArray)
        return;
    fInLineArray = false;
    if (fLineArray.empty())
        return;
    Perform(display::op::Lines{{fLineArray.data(), fLineArray.size()}});
    fLineArray.clear();
}

void BView::DrawString(const char* string, escapement_delta* delta)
{
    if (string != nullptr)
        DrawString(string, int32(std::strlen(string)), fState.pen, delta);
}

void BView::DrawString(const char* string, BPoint where, escapement_delta* delta)
{
    if (string != nullptr)
        DrawString(string, int32(std::strlen(string)), where, delta);
}

void BView::DrawString(const char* string, int32 length, escapement_delta* delta)
{
    DrawString(string, length, fState.pen, delta);
}

// FIXME: the escapement delta (extra room per character) is not applied; nothing in the
// program asks for it.
void BView::DrawString(const char* string, int32 length, BPoint where, escapement_delta*)
{
    if (string == nullptr || length <= 0)
        return;
    length = int32(strnlen(string, size_t(length)));
    Perform(display::op::Text{{string, size_t(length)}, where});
}

void BView::DrawChar(char c)
{
    DrawString(&c, 1, fState.pen);
}

void BView::DrawChar(char c, BPoint where)
{
    DrawString(&c, 1, where);
}

void BView::DrawBitmap(const BBitmap* bitmap)
{
    DrawBitmap(bitmap, fState.pen);
}

void BView::DrawBitmap(const BBitmap* bitmap, BPoint where)
{
    if (bitmap == nullptr)
        return;
    BRect bounds = bitmap->Bounds();
    DrawBitmap(bitmap, bounds, bounds.OffsetToCopy(where));
}

void BView::DrawBitmap(const BBitmap* bitmap, BRect dest)
{
    if (bitmap != nullptr)
        DrawBitmap(bitmap, bitmap->Bounds(), dest);
}

void BView::DrawBitmap(const BBitmap* bitmap, BRect source, BRect dest)
{
    if (bitmap == nullptr || !bitmap->IsValid())
        return;
    Perform(display::op::Bitmap{display::Held<BBitmap>(bitmap), source, dest});
}

void BView::CopyBits(BRect source, BRect dest)
{
    // Pixels already on the screen: nothing a picture could keep.
    if (Recording())
        return;
    if (display::Painter* painter = PainterForDrawing()) {
        painter->CopyBits(fState, source, dest);
        NoteDrawn();
    }
}

// -- Pictures ------------------------------------------------------------------------

void BView::BeginPicture(BPicture* picture)
{
    if (picture == nullptr)
        return;
    picture->fData = std::make_shared<display::PictureData>();
    fPicture = picture;
}

void BView::AppendToPicture(BPicture* picture)
{
    if (picture == nullptr)
        return;
    fPicture = picture;
}

BPicture* BView::EndPicture()
{
    BPicture* picture = fPicture;
    fPicture = nullptr;
    return picture;
}

void BView::DrawPicture(const BPicture* picture)
{
    DrawPicture(picture, fState.pen);
}

void BView::DrawPicture(const BPicture* picture, BPoint where)
{
    if (picture == nullptr || picture == fPicture)
        return;
    Perform(display::op::Picture{display::Held<display::PictureData>(picture->fData.get()), where});
}

// -- Damage and updates --------------------------------------------------------------

void BView::InvalidateHostRect(BRect hostRect)
{
    if (fHost != nullptr && hostRect.IsValid())
        fHost->InvalidateRect(hostRect);
}

void BView::Invalidate()
{
    InvalidateHostRect(VisibleInHost());
}

void BView::Invalidate(BRect rect)
{
    if (fHost == nullptr || !rect.IsValid())
        return;
    BPoint offset = OffsetInHost();
    BRect r(std::floor(rect.left), std::floor(rect.top), std::ceil(rect.right),
            std::ceil(rect.bottom));
    InvalidateHostRect(r.OffsetByCopy(offset) & VisibleInHost());
}

void BView::Invalidate(const BRegion* region)
{
    if (region == nullptr)
        return;
    for (int32 i = 0; i < region->CountRects(); i++)
        Invalidate(region->RectAt(i));
}

void BView::Flush() const
{
    if (fHost != nullptr)
        fHost->FlushDrawing();
}

void BView::Sync() const
{
    if (fHost != nullptr)
        fHost->SyncDrawing();
}

// On the window's thread during an update: the view's background, Draw, the children.
void BView::DrawTree(const BRegion& update)
{
    if (fHideLevel > 0)
        return;
    BRect visible = VisibleInHost();
    if (!visible.IsValid() || !update.Intersects(visible))
        return;
    BRegion mine(update);
    mine.IntersectWith(visible);
    BRect area = mine.Frame().OffsetByCopy(BPoint(0, 0) - OffsetInHost());
    if (fViewColor != B_TRANSPARENT_COLOR) {
        if (display::Painter* painter = PainterForDrawing()) {
            display::DrawState background;
            background.high = fViewColor;
            painter->FillRect(background, area, B_SOLID_HIGH);
        }
    }
    if (fFlags & B_WILL_DRAW)
        Draw(area);
    for (size_t i = 0; i < fChildren.size(); i++)
        fChildren[i]->DrawTree(update);
    if ((fFlags & B_WILL_DRAW) && (fFlags & B_DRAW_ON_CHILDREN))
        DrawAfterChildren(area);
}
