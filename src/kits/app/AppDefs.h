// The standard message codes of the kits: what the application, its loopers and the
// display server send each other. The values are the well-known BeOS ones, so messages
// stay recognisable in dumps and in flattened form.
#pragma once

#include "platform/SupportDefs.h"

enum : uint32 {
    // Application and looper life cycle.
    B_ABOUT_REQUESTED = '_ABR',
    B_APP_ACTIVATED = '_ACT',
    B_ARGV_RECEIVED = '_ARG',
    B_QUIT_REQUESTED = '_QRQ',
    B_CLOSE_REQUESTED = '_QRQ',
    B_READY_TO_RUN = '_RTR',
    B_PULSE = '_PUL',
    B_REFS_RECEIVED = '_RRC',

    // Replies.
    B_MESSAGE_NOT_UNDERSTOOD = '_NUN',
    B_NO_REPLY = '_NRP',
    B_REPLY = '_RPY',

    // Input, sent by the display server to window loopers.
    B_KEY_DOWN = '_KYD',
    B_KEY_UP = '_KUP',
    B_UNMAPPED_KEY_DOWN = '_UKD',
    B_UNMAPPED_KEY_UP = '_UKU',
    B_MODIFIERS_CHANGED = '_MCH',
    B_MOUSE_DOWN = '_MDN',
    B_MOUSE_UP = '_MUP',
    B_MOUSE_MOVED = '_MMV',
    B_MOUSE_WHEEL_CHANGED = '_MWC',

    // Windows and views.
    B_WINDOW_ACTIVATED = '_ACT',
    B_WINDOW_RESIZED = '_WRS',
    B_WINDOW_MOVED = '_WMV',
    B_SCREEN_CHANGED = '_SCH',
    B_VIEW_RESIZED = '_VRS',
    B_VIEW_MOVED = '_VMV',
    B_VALUE_CHANGED = '_VCH',
    B_ZOOM = '_WZM',
    B_MINIMIZE = '_WMN',
    B_WORKSPACE_ACTIVATED = '_WAC',
    B_WORKSPACES_CHANGED = '_WCG',

    // Data and editing.
    B_SIMPLE_DATA = 'DATA',
    B_CUT = 'CCUT',
    B_COPY = 'COPY',
    B_PASTE = 'PSTE',
    B_SELECT_ALL = 'SALL',
    B_UNDO = 'UNDO',
    B_CANCEL = '_CNC',
    B_CONTROL_INVOKED = '_CIV',
};
