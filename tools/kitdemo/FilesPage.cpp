/*
 * Builds a button that asks for the save panel and a line of text that SetSaved replaces; the
 * window shows the panel and writes the file.
 */
#include "FilesPage.h"

#include "KitDemoWindow.h"

#include "kits/app/Message.h"
#include "kits/interface/Button.h"
#include "kits/interface/StringView.h"

FilesPage::FilesPage(BRect frame) : DemoPage(frame, "Files")
{
    // No target is set here, so the message goes to the window, which treats it just like the File
    // menu's item.
    AddChild(new BButton(BRect(12, 12, 112, 36), "save", "Save...",
                         new BMessage(KitDemoWindow::kShowSavePanel)));
    fSaved = new BStringView(BRect(12, 48, 600, 62), "saved", "Nothing saved yet");
    AddChild(fSaved);
    Reports("save");
    Reports("saved");
}

void FilesPage::SetSaved(const char* path)
{
    fSaved->SetText(path);
}
