// Requests to the help viewer. Their results are not looked at: a missing document or viewer is
// the viewer's to report.
#include "shell/help.h"

void ShowHelpContents(HWND wnd) { WinHelp(wnd, HELP_FILE, HELP_INDEX, 0); }

void ShowHelpSearch(HWND wnd) { WinHelp(wnd, HELP_FILE, HELP_KEY, 0); }

void ShowHelpTopic(HWND dlg, UINT_PTR topic) { WinHelp(dlg, HELP_FILE, HELP_CONTEXT, topic); }
