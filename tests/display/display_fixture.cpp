/*
 * Builds the windows the display tests look at and reads them back as images. Each test gets a new
 * main window and editing window, while the planes, sheets and window classes are set up once and
 * shared. A test writes cells straight into the planes, sets the view and repaints: the
 * invalidated window gets WM_PAINT, which shows the map, and the image is compared with sheet
 * pictures scaled here. Cell size, view start and grid counts are globals, so the counts are
 * recomputed after each change of size or view.
 */
#include "display_fixture.h"
#include "display/cells.h"
#include "display/grid.h"
#include "display/mapview.h"
#include "display/view.h"
#include "model/editstate.h"
#include "model/planes.h"
#include "shell/globals.h"
#include <QPainter>

std::vector<unsigned> MainCommands;

static LRESULT TESTMAINPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND)
        MainCommands.push_back(LOWORD(wParam));
    return DefWindowProc(wnd, msg, wParam, lParam);
}

// Paints as the editor's window does: from the composed map, the window beyond it black.
static LRESULT TESTEDITPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        CalculateGrid(wnd);
        ShowMap(dc, &ps.rcPaint);
        EndPaint(wnd, &ps);
        return 0;
    }
    // Returning 1 reports the erase as done, so DefWindowProc does not fill the window with the
    // class's black brush.
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE:
        CalculateGrid(wnd);
        return 0;
    }
    return DefWindowProc(wnd, msg, wParam, lParam);
}

void DisplayTest::SetUp()
{
    static bool ready = false;
    // The flag is set last: a failed ASSERT leaves SetUp early, and the next test tries the whole
    // setup again.
    if (!ready) {
        hInst = GetProgramInstance();
        hWinBrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        ASSERT_EQ(AllocateMap(), 0);
        ASSERT_EQ(LoadGraphics(hInst), 0);
        WNDCLASS wc{};
        wc.lpfnWndProc = TESTMAINPROC;
        wc.hInstance = hInst;
        wc.hbrBackground = hWinBrush;
        wc.lpszClassName = "TestMain";
        RegisterClass(&wc);
        wc.lpfnWndProc = TESTEDITPROC;
        wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
        wc.lpszClassName = "TestEdit";
        RegisterClass(&wc);
        ready = true;
    }
    MainWnd = CreateWindow("TestMain", "Tessel", WS_OVERLAPPEDWINDOW, 0, 0, 900, 700, nullptr,
                           LoadMenu(hInst, "VARNEdit_Menu"), hInst, nullptr);
    ASSERT_NE(MainWnd, nullptr);
    ShowWindow(MainWnd, SW_SHOW);
    EdWnd = CreateWindow("TestEdit", "", WS_CHILD | WS_VISIBLE, 0, 0, 640, 480, MainWnd, nullptr, hInst, nullptr);
    ASSERT_NE(EdWnd, nullptr);
    ClearMap();
    GridState = 1;
    BGTiles_On = FGTiles_On = InfTiles_On = FloorsOn = TrueHeight = 1;
    SetView(32);
    MainCommands.clear();
    TestProcessMessages();
    // Comes after the messages, so no record from an earlier test or from the first paint makes
    // DrawCell skip an unchanged cell.
    ForgetLastDrawn();
}

void DisplayTest::TearDown()
{
    DestroyWindow(EdWnd);
    DestroyWindow(MainWnd);
    EdWnd = MainWnd = nullptr;
    TestProcessMessages();
}

void DisplayTest::SizeEditor(int width, int height)
{
    MoveWindow(EdWnd, 0, 0, width, height, TRUE);
    // Called directly so that the counts are right on return, whether or not WM_SIZE has been
    // handled.
    CalculateGrid(EdWnd);
}

void DisplayTest::SetView(int16_t cellSize, int16_t startX, int16_t startY)
{
    CELLSIZE_X = CELLSIZE_Y = cellSize;
    STARTCELL_X = startX;
    STARTCELL_Y = startY;
    CalculateGrid(EdWnd);
}

void DisplayTest::SetCell(int column, int row, uint16_t bg, uint16_t fg, uint16_t info)
{
    // Rows are 128 cells long: column 5 of row 2 is cell 261. Nothing is invalidated, so the
    // change shows at the next repaint.
    int cell = row * 128 + column;
    hBGPlane[cell] = bg;
    hFGPlane[cell] = fg;
    hInfoPlane[cell] = info;
}

QImage DisplayTest::Repaint()
{
    InvalidateRect(EdWnd, nullptr, TRUE);
    TestProcessMessages();
    return Editor();
}

QImage DisplayTest::Editor() { return TestWindowImage(EdWnd).convertToFormat(QImage::Format_RGB32); }

QImage DisplayTest::SheetPicture(const char *sheet, int k)
{
    QImage image(QString(":/pictures/%1.bmp").arg(sheet));
    EXPECT_FALSE(image.isNull()) << sheet;
    // Sheets hold 18 pictures a row: k = 84 is column 12 of row 4, at (192, 64).
    return image.copy(16 * (k % 18), 16 * (k / 18), 16, 16).convertToFormat(QImage::Format_RGB32);
}

QImage DisplayTest::Scaled(const QImage &picture, int w, int h)
{
    QImage out(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            out.setPixel(x, y, picture.pixel(x * picture.width() / w, y * picture.height() / h));
    return out;
}

bool DisplayTest::AreaEquals(const QImage &image, int x, int y, const QImage &picture)
{
    // The mask leaves out the alpha byte, so only red, green and blue count.
    for (int j = 0; j < picture.height(); j++)
        for (int i = 0; i < picture.width(); i++)
            if ((image.pixel(x + i, y + j) & 0xFFFFFF) != (picture.pixel(i, j) & 0xFFFFFF))
                return false;
    return true;
}

int DisplayTest::CountColour(const QImage &image, int x, int y, int w, int h, QRgb colour)
{
    // Pixels outside the image are passed over, so an area may reach past its edge.
    int n = 0;
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++)
            if (i >= 0 && j >= 0 && i < image.width() && j < image.height() &&
                (image.pixel(i, j) & 0xFFFFFF) == (colour & 0xFFFFFF))
                n++;
    return n;
}
