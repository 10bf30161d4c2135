/*
 * Keeps a window's picture in a cairo image surface and hands the changed parts to the display
 * server. Invalidated rectangles gather in fDamage and schedule a task on the window; Update takes
 * that damage, lets the view tree draw it and presents it together with what views drew on their
 * own. Drawing outside an update goes out through FlushDrawing or SyncDrawing instead. In the
 * other direction, DisplayEvent turns the server's events into messages posted to the window, so
 * it touches no view itself.
 */
#include "kits/interface/display/WindowHost.h"

#include "kits/app/AppDefs.h"
#include "kits/app/Message.h"
#include "kits/app/MessageDelivery.h"
#include "kits/interface/View.h"
#include "kits/interface/Window.h"
#include "kits/support/EntryRef.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace display {

namespace {

// Damage made of more rectangles than this is merged into their bounding box: drawing
// a little more beats tracking many small pieces.
constexpr int32 kMaxDamageRects = 16;

// Splits a path into its parent directory and leaf name: "/a/b/" gives directory "/a" and name
// "b". Just the directory is looked up with stat, so the leaf itself need not exist. The root "/"
// has no leaf name and is refused, as is an empty path.
bool MakeEntryRef(const std::string& path, entry_ref* ref)
{
    std::string full = path;
    if (full.empty())
        return false;
    if (full[0] != '/') {
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof(cwd)) == nullptr)
            return false;
        full = std::string(cwd) + "/" + full;
    }
    // The size check keeps a lone "/" from being stripped to nothing, so the rfind below finds a
    // slash in every case.
    while (full.size() > 1 && full.back() == '/')
        full.pop_back();
    size_t slash = full.rfind('/');
    std::string directory = slash == 0 ? "/" : full.substr(0, slash);
    std::string name = full.substr(slash + 1);
    struct stat info;
    if (name.empty() || stat(directory.c_str(), &info) != 0)
        return false;
    ref->device = info.st_dev;
    ref->directory = info.st_ino;
    ref->set_name(name.c_str());
    ref->set_directory_path(directory.c_str());
    return true;
}

} // namespace

WindowHost::WindowHost(BWindow* window, const WindowSpec& spec) : fWindow(window)
{
    // BRect's edges are inclusive: a frame from 0 to 99 has Width() 99 but covers 100 pixels. The
    // lower limit of 1 keeps an empty or inverted frame from asking cairo for a surface without
    // pixels.
    int32 width = std::max(1, int32(spec.frame.Width()) + 1);
    int32 height = std::max(1, int32(spec.frame.Height()) + 1);
    fSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    MakeRoot(window, BRect(0, 0, width - 1, height - 1));
    fId = DisplayServer::Get().CreateWindow(this, spec);
}

WindowHost::~WindowHost()
{
    // First of all: after this the server calls us no more.
    DisplayServer::Get().DestroyWindow(fId);
    // Done here and not left to the base class: while this body runs, virtual calls on the host
    // still reach this class, and fDamage still exists.
    DestroyRoot();
}

void WindowHost::SetVisible(bool visible)
{
    if (visible == fVisible)
        return;
    // Damage that arrives while the window is hidden stays in fDamage, since Update returns early
    // then. Showing the window damages all of it, which also brings out pixels that FlushDrawing
    // collected but could not present.
    fVisible = visible;
    DisplayServer::Get().SetVisible(fId, visible);
    if (visible)
        InvalidateAll();
}

void WindowHost::Resize(BRect frame)
{
    int32 width = std::max(1, int32(frame.Width()) + 1);
    int32 height = std::max(1, int32(frame.Height()) + 1);
    if (width == cairo_image_surface_get_width(fSurface) &&
        height == cairo_image_surface_get_height(fSurface))
        return;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* c = cairo_create(surface);
    cairo_set_source_surface(c, fSurface, 0, 0);
    // SOURCE copies the old pixels as they are instead of blending them. A larger surface is black
    // beyond the old edges until the views draw there.
    cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
    cairo_paint(c);
    cairo_destroy(c);
    cairo_surface_destroy(fSurface);
    fSurface = surface;
    // After shrinking, old damage may lie outside the new surface, so it is cut to the new bounds
    // before more is added.
    fDamage.IntersectWith(Bounds());
    // Painters set up against the old surface, destroyed above, must be set up again before the
    // next drawing.
    Changed();
    InvalidateAll();
}

void WindowHost::InvalidateRect(BRect hostRect)
{
    BRect r = hostRect & Bounds();
    if (!r.IsValid())
        return;
    fDamage.Include(r);
    // A seventeenth rectangle, for example, collapses the region into one bounding box, and
    // counting starts again from there.
    if (fDamage.CountRects() > kMaxDamageRects)
        fDamage.Set(fDamage.Frame());
    fWindow->ScheduleTask();
}

void WindowHost::DrawingNoted()
{
    fWindow->ScheduleTask();
}

void WindowHost::Update()
{
    if (!fVisible || fDamage.IsEmpty())
        return;
    // The damage is copied and cleared before drawing, so that an InvalidateRect from inside a
    // Draw lands in the emptied fDamage and is kept for the next Update. Clearing it afterwards
    // would lose such requests.
    BRegion update = fDamage;
    fDamage.MakeEmpty();
    // Points at a local variable, so it must be null again before this method returns. The
    // generation changes on both sides make painters pick up the update region and then drop it.
    fUpdate = &update;
    Changed();
    fRoot->DrawTree(update);
    fUpdate = nullptr;
    Changed();
    BRegion shown = CollectDrawn();
    shown.Include(&update);
    Present(shown);
}

void WindowHost::Present(const BRegion& area)
{
    if (!fVisible || area.IsEmpty())
        return;
    // Cairo may hold back drawing; the flush completes it before the pixels are read directly.
    cairo_surface_flush(fSurface);
    PixelSource source;
    source.data = cairo_image_surface_get_data(fSurface);
    source.width = cairo_image_surface_get_width(fSurface);
    source.height = cairo_image_surface_get_height(fSurface);
    source.stride = cairo_image_surface_get_stride(fSurface);
    BRegion clipped(area);
    clipped.IntersectWith(Bounds());
    uint64 sequence = DisplayServer::Get().Present(fId, source, clipped);
    // A sequence of 0 gives nothing to wait for, so the last real one is kept for SyncDrawing.
    if (sequence != 0)
        fLastPresent = sequence;
}

void WindowHost::FlushDrawing()
{
    BRegion drawn = CollectDrawn();
    Present(drawn);
}

void WindowHost::SyncDrawing()
{
    FlushDrawing();
    // Waits even if the flush had nothing to present, because an earlier present may still be
    // under way. 0 means that none was ever numbered.
    if (fLastPresent != 0)
        DisplayServer::Get().WaitPresented(fId, fLastPresent);
}

bool WindowHost::WritePng(const char* path)
{
    cairo_surface_flush(fSurface);
    return cairo_surface_write_to_png(fSurface, path) == CAIRO_STATUS_SUCCESS;
}

// Builds one message per event and posts it. The message stays owned by the local pointer and is
// freed when this method returns.
void WindowHost::DisplayEvent(const InputEvent& event)
{
    auto message = std::make_unique<BMessage>();
    BMessage* m = message.get();
    m->AddInt64("when", event.when);
    switch (event.type) {
    case EventType::kMouseDown:
    case EventType::kMouseUp:
    case EventType::kMouseMoved:
        m->what = event.type == EventType::kMouseDown ? B_MOUSE_DOWN
                  : event.type == EventType::kMouseUp ? B_MOUSE_UP
                                                      : B_MOUSE_MOVED;
        m->AddPoint("where", event.where);
        m->AddPoint("screen_where", event.screenWhere);
        m->AddInt32("modifiers", int32(event.modifiers));
        m->AddInt32("buttons", int32(event.buttons));
        if (event.type == EventType::kMouseDown)
            m->AddInt32("clicks", event.clicks);
        break;
    case EventType::kMouseWheel:
        m->what = B_MOUSE_WHEEL_CHANGED;
        m->AddPoint("where", event.where);
        m->AddFloat("be:wheel_delta_x", event.wheelX);
        m->AddFloat("be:wheel_delta_y", event.wheelY);
        m->AddInt32("modifiers", int32(event.modifiers));
        break;
    case EventType::kMouseLeft:
        m->what = kMsgMouseExited;
        break;
    case EventType::kKeyDown:
    case EventType::kKeyUp:
        m->what = event.type == EventType::kKeyDown ? B_KEY_DOWN : B_KEY_UP;
        m->AddInt32("modifiers", int32(event.modifiers));
        m->AddInt32("key", event.key);
        m->AddString("bytes", event.bytes.c_str());
        // The text goes in whole as "bytes" and again byte by byte. For a two-byte UTF-8 character
        // C3 A9, the "byte" entries are -61 and -87, while raw_char takes the first byte unsigned,
        // 195.
        for (char c : event.bytes)
            m->AddInt8("byte", int8(c));
        m->AddInt32("raw_char", event.bytes.empty() ? 0 : uint8(event.bytes[0]));
        if (event.repeat)
            m->AddInt32("be:key_repeat", 1);
        break;
    case EventType::kModifiersChanged:
        m->what = B_MODIFIERS_CHANGED;
        m->AddInt32("modifiers", int32(event.modifiers));
        break;
    case EventType::kCloseRequested:
        m->what = kMsgCloseBox;
        break;
    case EventType::kActivated:
        m->what = B_WINDOW_ACTIVATED;
        m->AddBool("active", event.active);
        break;
    case EventType::kMoved:
        m->what = B_WINDOW_MOVED;
        m->AddPoint("where", event.frame.LeftTop());
        m->AddRect("be:frame", event.frame);
        m->AddInt64("be:frame_serial", int64(event.frameSerial));
        break;
    case EventType::kResized:
        m->what = B_WINDOW_RESIZED;
        // Width and height follow BRect, one less than the number of pixels.
        m->AddFloat("width", event.frame.Width());
        m->AddFloat("height", event.frame.Height());
        m->AddRect("be:frame", event.frame);
        m->AddInt64("be:frame_serial", int64(event.frameSerial));
        break;
    case EventType::kScreenChanged:
        m->what = B_SCREEN_CHANGED;
        m->AddRect("frame", event.frame);
        m->AddInt32("mode", event.mode);
        break;
    case EventType::kFilesDropped: {
        m->what = B_SIMPLE_DATA;
        int32 count = 0;
        for (const std::string& path : event.paths) {
            entry_ref ref;
            if (MakeEntryRef(path, &ref) && m->AddRef("refs", &ref) == B_OK)
                count++;
        }
        // Paths that cannot be turned into a ref are skipped; if none is left, the window hears
        // nothing of the drop.
        if (count == 0)
            return;
        m->AddPoint("be:drop_where", event.where);
        MessageDelivery::SetDropped(m, event.screenWhere, BPoint(0, 0));
        break;
    }
    }
    fWindow->PostMessage(m);
}

} // namespace display
