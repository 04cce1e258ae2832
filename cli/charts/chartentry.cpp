// The chart module of the command line: the Qt application object and the chart export,
// loaded only when charts are asked for.

#include "cli/catalogue/catalogue.h"
#include "cli/chartmodule.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "views/chartview.h"
#include "views/qt/chartexport.h"

namespace {

// Standard error carries the program's own messages only; Qt's remarks while it draws (no
// XDG_RUNTIME_DIR, a missing font) mean nothing to the user. A fatal one still ends the
// process, so it is the one kept.
void KeepQtOffStandardError(QtMsgType type, const QMessageLogContext &, const QString &text) {
    if (type == QtFatalMsg)
        std::fprintf(stderr, "trivora-plan-cli: %s\n", text.toLocal8Bit().constData());
}

// Fonts and painting of the charts need a QGuiApplication: made on the first chart asked
// for, for the rest of the process, always on the offscreen platform (the command line never
// needs a display). A program that runs another kind of Qt application object keeps it (the
// export then says that it needs a graphical one).
void EnsureGuiApplication() {
    if (QCoreApplication::instance())
        return;
    qInstallMessageHandler(KeepQtOffStandardError);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "trivora-plan";
    static char *argv[] = {name, nullptr};
    // Lives until the process ends: destroying it among the static destructors is unsafe.
    [[maybe_unused]] static QGuiApplication *const app = new QGuiApplication(argc, argv);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int
trivora_plan_render_chart(const CRuZideDoc *doc, int kind, int format, int language, int width,
                          int height, ChartSink sink, void *context, char *error,
                          std::size_t errorSize, const std::int32_t *instant) {
    std::string what;
    try {
        catalogue::Use(static_cast<texts::Language>(language));
        EnsureGuiApplication();
        std::vector<std::uint8_t> bytes;
        what = RenderChartFile(static_cast<ChartKind>(kind), *doc, static_cast<ChartFormat>(format),
                               Size{width, height}, bytes, DopKind::Gdop,
                               instant ? std::optional(*instant) : std::nullopt);
        if (what.empty())
            sink(context, bytes.data(), bytes.size());
    } catch (const std::bad_alloc &) {
        what = texts::Tr("ChartModule", "内存不足");
    } catch (const std::exception &e) {
        what = e.what();
    } catch (...) {
        what = texts::Tr("ChartModule", "发生了意外的故障");
    }
    if (what.empty())
        return 0;
    if (error && errorSize > 0) {
        const std::size_t n = std::min(what.size(), errorSize - 1);
        std::memcpy(error, what.data(), n);
        error[n] = '\0';
    }
    return 1;
}
// Make sure the entry point's type is the one the loader expects.
[[maybe_unused]] static constexpr ChartEntry kEntryCheck = &trivora_plan_render_chart;
