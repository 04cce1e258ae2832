#include "shell/nodisplay.h"

#include <QString>
#include <QTranslator>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

#include "core/text/texts.h"

namespace {

const char *const kNoDisplay = TRIVORA_TEXT(
    "Shell", "找不到显示器：桌面程序需要图形界面（DISPLAY 或 WAYLAND_DISPLAY）。\n"
             "没有显示器时，请用命令行程序 trivora-plan-cli 预报（trivora-plan-cli --help），\n"
             "或者在虚拟显示器中启动桌面程序：xvfb-run -a trivora-plan");

QtMessageHandler g_previous = nullptr;
bool g_active = false;

void Guard(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (type != QtFatalMsg || !g_active) {
        if (g_previous)
            g_previous(type, context, message);
        return;
    }
    // Qt's own words advise reinstalling, which does not help: ours say what does. The
    // window system's warning before them names the display that was tried.
    std::fprintf(stderr, "%s\n", NoDisplayTextSource());
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

const char *NoDisplayTextSource() {
    static QByteArray text;
    if (texts::LanguageOfEnvironment() == texts::Language::Chinese)
        return kNoDisplay;
    QTranslator english;
    if (english.load(QStringLiteral(":/translations/trivora-plan_en.qm")))
        text = english.translate("Shell", kNoDisplay).toUtf8();
    return text.isEmpty() ? kNoDisplay : text.constData();
}

void BeginNoDisplayGuard() {
    g_active = true;
    g_previous = qInstallMessageHandler(Guard);
}

void EndNoDisplayGuard() {
    g_active = false;
    qInstallMessageHandler(g_previous);
}
