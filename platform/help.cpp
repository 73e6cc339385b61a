// The help viewer: one window on the program's help document (":/help/index.html"), with its
// contents, a search over every page, and numbered topics (":/help/topic-N.html", or the anchor
// "topic-N" of a page that holds it; the index for any other number). A missing document is
// reported in the viewer itself. The viewer never waits for anyone, so it opens with the test
// hooks on as well, and TestHelpViewerPage tells which page it shows. A modal dialog does not
// block it: it is kept a transient of the innermost dialog, and Qt leaves a modal window's
// transients usable. Close, Escape and Ctrl+W close it.
#include "platform/layer.h"

#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QKeyEvent>
#include <QWindow>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The window owns every other widget here, so the raw pointers dangle once it is deleted. Only the
// QPointer turns null by itself; test it before touching the rest.
struct Viewer {
    QPointer<QWidget> window;
    QTextBrowser *browser = nullptr;
    QLineEdit *search = nullptr;
    QListWidget *results = nullptr;
    QPushButton *close = nullptr;
};
Viewer viewer;

QStringList Pages()
{
    QStringList pages;
    QDirIterator it(":/help", QStringList() << "*.html" << "*.htm", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) pages << it.next();
    // Directory iteration promises no order. Sorting keeps search results stable and settles which
    // page wins when several hold the same topic anchor.
    pages.sort();
    return pages;
}

// Yields an empty string for an unreadable page, which then matches no search. Each tag becomes a
// space, so "<td>one</td><td>two</td>" gives separate words and not "onetwo".
QString PlainText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    QString html = QString::fromUtf8(f.readAll());
    static const QRegularExpression tags("<[^>]*>");
    return html.replace(tags, " ");
}

void RunSearch()
{
    // Old results go first, so a blank search leaves an empty list.
    viewer.results->clear();
    QString word = viewer.search->text().trimmed();
    if (word.isEmpty()) return;
    for (const QString &page : Pages()) {
        if (!PlainText(page).contains(word, Qt::CaseInsensitive)) continue;
        QFile f(page);
        f.open(QIODevice::ReadOnly);
        // The dot does not match a line break, so a title spread over several lines is not
        // captured and the file name is shown instead, as "b.html" for ":/help/a/b.html".
        static const QRegularExpression title("<title>(.*)</title>", QRegularExpression::CaseInsensitiveOption);
        QString t = title.match(QString::fromUtf8(f.readAll())).captured(1).trimmed();
        auto *item = new QListWidgetItem(t.isEmpty() ? page.section('/', -1) : t, viewer.results);
        // The click handlers read this path back and put "qrc" before it, turning ":/help/a.html"
        // into the URL "qrc:/help/a.html".
        item->setData(Qt::UserRole, page);
    }
}

// Escape and Ctrl+W close the viewer from whichever of its parts has the keyboard.
class CloseKeys : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress || !viewer.window) return false;
        auto *k = static_cast<QKeyEvent *>(e);
        const bool control = k->modifiers() & Qt::ControlModifier;
        if (k->key() != Qt::Key_Escape && !(k->key() == Qt::Key_W && control)) return false;
        viewer.window->close();
        // Consuming the key keeps it from also reaching the part that had the focus.
        return true;
    }
};

void MakeViewer()
{
    if (viewer.window) return;
    auto *w = new QWidget(nullptr, Qt::Window);
    w->setWindowTitle("Tessellor Help");
    w->resize(720, 520);
    auto *layout = new QVBoxLayout(w);
    auto *bar = new QHBoxLayout;
    auto *contents = new QPushButton("&Contents", w);
    viewer.search = new QLineEdit(w);
    viewer.search->setPlaceholderText("Search");
    auto *go = new QPushButton("&Search", w);
    auto *close = viewer.close = new QPushButton("C&lose", w);
    bar->addWidget(contents);
    bar->addWidget(viewer.search, 1);
    bar->addWidget(go);
    bar->addWidget(close);
    QObject::connect(close, &QPushButton::clicked, w, &QWidget::close);

    layout->addLayout(bar);
    auto *body = new QHBoxLayout;
    viewer.results = new QListWidget(w);
    viewer.results->setMaximumWidth(200);
    viewer.results->hide();
    viewer.browser = new QTextBrowser(w);
    viewer.browser->setSearchPaths({":/help"});
    body->addWidget(viewer.results);
    body->addWidget(viewer.browser, 1);
    layout->addLayout(body, 1);
    // Passing the window as context ends the connection with it, so the lambda cannot run on a
    // deleted browser.
    QObject::connect(contents, &QPushButton::clicked, w, [] { viewer.browser->setSource(QUrl("qrc:/help/index.html")); });
    auto search = [] {
        viewer.results->show();
        RunSearch();
    };
    QObject::connect(go, &QPushButton::clicked, w, search);
    QObject::connect(viewer.search, &QLineEdit::returnPressed, w, search);
    QObject::connect(viewer.results, &QListWidget::itemActivated, w, [](QListWidgetItem *i) {
        viewer.browser->setSource(QUrl("qrc" + i->data(Qt::UserRole).toString()));
    });
    QObject::connect(viewer.results, &QListWidget::itemClicked, w, [](QListWidgetItem *i) {
        viewer.browser->setSource(QUrl("qrc" + i->data(Qt::UserRole).toString()));
    });
    // Closing destroys the window and its children, and a later call builds a new viewer with an
    // empty search.
    w->setAttribute(Qt::WA_DeleteOnClose);
    auto *keys = new CloseKeys(w);
    w->installEventFilter(keys);
    // This runs after the layout is filled because it reaches only children that exist now; a
    // widget added later needs the filter installed separately.
    for (QWidget *part : w->findChildren<QWidget *>()) part->installEventFilter(keys);
    viewer.window = w;
}

// Tries the topic's own page, then the first page in sorted order with the quoted anchor, then the
// index. The quotes matter: looking for "topic-1" must not stop at "topic-12".
QUrl TopicUrl(UINT_PTR topic)
{
    QString page = QString(":/help/topic-%1.html").arg(topic);
    if (QFile::exists(page)) return QUrl("qrc" + page);
    QString anchor = QString("topic-%1").arg(topic);
    for (const QString &p : Pages()) {
        QFile f(p);
        if (f.open(QIODevice::ReadOnly) && QString::fromUtf8(f.readAll()).contains("\"" + anchor + "\""))
            return QUrl("qrc" + p + "#" + anchor);
    }
    return QUrl("qrc:/help/index.html");
}

QPointer<QWidget> besideDialog;

// A native window handle exists only once the widget has been created as a window, so this does
// nothing before the viewer's first show. A null dialog removes the transient parent.
void KeepBeside()
{
    if (!viewer.window || !viewer.window->windowHandle()) return;
    QWindow *dialog = besideDialog ? besideDialog->windowHandle() : nullptr;
    viewer.window->windowHandle()->setTransientParent(dialog);
}

} // namespace

void layer::KeepHelpBesideDialog(QWidget *dialog)
{
    // Remembered even when no viewer is open, so that WinHelp can apply it to one opened later.
    besideDialog = dialog;
    KeepBeside();
}

BOOL WinHelp(HWND wnd, LPCSTR helpFile, UINT command, UINT_PTR data)
{
    using namespace layer;
    // Logging comes before the GUI check, so calls are recorded without a GUI too.
    LogHelp({wnd, helpFile ? helpFile : "", command, data});
    if (!HaveGui()) return TRUE;
    // Handled before MakeViewer, so quitting never builds a window just to close it.
    if (command == HELP_QUIT) {
        if (viewer.window) viewer.window->close();
        return TRUE;
    }
    MakeViewer();
    if (!QFile::exists(":/help/index.html")) {
        viewer.browser->setHtml("<p>The help document could not be found.</p>");
    } else if (command == HELP_CONTEXT) {
        viewer.results->hide();
        viewer.browser->setSource(TopicUrl(data));
    } else if (command == HELP_KEY) {
        viewer.browser->setSource(QUrl("qrc:/help/index.html"));
        viewer.results->show();
        // For this command data is a pointer to a string in the local 8-bit encoding, whereas
        // HELP_CONTEXT takes it as a number. Zero keeps the text already in the search box, and
        // RunSearch reads that box, so it must be filled first.
        if (data) viewer.search->setText(QString::fromLocal8Bit(reinterpret_cast<LPCSTR>(data)));
        RunSearch();
        viewer.search->setFocus();
    } else {
        viewer.results->hide();
        viewer.browser->setSource(QUrl("qrc:/help/index.html"));
    }
    viewer.window->show();
    // Must follow show(), which creates the handle that KeepBeside needs.
    KeepBeside();
    viewer.window->raise();
    viewer.window->activateWindow();
    return TRUE;
}

std::string TestHelpViewerPage()
{
    // A closed window can exist until its deferred deletion runs, so visibility is checked as well
    // as the pointer.
    if (!viewer.window || !viewer.window->isVisible()) return "";
    return viewer.browser->source().toString().toStdString();
}

bool TestHelpViewerUsable()
{
    if (!viewer.window || !viewer.window->isVisible() || !viewer.window->windowHandle()) return false;
    QWindow *modal = QGuiApplication::modalWindow(), *own = viewer.window->windowHandle();
    // With a modal window up, the viewer counts as usable only if that window is its ancestor,
    // counting the transient link set by KeepBeside.
    return !modal || modal == own || modal->isAncestorOf(own, QWindow::IncludeTransients);
}

void TestHelpViewerKey(int vk, bool control)
{
    if (!viewer.window) return;
    QWidget *to = viewer.window->focusWidget() ? viewer.window->focusWidget() : viewer.window.data();
    // Letter key codes are the same in both systems, 'W' being 0x57 in each, but Escape differs
    // and needs translating.
    const int key = vk == VK_ESCAPE ? Qt::Key_Escape : vk;
    QKeyEvent e(QEvent::KeyPress, key, control ? Qt::ControlModifier : Qt::NoModifier);
    QCoreApplication::sendEvent(to, &e);
}

bool TestHelpViewerClose()
{
    if (!viewer.window || !viewer.window->isVisible()) return false;
    // Goes through the button's own signal, so the test takes the same path as a user's click.
    viewer.close->click();
    return true;
}

bool TestHelpViewerSearching()
{
    return viewer.window && viewer.window->isVisible() && viewer.results->isVisibleTo(viewer.window);
}
