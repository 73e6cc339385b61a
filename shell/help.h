// Requests to the help viewer: the document's contents, its search and the numbered topics the
// dialogs' Help buttons ask for. The editor never reads the document itself.
#pragma once
#include "platform/windows.h"

// The help document, named bare: the viewer finds it by its own rules.
constexpr const char *HELP_FILE = "KLX3.HLP";

// Help > Contents... and Help > Search...; wnd is the map editing window.
void ShowHelpContents(HWND wnd);
void ShowHelpSearch(HWND wnd);
// A dialog's Help button: the viewer opens the document at the numbered topic; the dialog stays
// open and nothing else changes.
void AskHelpTopic(HWND dlg, UINT_PTR topic);
// A Help button without a topic of its own: the viewer's search, opened on a keyword.
void AskHelpKeyword(HWND dlg, const char *keyword);
