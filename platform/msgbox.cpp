// Message boxes: a Qt message box run in our loop (timers and posted messages keep going), or,
// with no display or with test hooks on, the queued answer or the box's default. A box that is
// not shown prints its caption and text to standard error.
#include "platform/layer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

namespace {

int DefaultAnswer(UINT type)
{
    UINT buttons = type & MB_TYPEMASK;
    int ids[3];
    int n = 0;
    switch (buttons) {
    case MB_OKCANCEL: ids[0] = IDOK, ids[1] = IDCANCEL, n = 2; break;
    case MB_YESNOCANCEL: ids[0] = IDYES, ids[1] = IDNO, ids[2] = IDCANCEL, n = 3; break;
    case MB_YESNO: ids[0] = IDYES, ids[1] = IDNO, n = 2; break;
    case MB_RETRYCANCEL: ids[0] = IDRETRY, ids[1] = IDCANCEL, n = 2; break;
    case MB_ABORTRETRYIGNORE: ids[0] = IDABORT, ids[1] = IDRETRY, ids[2] = IDIGNORE, n = 3; break;
    default: ids[0] = IDOK, n = 1; break;
    }
    int which = (type & MB_DEFMASK) == MB_DEFBUTTON3 ? 2 : (type & MB_DEFMASK) == MB_DEFBUTTON2 ? 1 : 0;
    return ids[which < n ? which : 0];
}

QMessageBox::StandardButton ButtonOf(int id)
{
    switch (id) {
    case IDOK: return QMessageBox::Ok;
    case IDCANCEL: return QMessageBox::Cancel;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    case IDRETRY: return QMessageBox::Retry;
    case IDABORT: return QMessageBox::Abort;
    case IDIGNORE: return QMessageBox::Ignore;
    default: return QMessageBox::NoButton;
    }
}

int IdOf(QMessageBox::StandardButton b)
{
    switch (b) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Retry: return IDRETRY;
    case QMessageBox::Abort: return IDABORT;
    case QMessageBox::Ignore: return IDIGNORE;
    default: return IDCANCEL;
    }
}

} // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    using namespace layer;
    std::string t = text ? text : "", c = caption ? caption : "";
    LogMessageBox({owner, t, c, type});
    int answer;
    bool queued = PopMessageBoxAnswer(&answer);
    if (queued || !HaveGui() || HooksOn()) {
        std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
        if (queued) return answer;
        if (HooksOn()) ReportFailure("unexpected message box: " + t);
        return DefaultAnswer(type);
    }

    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (type & MB_ICONMASK) {
    case MB_ICONSTOP: icon = QMessageBox::Critical; break;
    case MB_ICONQUESTION: icon = QMessageBox::Question; break;
    case MB_ICONEXCLAMATION: icon = QMessageBox::Warning; break;
    case MB_ICONINFORMATION: icon = QMessageBox::Information; break;
    default: break;
    }
    Window *o = Win(owner);
    QWidget *parent = o && o->frame ? o->frame->window() : nullptr;
    QMessageBox box(icon, QString::fromLocal8Bit(c.c_str()), QString::fromLocal8Bit(t.c_str()), QMessageBox::NoButton, parent);
    static const int sets[][3] = {{IDOK, 0, 0}, {IDOK, IDCANCEL, 0}, {IDABORT, IDRETRY, IDIGNORE}, {IDYES, IDNO, IDCANCEL},
                                  {IDYES, IDNO, 0}, {IDRETRY, IDCANCEL, 0}};
    UINT set = type & MB_TYPEMASK;
    if (set > 5) set = 0;
    bool hasCancel = false;
    for (int id : sets[set])
        if (id) {
            box.addButton(ButtonOf(id));
            hasCancel = hasCancel || id == IDCANCEL;
        }
    box.setDefaultButton(ButtonOf(DefaultAnswer(type)));
    if (hasCancel) box.setEscapeButton(QMessageBox::Cancel);
    else if (set == MB_OK) box.setEscapeButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    bool done = false;
    QObject::connect(&box, &QMessageBox::finished, [&done](int) { done = true; });
    box.show();
    // A quit request ends the box unanswered: Cancel where there is one, never a Yes by default.
    if (!RunModalUntil([&done] { return done; })) return hasCancel ? IDCANCEL : DefaultAnswer(type);
    QAbstractButton *clicked = box.clickedButton();
    if (!clicked) return hasCancel ? IDCANCEL : DefaultAnswer(type);
    return IdOf(box.standardButton(clicked));
}

void MessageBeep(UINT)
{
    if (layer::HaveGui()) QApplication::beep();
}
