// Message boxes: a Qt message box run in our loop (timers and posted messages keep going), or,
// with no display or with test hooks on, the queued answer or the box's default. A box that is
// not shown prints its caption and text to standard error.
#include "platform/layer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QScreen>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <memory>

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

/*
 * A box asked while a dialog runs speaks of one of the dialog's fields: it goes beside the dialog
 * (below, above, right or left, the first that fits the screen) instead of over its middle, so
 * the fields stay in view. Elsewhere it stays over its owner.
 */
QRect PlaceBeside(const QSize &size)
{
    HWND dlg = TestCurrentDialog();
    layer::Window *d = layer::Win(dlg);
    if (!d || !d->frame || !d->frame->isVisible()) return QRect();
    const QRect frame = d->frame->frameGeometry();
    const QScreen *screen = d->frame->screen();
    if (!screen) return QRect();
    const QRect area = screen->availableGeometry();
    constexpr int gap = 8;
    const QPoint corners[] = {
        {frame.center().x() - size.width() / 2, frame.bottom() + gap},
        {frame.center().x() - size.width() / 2, frame.top() - gap - size.height()},
        {frame.right() + gap, frame.center().y() - size.height() / 2},
        {frame.left() - gap - size.width(), frame.center().y() - size.height() / 2},
    };
    for (const QPoint &c : corners) {
        QRect r(c, size);
        if (area.contains(r)) return r;
    }
    return QRect();
}

int RunBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type, LPCSTR checkText, BOOL *checked)
{
    using namespace layer;
    std::string t = text ? text : "", c = caption ? caption : "", check = checkText ? checkText : "";
    MessageBoxRecord record{owner, t, c, type, check, RECT{}};

    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (type & MB_ICONMASK) {
    case MB_ICONSTOP: icon = QMessageBox::Critical; break;
    case MB_ICONQUESTION: icon = QMessageBox::Question; break;
    case MB_ICONEXCLAMATION: icon = QMessageBox::Warning; break;
    case MB_ICONINFORMATION: icon = QMessageBox::Information; break;
    default: break;
    }
    static const int sets[][3] = {{IDOK, 0, 0}, {IDOK, IDCANCEL, 0}, {IDABORT, IDRETRY, IDIGNORE}, {IDYES, IDNO, IDCANCEL},
                                  {IDYES, IDNO, 0}, {IDRETRY, IDCANCEL, 0}};
    UINT set = type & MB_TYPEMASK;
    if (set > 5) set = 0;
    bool hasCancel = false;
    for (int id : sets[set])
        hasCancel = hasCancel || id == IDCANCEL;

    // The box is made (not shown) with test hooks on as well, so its place is what the user gets.
    std::unique_ptr<QMessageBox> box;
    if (HaveGui()) {
        Window *o = Win(owner);
        QWidget *parent = o && o->frame ? o->frame->window() : nullptr;
        box = std::make_unique<QMessageBox>(icon, QString::fromLocal8Bit(c.c_str()), QString::fromLocal8Bit(t.c_str()),
                                            QMessageBox::NoButton, parent);
        for (int id : sets[set])
            if (id) box->addButton(ButtonOf(id));
        if (!check.empty()) box->setCheckBox(new QCheckBox(QString::fromLocal8Bit(check.c_str())));
        box->setDefaultButton(ButtonOf(DefaultAnswer(type)));
        if (hasCancel) box->setEscapeButton(QMessageBox::Cancel);
        else if (set == MB_OK) box->setEscapeButton(QMessageBox::Ok);
        box->adjustSize();
        QRect place = PlaceBeside(box->sizeHint().expandedTo(box->size()));
        if (!place.isNull()) {
            box->move(place.topLeft());
            record.place = RECT{int16_t(place.left()), int16_t(place.top()), int16_t(place.right() + 1),
                                int16_t(place.bottom() + 1)};
        }
    }
    LogMessageBox(record);

    int answer;
    bool ticked = false;
    bool queued = PopMessageBoxAnswer(&answer, &ticked);
    if (queued || !HaveGui() || HooksOn()) {
        std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
        if (checked) *checked = queued && ticked && !check.empty();
        if (queued) return answer;
        if (HooksOn()) ReportFailure("unexpected message box: " + t);
        return DefaultAnswer(type);
    }

    box->setWindowModality(Qt::ApplicationModal);
    bool done = false;
    QObject::connect(box.get(), &QMessageBox::finished, [&done](int) { done = true; });
    box->show();
    const bool answered = RunModalUntil([&done] { return done; });
    if (checked) *checked = box->checkBox() && box->checkBox()->isChecked();
    // A quit request ends the box unanswered: Cancel where there is one, never a Yes by default.
    QAbstractButton *clicked = answered ? box->clickedButton() : nullptr;
    if (!clicked) return hasCancel ? IDCANCEL : DefaultAnswer(type);
    return IdOf(box->standardButton(clicked));
}

} // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    return RunBox(owner, text, caption, type, nullptr, nullptr);
}

int MessageBoxCheck(HWND owner, LPCSTR text, LPCSTR caption, UINT type, LPCSTR checkText, BOOL *checked)
{
    return RunBox(owner, text, caption, type, checkText, checked);
}

void MessageBeep(UINT)
{
    if (layer::HaveGui()) QApplication::beep();
}
