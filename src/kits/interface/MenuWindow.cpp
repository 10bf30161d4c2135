/*
 * Sets up a menu's window so that the user can't move, resize, zoom, minimize or close it.
 */
#include "kits/interface/MenuWindow.h"

MenuWindow::MenuWindow(BRect frame)
    : BWindow(frame, "menu", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
              kPopupMenuWindowFlag | B_AVOID_FOCUS | B_NOT_MOVABLE | B_NOT_RESIZABLE |
                  B_NOT_CLOSABLE | B_NOT_ZOOMABLE | B_NOT_MINIMIZABLE)
{
}
