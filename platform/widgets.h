// Inside the windowing layer: the Qt widgets that stand for windows.
#pragma once
#include "platform/layer.h"

#include <QIcon>
#include <QScrollBar>
#include <QWidget>

namespace layer {

// The client area of a window made with CreateWindow: shows the backing image and turns Qt's
// input into messages for the window's procedure.
class ClientWidget : public QWidget {
public:
    explicit ClientWidget(HWND wnd);
    HWND hwnd;

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    bool focusNextPrevChild(bool) override { return false; }
};

// A scroll bar whose requests become WM_HSCROLL / WM_VSCROLL; the thumb moves only when the
// program sets the position, as a person expects of this kind of bar.
class ScrollBarWidget : public QScrollBar {
public:
    // owner: the window the bar belongs to (SB_HORZ / SB_VERT) or, for a control, its parent.
    ScrollBarWidget(Qt::Orientation o, QWidget *parent, HWND owner, bool control);
    HWND owner;
    HWND self = nullptr; // the control's own handle (SB_CTL)
    bool control;
    void Request(int code, int pos);
    ScrollState *State();
    // Lengths of the thumb and of the groove it moves in, as the style draws them.
    int ThumbLength(int *groove);

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
};

// The outer widget of a top-level window or of a child with scroll bars: menu bar, client area
// and scroll bars, laid out by hand.
class FrameWidget : public QWidget {
public:
    FrameWidget(HWND wnd, QWidget *parent, Qt::WindowFlags flags);
    HWND hwnd;
    QScrollBar *MakeScrollBar(Qt::Orientation o);
    void Relayout();

protected:
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
};

void InstallEventFilter();
int VkFromQt(int key);
int QtFromVk(int vk);
bool KeyHeld(int vk);
Qt::KeyboardModifiers HeldModifiers();
void SetFocusRecord(HWND wnd);
void RelayoutFrame(Window *w); // lays out a frame's menu bar, client and scroll bars again
void FrameMoved(Window *w);    // a top-level frame moved: owned tool windows follow a move by the user
void FreeGraveyard();
QIcon IconOf(HICON icon);
QWidget *CreateQtControlWidget(const std::string &className, DWORD style, QWidget *parent);
ControlType ControlTypeOf(QWidget *widget);
void ConnectControl(QWidget *widget, HWND control);
bool DialogKeyFilter(QObject *receiver, QKeyEvent *e);
bool MenuShortcutKey(QObject *receiver, QKeyEvent *e);

} // namespace layer
