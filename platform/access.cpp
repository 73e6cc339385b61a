// Accessible names. A dialog's controls are named as a person reads the template: a button by its
// text, a field by the label that is its buddy or stands just left of it (else just above it), and
// failing both by the group box around it. Every control that takes input can be reached with Tab.
#include "platform/access.h"
#include "platform/layer.h"
#include "platform/widgets.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>

using namespace layer;

BOOL SetAccessibleName(HWND wnd, LPCSTR name)
{
    Window *w = Win(wnd);
    QWidget *widget = w ? (w->client ? w->client.data() : w->frame.data()) : nullptr;
    if (!widget) return FALSE;
    widget->setAccessibleName(FromLocal(name));
    if (w->frame && w->frame != widget) w->frame->setAccessibleName(FromLocal(name));
    return TRUE;
}

namespace layer {

static QString Plain(QString text)
{
    text.remove(QRegularExpression("&(?!&)"));
    text.replace("&&", "&");
    return text.trimmed().remove(QRegularExpression("[:.]+$"));
}

// The label that names c: its buddy, else the nearest label left of it on its row, else the
// nearest one above it that overlaps it sideways.
static QLabel *NamingLabel(QDialog *dlg, QWidget *c, const QList<QLabel *> &labels)
{
    for (QLabel *l : labels)
        if (l->buddy() == c) return l;
    const QRect r(c->mapTo(dlg, QPoint(0, 0)), c->size());
    QLabel *best = nullptr;
    int bestDistance = 1 << 30;
    for (int pass = 0; pass < 2 && !best; pass++)
        for (QLabel *l : labels) {
            if (l->text().trimmed().isEmpty()) continue;
            const QRect lr(l->mapTo(dlg, QPoint(0, 0)), l->size());
            int distance;
            if (pass == 0) {
                bool sameRow = lr.top() < r.bottom() && lr.bottom() > r.top();
                if (!sameRow || lr.right() > r.left() + 2) continue;
                distance = r.left() - lr.right();
            } else {
                bool overlaps = lr.left() < r.right() && lr.right() > r.left();
                if (!overlaps || lr.bottom() > r.top() + 2) continue;
                distance = r.top() - lr.bottom();
            }
            if (distance < bestDistance) {
                bestDistance = distance;
                best = l;
            }
        }
    return best;
}

void NameDialogControls(QDialog *dlg)
{
    const QList<QLabel *> labels = dlg->findChildren<QLabel *>();
    for (QWidget *c : dlg->findChildren<QWidget *>()) {
        if (ControlTypeOf(c) == ControlType::Label || ControlTypeOf(c) == ControlType::GroupBox ||
            ControlTypeOf(c) == ControlType::Other || !c->objectName().startsWith("id_"))
            continue;
        // Radio buttons keep Qt's own rule: Tab reaches their group's checked button, arrows the rest.
        if (!qobject_cast<QRadioButton *>(c) && !(c->focusPolicy() & Qt::TabFocus)) c->setFocusPolicy(Qt::StrongFocus);
        if (!c->accessibleName().isEmpty()) continue;
        QString name;
        if (auto *b = qobject_cast<QAbstractButton *>(c)) name = Plain(b->text());
        if (name.isEmpty())
            if (QLabel *l = NamingLabel(dlg, c, labels)) name = Plain(l->text());
        for (QWidget *p = c->parentWidget(); name.isEmpty() && p && p != dlg; p = p->parentWidget())
            if (auto *g = qobject_cast<QGroupBox *>(p)) name = Plain(g->title());
        if (name.isEmpty()) name = Plain(dlg->windowTitle());
        c->setAccessibleName(name);
    }
}

} // namespace layer

std::string TestAccessibleName(HWND wnd)
{
    Window *w = Win(wnd);
    QWidget *widget = w ? (w->client ? w->client.data() : w->frame.data()) : nullptr;
    return widget ? widget->accessibleName().toLocal8Bit().toStdString() : std::string();
}

std::vector<ControlRecord> TestDialogControls(HWND dlg)
{
    std::vector<ControlRecord> out;
    Window *d = Win(dlg);
    if (!d || !d->frame) return out;
    ForEachWindow([&](Window *w) {
        if (w->parent != dlg || !w->client || w->kind != Kind::QtControl) return;
        QWidget *c = w->client;
        bool label = w->control == ControlType::Label || w->control == ControlType::GroupBox;
        auto stop = [&](QWidget *x) { return x->isEnabled() && x->isVisibleTo(d->frame) && (x->focusPolicy() & Qt::TabFocus); };
        bool tab = stop(c);
        if (qobject_cast<QRadioButton *>(c) && c->parentWidget())
            for (QRadioButton *r : c->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
                tab = tab || stop(r);
        out.push_back({w->id, c->accessibleName().toLocal8Bit().toStdString(), tab, label});
    });
    return out;
}
