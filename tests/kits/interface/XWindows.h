// The X server's view of a program's windows, for the end-to-end tests that drive a real
// program: its top-level windows by title, a window manager's close box, and a file
// dropped by the XDND protocol as a desktop's file manager drops one.
#pragma once

#include "kits/interface/EndToEnd.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

struct XWindow {
    Window id = 0;
    Box frame;
};

// The viewable top-level windows with that title (alerts have none), in stacking order.
inline std::vector<XWindow> WindowsTitled(Display* x, const std::string& title)
{
    std::vector<XWindow> found;
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count; i++) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(x, children[i], &attributes) ||
            attributes.map_state != IsViewable || attributes.width < 50)
            continue;
        char* name = nullptr;
        XFetchName(x, children[i], &name);
        std::string text = name != nullptr ? name : "";
        if (name != nullptr)
            XFree(name);
        if (text != title)
            continue;
        found.push_back({children[i],
                         {attributes.x, attributes.y, attributes.x + attributes.width - 1,
                          attributes.y + attributes.height - 1}});
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

// The topmost viewable window with that title, once it is there, given a moment to draw.
inline XWindow WaitWindow(Display* x, const std::string& title, int seconds = 60)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        std::vector<XWindow> found = WindowsTitled(x, title);
        if (!found.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            return found.back();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "no window titled \"" << title << "\"";
    return XWindow();
}

// What a window manager's close box does.
inline void CloseBox(Display* x, const XWindow& window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window.id;
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, window.id, False, NoEventMask, &event);
    XFlush(x);
}

// Drops the file at path onto target at the root point (rootX, rootY), as a file manager
// does: XdndEnter, XdndPosition, the target's XdndStatus, XdndDrop, the selection handed
// over as text/uri-list, and the target's XdndFinished. The pointer should already be
// there, where a drag would have left it. False when the target refuses or never answers.
inline bool DropFile(Display* x, Window target, int rootX, int rootY, const std::string& path)
{
    const Atom enter = XInternAtom(x, "XdndEnter", False);
    const Atom position = XInternAtom(x, "XdndPosition", False);
    const Atom status = XInternAtom(x, "XdndStatus", False);
    const Atom drop = XInternAtom(x, "XdndDrop", False);
    const Atom finished = XInternAtom(x, "XdndFinished", False);
    const Atom selection = XInternAtom(x, "XdndSelection", False);
    const Atom copy = XInternAtom(x, "XdndActionCopy", False);
    const Atom uriList = XInternAtom(x, "text/uri-list", False);

    // The drag's source: a window of our own that owns the selection.
    Window source = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(x, selection, source, CurrentTime);
    auto send = [&](Atom type, long l1, long l2, long l3, long l4) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = target;
        event.xclient.message_type = type;
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(source);
        event.xclient.data.l[1] = l1;
        event.xclient.data.l[2] = l2;
        event.xclient.data.l[3] = l3;
        event.xclient.data.l[4] = l4;
        XSendEvent(x, target, False, NoEventMask, &event);
        XFlush(x);
    };
    // The next event for the source of one of these kinds, within a few seconds.
    auto next = [&](XEvent* event, auto accept) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            while (XPending(x) > 0) {
                XNextEvent(x, event);
                if (accept(*event))
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    };
    auto message = [&](Atom type) {
        return [type](const XEvent& e) {
            return e.type == ClientMessage && e.xclient.message_type == type;
        };
    };

    bool ok = false;
    XEvent event;
    send(enter, 5L << 24, long(uriList), 0, 0);
    send(position, 0, (long(rootX) << 16) | long(rootY), CurrentTime, long(copy));
    if (next(&event, message(status)) && (event.xclient.data.l[1] & 1) != 0) {
        send(drop, 0, CurrentTime, 0, 0);
        if (next(&event, [](const XEvent& e) { return e.type == SelectionRequest; })) {
            const XSelectionRequestEvent& request = event.xselectionrequest;
            const std::string uris = "file://" + path + "\r\n";
            XSelectionEvent reply{};
            reply.type = SelectionNotify;
            reply.requestor = request.requestor;
            reply.selection = request.selection;
            reply.target = request.target;
            reply.time = request.time;
            reply.property = None;
            if (request.target == uriList) {
                XChangeProperty(x, request.requestor, request.property, uriList, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(uris.data()),
                                int(uris.size()));
                reply.property = request.property;
            }
            XSendEvent(x, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
            XFlush(x);
            ok = reply.property != None && next(&event, message(finished));
        }
    }
    XDestroyWindow(x, source);
    XFlush(x);
    return ok;
}

} // namespace e2e
