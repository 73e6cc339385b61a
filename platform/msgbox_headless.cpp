// Message boxes with no display: caption and text go to standard error and the answer comes
// from the test queue or the box's default button.
#include "platform/testhooks.h"
#include <cstdio>
#include <deque>

namespace {
bool hooksOn = false;
std::deque<int> answers;
std::vector<MessageBoxRecord> boxLog;
std::function<void(const std::string &)> failureHandler;

int DefaultAnswer(UINT type)
{
    UINT buttons = type & 0x000F;
    int first = buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
    int second = buttons == MB_OKCANCEL ? IDCANCEL : IDNO;
    if (type & MB_DEFBUTTON3) return IDCANCEL;
    if (type & MB_DEFBUTTON2) return buttons == MB_OK ? first : second;
    return first;
}
}

void TestHooksEnable(bool on) { hooksOn = on; answers.clear(); }
void TestQueueMessageBoxAnswer(int answer) { answers.push_back(answer); }
void TestSetFailureHandler(std::function<void(const std::string &)> handler) { failureHandler = std::move(handler); }
const std::vector<MessageBoxRecord> &TestMessageBoxLog() { return boxLog; }
void TestClearMessageBoxLog() { boxLog.clear(); }

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    boxLog.push_back({owner, text ? text : "", caption ? caption : "", type});
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    if (!answers.empty()) {
        int a = answers.front();
        answers.pop_front();
        return a;
    }
    if (hooksOn && failureHandler)
        failureHandler(std::string("unexpected message box: ") + (text ? text : ""));
    return DefaultAnswer(type);
}

// Until the window table exists no window or dialog can be made.
int DialogBox(HINSTANCE, LPCSTR, HWND, DLGPROC) { return -1; }
BOOL InvalidateRect(HWND, const RECT *, BOOL) { return FALSE; }
void SetWindowText(HWND, LPCSTR) {}
