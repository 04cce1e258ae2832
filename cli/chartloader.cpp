#include "cli/chartloader.h"

#include <dlfcn.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "cli/chartmodule.h"
#include "core/text/texts.h"

namespace {

constexpr const char *kModuleName = "libtrivora-plan-charts.so";

struct Module {
    ChartEntry entry = nullptr;
    ReportEntry report = nullptr;
    std::string error; // why it could not be loaded
};

std::vector<std::filesystem::path> Candidates() {
    std::vector<std::filesystem::path> paths;
    if (const char *env = std::getenv("TRIVORA_CHART_MODULE"); env && *env)
        paths.emplace_back(env);
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        paths.push_back(exe.parent_path() / kModuleName);
        paths.push_back(exe.parent_path() / TRIVORA_CHART_MODULE_RELDIR / kModuleName);
    }
    paths.emplace_back(TRIVORA_CHART_MODULE_BUILT);
    return paths;
}

Module Load() {
    Module module;
    for (const auto &path : Candidates()) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec))
            continue;
        void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char *why = dlerror();
            module.error = texts::Arg(
                texts::Tr("ChartModule", "无法载入图表模块 %1：%2"),
                {path.string(), why ? std::string(why) : texts::Tr("ChartModule", "原因不明")});
            return module;
        }
        module.entry = reinterpret_cast<ChartEntry>(dlsym(handle, kChartEntryName));
        module.report = reinterpret_cast<ReportEntry>(dlsym(handle, kReportEntryName));
        if (!module.entry || !module.report)
            module.error = texts::Arg(texts::Tr("ChartModule", "图表模块 %1 中没有绘图的入口"),
                                      {path.string()});
        return module;
    }
    module.error = texts::Arg(texts::Tr("ChartModule", "没有安装图表模块 %1"), {kModuleName});
    return module;
}

const Module &TheModule() {
    static const Module module = Load();
    return module;
}

// Appends a piece of the file's bytes to the vector context points to.
void Append(void *context, const unsigned char *data, std::size_t n) {
    auto &out = *static_cast<std::vector<std::uint8_t> *>(context);
    out.insert(out.end(), data, data + n);
}

} // namespace

std::string RenderChartThroughModule(ChartKind kind, const CRuZideDoc &doc, ChartFormat format,
                                     Size size, std::vector<std::uint8_t> &bytes,
                                     std::optional<std::int32_t> instant) {
    const Module &module = TheModule();
    bytes.clear();
    if (!module.entry)
        return module.error;
    std::array<char, 1024> error{};
    const ChartSink append = &Append;
    if (module.entry(&doc, static_cast<int>(kind), static_cast<int>(format),
                     static_cast<int>(texts::CurrentLanguage()), size.cx, size.cy, append, &bytes,
                     error.data(), error.size(), instant ? &*instant : nullptr) == 0)
        return {};
    bytes.clear();
    return error.data();
}

std::string RenderReportThroughModule(const CRuZideDoc &doc, std::vector<std::uint8_t> &bytes) {
    const Module &module = TheModule();
    bytes.clear();
    if (!module.report)
        return module.error;
    std::array<char, 1024> error{};
    if (module.report(&doc, static_cast<int>(texts::CurrentLanguage()), &Append, &bytes,
                      error.data(), error.size()) == 0)
        return {};
    bytes.clear();
    return error.data();
}
