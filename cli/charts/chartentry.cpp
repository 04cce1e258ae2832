// The chart module of the command line: the Qt application object and the chart export,
// loaded only when charts are asked for.

#include "cli/catalogue/catalogue.h"
#include "cli/chartmodule.h"

#include <QGuiApplication>

#include <algorithm>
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

// Hands what went wrong to the caller's buffer: 0 when nothing did, else 1.
int Answer(const std::string &what, char *error, std::size_t errorSize) {
    if (what.empty())
        return 0;
    if (error && errorSize > 0) {
        const std::size_t n = std::min(what.size(), errorSize - 1);
        std::memcpy(error, what.data(), n);
        error[n] = '\0';
    }
    return 1;
}

// Runs draw (which fills bytes or says what went wrong) in language with the application
// object made, and hands the bytes to sink.
template <typename Draw>
int Render(int language, ChartSink sink, void *context, char *error, std::size_t errorSize,
           Draw draw) {
    std::string what;
    try {
        catalogue::Use(static_cast<texts::Language>(language));
        EnsureGuiApplication();
        std::vector<std::uint8_t> bytes;
        what = draw(bytes);
        if (what.empty())
            sink(context, bytes.data(), bytes.size());
    } catch (const std::bad_alloc &) {
        what = texts::Tr("ChartModule", "内存不足");
    } catch (const std::exception &e) {
        what = e.what();
    } catch (...) {
        what = texts::Tr("ChartModule", "发生了意外的故障");
    }
    return Answer(what, error, errorSize);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int
trivora_plan_render_chart(const CRuZideDoc *doc, int kind, int format, int language, int width,
                          int height, ChartSink sink, void *context, char *error,
                          std::size_t errorSize, const std::int32_t *instant) {
    return Render(language, sink, context, error, errorSize, [&](std::vector<std::uint8_t> &bytes) {
        return RenderChartFile(static_cast<ChartKind>(kind), *doc, static_cast<ChartFormat>(format),
                               Size{width, height}, bytes, DopKind::Gdop,
                               instant ? std::optional(*instant) : std::nullopt);
    });
}

extern "C" __attribute__((visibility("default"))) int
trivora_plan_render_report(const CRuZideDoc *doc, int language, ChartSink sink, void *context,
                           char *error, std::size_t errorSize) {
    return Render(language, sink, context, error, errorSize,
                  [&](std::vector<std::uint8_t> &bytes) { return RenderReportFile(*doc, bytes); });
}
// Make sure the entry points' types are the ones the loader expects.
[[maybe_unused]] static constexpr ChartEntry kEntryCheck = &trivora_plan_render_chart;
[[maybe_unused]] static constexpr ReportEntry kReportEntryCheck = &trivora_plan_render_report;
