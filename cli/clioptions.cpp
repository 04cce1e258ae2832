#include "cli/clioptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <set>

#include "core/text/texts.h"
#include "views/chartview.h"

namespace {

// "1200x800": both sides whole numbers 1..8192.
bool ParseSize(const std::string &text, int &width, int &height) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos)
        return false;
    auto whole = [](const char *first, const char *last, int &v) {
        const auto r = std::from_chars(first, last, v);
        return first != last && r.ec == std::errc() && r.ptr == last && v >= 1 && v <= 8192;
    };
    const char *s = text.data();
    return whole(s, s + x, width) && whole(s + x + 1, s + text.size(), height);
}

// A whole number low..high, the whole text.
bool ParseWhole(const std::string &text, int low, int high, int &v) {
    const char *first = text.data();
    const char *last = first + text.size();
    const auto r = std::from_chars(first, last, v);
    return first != last && r.ec == std::errc() && r.ptr == last && v >= low && v <= high;
}

// "PDOP=3.5": a DOP kind and a limit above 0.
bool ParseDopLimit(const std::string &text, DopKind &kind, double &limit) {
    const auto eq = text.find('=');
    if (eq == std::string::npos)
        return false;
    const auto k = ParseDopKind(std::string_view(text).substr(0, eq));
    const char *first = text.data() + eq + 1;
    const char *last = text.data() + text.size();
    const auto r = std::from_chars(first, last, limit);
    if (!k || first == last || r.ec != std::errc() || r.ptr != last || !(limit > 0.0) ||
        !std::isfinite(limit))
        return false;
    kind = *k;
    return true;
}

std::string NoValue(const std::string &option) {
    return texts::Arg(texts::Tr("CliOptions", "%1 后面不能带值"), {option});
}

std::string NoFileName(const std::string &option) {
    return texts::Arg(texts::Tr("CliOptions", "%1 缺少文件名"), {option});
}

} // namespace

CliParse ParseCliArguments(const std::vector<std::string> &args) {
    CliParse result;
    CliOptions options;
    auto refuse = [&](std::string message) {
        result.m_strError = std::move(message);
        return result;
    };
    // Every option but --almanac and --chart holds one value: a second one would
    // silently win over the first.
    std::set<std::string> given;

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        if (name.rfind("--", 0) == 0) {
            const auto eq = name.find('=');
            if (eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name.resize(eq);
            }
        }
        auto value = [&](std::string &out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        std::string v;
        const std::string key = name == "-h" ? "--help" : name;
        if (key.rfind("--", 0) == 0 && key != "--almanac" && key != "--chart" &&
            !given.insert(key).second)
            return refuse(texts::Arg(texts::Tr("CliOptions", "%1 重复给出"), {name}));

        if (name == "--help" || name == "-h") {
            if (inlineValue)
                return refuse(NoValue(name));
            options.m_bHelp = true;
        } else if (name == "--local") {
            if (inlineValue)
                return refuse(NoValue(name));
            options.m_bLocal = true;
        } else if (name == "--healthy-only") {
            if (inlineValue)
                return refuse(NoValue(name));
            options.m_bHealthyOnly = true;
        } else if (name == "--almanac" || name == "--lat" || name == "--lon" ||
                   name == "--height" || name == "--mask" || name == "--start" || name == "--end" ||
                   name == "--epochs" || name == "--tracks" || name == "--save" ||
                   name == "--chart" || name == "--size" || name == "--days" || name == "--step" ||
                   name == "--horizon" || name == "--min-sats" || name == "--max-dop" ||
                   name == "--min-length" || name == "--windows" || name == "--plan" ||
                   name == "--save-plan" || name == "--sites" || name == "--threads" ||
                   name == "--systems" || name == "--clock" || name == "--positions") {
            if (!value(v))
                return refuse(texts::Arg(texts::Tr("CliOptions", "%1 缺少值"), {name}));
            if (name == "--almanac") {
                if (v.empty())
                    return refuse(NoFileName(name));
                if (v == "-" && std::find(options.m_almanacs.begin(), options.m_almanacs.end(),
                                          "-") != options.m_almanacs.end())
                    return refuse(
                        texts::Tr("CliOptions", "--almanac - 重复给出：标准输入只能读取一次"));
                options.m_almanacs.push_back(v);
            } else if (name == "--lat") {
                options.m_strLatitude = v;
            } else if (name == "--lon") {
                options.m_strLongitude = v;
            } else if (name == "--height") {
                options.m_strHeight = v;
            } else if (name == "--mask") {
                options.m_strElevMask = v;
            } else if (name == "--start") {
                options.m_strStart = v;
            } else if (name == "--end") {
                options.m_strEnd = v;
            } else if (name == "--days" || name == "--step" || name == "--min-sats" ||
                       name == "--min-length" || name == "--threads") {
                struct Range {
                    const char *name;
                    int low, high;
                    std::optional<int> &target;
                };
                const Range ranges[] = {{"--days", 1, 14, options.m_nDays},
                                        {"--step", 30, 3600, options.m_nStep},
                                        {"--min-sats", 0, 255, options.m_nMinSats},
                                        {"--min-length", 0, 20160, options.m_nMinLength},
                                        {"--threads", 1, 1024, options.m_nThreads}};
                for (const Range &range : ranges) {
                    if (name != range.name)
                        continue;
                    int n = 0;
                    if (!ParseWhole(v, range.low, range.high, n))
                        return refuse(texts::Arg(
                            texts::Tr("CliOptions", "%1: “%2”不是 %3 到 %4 之间的整数"),
                            {name, v, std::to_string(range.low), std::to_string(range.high)}));
                    range.target = n;
                }
            } else if (name == "--max-dop") {
                DopKind kind = DopKind::Pdop;
                double limit = 0.0;
                if (!ParseDopLimit(v, kind, limit))
                    return refuse(
                        texts::Arg(texts::Tr("CliOptions",
                                             "--max-dop: “%1”不是 KIND=X 的形式（KIND 为 "
                                             "GDOP、PDOP、HDOP、VDOP 或 TDOP，X 为大于 0 的数）"),
                                   {v}));
                options.m_dopKind = kind;
                options.m_maxDop = limit;
            } else if (name == "--systems") {
                if (v.empty() || v.find_first_not_of("GRECJI") != std::string::npos)
                    return refuse(texts::Arg(
                        texts::Tr("CliOptions",
                                  "--systems: “%1”不是由字母 G R E C J I 组成的组合（例如 GREC）"),
                        {v}));
                options.m_strSystems = v;
            } else if (name == "--clock") {
                if (v != "single" && v != "per-system")
                    return refuse(texts::Arg(
                        texts::Tr("CliOptions", "--clock: “%1”既不是 single 也不是 per-system"),
                        {v}));
                options.m_bClockPerSystem = v == "per-system";
            } else if (name == "--size") {
                if (!ParseSize(v, options.m_nWidth, options.m_nHeight))
                    return refuse(texts::Arg(
                        texts::Tr(
                            "CliOptions",
                            "--size: “%1”不是 WIDTHxHEIGHT 的形式（宽和高都在 1 到 8192 之间）"),
                        {v}));
            } else if (name == "--chart") {
                const auto eq = v.find('=');
                if (eq == std::string::npos || eq + 1 == v.size())
                    return refuse(texts::Arg(
                        texts::Tr("CliOptions", "--chart: “%1”不是 KIND=FILE 的形式"), {v}));
                ChartRequest chart{v.substr(0, eq), v.substr(eq + 1)};
                if (!ParseChartKind(chart.m_strKind))
                    return refuse(texts::Arg(
                        texts::Tr("CliOptions", "--chart: 没有“%1”这种图（可用 track、sky、count、"
                                                "dop 或 elevation）"),
                        {chart.m_strKind}));
                if (chart.m_strPath != "-" && !ChartFormatOf(chart.m_strPath))
                    return refuse(
                        texts::Arg(texts::Tr("CliOptions", "--chart: “%1”必须以 .png、.svg 或 .pdf "
                                                           "结尾（或者是 -，即 SVG）"),
                                   {chart.m_strPath}));
                options.m_charts.push_back(std::move(chart));
            } else {
                if (v.empty())
                    return refuse(NoFileName(name));
                std::optional<std::string> &target = name == "--epochs"      ? options.m_strEpochs
                                                     : name == "--tracks"    ? options.m_strTracks
                                                     : name == "--horizon"   ? options.m_strHorizon
                                                     : name == "--windows"   ? options.m_strWindows
                                                     : name == "--plan"      ? options.m_strPlan
                                                     : name == "--save-plan" ? options.m_strSavePlan
                                                     : name == "--sites"     ? options.m_strSites
                                                     : name == "--positions"
                                                         ? options.m_strPositions
                                                         : options.m_strSave;
                target = v;
            }
        } else {
            return refuse(texts::Arg(texts::Tr("CliOptions", "无法识别的参数“%1”"), {args[i]}));
        }
    }
    if (options.m_strEnd && options.m_nDays)
        return refuse(
            texts::Tr("CliOptions", "--end 和 --days 都给出了观测时段的结束时间：只能用其中一个"));
    if (options.m_strSites) {
        // every site comes from the list; what else would describe one site is refused
        for (const char *single : {"--lat", "--lon", "--height", "--save", "--chart", "--windows",
                                   "--save-plan", "--positions"})
            if (given.count(single) ||
                (std::string(single) == "--chart" && !options.m_charts.empty()))
                return refuse(
                    texts::Arg(texts::Tr("CliOptions", "%1 不能与 --sites 同时使用"), {single}));
        if (!options.m_strEpochs && !options.m_strTracks)
            return refuse(
                texts::Tr("CliOptions", "--sites 需要 --epochs 或 --tracks（或两者都给）"));
    } else if (options.m_nThreads) {
        return refuse(texts::Tr("CliOptions", "--threads 只用于 --sites"));
    }
    result.m_options = std::move(options);
    return result;
}

std::string CliUsage() {
    // Piece by piece, a heading and its options each: the columns line up in a terminal,
    // where a Chinese character is two columns wide.
    std::string usage;
    usage += texts::Tr(
        "CliUsage",
        R"(用法：trivora-plan-cli --almanac FILE [--almanac FILE ...] --lat TEXT --lon TEXT [选项]
      trivora-plan-cli --plan FILE [选项]

按参考时间最接近观测时段中点的一组历书，预报某一观测站点上空高于高度截止角
和遮挡掩模的 GPS 卫星及其精度衰减因子：每 600 秒（或 --step 给定的秒数）
一步，观测时段最长十四天；并找出适合观测的良好观测时段。

)");
    usage += texts::Tr("CliUsage", R"(计划文件
  --plan FILE      从计划文件开始（观测站点、高度截止角、观测时段、时间步长、
                   遮挡掩模、良好观测时段的条件、历书文件；见 README.md）；
                   同时给出的选项覆盖计划文件中相应的设置，给出 --almanac
                   时取代计划文件中的历书文件
  --save-plan FILE 把所用的计划写成计划文件（历书文件的路径相对于 FILE 所在
                   的文件夹）
)");
    usage += texts::Tr("CliUsage", R"(历书
  --almanac FILE   任何一种轨道记录，按内容识别：Yuma 历书（GPS，或 PRN
                   193-202 的 QZSS）或 SEM 历书、本程序的 .alm 历书文件、
                   本程序的记录库文件、RINEX 导航文件（2、3、4 版）、星历
                   根数（TLE、OMM XML 或 CSV），或为没有卫星标识的星历根数
                   对照卫星的编号表；可以重复给出，各种文件可以混用，重复的
                   记录不会读入两次。记录库中只有 GPS 历书时，只用最接近观测
                   时段中点的一组；有其他记录时，每一步每颗卫星都用最能预报
                   它的记录。FILE 为“-”时读标准输入；管道、FIFO 或 <(...)
                   与文件一样可用
)");
    usage += texts::Tr("CliUsage", R"(卫星
  --systems LETTERS  所用的卫星系统，取自 G R E C J I（默认：已载入的全部
                   系统）
  --healthy-only   不用记录表明不健康的卫星
  --clock MODEL    per-system（默认）：可见的每个卫星系统一个接收机钟差
                   （K 个系统需要 3 + K 颗卫星）；single：只用一个钟差
)");
    usage += texts::Tr("CliUsage", R"(观测站点、高度截止角和遮挡掩模
  --lat TEXT       纬度，按“度:分:秒”或十进制的度，例如 "39:54:27N"、
                   "39.9075"（S 或前置负号表示南纬）
  --lon TEXT       经度，写法相同，例如 "116:23:17E"、"-151.2093"（W 或前置
                   负号表示西经）
  --height M       椭球面以上的高程（米），-500 到 100000，只写数值或在后面加
                   "m"（默认 0；飞机和气球不在此列）
  --mask DEG       高度截止角，0 到 90 之间的整数度（默认 10）
  --horizon FILE   遮挡掩模：每行一对以度为单位的“方位角 高度角”，方位角
                   递增，'#' 开始注释（见 res/horizon/）
)");
    usage += texts::Tr("CliUsage", R"(观测时段
  --start TIME     "YYYY-MM-DD HH:MM" 或 "YYYY-MM-DD HH:MM:SS"，UTC
                   （默认：现在）
  --end TIME       写法相同（默认：开始后一小时）；结束不能早于开始，也不能
                   晚于开始后 14 天
  --days N         观测时段持续 N 天（1 到 14），代替 --end
  --local          把 --start 和 --end 当作本地时间（TZ）；夏令时开始时拨快
                   跳过的时间会被拒绝
  --step SECONDS   两步之间的秒数，30 到 3600（默认 600）
)");
    usage += texts::Tr("CliUsage", R"(良好观测时段（满足全部条件的每一段最长的连续步）
  --min-sats N     至少 N 颗可见卫星（默认 4）
  --max-dop KIND=X 精度衰减因子不超过 X，KIND 为 GDOP、PDOP、HDOP、VDOP 或
                   TDOP，例如 PDOP=3（默认：不限精度衰减因子）
  --min-length MIN 从第一步到最后一步至少 MIN 分钟（默认 0）
  --windows FILE   CSV start_utc,end_utc,minutes,min_visible,max_dop，每个良好
                   观测时段一行（max_dop 为所判定的 KIND 的值，没有 --max-dop
                   时为 PDOP，6 位小数，没有一步有值时为空）
)");
    usage += texts::Tr("CliUsage", R"(输出（一个都不给时打印易读的摘要）
  --epochs FILE    CSV gps_seconds,utc,visible,gdop,pdop,hdop,vdop,tdop,
                   visible_G,visible_R,visible_E,visible_C,visible_J,visible_I，
                   每步一行（6 位小数，没有值时为空）
  --tracks FILE    CSV gps_seconds,utc,prn,azimuth_deg,elevation_deg,visible,
                   sat，每一步所用的每颗卫星一行（sat 为卫星标识，如 "G05"，
                   prn 为其编号；方位角在 (-180, 180] 之间，单位为度，6 位
                   小数；visible 为 1 表示计入：高于高度截止角和遮挡掩模）
  --positions FILE CSV gps_seconds,utc,sat,x_m,y_m,z_m：每一步所用的每颗卫星，
                   地固坐标（按来源给出的 WGS-84/ITRF）
                   FILE 为“-”时把 CSV 写到标准输出
  --save FILE      把合并后的历书写成本程序的 .alm 历书文件；记录库中不只有
                   GPS 历书时写成记录库文件（FILE 为“-”：写到标准输出）
  --chart KIND=FILE  绘制图表：KIND 为 track、sky、count、dop 或 elevation；
                   FILE 以 .png 或 .svg（与屏幕上所见相同）或 .pdf（打印的
                   A4 页面）结尾，或为“-”，把 SVG 写到标准输出；可以重复给出
  --size WxH       PNG 和 SVG 图表的窗口大小（默认 1200x800）
)");
    usage += texts::Tr("CliUsage", R"(多个观测站点（代替 --lat、--lon、--height）
  --sites FILE     预报 CSV 列表 name,lat,lon,height 中的每个观测站点，可选的
                   mask 列为其高度截止角（没有该列的站点用 --mask），都用相同
                   的历书和观测时段；--epochs 和 --tracks 的行首多一个 site
                   列，各站点按列表的顺序
  --threads N      同时预报的站点数（默认：每个处理器一个）
  --help           本说明

)");
    usage += texts::Tr("CliUsage",
                       R"(除 --almanac 和 --chart 外，每个选项最多给一次，任何两个输出都不能是同一个
文件。文件要么整个替换，要么保持原样；设备、FIFO 或 /dev/stdout 则直接写入。

星历预报的消息（没有历书数据、历书与观测时段相差一个月以上）写到标准错误。
退出状态：0 成功（包括一个月的警告之后），2 参数错误，或者历书、遮挡掩模或
计划文件无法读取或已损坏，1 其他任何失败（无法写入的输出，包括标准输出；
内存不足）。
)");
    return usage;
}
