// The command line from anywhere: the input is split into arguments at NUL
// bytes and newlines, the parser must answer for any of them, and a whole
// run follows inside a private folder holding a Yuma file, a native file and
// links to /dev/null and /dev/full. Slashes are taken out of every argument,
// so nothing the run reads or writes can lie outside that folder (the links
// lead to devices, which are written into, never replaced). What follows a
// 0x1E byte is standard input, for --almanac -. No number the run writes to
// standard output is NaN or infinite.
#include "cli/clioptions.h"
#include "cli/cliprogram.h"
#include "plan/almanacfile.h"
#include "plan/ruzidedoc.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Fixture {
    std::string m_strName;
    std::string m_strBytes;
    struct stat m_written {}; // as last written, to see whether a run replaced it
};

// Links to devices: a run writes into them and must leave both link and device.
const std::pair<const char *, const char *> kDeviceLinks[] = {{"null", "/dev/null"},
                                                              {"full", "/dev/full"}};

std::vector<Fixture> g_fixtures;
std::string g_strFolder;

void Check(bool condition) {
    if (!condition)
        std::abort();
}

void WriteFile(const std::string &path, const std::string &bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Check(static_cast<bool>(out));
}

// Puts the folder back as every run finds it: the fixtures and nothing else.
void ResetFolder() {
    std::error_code ec;
    for (const auto &entry : fs::directory_iterator(g_strFolder)) {
        const std::string name = entry.path().filename().string();
        if (std::none_of(g_fixtures.begin(), g_fixtures.end(),
                         [&](const Fixture &f) { return f.m_strName == name; }) &&
            std::none_of(std::begin(kDeviceLinks), std::end(kDeviceLinks),
                         [&](const auto &link) { return name == link.first; }))
            fs::remove_all(entry.path(), ec);
    }
    for (const auto &[name, device] : kDeviceLinks) {
        const fs::path link = fs::path(g_strFolder) / name;
        // A run may remove or replace a link only by a fault, which this reports.
        Check(fs::is_symlink(link) && fs::read_symlink(link) == device);
        Check(fs::is_character_file(device));
    }
    for (Fixture &f : g_fixtures) {
        const std::string path = g_strFolder + "/" + f.m_strName;
        struct stat now {};
        if (stat(path.c_str(), &now) == 0 && now.st_ino == f.m_written.st_ino &&
            now.st_size == f.m_written.st_size &&
            now.st_mtim.tv_sec == f.m_written.st_mtim.tv_sec &&
            now.st_mtim.tv_nsec == f.m_written.st_mtim.tv_nsec)
            continue;
        WriteFile(path, f.m_strBytes);
        Check(stat(path.c_str(), &f.m_written) == 0);
    }
}

void RemoveFolder() {
    std::error_code ec;
    fs::remove_all(g_strFolder, ec);
}

// The run happens inside the folder; the fuzzer's own paths (corpus,
// artifacts) stay relative to where it was started.
class InFolder {
public:
    InFolder() : m_nOld(open(".", O_RDONLY | O_DIRECTORY)) {
        Check(m_nOld >= 0 && chdir(g_strFolder.c_str()) == 0);
    }
    ~InFolder() {
        Check(fchdir(m_nOld) == 0);
        close(m_nOld);
    }

private:
    int m_nOld;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // A zone with daylight saving, so that --local meets repeated and skipped hours.
    setenv("TZ", "America/New_York", 1);
    tzset();

    std::ifstream sample(TRIVORA_SOURCE_DIR "/res/sample/almanac.yuma.txt", std::ios::binary);
    const std::string yuma{std::istreambuf_iterator<char>(sample),
                           std::istreambuf_iterator<char>()};
    Check(!yuma.empty());

    const char *tmp = std::getenv("TMPDIR");
    std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/trivora-fuzz-cli-XXXXXX";
    Check(mkdtemp(dir.data()) != nullptr);
    g_strFolder = dir;
    std::atexit(RemoveFolder);

    // The native file: the sample as this program saves it, and a damaged copy.
    WriteFile(dir + "/y", yuma);
    CRuZideDoc doc;
    using namespace std::chrono;
    const sys_seconds day = sys_days{year{2025} / April / 16};
    doc.SetPlan({GeodeticPoint{}, 10, day, day + hours{1}});
    doc.ImportFile(dir + "/y");
    const auto native = WriteAlmanacFile(doc.Store().m_almanacs);
    const std::string alm(native.begin(), native.end());

    g_fixtures = {{"y", yuma, {}}, {"n.alm", alm, {}}, {"d.alm", alm.substr(0, 300), {}}};
    for (const auto &[name, device] : kDeviceLinks)
        fs::create_symlink(device, fs::path(dir) / name);
    ResetFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::uint8_t *split = std::find(data, data + size, 0x1E);
    const std::string input(reinterpret_cast<const char *>(split) + (split < data + size),
                            reinterpret_cast<const char *>(data + size));
    size = static_cast<std::size_t>(split - data);
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\0' || c == '\n')
            args.emplace_back();
        else
            args.back().push_back(c == '/' ? '_' : c);
    }
    if (args.size() > 64)
        return -1; // more arguments add nothing the parser has not seen

    const CliParse parsed = ParseCliArguments(args);
    Check(parsed.m_options.has_value() != !parsed.m_strError.empty());

    std::istringstream in(input);
    std::ostringstream out, err;
    int status = 0;
    {
        InFolder here;
        status = RunCli(args, in, out, err);
    }
    Check(status == kCliOk || status == kCliFailed || status == kCliBadInput);
    if (!parsed.m_options)
        Check(status == kCliBadInput && !err.str().empty());
    else if (parsed.m_options->m_bHelp)
        Check(status == kCliOk && out.str() == CliUsage());
    if (status != kCliOk)
        Check(!err.str().empty()); // every failure says why
    if (status == kCliOk && parsed.m_options && !parsed.m_options->m_bHelp) {
        const std::string text = out.str();
        if (text.find('\0') == std::string::npos) // text, not a native file
            for (const char *bad : {"nan", "inf", "NAN", "INF"})
                Check(text.find(bad) == std::string::npos);
    }

    ResetFolder();
    return 0;
}
