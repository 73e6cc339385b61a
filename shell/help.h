// Requests to the help viewer: the document's contents, its search and the numbered topics the
// dialogs' Help buttons ask for. The editor never reads the document itself.
#pragma once
#include "platform/windows.h"

// The help document, named bare: the viewer finds it by its own rules.
constexpr const char *HELP_FILE = "KLX3.HLP";

// Topics of the dialogs' Help buttons.
constexpr UINT_PTR HELP_TOPIC_MAPSETTINGS = 8;
constexpr UINT_PTR HELP_TOPIC_HEIGHTADJ = 10;
constexpr UINT_PTR HELP_TOPIC_CELLATTR = 12;
constexpr UINT_PTR HELP_TOPIC_ERRORLIST = 13;
constexpr UINT_PTR HELP_TOPIC_DUPLICATE = 14;
constexpr UINT_PTR HELP_TOPIC_RANDOM = 15;

// Help > Contents... and Help > Search...; wnd is the map editing window.
void ShowHelpContents(HWND wnd);
void ShowHelpSearch(HWND wnd);
// A dialog's Help button: the dialog stays open and nothing else changes.
void ShowHelpTopic(HWND dlg, UINT_PTR topic);
