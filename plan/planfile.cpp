#include "plan/planfile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>

#include "plan/angle.h"
#include "plan/civiltime.h"
#include "plan/jsontext.h"
#include "plan/textfile.h"

namespace {

using Type = JsonValue::Type;

constexpr std::uintmax_t kMaxPlanBytes = 1u << 20;
constexpr int kMaxMinutes = 20160; // 14 days

// Reads the members of a plan object, stopping at the first refusal.
class PlanReader {
public:
    PlanFileRead Read(const JsonValue &root) {
        PlanFileRead r;
        PlanFileContent c;
        if (Check(root, c)) {
            r.m_content = std::move(c);
            r.m_lines = std::move(m_lines);
        } else {
            r.m_nLine = m_nLine;
            r.m_strReason = m_strReason;
        }
        return r;
    }

private:
    bool Fail(const JsonValue &at, std::string reason) {
        m_nLine = at.m_nLine;
        m_strReason = std::move(reason);
        return false;
    }

    bool Text(const JsonValue &v, const char *name, std::optional<std::string> &out) {
        if (!v.Is(Type::String))
            return Fail(v, std::string("\"") + name + "\" must be a text in double quotes");
        out = v.m_text;
        return true;
    }

    bool Whole(const JsonValue &v, const char *name, int low, int high, std::optional<int> &out) {
        if (!v.Is(Type::Number) || v.m_number != std::floor(v.m_number) || v.m_number < low ||
            v.m_number > high)
            return Fail(v, std::string("\"") + name + "\" must be a whole number from " +
                               std::to_string(low) + " to " + std::to_string(high));
        out = static_cast<int>(v.m_number);
        return true;
    }

    bool Site(const JsonValue &v, PlanFileContent &c) {
        if (!v.Is(Type::Object))
            return Fail(v, "\"site\" must be an object");
        for (const auto &[name, m] : v.m_members) {
            m_lines.emplace_back("site." + name, m.m_nLine);
            if (name == "latitude") {
                Latitude a;
                if (!Text(m, "latitude", c.m_strLatitude))
                    return false;
                if (!a.FromUtf8(*c.m_strLatitude))
                    return Fail(m, "\"latitude\" is no latitude such as \"39:54:27N\"");
            } else if (name == "longitude") {
                Longitude a;
                if (!Text(m, "longitude", c.m_strLongitude))
                    return false;
                if (!a.FromUtf8(*c.m_strLongitude))
                    return Fail(m, "\"longitude\" is no longitude such as \"116:23:17E\"");
            } else if (name == "height_m") {
                if (!m.Is(Type::Number))
                    return Fail(m, "\"height_m\" must be a number of metres");
                c.m_height = m.m_number;
            } else {
                return Fail(m, "unknown member \"" + name + "\" of \"site\"");
            }
        }
        return true;
    }

    bool Window(const JsonValue &v, PlanFileContent &c) {
        if (!v.Is(Type::Object))
            return Fail(v, "\"window_utc\" must be an object");
        for (const auto &[name, m] : v.m_members) {
            m_lines.emplace_back("window_utc." + name, m.m_nLine);
            if (name != "start" && name != "end")
                return Fail(m, "unknown member \"" + name + "\" of \"window_utc\"");
            std::optional<std::string> &out = name == "start" ? c.m_strStart : c.m_strEnd;
            if (!Text(m, name.c_str(), out))
                return false;
            if (!civiltime::ParseUtc(*out))
                return Fail(m, "\"" + name + "\" is no date and time \"YYYY-MM-DD HH:MM:SS\"");
        }
        return true;
    }

    bool Mask(const JsonValue &v, PlanFileContent &c) {
        if (!v.Is(Type::Array))
            return Fail(v, "\"horizon_mask\" must be a list of [azimuth, elevation] pairs");
        std::vector<MaskPoint> points;
        for (const JsonValue &p : v.m_items) {
            if (!p.Is(Type::Array) || p.m_items.size() != 2 || !p.m_items[0].Is(Type::Number) ||
                !p.m_items[1].Is(Type::Number))
                return Fail(p, "a mask point must be a pair [azimuth, elevation] of numbers");
            if (points.size() >= kMaxMaskPoints)
                return Fail(p, "more than " + std::to_string(kMaxMaskPoints) + " mask points");
            points.push_back({p.m_items[0].m_number, p.m_items[1].m_number});
        }
        if (const auto fault = HorizonMask::Check(points))
            return Fail(v.m_items[fault->index], "mask point: " + fault->what);
        c.m_mask = HorizonMask::FromPoints(std::move(points));
        return true;
    }

    bool Windows(const JsonValue &v, PlanFileContent &c) {
        if (!v.Is(Type::Object))
            return Fail(v, "\"good_windows\" must be an object");
        for (const auto &[name, m] : v.m_members) {
            if (name == "min_satellites") {
                if (!Whole(m, "min_satellites", 0, 255, c.m_nMinSatellites))
                    return false;
            } else if (name == "dop") {
                std::optional<std::string> kind;
                if (!Text(m, "dop", kind))
                    return false;
                c.m_dopKind = ParseDopKind(*kind);
                if (!c.m_dopKind)
                    return Fail(m, "\"dop\" must be one of GDOP, PDOP, HDOP, VDOP, TDOP");
            } else if (name == "max_dop") {
                if (!m.Is(Type::Number) || !(m.m_number > 0.0))
                    return Fail(m, "\"max_dop\" must be a number above 0");
                c.m_maxDop = m.m_number;
            } else if (name == "min_minutes") {
                if (!Whole(m, "min_minutes", 0, kMaxMinutes, c.m_nMinMinutes))
                    return false;
            } else {
                return Fail(m, "unknown member \"" + name + "\" of \"good_windows\"");
            }
        }
        return true;
    }

    bool Satellites(const JsonValue &v, PlanFileContent &c) {
        if (!v.Is(Type::Object))
            return Fail(v, "\"satellites\" must be an object");
        for (const auto &[name, m] : v.m_members) {
            if (name == "systems") {
                std::uint8_t systems = 0;
                bool ok = m.Is(Type::String) && !m.m_text.empty();
                for (char letter : ok ? m.m_text : std::string()) {
                    const auto *found = std::find(std::begin(kSystemOrder), std::end(kSystemOrder),
                                                  static_cast<GnssSystem>(letter));
                    const auto bit =
                        static_cast<std::uint8_t>(1u << (found - std::begin(kSystemOrder)));
                    ok = ok && found != std::end(kSystemOrder) && !(systems & bit);
                    systems |= ok ? bit : 0;
                }
                if (!ok)
                    return Fail(m, "\"systems\" must be letters of G R E C J I S, each once");
                c.m_systems = systems;
            } else if (name == "healthy_only") {
                if (!m.Is(Type::Bool))
                    return Fail(m, "\"healthy_only\" must be true or false");
                c.m_bHealthyOnly = m.m_bool;
            } else if (name == "clock") {
                if (!m.Is(Type::String) || (m.m_text != "per-system" && m.m_text != "single"))
                    return Fail(m, "\"clock\" must be \"per-system\" or \"single\"");
                c.m_clock = m.m_text == "single" ? ClockModel::Single : ClockModel::PerSystem;
            } else {
                return Fail(m, "unknown member \"" + name + "\" of \"satellites\"");
            }
        }
        return true;
    }

    bool Almanacs(const JsonValue &v, PlanFileContent &c) {
        if (!v.Is(Type::Array))
            return Fail(v, "\"almanacs\" must be a list of file names");
        for (const JsonValue &f : v.m_items) {
            if (!f.Is(Type::String) || f.m_text.empty())
                return Fail(f, "an almanac must be a file name in double quotes");
            c.m_almanacs.push_back(f.m_text);
        }
        return true;
    }

    bool Check(const JsonValue &root, PlanFileContent &c) {
        if (!root.Is(Type::Object))
            return Fail(root, "not a plan file: the text is no JSON object");
        const JsonValue *format = root.Find("format");
        if (!format || !format->Is(Type::String) || format->m_text != kPlanFormatName)
            return Fail(format ? *format : root,
                        std::string("not a plan file: \"format\" is not \"") + kPlanFormatName +
                            "\"");
        const JsonValue *version = root.Find("version");
        if (!version || !version->Is(Type::Number))
            return Fail(version ? *version : root, "the plan file gives no \"version\"");
        if (version->m_number < kOldestPlanFileVersion || version->m_number > kPlanFileVersion ||
            version->m_number != std::floor(version->m_number))
            return Fail(*version, "plan file version " + JsonNumber(version->m_number) +
                                      ": this program reads versions " +
                                      std::to_string(kOldestPlanFileVersion) + " to " +
                                      std::to_string(kPlanFileVersion));
        const int fileVersion = static_cast<int>(version->m_number);
        for (const auto &[name, m] : root.m_members) {
            bool ok = true;
            if (name == "format" || name == "version")
                continue;
            m_lines.emplace_back(name, m.m_nLine);
            if (name == "site")
                ok = Site(m, c);
            else if (name == "cutoff_deg")
                ok = Whole(m, "cutoff_deg", 0, 90, c.m_nElevMask);
            else if (name == "window_utc")
                ok = Window(m, c);
            else if (name == "step_s")
                ok = Whole(m, "step_s", kMinStep, kMaxStep, c.m_nStep);
            else if (name == "horizon_mask")
                ok = Mask(m, c);
            else if (name == "good_windows")
                ok = Windows(m, c);
            else if (name == "almanacs")
                ok = Almanacs(m, c);
            else if (name == "satellites" && fileVersion < 2)
                ok = Fail(m, "\"satellites\" comes with plan file version 2; this file says " +
                                 std::to_string(fileVersion));
            else if (name == "satellites")
                ok = Satellites(m, c);
            else
                ok = Fail(m, "unknown member \"" + name + "\"");
            if (!ok)
                return false;
        }
        return true;
    }

    long m_nLine = 0;
    std::string m_strReason;
    std::vector<std::pair<std::string, long>> m_lines;
};

} // namespace

long PlanFileRead::LineOf(std::string_view member) const {
    for (const auto &[name, line] : m_lines)
        if (name == member)
            return line;
    return 0;
}

std::string PlanFileRead::Message() const {
    return AtLine(m_nLine, m_strReason);
}

bool LooksLikePlanFile(std::string_view text) {
    const JsonRead json = ReadJson(text);
    if (!json.Ok() || !json.m_value->Is(Type::Object))
        return false;
    const JsonValue *format = json.m_value->Find("format");
    return format && format->Is(Type::String) && format->m_text == kPlanFormatName;
}

PlanFileRead ReadPlanText(std::string_view text) {
    const JsonRead json = ReadJson(text);
    if (!json.Ok()) {
        PlanFileRead r;
        r.m_nLine = json.m_nLine;
        r.m_strReason = "not a plan file: " + json.m_strReason;
        return r;
    }
    return PlanReader().Read(*json.m_value);
}

PlanFileRead ReadPlanFile(const std::string &path) {
    const TextFileRead file = ReadTextFile(path, kMaxPlanBytes);
    if (file.Ok())
        return ReadPlanText(*file.m_text);
    PlanFileRead r;
    r.m_strReason = file.m_strReason;
    return r;
}

std::string WritePlanText(const PlanFileContent &c) {
    std::string out = "{\n";
    out += "  \"format\": " + JsonQuote(kPlanFormatName) + ",\n";
    out += "  \"version\": " + std::to_string(kPlanFileVersion);
    const auto member = [&](const std::string &name, const std::string &value) {
        out += ",\n  " + JsonQuote(name) + ": " + value;
    };
    // An object of the members that are set, on one line; nothing when none is.
    const auto object = [&](const std::string &name,
                            const std::vector<std::pair<std::string, std::string>> &members) {
        std::string body;
        for (const auto &[key, value] : members)
            body += (body.empty() ? "" : ", ") + JsonQuote(key) + ": " + value;
        if (!body.empty())
            member(name, "{" + body + "}");
    };

    std::vector<std::pair<std::string, std::string>> site;
    if (c.m_strLatitude)
        site.emplace_back("latitude", JsonQuote(*c.m_strLatitude));
    if (c.m_strLongitude)
        site.emplace_back("longitude", JsonQuote(*c.m_strLongitude));
    if (c.m_height)
        site.emplace_back("height_m", JsonNumber(*c.m_height));
    object("site", site);
    if (c.m_nElevMask)
        member("cutoff_deg", std::to_string(*c.m_nElevMask));
    std::vector<std::pair<std::string, std::string>> window;
    if (c.m_strStart)
        window.emplace_back("start", JsonQuote(*c.m_strStart));
    if (c.m_strEnd)
        window.emplace_back("end", JsonQuote(*c.m_strEnd));
    object("window_utc", window);
    if (c.m_nStep)
        member("step_s", std::to_string(*c.m_nStep));
    if (c.m_mask) {
        std::string points;
        for (const MaskPoint &p : c.m_mask->Points())
            points += std::string(points.empty() ? "\n    " : ",\n    ") + "[" +
                      JsonNumber(p.azimuth) + ", " + JsonNumber(p.elevation) + "]";
        member("horizon_mask", "[" + points + (points.empty() ? "]" : "\n  ]"));
    }
    std::vector<std::pair<std::string, std::string>> windows;
    if (c.m_nMinSatellites)
        windows.emplace_back("min_satellites", std::to_string(*c.m_nMinSatellites));
    if (c.m_dopKind)
        windows.emplace_back("dop", JsonQuote(DopKindName(*c.m_dopKind)));
    if (c.m_maxDop)
        windows.emplace_back("max_dop", JsonNumber(*c.m_maxDop));
    if (c.m_nMinMinutes)
        windows.emplace_back("min_minutes", std::to_string(*c.m_nMinMinutes));
    object("good_windows", windows);
    std::vector<std::pair<std::string, std::string>> satellites;
    if (c.m_systems) {
        std::string letters;
        for (int i = 0; i < kSystemCount; ++i)
            if ((*c.m_systems >> i) & 1u)
                letters += static_cast<char>(kSystemOrder[i]);
        satellites.emplace_back("systems", JsonQuote(letters));
    }
    if (c.m_bHealthyOnly)
        satellites.emplace_back("healthy_only", *c.m_bHealthyOnly ? "true" : "false");
    if (c.m_clock)
        satellites.emplace_back(
            "clock", JsonQuote(*c.m_clock == ClockModel::Single ? "single" : "per-system"));
    object("satellites", satellites);
    std::string files;
    for (const std::string &f : c.m_almanacs)
        files += (files.empty() ? "\n    " : ",\n    ") + JsonQuote(f);
    member("almanacs", "[" + files + (files.empty() ? "]" : "\n  ]"));
    return out + "\n}\n";
}

std::string PlanRelativePath(const std::string &almanacPath, const std::string &planFolder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path file = fs::absolute(almanacPath, ec);
    const fs::path folder = fs::absolute(planFolder.empty() ? "." : planFolder, ec);
    const fs::path relative = file.lexically_normal().lexically_relative(folder.lexically_normal());
    const fs::path chosen =
        (ec || relative.empty() || file.root_name() != folder.root_name()) ? file : relative;
    return chosen.generic_string();
}

std::string ResolvePlanPath(const std::string &stored, const std::string &planFolder) {
    const std::filesystem::path p(stored);
    if (p.is_absolute() || planFolder.empty())
        return p.lexically_normal().string();
    return (std::filesystem::path(planFolder) / p).lexically_normal().string();
}
