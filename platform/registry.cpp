// The settings store: keys with a default text value, below the one root HKEY_CLASSES_ROOT.
//
// Ordinary keys live in $XDG_CONFIG_HOME/VARNMapper/settings.ini (default ~/.config), one section
// per key, its value on an "@=" line:
//     [VARNMapper\LastFile]
//     @=/home/ann/maps/castle.lvx
// Key names compare ignoring letter case. The file is rewritten (through a temporary file) on
// every change.
//
// The file-type keys are the desktop's own association instead, so that what the program reads is
// what the desktop will do:
//     ".LVX" ".CBX" ".QGN" = "VARNMapper"   a glob for the extension (any letter case) in the MIME
//                                          type application/x-varn-level (which also knows level
//                                          files by "LVX" or "CBX" at offset 0), package file
//                                          $XDG_DATA_HOME/mime/packages/varnmapper-level.xml, and
//                                          varnmapper.desktop its default application in
//                                          $XDG_CONFIG_HOME/mimeapps.list
//     "VARNMapper\Shell\Open\Command" = "PROGRAM %1"
//                                          $XDG_DATA_HOME/applications/varnmapper.desktop with
//                                          Exec="PROGRAM" %f
//     with the association, the thumbnailer entry $XDG_DATA_HOME/thumbnailers/varnmapper.thumbnailer
//     runs varntool (beside PROGRAM) for file managers' previews
// Where the Debian package is installed (its desktop entry in a folder of $XDG_DATA_DIRS), the keys
// read as its association: its MIME package, desktop entry and thumbnailer serve every user.
// Other values of the extension keys are kept in the settings file. After a change the desktop's
// databases (update-mime-database, update-desktop-database) are brought up to date when those tools
// are installed, always on the user's own folders: nothing is written outside them.
#include "platform/layer.h"
#include "platform/thumbnailer.h"

#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>
#include <cstring>
#include <map>

namespace {

const char *kMimeType = "application/x-varn-level";
const char *kDesktopName = "varnmapper.desktop";
const char *kOurClass = "VARNMapper";
const char *kCommandKey = "varnmapper\\shell\\open\\command";
#ifndef VARN_APP_ID
#define VARN_APP_ID "org.varnmd.VARNMD"
#endif
const char *kInstalledDesktopName = VARN_APP_ID ".desktop";   // the Debian package's entry

QString Home() { return QDir::homePath(); }
QString ConfigHome()
{
    QString v = qEnvironmentVariable("XDG_CONFIG_HOME");
    return v.isEmpty() ? Home() + "/.config" : v;
}
QString DataHome()
{
    QString v = qEnvironmentVariable("XDG_DATA_HOME");
    return v.isEmpty() ? Home() + "/.local/share" : v;
}
QString StorePath() { return ConfigHome() + "/VARNMapper/settings.ini"; }
QString PackagePath() { return DataHome() + "/mime/packages/varnmapper-level.xml"; }
QString DesktopPath() { return DataHome() + "/applications/" + kDesktopName; }
QString MimeAppsPath() { return ConfigHome() + "/mimeapps.list"; }

// The installed package's desktop entry in the system's data folders, or empty. Where it is, its
// MIME package and desktop entry are the association, and the user's own files are not needed.
QString InstalledDesktopPath()
{
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty()) dirs = "/usr/local/share:/usr/share";
    for (const QString &dir : dirs.split(':', Qt::SkipEmptyParts)) {
        QString path = dir + "/applications/" + kInstalledDesktopName;
        if (QFile::exists(path)) return path;
    }
    return QString();
}

std::string Lower(std::string s)
{
    for (char &c : s) c = char(std::tolower((unsigned char)c));
    return s;
}

struct KeyRecord {
    std::string name; // as first written
    bool hasValue = false;
    std::string value;
};

struct Store {
    QString path;
    std::map<std::string, KeyRecord> keys; // by lower-case path
} store;

std::string Escape(const std::string &v)
{
    std::string o;
    for (char c : v) {
        if (c == '\\') o += "\\\\";
        else if (c == '\n') o += "\\n";
        else if (c == '\r') o += "\\r";
        else o += c;
    }
    return o;
}

std::string Unescape(const std::string &v)
{
    std::string o;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '\\' && i + 1 < v.size()) {
            char n = v[++i];
            o += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        } else {
            o += v[i];
        }
    }
    return o;
}

void Load()
{
    QString p = StorePath();
    if (store.path == p) return;
    store.path = p;
    store.keys.clear();
    QFile f(p);
    // Only a regular file is read: a FIFO in its place would be read for ever.
    if (!QFileInfo(p).isFile() || !f.open(QIODevice::ReadOnly)) return;
    std::string current;
    for (const QByteArray &raw : f.readAll().split('\n')) {
        std::string line = raw.toStdString();
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            current = line.substr(1, line.size() - 2);
            KeyRecord &k = store.keys[Lower(current)];
            k.name = current;
        } else if (!current.empty() && line.rfind("@=", 0) == 0) {
            KeyRecord &k = store.keys[Lower(current)];
            k.hasValue = true;
            k.value = Unescape(line.substr(2));
        }
    }
}

bool Save()
{
    std::string out = "; VARNMapper settings store\n";
    for (const auto &[lower, k] : store.keys) {
        out += "[" + k.name + "]\n";
        if (k.hasValue) out += "@=" + Escape(k.value) + "\n";
    }
    return layer::SaveWholeFile(store.path, QByteArray(out.data(), qsizetype(out.size())));
}

std::string Join(const std::string &base, LPCSTR sub)
{
    std::string s = sub ? sub : "";
    while (!s.empty() && s.front() == '\\') s.erase(0, 1);
    while (!s.empty() && s.back() == '\\') s.pop_back();
    if (base.empty()) return s;
    if (s.empty()) return base;
    return base + "\\" + s;
}

bool IsExtensionKey(const std::string &lower) { return lower == ".lvx" || lower == ".cbx" || lower == ".qgn"; }

// ---- the desktop association -------------------------------------------------------------
QStringList PackageGlobs()
{
    QFile f(PackagePath());
    QStringList globs;
    if (!f.open(QIODevice::ReadOnly)) return globs;
    QString text = QString::fromUtf8(f.readAll());
    for (const char *ext : {"lvx", "cbx", "qgn"})
        if (text.contains(QString("pattern=\"*.%1\"").arg(ext))) globs << ext;
    return globs;
}

// Runs a desktop database tool on a folder of the user's own, when the tool is installed.
void RefreshDatabase(const char *tool, const QString &folder)
{
    QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty()) return;
    QProcess p;
    p.start(path, {folder});
    p.waitForFinished(5000);
}
void RefreshMimeDatabase() { RefreshDatabase("update-mime-database", DataHome() + "/mime"); }

void SetMimeApps(bool on)
{
    QFile f(MimeAppsPath());
    QStringList lines;
    if (f.open(QIODevice::ReadOnly)) {
        lines = QString::fromUtf8(f.readAll()).split('\n');
        f.close();
        while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    }
    QString entry = QString("%1=%2").arg(kMimeType, kDesktopName);
    QString section;
    int sectionAt = -1;
    for (int i = 0; i < lines.size();) {
        QString t = lines[i].trimmed();
        if (t.startsWith('[')) {
            section = t;
            if (t == "[Default Applications]") sectionAt = i;
            ++i;
            continue;
        }
        if (section == "[Default Applications]" && t.startsWith(QString(kMimeType) + "=")) {
            lines.removeAt(i);
            continue;
        }
        ++i;
    }
    if (on) {
        if (sectionAt < 0) {
            lines << "[Default Applications]";
            sectionAt = int(lines.size()) - 1;
        }
        lines.insert(sectionAt + 1, entry);
    }
    layer::SaveWholeFile(MimeAppsPath(), (lines.join('\n') + '\n').toUtf8());
}

bool MimeAppsDefaultIsOurs()
{
    QFile f(MimeAppsPath());
    if (!f.open(QIODevice::ReadOnly)) return false;
    QString section;
    for (const QString &line : QString::fromUtf8(f.readAll()).split('\n')) {
        QString t = line.trimmed();
        if (t.startsWith('[')) section = t;
        else if (section == "[Default Applications]" && t.startsWith(QString(kMimeType) + "="))
            return t.mid(int(strlen(kMimeType)) + 1).split(';').value(0) == kDesktopName;
    }
    return false;
}

QString QuoteExec(const QString &program);

void WritePackage(const QStringList &globs)
{
    if (globs.isEmpty()) {
        QFile::remove(PackagePath());
    } else {
        // The package the Debian package installs, with the globs of the extensions that are ours.
        QFile source(":/desktop/varnmapper-level.xml");
        QString xml;
        const QByteArray text = source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
        for (const QString &line : QString::fromUtf8(text).split('\n', Qt::SkipEmptyParts)) {
            const QString glob = line.trimmed().section('"', 1, 1);   // <glob pattern="*.lvx"/>
            if (line.trimmed().startsWith("<glob ") && !globs.contains(glob.mid(2))) continue;
            xml += line + "\n";
        }
        layer::SaveWholeFile(PackagePath(), xml.toUtf8());
    }
    SetMimeApps(!globs.isEmpty());
    QString tool = QCoreApplication::applicationDirPath() + "/varntool";
    layer::WriteThumbnailerEntry(DataHome(), kMimeType, QuoteExec(tool), !globs.isEmpty());
    RefreshMimeDatabase();
}

bool ExtensionIsOurs(const std::string &lower)
{
    if (!InstalledDesktopPath().isEmpty()) return true;
    return PackageGlobs().contains(QString::fromStdString(lower.substr(1))) && MimeAppsDefaultIsOurs();
}

void SetExtension(const std::string &lower, bool ours)
{
    QStringList globs = PackageGlobs();
    QString ext = QString::fromStdString(lower.substr(1));
    bool has = globs.contains(ext);
    if (ours == has && ours == MimeAppsDefaultIsOurs()) return;
    globs.removeAll(ext);
    if (ours) globs << ext;
    WritePackage(globs);
}

// Exec quoting of the desktop entry format (a literal % doubled, the quoted specials escaped),
// then its string escapes, so that no character of the path can end the line or add a field.
QString QuoteExec(const QString &program)
{
    QString q;
    for (QChar c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') q += '\\';
        q += c;
        if (c == '%') q += '%';
    }
    QString out;
    for (QChar c : QString("\"" + q + "\"")) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    return out;
}

QString UnquoteExec(const QString &line)
{
    QString exec;
    for (int i = 0; i < line.size(); ++i) {
        if (line[i] != '\\' || i + 1 == line.size()) {
            exec += line[i];
            continue;
        }
        QChar n = line[++i];
        exec += n == 'n' ? QChar('\n') : n == 'r' ? QChar('\r') : n == 't' ? QChar('\t') : n == 's' ? QChar(' ') : n;
    }
    if (!exec.startsWith('"')) return exec.section(' ', 0, 0).replace("%%", "%");
    QString out;
    for (int i = 1; i < exec.size(); ++i) {
        if (exec[i] == '\\' && i + 1 < exec.size()) out += exec[++i];
        else if (exec[i] == '%' && i + 1 < exec.size() && exec[i + 1] == '%') out += exec[i++];
        else if (exec[i] == '"') break;
        else out += exec[i];
    }
    return out;
}

bool ReadCommand(std::string *value)
{
    QFile f(QFile::exists(DesktopPath()) ? DesktopPath() : InstalledDesktopPath());
    if (!f.open(QIODevice::ReadOnly)) return false;
    for (const QString &line : QString::fromUtf8(f.readAll()).split('\n'))
        if (line.startsWith("Exec=")) {
            *value = UnquoteExec(line.mid(5)).toLocal8Bit().toStdString() + " %1";
            return true;
        }
    *value = "";
    return true;
}

bool WriteCommand(const std::string &value)
{
    std::string program = value;
    if (program.size() >= 3 && program.compare(program.size() - 3, 3, " %1") == 0) program.resize(program.size() - 3);
    QString entry = QString("[Desktop Entry]\nType=Application\nName=Tessellor\nComment=VARN level editor\n"
                            "Exec=%1 %f\nMimeType=%2;\nTerminal=false\nCategories=Graphics;\n")
                        .arg(QuoteExec(QString::fromLocal8Bit(program.c_str())), kMimeType);
    if (!layer::SaveWholeFile(DesktopPath(), entry.toUtf8())) return false;
    RefreshDatabase("update-desktop-database", QFileInfo(DesktopPath()).path());
    return true;
}

// ---- keys ----------------------------------------------------------------------------------
bool Exists(const std::string &path)
{
    std::string lower = Lower(path);
    if (lower.empty()) return true;
    if (IsExtensionKey(lower)) {
        if (ExtensionIsOurs(lower)) return true;
        auto it = store.keys.find(lower);
        return it != store.keys.end() && Lower(it->second.value) != Lower(kOurClass);
    }
    if (lower == kCommandKey) return QFile::exists(DesktopPath()) || !InstalledDesktopPath().isEmpty();
    return store.keys.count(lower) != 0;
}

bool Create(const std::string &path)
{
    std::string lower = Lower(path);
    if (lower.empty() || Exists(path)) return true;
    if (lower == kCommandKey) return WriteCommand("");
    // Every key on the way exists too.
    size_t pos = 0;
    while ((pos = path.find('\\', pos + 1)) != std::string::npos) {
        std::string part = path.substr(0, pos);
        if (!store.keys.count(Lower(part))) store.keys[Lower(part)].name = part;
    }
    store.keys[lower].name = path;
    return Save();
}

struct OpenKey {
    std::string path;
};
layer::HandleTable<OpenKey> openKeys;

bool PathOf(HKEY key, std::string *path)
{
    if (key == HKEY_CLASSES_ROOT) {
        *path = "";
        return true;
    }
    OpenKey *k = openKeys.Get(uintptr_t(key));
    if (!k) return false;
    *path = k->path;
    return true;
}

HKEY NewKey(const std::string &path) { return HKEY(openKeys.Add(std::make_unique<OpenKey>(OpenKey{path}))); }

} // namespace

// Opens subKey below key once reach (finding or making it) succeeds; failure is the code otherwise.
static LONG KeyBelow(HKEY key, LPCSTR subKey, HKEY *result, bool (*reach)(const std::string &), LONG failure)
{
    std::string base;
    if (!result) return ERROR_INVALID_HANDLE;
    *result = nullptr;
    if (!PathOf(key, &base)) return ERROR_INVALID_HANDLE;
    Load();
    std::string path = Join(base, subKey);
    if (!reach(path)) return failure;
    *result = NewKey(path);
    return ERROR_SUCCESS;
}

LONG RegOpenKey(HKEY key, LPCSTR subKey, HKEY *result) { return KeyBelow(key, subKey, result, Exists, ERROR_BADKEY); }

LONG RegCreateKey(HKEY key, LPCSTR subKey, HKEY *result)
{
    return KeyBelow(key, subKey, result, Create, ERROR_ACCESS_DENIED);
}

LONG RegQueryValue(HKEY key, LPCSTR subKey, LPSTR value, LONG *size)
{
    std::string base;
    if (!PathOf(key, &base)) return ERROR_INVALID_HANDLE;
    Load();
    std::string path = Join(base, subKey), lower = Lower(path);
    if (!Exists(path)) return ERROR_BADKEY;
    std::string v;
    if (IsExtensionKey(lower) && ExtensionIsOurs(lower)) v = kOurClass;
    else if (lower == kCommandKey) ReadCommand(&v);
    else if (auto it = store.keys.find(lower); it != store.keys.end()) v = it->second.value;
    if (!size) return ERROR_SUCCESS;
    if (!value || *size <= 0) {
        *size = LONG(v.size() + 1);
        return ERROR_SUCCESS;
    }
    if (LONG(v.size() + 1) > *size) {   // never cut: the caller learns the room it needs
        *size = LONG(v.size() + 1);
        return ERROR_MORE_DATA;
    }
    int n = layer::CopyOut(v, value, int(*size));
    *size = n + 1;
    return ERROR_SUCCESS;
}

LONG RegSetValue(HKEY key, LPCSTR subKey, DWORD type, LPCSTR data, DWORD size)
{
    std::string base;
    if (!PathOf(key, &base)) return ERROR_INVALID_HANDLE;
    if (type != REG_SZ) return ERROR_ACCESS_DENIED;
    Load();
    std::string path = Join(base, subKey), lower = Lower(path);
    std::string v = data ? std::string(data, strnlen(data, size ? size : 1u << 20)) : "";
    if (IsExtensionKey(lower)) {
        bool ours = v == kOurClass;
        SetExtension(lower, ours);
        if (ours) store.keys.erase(lower);
        else store.keys[lower] = KeyRecord{path, true, v};
        return Save() ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
    }
    if (lower == kCommandKey) {
        Create(path.substr(0, path.rfind('\\')));
        return WriteCommand(v) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
    }
    if (!Create(path)) return ERROR_ACCESS_DENIED;
    KeyRecord &k = store.keys[lower];
    k.hasValue = true;
    k.value = v;
    return Save() ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LONG RegDeleteKey(HKEY key, LPCSTR subKey)
{
    std::string base;
    if (!PathOf(key, &base)) return ERROR_INVALID_HANDLE;
    Load();
    std::string path = Join(base, subKey), lower = Lower(path);
    if (lower.empty() || !Exists(path)) return ERROR_BADKEY;
    if (IsExtensionKey(lower)) SetExtension(lower, false);
    if (lower == kCommandKey) QFile::remove(DesktopPath());
    for (auto it = store.keys.begin(); it != store.keys.end();) {
        if (it->first == lower || it->first.rfind(lower + "\\", 0) == 0) it = store.keys.erase(it);
        else ++it;
    }
    return Save() ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LONG RegCloseKey(HKEY key)
{
    if (key == HKEY_CLASSES_ROOT) return ERROR_SUCCESS;
    return openKeys.Remove(uintptr_t(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
