// The open and save file dialogs: filter pairs, the chosen pair, a default extension, patterns
// that match either letter case; the open dialog takes names of files that do not exist yet
// unless OFN_FILEMUSTEXIST is set.
#include "platform/layer.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <cstring>

namespace {

// Reads null-terminated strings one after another up to an empty one: a label and its pattern in
// turn, such as "Levels" and "*.LVX". A null filter gives an empty list.
std::vector<std::string> FilterList(LPCSTR filter)
{
    std::vector<std::string> list;
    if (!filter) return list;
    for (const char *p = filter; *p; p += std::strlen(p) + 1) list.emplace_back(p);
    // An odd count leaves a label without its pattern; dropping it keeps the list in whole pairs.
    if (list.size() % 2) list.pop_back();
    return list;
}

// "*.LVX;*.cbx" -> "*.[lL][vV][xX] *.[cC][bB][xX]": the dialog then matches names in any case.
QString AnyCase(const std::string &patterns)
{
    QStringList out;
    for (const QString &p : QString::fromLocal8Bit(patterns.c_str()).split(';', Qt::SkipEmptyParts)) {
        QString q;
        for (QChar c : p.trimmed()) {
            if (c.isLetter()) q += QString("[%1%2]").arg(c.toLower()).arg(c.toUpper());
            else q += c;
        }
        out << q;
    }
    return out.join(' ');
}

// Zeroed at the start of each Run and set when the path does not fit the caller's buffer, so a
// cancelled dialog reads as 0.
DWORD LastDialogError = 0;

BOOL Run(OPENFILENAME *ofn, bool save)
{
    using namespace layer;
    LastDialogError = 0;
    if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0) return FALSE;
    std::vector<std::string> filter = FilterList(ofn->lpstrFilter);
    std::string defExt = ofn->lpstrDefExt ? ofn->lpstrDefExt : "";
    LogFileDialog({save, filter, defExt, ofn->Flags});

    std::string path;
    bool cancel = false;
    // A queued answer takes the dialog's place. Its path still goes through the extension and
    // length steps below, but nFilterIndex keeps the caller's value.
    if (PopFileAnswer(&path, &cancel)) {
        if (cancel) return FALSE;
    } else if (!HaveGui() || HooksOn()) {
        if (HooksOn()) ReportFailure(save ? "unexpected save file dialog" : "unexpected open file dialog");
        return FALSE;
    } else {
        Window *o = Win(ofn->hwndOwner);
        QFileDialog dlg(o && o->frame ? o->frame->window() : nullptr);
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        dlg.setOption(QFileDialog::HideNameFilterDetails);
        if (!(ofn->Flags & OFN_OVERWRITEPROMPT)) dlg.setOption(QFileDialog::DontConfirmOverwrite);
        dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dlg.setFileMode(save || !(ofn->Flags & OFN_FILEMUSTEXIST) ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (ofn->lpstrTitle) dlg.setWindowTitle(QString::fromLocal8Bit(ofn->lpstrTitle));
        QStringList names;
        for (size_t i = 0; i + 1 < filter.size(); i += 2)
            names << QString::fromLocal8Bit(filter[i].c_str()) + " (" + AnyCase(filter[i + 1]) + ")";
        if (!names.isEmpty()) {
            dlg.setNameFilters(names);
            // nFilterIndex counts from 1; 0 or a number past the last pair selects the first pair.
            int index = ofn->nFilterIndex >= 1 && ofn->nFilterIndex <= DWORD(names.size()) ? int(ofn->nFilterIndex) - 1 : 0;
            dlg.selectNameFilter(names[index]);
        }
        if (!defExt.empty()) dlg.setDefaultSuffix(QString::fromLocal8Bit(defExt.c_str()));
        QString start = QString::fromLocal8Bit(ofn->lpstrFile);
        if (ofn->lpstrInitialDir) dlg.setDirectory(QString::fromLocal8Bit(ofn->lpstrInitialDir));
        else dlg.setDirectory(QDir::currentPath());
        if (!start.isEmpty()) dlg.selectFile(start);
        dlg.setWindowModality(Qt::ApplicationModal);
        bool done = false;
        // The signal comes on acceptance and on rejection alike, so done just ends the loop and
        // dlg.result() tells the two apart.
        QObject::connect(&dlg, &QDialog::finished, [&done](int) { done = true; });
        dlg.show();
        if (!RunModalUntil([&done] { return done; }) || dlg.result() != QDialog::Accepted) return FALSE;
        QStringList files = dlg.selectedFiles();
        if (files.isEmpty()) return FALSE;
        path = files.first().toLocal8Bit().toStdString();
        // indexOf gives -1 when the chosen filter is not among the names, and the caller's index
        // then stays.
        int chosen = int(names.indexOf(dlg.selectedNameFilter()));
        if (chosen >= 0) ofn->nFilterIndex = DWORD(chosen + 1);
    }
    size_t slash = path.rfind('/');
    size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    // The search for a dot starts at the file name, so one in a folder name does not count:
    // "/a.b/map" with "LVX" becomes "/a.b/map.LVX".
    if (!defExt.empty() && path.find('.', nameAt) == std::string::npos && nameAt < path.size()) path += "." + defExt;
    if (path.size() + 1 > ofn->nMaxFile) { // the program's buffer cannot hold it
        LastDialogError = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    CopyOut(path, ofn->lpstrFile, int(ofn->nMaxFile));
    // Offsets into the returned path: for "/a/map.LVX" the name starts at 3 and the extension at
    // 7, just after the dot at 6. Without an extension the second offset is the path's length,
    // where the terminating null stands.
    size_t dot = path.rfind('.');
    ofn->nFileOffset = WORD(nameAt);
    ofn->nFileExtension = WORD(dot == std::string::npos || dot < nameAt ? path.size() : dot + 1);
    if (ofn->lpstrFileTitle && ofn->nMaxFileTitle) CopyOut(path.substr(nameAt), ofn->lpstrFileTitle, int(ofn->nMaxFileTitle));
    return TRUE;
}

} // namespace

DWORD CommDlgExtendedError() { return LastDialogError; }

BOOL GetOpenFileName(OPENFILENAME *ofn) { return Run(ofn, false); }
BOOL GetSaveFileName(OPENFILENAME *ofn) { return Run(ofn, true); }
