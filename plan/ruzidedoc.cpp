#include "plan/ruzidedoc.h"

#include "core/time/gpstime.h"
#include "core/time/leapseconds.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <streambuf>
#include <string_view>

#include "core/constants.h"
#include "core/orbits/almanacorbit.h"
#include "core/prediction.h"
#include "core/text/texts.h"
#include "plan/almanacfile.h"
#include "plan/filelayer.h"
#include "plan/readertable.h"
#include "plan/storefile.h"

namespace {

using namespace std::chrono;

// Bytes of an input's front that tell its kind: 16 tell a native file from text
// (plan/almanacfile.h), a few kilobytes one text from another (plan/readertable.h).
constexpr std::size_t kNativeHeadSize = 16;
constexpr std::size_t kHeadSize = kReaderHeadSize;

std::uint64_t UnsignedKey(const CAlmanac &a) {
    return static_cast<std::uint64_t>(a.SortKey());
}

// A stream that gives the bytes already taken from another stream's front,
// then the rest of that stream: the import looks at the first bytes of an
// input, which may be a pipe, and hands the whole of it to one reader.
class HeadThenRest final : public std::streambuf {
public:
    HeadThenRest(const char *head, std::size_t size, std::streambuf *rest) : m_pRest(rest) {
        std::memcpy(m_head, head, size);
        setg(m_head, m_head, m_head + size);
    }

protected:
    int_type underflow() override {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        const std::streamsize got = m_pRest ? m_pRest->sgetn(m_buffer, sizeof m_buffer) : 0;
        if (got <= 0)
            return traits_type::eof();
        setg(m_buffer, m_buffer, m_buffer + got);
        return traits_type::to_int_type(*gptr());
    }

private:
    std::streambuf *m_pRest;
    char m_head[kHeadSize];
    char m_buffer[4096];
};

FileResult OpenFailure(const std::string &path, int err) {
    FileResult r;
    r.m_status = FileStatus::OpenFailed;
    r.m_strPath = path;
    r.m_nErrno = err != 0 ? err : EIO;
    return r;
}

// Opens path for reading only; a folder counts as a file that cannot be opened.
FileResult OpenForReading(const std::string &path, std::ifstream &in) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return OpenFailure(path, EISDIR);
    errno = 0;
    in.open(path, std::ios::binary | std::ios::in);
    if (!in.is_open())
        return OpenFailure(path, errno);
    FileResult r;
    r.m_strPath = path;
    return r;
}

} // namespace

CRuZideDoc::CRuZideDoc(IDocHost *host) : m_pHost(host) {
    const sys_seconds now = gpstime::NowUtc();
    SetPlan({GeodeticPoint{}, 10, now, now + seconds(3600)});
    m_bPlanGiven = false;
}

CRuZideDoc::~CRuZideDoc() = default;

void CRuZideDoc::SetPlan(const PlanValues &plan) {
    m_site = plan.m_site;
    m_nElevMask = plan.m_nElevMask;
    m_timeStart = plan.m_timeStart;
    m_timeEnd = plan.m_timeEnd;
    m_bLocalTime = plan.m_bLocalTime;
    m_zone = plan.m_zone;
    m_bPlanGiven = true;
    const std::int64_t a = leapseconds::GpsSecondsFromUtc(m_timeStart);
    const std::int64_t mid = a + (leapseconds::GpsSecondsFromUtc(m_timeEnd) - a) / 2;
    // a middle before 1980 has a negative week, which no almanac can be near
    const std::int64_t week = std::clamp<std::int64_t>(gpstime::GpsWeekOfSeconds(mid), 0,
                                                       std::numeric_limits<int>::max());
    if (week == m_nWeekReference)
        return;
    m_nWeekReference = static_cast<int>(week);
    // A stored week widened below 1024 (a reference before 2009) is still a
    // modulo-1024 week and follows the new reference; a new key may move it.
    bool changed = false;
    for (auto &record : m_almanacs)
        changed = record->ApplyWeekRule(m_nWeekReference) || changed;
    if (changed)
        RestoreStoreOrder();
}

PlanValues CRuZideDoc::Plan() const {
    return {m_site, m_nElevMask, m_timeStart, m_timeEnd, m_bLocalTime, m_zone};
}

int CRuZideDoc::Ready() const {
    return m_pHost ? m_pHost->Ready() : 1;
}

void CRuZideDoc::Message(std::string_view text, MessageKind kind) {
    if (m_pHost)
        m_pHost->ShowMessage(text, {}, kind);
}

void CRuZideDoc::Notice(std::string text) {
    m_notices.push_back(std::move(text));
}

void CRuZideDoc::AddView(IDocView *view) {
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void CRuZideDoc::RemoveView(IDocView *view) {
    std::erase(m_views, view);
}

void CRuZideDoc::UpdateAllViews(IDocView *sender, long hint) {
    // A view may add or remove views while it updates.
    const std::vector<IDocView *> views = m_views;
    for (IDocView *view : views)
        if (view != sender && std::find(m_views.begin(), m_views.end(), view) != m_views.end())
            view->OnUpdate(sender, hint);
}

void CRuZideDoc::DeleteContents() {
    while (!m_almanacs.empty())
        m_almanacs.pop_back();
    m_broadcasts.clear();
    m_glonass.clear();
    m_elementSets.clear();
    m_catalog.clear();
}

void CRuZideDoc::CopyRecordsFrom(const CRuZideDoc &other) {
    AlmanacList copy;
    copy.reserve(other.m_almanacs.size());
    for (const auto &a : other.m_almanacs)
        copy.push_back(std::make_unique<CAlmanac>(*a));
    m_almanacs = std::move(copy);
    m_broadcasts = other.m_broadcasts;
    m_glonass = other.m_glonass;
    m_elementSets = other.m_elementSets;
    m_catalog = other.m_catalog;
    m_choice = other.m_choice;
}

void CRuZideDoc::ClearResults() {
    m_epochs.clear();
    m_nSatsSeen = 0;
    m_bNoneChosen = false;
    m_windows.clear();
    m_nMarkedWindow.reset();
    m_tracks.clear();
    m_positions.clear();
    m_stale.clear();
    m_tooFar.clear();
    m_failed.clear();
    m_notices.clear();
}

void CRuZideDoc::OnNewDocument() {
    DeleteContents();
    ClearResults();
    m_bModified = false;
    m_strPathName.clear();
    UpdateAllViews(nullptr, 0);
}

FileResult CRuZideDoc::OnOpenDocument(const std::string &path) {
    std::ifstream in;
    ImportBatch read;
    read.m_result.m_file = OpenForReading(path, in);
    if (read.m_result.m_file.Ok())
        read = ReadDocument(in, path);
    return AdoptDocument(std::move(read), path);
}

ImportBatch CRuZideDoc::ReadDocument(std::istream &in, const std::string &path) {
    ImportBatch read;
    FileResult &result = read.m_result.m_file;
    result.m_strPath = path;
    // the kind by content: a native file's first bytes are its count, never the mark
    char head[kNativeHeadSize] = {};
    in.read(head, sizeof head);
    const auto size = static_cast<std::size_t>(in.gcount());
    const ReaderRow &row = DocumentRow(std::string_view(head, size));
    HeadThenRest buffer(head, size, in.rdbuf());
    std::istream whole(&buffer);
    OpenWithRow(row, whole, read);
    return read;
}

FileResult CRuZideDoc::AdoptDocument(ImportBatch read, const std::string &path) {
    const FileResult &result = read.m_result.m_file;
    if (!result.Ok()) {
        // Nothing of a failed file comes in, and nothing of the document open goes.
        Message(result.Message(), MessageKind::Error);
        return result;
    }
    DeleteContents();
    m_almanacs = std::move(read.m_almanacs);
    for (auto &a : m_almanacs)
        a->ApplyWeekRule(m_nWeekReference);
    m_broadcasts = std::move(read.m_broadcasts);
    m_glonass = std::move(read.m_glonass);
    m_elementSets = std::move(read.m_elementSets);
    m_catalog = std::move(read.m_catalog);

    // A file written by this program is already in store order; one written
    // elsewhere may not be, and the store's groups rely on it.
    RestoreStoreOrder();

    m_bModified = false;
    m_strPathName = path;
    ComputePlan();
    UpdateAllViews(nullptr, 0);
    return result;
}

std::string CRuZideDoc::NotInNativeFile() const {
    std::string what;
    auto add = [&](std::size_t n, const char *kind) {
        if (n > 0)
            what += (what.empty() ? std::string() : texts::Tr("CRuZideDoc", "、")) +
                    texts::Arg(texts::Tr("CRuZideDoc", kind), {std::to_string(n)});
    };
    // QZSS almanacs are almanac records too: the native file keeps them by their PRN
    add(m_broadcasts.size() + m_glonass.size(), TRIVORA_TEXT("CRuZideDoc", "%1 个广播星历"));
    add(m_elementSets.size(), TRIVORA_TEXT("CRuZideDoc", "%1 组星历根数"));
    add(m_catalog.size(), TRIVORA_TEXT("CRuZideDoc", "%1 条卫星编号对照"));
    return what;
}

namespace {

// The whole store as a store file: of a store of GPS almanacs alone, just those.
std::vector<std::uint8_t> StoreFileBytes(const CRuZideDoc &doc) {
    StoreContents contents;
    for (const auto &a : doc.m_almanacs)
        contents.almanacs.push_back(*a);
    contents.broadcasts = doc.m_broadcasts;
    contents.glonass = doc.m_glonass;
    contents.elementSets = doc.m_elementSets;
    contents.catalog = doc.m_catalog;
    const std::string text = WriteStoreFile(contents);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

} // namespace

std::vector<std::uint8_t> CRuZideDoc::SaveBytes() const {
    return NotInNativeFile().empty() ? WriteAlmanacFile(m_almanacs) : StoreFileBytes(*this);
}

FileResult CRuZideDoc::OnSaveDocument(const std::string &path, SaveFormat format) {
    const std::string notNative = NotInNativeFile();
    if (format == SaveFormat::Native && !notNative.empty()) {
        FileResult refused;
        refused.m_status = FileStatus::CannotHold;
        refused.m_strPath = path;
        refused.m_strDetail = notNative;
        Message(refused.Message(), MessageKind::Error);
        return refused;
    }
    // Store is asked for even of GPS almanacs alone, which Auto would write natively.
    const std::vector<std::uint8_t> bytes = format == SaveFormat::Store || !notNative.empty()
                                                ? StoreFileBytes(*this)
                                                : WriteAlmanacFile(m_almanacs);
    FileLayer &files = m_pFiles ? *m_pFiles : FileLayer::System();
    FileResult result = ReplaceFileContent(files, path, bytes);
    if (!result.Ok()) {
        Message(result.Message(), MessageKind::Error);
        return result;
    }
    m_bModified = false;
    m_strPathName = path;
    return result;
}

void CRuZideDoc::RestoreStoreOrder() {
    const bool sorted =
        std::adjacent_find(m_almanacs.begin(), m_almanacs.end(), [](const auto &a, const auto &b) {
            return UnsignedKey(*a) >= UnsignedKey(*b);
        }) == m_almanacs.end();
    if (sorted)
        return;
    AlmanacList batch = std::move(m_almanacs);
    m_almanacs.clear();
    TakeBatch(batch);
}

std::size_t CRuZideDoc::TakeBatch(AlmanacList &batch) {
    std::erase(batch, nullptr);
    for (auto &a : batch)
        a->ApplyWeekRule(m_nWeekReference);
    // Inserting one by one costs a shift of the store per record: quadratic for a batch
    // that is not in ascending order (363 000 records reversed took a minute). Sorted
    // first, stably so that of equal keys the earlier stays first, then merged in one pass.
    auto byKey = [](const std::unique_ptr<CAlmanac> &a, const std::unique_ptr<CAlmanac> &b) {
        return UnsignedKey(*a) < UnsignedKey(*b);
    };
    std::stable_sort(batch.begin(), batch.end(), byKey);
    AlmanacList merged;
    merged.reserve(m_almanacs.size() + batch.size());
    std::size_t added = 0;
    auto stored = m_almanacs.begin();
    for (auto &a : batch) {
        const std::uint64_t key = UnsignedKey(*a);
        while (stored != m_almanacs.end() && UnsignedKey(**stored) < key)
            merged.push_back(std::move(*stored++));
        // The store's own, then the batch's first, win over a later one of the same key.
        const bool duplicate = (stored != m_almanacs.end() && UnsignedKey(**stored) == key) ||
                               (!merged.empty() && UnsignedKey(*merged.back()) == key);
        if (duplicate)
            continue;
        merged.push_back(std::move(a));
        ++added;
    }
    std::move(stored, m_almanacs.end(), std::back_inserter(merged));
    m_almanacs = std::move(merged);
    batch.clear(); // refused almanacs are deleted here
    return added;
}

bool CRuZideDoc::InsertAlmanac(std::unique_ptr<CAlmanac> &p) {
    if (!p)
        return false;
    p->ApplyWeekRule(m_nWeekReference);
    const std::uint64_t key = UnsignedKey(*p);
    auto at = std::lower_bound(
        m_almanacs.begin(), m_almanacs.end(), key,
        [](const std::unique_ptr<CAlmanac> &a, std::uint64_t k) { return UnsignedKey(*a) < k; });
    if (at != m_almanacs.end() && UnsignedKey(**at) == key)
        return false;
    m_almanacs.insert(at, std::move(p));
    return true;
}

std::size_t CRuZideDoc::MergeAlmanacs(AlmanacList &batch) {
    const std::size_t added = TakeBatch(batch);
    if (added > 0) {
        SetModifiedFlag(true);
        UpdateAllViews(nullptr, 0);
    }
    return added;
}

std::size_t CRuZideDoc::DeleteGroup(std::int32_t groupTime) {
    return std::erase_if(m_almanacs, [groupTime](const std::unique_ptr<CAlmanac> &a) {
        return a->GpsTime() == groupTime;
    });
}

void CRuZideDoc::OnDeletePeriod(std::int32_t groupTime) {
    DeleteGroup(groupTime);
    SetModifiedFlag(true);
    ComputePlan();
    UpdateAllViews(nullptr, 0);
}

FileLayer &CRuZideDoc::Files() const {
    return m_pFiles ? *m_pFiles : FileLayer::System();
}

ImportResult CRuZideDoc::ImportFile(const std::string &path, AlmanacFileKind ifUnclear) {
    std::ifstream in;
    const FileResult opened = OpenForReading(path, in);
    if (!opened.Ok()) {
        ImportResult result;
        result.m_file = opened;
        return result;
    }
    return ImportStream(in, path, ifUnclear);
}

ImportResult CRuZideDoc::ImportStream(std::istream &in, const std::string &name,
                                      AlmanacFileKind ifUnclear) {
    return MergeImport(ReadImport(in, name, ifUnclear));
}

ImportBatch CRuZideDoc::ReadImport(std::istream &in, const std::string &name,
                                   AlmanacFileKind ifUnclear) {
    ImportBatch read;
    ImportResult &result = read.m_result;
    result.m_file.m_strPath = name;
    char head[kHeadSize] = {};
    in.read(head, kHeadSize);
    const auto size = static_cast<std::size_t>(in.gcount());
    if (in.bad()) {
        result.m_file.m_status = FileStatus::ReadFailed;
        result.m_file.m_nErrno = EIO;
        return read;
    }
    HeadThenRest buffer(head, size, in.rdbuf());
    std::istream whole(&buffer);

    const std::string_view front(head, size);
    ReadWithRow(RecognisedRow(front, ifUnclear), whole, front, read);
    return read;
}

ImportResult CRuZideDoc::MergeImport(ImportBatch batch) {
    const AlmanacFileKind kind = batch.m_result.m_kind;
    if (kind == AlmanacFileKind::None)
        return std::move(batch.m_result);
    if (kind != AlmanacFileKind::Native && kind != AlmanacFileKind::Yuma)
        return MergeRecords(std::move(batch));
    ImportResult result = std::move(batch.m_result);
    CountAlmanacs(result, batch.m_almanacs);
    result.m_nRead = batch.m_almanacs.size();
    result.m_nAdded = MergeAlmanacs(batch.m_almanacs);
    result.m_nDuplicates = result.m_nRead - result.m_nAdded;
    return result;
}

std::vector<const std::vector<SkyPoint> *> CRuZideDoc::AlmanacTracks() const {
    std::vector<const std::vector<SkyPoint> *> tracks(m_almanacs.size(), nullptr);
    std::size_t next = 0;
    for (std::size_t i = 0; i < m_almanacs.size() && next < m_tracks.size(); ++i) {
        const CAlmanac *a = m_almanacs[i].get();
        if (a && a->GpsTime() == m_nAlmanacTime && m_tracks[next].m_id == a->Id())
            tracks[i] = &m_tracks[next++].m_track;
    }
    return tracks;
}

PredictionResult CRuZideDoc::Predict(std::span<const ForecastSatellite> satellites,
                                     const ObservationSite &site,
                                     const std::vector<std::int32_t> &times, std::int64_t key) {
    if (m_pPositionCache) {
        std::vector<SatId> ids;
        ids.reserve(satellites.size());
        for (const ForecastSatellite &s : satellites)
            ids.push_back(s.m_id);
        const std::shared_ptr<const PositionTable> table = m_pPositionCache->For(
            key, ids, times, [&] { return ComputePositions(satellites, times); });
        if (table)
            return RunPrediction(satellites, *table, site, m_choice.m_clock, m_bKeepPositions);
    }
    return RunPrediction(satellites, site, times, m_choice.m_clock, m_bKeepPositions);
}

std::vector<std::int32_t> CRuZideDoc::StepTimes() const {
    const std::int64_t startSec = leapseconds::GpsSecondsFromUtc(m_timeStart);
    const std::int64_t endSec = leapseconds::GpsSecondsFromUtc(m_timeEnd);
    const std::int64_t steps =
        (m_nStep > 0 && endSec >= startSec) ? (endSec - startSec) / m_nStep + 1 : 0;
    std::vector<std::int32_t> times(static_cast<std::size_t>(steps));
    for (std::int64_t k = 0; k < steps; ++k)
        times[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(startSec + k * m_nStep);
    return times;
}

void CRuZideDoc::ComputePlan() {
    if (Ready() <= 0)
        return;
    ClearResults();
    if (!GpsAlmanacsOnly()) {
        ComputeMixedPlan();
        return;
    }
    if (m_almanacs.empty()) {
        Notice(texts::Tr("CRuZideDoc", kNoAlmanacText));
        return;
    }
    const auto nearest = NearestGroup();
    if (nearest->second >= kGroupLimit) {
        Notice(FarAlmanacText(nearest->first));
        return;
    }
    m_nAlmanacTime = nearest->first;
    if (nearest->second > kWarnLimit)
        Notice(texts::Tr("CRuZideDoc", kOldAlmanacText));
    m_stale.clear();

    const std::vector<std::int32_t> times = StepTimes();

    std::vector<CAlmanac *> group;
    for (auto &a : m_almanacs)
        if (a->GpsTime() == m_nAlmanacTime && m_choice.Includes(GnssSystem::Gps) &&
            (!m_choice.m_bHealthyOnly || a->m_health == 0))
            group.push_back(a.get());
    std::vector<AlmanacOrbit> orbits;
    orbits.reserve(group.size());
    std::vector<ForecastSatellite> satellites;
    satellites.reserve(group.size());
    for (CAlmanac *a : group) {
        orbits.emplace_back(*a);
        satellites.push_back({SatId{GnssSystem::Gps, a->m_prn}, &orbits.back()});
    }
    const ObservationSite site{m_site, m_nElevMask * constants::kPi / 180.0, m_mask};

    PredictionResult run = Predict(satellites, site, times, m_nAlmanacTime);
    m_epochs = std::move(run.m_epochs);
    m_positions = std::move(run.m_positions);
    m_tracks.clear();
    for (std::size_t i = 0; i < group.size(); ++i) {
        // every step from the one almanac of the group
        std::vector<TrackRecord> records;
        if (!times.empty())
            records.push_back({times.front(), true, RecordKind::Almanac, double(m_nAlmanacTime)});
        m_tracks.push_back({group[i]->Id(), RecordKind::Almanac, group[i]->m_health == 0,
                            std::move(run.m_tracks[i]), std::move(records)});
    }
    m_nSatsSeen = run.m_nSatsSeen;
    m_windows = m_thresholds ? FindGoodWindows(m_epochs, *m_thresholds) : std::vector<GoodWindow>();
    m_nMarkedWindow.reset();
}

bool CRuZideDoc::GpsAlmanacsOnly() const {
    return m_broadcasts.empty() && m_glonass.empty() && m_elementSets.empty() &&
           std::all_of(m_almanacs.begin(), m_almanacs.end(),
                       [](const auto &a) { return !a || a->Id().system == GnssSystem::Gps; });
}

bool CRuZideDoc::HoldsOrbits() const {
    const auto forecast = [](SatId id) { return id.system != GnssSystem::Sbas; };
    return std::any_of(m_almanacs.begin(), m_almanacs.end(),
                       [&](const auto &a) { return a && forecast(a->Id()); }) ||
           std::any_of(m_broadcasts.begin(), m_broadcasts.end(),
                       [&](const BroadcastEphemeris &b) { return forecast(b.sat); }) ||
           std::any_of(m_glonass.begin(), m_glonass.end(),
                       [&](const GlonassEphemeris &g) { return forecast(g.sat); }) ||
           std::any_of(m_elementSets.begin(), m_elementSets.end(),
                       [&](const ElementSet &e) { return e.sat && forecast(*e.sat); });
}

std::optional<std::pair<std::int32_t, std::int64_t>> CRuZideDoc::NearestGroup() const {
    // Of two at the same distance the earlier one, as the store is sorted by time.
    const std::int64_t startSec = leapseconds::GpsSecondsFromUtc(m_timeStart);
    const std::int64_t mid = startSec + (leapseconds::GpsSecondsFromUtc(m_timeEnd) - startSec) / 2;
    std::optional<std::pair<std::int32_t, std::int64_t>> best;
    for (const auto &a : m_almanacs) {
        const std::int64_t d = std::abs(mid - a->GpsTime());
        if (!best || d < best->second)
            best = std::pair{a->GpsTime(), d};
    }
    return best;
}

std::optional<std::int32_t> CRuZideDoc::FarAlmanacTime() const {
    // Other kinds of record are forecast each by its own rule, not the group rule.
    if (!GpsAlmanacsOnly())
        return std::nullopt;
    const auto nearest = NearestGroup();
    if (!nearest || nearest->second < kGroupLimit)
        return std::nullopt;
    return nearest->first;
}

std::string CRuZideDoc::FarAlmanacText(std::int32_t groupTime) {
    const year_month_day day{floor<days>(gpstime::UtcFromGpsSeconds(groupTime))};
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return texts::Arg(
        texts::Tr("CRuZideDoc",
                  "观测时段前后一年内没有历书；最近的历书是 %1 的；请导入当前的历书。"),
        {date});
}
