// The recording window class and the per-test set-up of the hooks.
#include "fixture.h"

std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> onMessage;
std::vector<Seen> seen;

// The message is recorded before onMessage runs, so seen also holds those the handler answers
// itself. Since -1 means unanswered, a handler cannot give -1 as its own result.
static LRESULT RECORDPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    seen.push_back({wnd, msg, wParam, lParam});
    if (onMessage) {
        LRESULT r = onMessage(wnd, msg, wParam, lParam);
        if (r != -1) return r;
    }
    return DefWindowProc(wnd, msg, wParam, lParam);
}

void LayerTest::SetUp()
{
    // A class name can be registered only once per process, while SetUp runs for each test. The
    // flag is set after the assertion, so a failed registration is tried again by the next test.
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc{};
        wc.lpfnWndProc = RECORDPROC;
        wc.hbrBackground = CreateSolidBrush(RGB(255, 0, 0));
        wc.lpszClassName = "LayerTestWnd";
        wc.style = CS_DBLCLKS;
        ASSERT_TRUE(RegisterClass(&wc));
        registered = true;
    }
    seen.clear();
    onMessage = nullptr;
    TestHooksEnable(true);
    // The handler captures this fixture, which lives for one test only, so TearDown has to remove
    // it.
    TestSetFailureHandler([this](const std::string &what) { failures.push_back(what); });
    TestClearMessageBoxLog();
    TestClearDialogLog();
}

void LayerTest::TearDown()
{
    TestProcessMessages();
    onMessage = nullptr;
    TestSetFailureHandler(nullptr);
    TestHooksEnable(false);
}

HWND LayerTest::MakeWindow(DWORD style, int width, int height, HWND parent)
{
    int extra = 2 * GetSystemMetrics(SM_CXFRAME);
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME; comparing with the whole mask keeps a
    // window with only one of them from counting as captioned.
    int caption = (style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0;
    HWND w;
    if (style & WS_CHILD)
        w = CreateWindow("LayerTestWnd", "Test", style, 0, 0, width, height, parent, nullptr, GetProgramInstance(), nullptr);
    else
        w = CreateWindow("LayerTestWnd", "Test", style, 10, 10, width + ((style & WS_THICKFRAME) ? extra : 0),
                         height + caption + ((style & WS_THICKFRAME) ? extra : 0), parent, nullptr, GetProgramInstance(), nullptr);
    ShowWindow(w, (style & WS_CHILD) ? SW_SHOW : SW_SHOWNORMAL);
    TestProcessMessages();
    return w;
}

std::vector<Seen> LayerTest::Messages(UINT msg) const
{
    std::vector<Seen> out;
    for (const Seen &s : seen)
        if (s.msg == msg) out.push_back(s);
    return out;
}

uint32_t PixelAt(HWND wnd, int x, int y)
{
    QImage img = TestWindowImage(wnd);
    // Real pixels are masked to 24 bits, so this value cannot be mistaken for a colour.
    if (!img.valid(x, y)) return 0xDEADBEEF;
    return img.pixel(x, y) & 0xFFFFFF;
}

QImage ScaledUp(const QImage &image, int k)
{
    QImage out(image.size() * k, QImage::Format_RGB32);
    // Integer division repeats each source pixel: with k = 3, columns 0 to 2 read source column 0
    // and columns 3 to 5 read column 1.
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.setPixel(x, y, image.pixel(x / k, y / k));
    return out;
}
