// Each chart drawn through QtCanvas into a 1920x1080 image, from a two-day forecast at the
// usual 600 s and from the longest plan: fourteen days at 30 s (40 321 steps).

#include "plan/ruzidedoc.h"
#include "views/chartview.h"
#include "views/qt/chartrender.h"
#include "views/qt/pngencoder.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

using namespace std::chrono;

namespace {

CRuZideDoc *Forecast(hours length, int step) {
    auto *d = new CRuZideDoc;
    const sys_seconds start = sys_days{2025y / April / 16} + 16h;
    Plan plan{{0.6965, 2.0313, 50.0}, 10, start, start + length};
    plan.m_nStep = step;
    d->SetPlan(plan);
    d->ImportFile(TRIVORA_FIXTURES "/yuma/c3_2025w2362_navmessageencoder_w314.txt");
    d->ComputePlan();
    return d;
}

const CRuZideDoc &TwoDayForecast() {
    static CRuZideDoc *doc = Forecast(48h, 600);
    return *doc;
}

const CRuZideDoc &FourteenDaysAt30s() {
    static CRuZideDoc *doc = Forecast(14 * 24h, 30);
    return *doc;
}

// range(1): 0 the two-day forecast, 1 fourteen days at 30 s.
void BM_DrawChart(benchmark::State &state) {
    const CRuZideDoc &doc = state.range(1) == 0 ? TwoDayForecast() : FourteenDaysAt30s();
    if (doc.Result().m_epochs.empty()) {
        state.SkipWithError("the forecast is empty");
        return;
    }
    const auto kind = static_cast<ChartKind>(state.range(0));
    const auto view = MakeChartView(kind, doc);
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        DrawChartAsShown(*view, painter, {1920, 1080});
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(std::string(ChartKindName(kind)) + ", " +
                   std::to_string(doc.Result().m_epochs.size()) + " steps");
}

// The 136 satellites of the 2023 mixed broadcast file from its first day on.
CRuZideDoc *MixedForecast(hours length, int step) {
    auto *d = new CRuZideDoc;
    const sys_seconds start = sys_days{2023y / March / 12} + 4h;
    d->ImportFile(TRIVORA_FIXTURES "/gnss/rinex/BRD400DLR_S_20230710000_01D_MN_cut.rnx");
    d->SetPlan({{0.6965, 2.0313, 50.0}, 10, start, start + length});
    Plan plan = d->GetPlan();
    plan.m_nStep = step;
    d->SetPlan(plan, false);
    d->ComputePlan();
    return d;
}

// One frame of the sky page playing: the sky at an instant halfway through the window, tracks
// an hour either side; range(0): 0 two days at 600 s, 1 fourteen days at 30 s.
void BM_DrawSkyAtInstant(benchmark::State &state) {
    static CRuZideDoc *twoDays = MixedForecast(48h, 600);
    static CRuZideDoc *fourteenDays = MixedForecast(14 * 24h, 30);
    const CRuZideDoc &doc = state.range(0) == 0 ? *twoDays : *fourteenDays;
    if (doc.Result().m_epochs.empty()) {
        state.SkipWithError("the forecast is empty");
        return;
    }
    const auto view = MakeChartView(ChartKind::Sky, doc);
    view->SetInstant(doc.Result().m_epochs[doc.Result().m_epochs.size() / 2].m_time);
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        DrawChartAsShown(*view, painter, {1920, 1080});
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(std::to_string(doc.Result().m_tracks.size()) + " satellites, " +
                   std::to_string(doc.Result().m_epochs.size()) + " steps");
}

// PNG file bytes of a chart drawn at 1200x800, as the command line writes it; range(1) 0 is
// this program's encoder, 1 Qt's own writer for comparison.
void BM_EncodePng(benchmark::State &state) {
    const auto kind = static_cast<ChartKind>(state.range(0));
    const auto view = MakeChartView(kind, TwoDayForecast());
    const QImage image = RenderChart(*view, {1200, 800});
    std::size_t bytes = 0;
    for (auto _ : state) {
        if (state.range(1) == 0) {
            bytes = EncodePng(image).size();
        } else {
            QByteArray out;
            QBuffer buffer(&out);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            bytes = static_cast<std::size_t>(out.size());
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetLabel(std::string(ChartKindName(kind)) +
                   (state.range(1) == 0 ? ", ours, " : ", Qt, ") + std::to_string(bytes) +
                   " bytes");
}

} // namespace

BENCHMARK(BM_EncodePng)
    ->ArgNames({"chart", "qt"})
    ->ArgsProduct({{static_cast<int>(ChartKind::Track), static_cast<int>(ChartKind::Sky),
                    static_cast<int>(ChartKind::Count), static_cast<int>(ChartKind::Dop)},
                   {0, 1}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_DrawChart)
    ->ArgNames({"chart", "long"})
    ->ArgsProduct({{static_cast<int>(ChartKind::Track), static_cast<int>(ChartKind::Sky),
                    static_cast<int>(ChartKind::Count), static_cast<int>(ChartKind::Dop),
                    static_cast<int>(ChartKind::Elevation)},
                   {0, 1}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_DrawSkyAtInstant)->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    // Fonts and painting need a QGuiApplication; without a display, the offscreen one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
