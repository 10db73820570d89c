// Opening documents, addresses and help files through the desktop, and starting programs.
#include "Platform/SysShell.h"

#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Platform/QtApp.h"
#include "Platform/QtFrame.h"
#include "Platform/QtText.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QString>
#include <QUrl>

namespace {

bool gShellRecordOnly = false;
bool gRecordedAnswer = true;
std::vector<SysShellRequest> gRecorded;

bool Record(const char16_t* kind, const QString& target, const QString& verb, const QStringList& arguments,
            bool contents) {
    SysShellRequest request;
    request.kind = String(kind);
    request.target = ToString(target);
    request.verb = ToString(verb);
    for (const QString& argument : arguments)
        request.arguments.push_back(ToString(argument));
    request.contents = contents;
    gRecorded.push_back(request);
    return gRecordedAnswer;
}

// A web address as it stands; anything else is a local file.
QUrl UrlOfTarget(const QString& target) {
    const QUrl url(target, QUrl::StrictMode);
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    return QUrl::fromLocalFile(target);
}

// The desktop has no verbs: "open", "edit", "print" ... all open the target with its program.
bool OpenWithDesktop(const QString& target, const QString& verb) {
    if (gShellRecordOnly)
        return Record(u"open", target, verb, {}, false);
    EnsureGuiApplication();
    return QDesktopServices::openUrl(UrlOfTarget(target));
}

bool StartProgram(const QString& program, const QStringList& arguments) {
    if (gShellRecordOnly)
        return Record(u"run", program, QString(), arguments, false);
    return QProcess::startDetached(program, arguments);
}

QString WebSetting(const char16_t* key, const char16_t* fallback) {
    String path;
    if (!GetFolderFilePath(28, u"web.ini", &path))
        return QString::fromUtf16(fallback);
    String value;
    IniGetString(u"settings", key, fallback, &value, path.Text());
    return ToQString(value);
}

} // namespace

void SYS_SetFrameTitle(const char16_t* text) {
    QMainWindow* frame = FrameWindow();
    if (!text || !frame)
        return;
    frame->setWindowTitle(ToQString(text));
}

bool SYS_OpenDocument(const char16_t* target) {
    if (!target || !*target)
        return false;
    const QString text = ToQString(target);
    QString verb = QStringLiteral("open");
    if (!text.contains(QStringLiteral("http://")))
        verb = WebSetting(u"ShellCmd", u"open");
    const QString browser = WebSetting(u"browser", u"");
    if (!browser.isEmpty())
        return StartProgram(browser, {text});
    return OpenWithDesktop(text, verb);
}

bool SYS_ShellOpen(const char16_t* file) {
    if (!file || !*file)
        return false;
    return OpenWithDesktop(ToQString(file), QStringLiteral("open"));
}

bool SYS_ShellOpenWithArgs(const char16_t* file, const char16_t* parameters) {
    if (!file || !*file)
        return false;
    if (!parameters)
        return SYS_ShellOpen(file);
    // Split as a command line is, but handed over as a list: no shell ever sees the text.
    return StartProgram(ToQString(file), QProcess::splitCommand(ToQString(parameters)));
}

bool SYS_StartProgram(const char16_t* program, const std::vector<String>& arguments) {
    if (!program || !*program)
        return false;
    QStringList list;
    for (const String& argument : arguments)
        list.append(ToQString(argument));
    return StartProgram(ToQString(program), list);
}

bool SYS_ShowHelp(const char16_t* helpFile, bool contents) {
    if (!helpFile || !*helpFile)
        return false;
    const QString file = ToQString(helpFile);
    if (gShellRecordOnly)
        return Record(u"help", file, QString(), {}, contents);
    // The desktop's viewer has no contents or search panes of its own: the file opens at its start.
    if (!QFileInfo(file).isFile())
        return false;
    EnsureGuiApplication();
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void SYS_RecordShellRequestsOnly(bool on, bool answer) {
    gShellRecordOnly = on;
    gRecordedAnswer = answer;
    gRecorded.clear();
}

const std::vector<SysShellRequest>& SYS_RecordedShellRequests() {
    return gRecorded;
}
