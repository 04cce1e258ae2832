// The document's store of every kind of record: the list the record page shows, and
// deleting by kind and reference time.
#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "core/geometry/windowsearch.h"
#include "core/orbits/elementsetorbit.h"
#include "core/prediction.h"
#include "core/recordchoice.h"
#include "core/text/texts.h"
#include "core/time/gpstime.h"
#include "core/time/leapseconds.h"
#include "plan/ruzidedoc.h"
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <unordered_set>

namespace {

std::int64_t Floor(double seconds) {
    return static_cast<std::int64_t>(std::floor(seconds));
}

bool SameRecord(const BroadcastEphemeris &a, const BroadcastEphemeris &b) {
    return a.sat == b.sat && a.message == b.message && a.toe == b.toe && a.IODE == b.IODE &&
           a.toc == b.toc;
}
bool SameRecord(const GlonassEphemeris &a, const GlonassEphemeris &b) {
    return a.sat == b.sat && a.tb == b.tb;
}
bool SameRecord(const ElementSet &a, const ElementSet &b) {
    return a.catalogNumber == b.catalogNumber && a.epochDay == b.epochDay &&
           a.epochFraction == b.epochFraction && a.name == b.name;
}
bool SameRecord(const CatalogEntry &a, const CatalogEntry &b) {
    return a.sat == b.sat && a.catalogNumber == b.catalogNumber;
}

// Hashes of the fields SameRecord compares: records it calls the same hash alike (0.0 and
// -0.0 too).
std::size_t Mix(std::size_t h, std::size_t v) {
    return h ^ (v + 0x9e3779b97f4a7c15u + (h << 6) + (h >> 2));
}
std::size_t HashOf(double d) {
    return std::hash<double>{}(d == 0.0 ? 0.0 : d);
}
std::size_t HashOf(const SatId &s) {
    return static_cast<std::size_t>(s.system) * 1000u + s.number;
}
std::size_t RecordHash(const BroadcastEphemeris &b) {
    return Mix(Mix(Mix(Mix(HashOf(b.sat), static_cast<std::size_t>(b.message)), HashOf(b.toe)),
                   static_cast<std::size_t>(b.IODE)),
               HashOf(b.toc));
}
std::size_t RecordHash(const GlonassEphemeris &g) {
    return Mix(HashOf(g.sat), HashOf(g.tb));
}
std::size_t RecordHash(const ElementSet &e) {
    return Mix(
        Mix(Mix(e.catalogNumber, static_cast<std::size_t>(e.epochDay.time_since_epoch().count())),
            HashOf(e.epochFraction)),
        std::hash<std::string>{}(e.name));
}
std::size_t RecordHash(const CatalogEntry &c) {
    return Mix(HashOf(c.sat), c.catalogNumber);
}
// A NaN among those fields makes a record the same as none, itself included.
bool ComparesToItself(const BroadcastEphemeris &b) {
    return b.toe == b.toe && b.toc == b.toc;
}
bool ComparesToItself(const GlonassEphemeris &g) {
    return g.tb == g.tb;
}
bool ComparesToItself(const ElementSet &e) {
    return e.epochFraction == e.epochFraction;
}
bool ComparesToItself(const CatalogEntry &) {
    return true;
}

// Appends the records of batch that the store does not hold yet (nor an earlier record of
// batch); returns how many. In time linear in both: a file of a hundred thousand records
// is merged in a blink, not in a time growing with the square of their number.
template <class R> std::size_t MergeNew(std::vector<R> &store, std::vector<R> &batch) {
    if (batch.empty())
        return 0;
    struct Hash {
        std::size_t operator()(const R *r) const { return RecordHash(*r); }
    };
    struct Same {
        bool operator()(const R *a, const R *b) const { return SameRecord(*a, *b); }
    };
    // pointers into store, which does not move while it holds them
    store.reserve(store.size() + batch.size());
    std::unordered_set<const R *, Hash, Same> held;
    held.reserve(store.size() + batch.size());
    for (const R &s : store)
        if (ComparesToItself(s))
            held.insert(&s);
    std::size_t added = 0;
    for (R &r : batch) {
        if (!ComparesToItself(r)) {
            store.push_back(std::move(r));
            ++added;
        } else if (held.find(&r) == held.end()) {
            store.push_back(std::move(r));
            held.insert(&store.back());
            ++added;
        }
    }
    return added;
}

// Counts the records of a batch by system, each of its kind.
void CountRecords(ImportResult &result, const std::vector<BroadcastEphemeris> &records) {
    for (const BroadcastEphemeris &b : records)
        result.Count(b.sat.system, ImportedKind::Broadcast);
}
void CountRecords(ImportResult &result, const std::vector<GlonassEphemeris> &records) {
    for (const GlonassEphemeris &g : records)
        result.Count(g.sat.system, ImportedKind::Broadcast);
}
void CountRecords(ImportResult &result, const std::vector<ElementSet> &records) {
    for (const ElementSet &e : records)
        result.Count(e.sat ? std::optional(e.sat->system) : std::nullopt, ImportedKind::ElementSet);
}
void CountRecords(ImportResult &result, const std::vector<CatalogEntry> &records) {
    for (const CatalogEntry &c : records)
        result.Count(c.sat.system, ImportedKind::CatalogEntry);
}

} // namespace

void CountAlmanacs(ImportResult &result, const CRuZideDoc::AlmanacList &batch) {
    for (const auto &a : batch)
        if (a)
            result.Count(a->Id().system, ImportedKind::Almanac);
}

std::int64_t ElementSetReference(const ElementSet &set) {
    const auto day = std::chrono::sys_seconds(set.epochDay);
    const std::int64_t dayStart = leapseconds::GpsSecondsFromUtc(day);
    return dayStart + Floor(set.epochFraction * 86400.0);
}

std::vector<RecordEntry> CRuZideDoc::RecordList() const {
    std::vector<RecordEntry> list;
    list.reserve(m_almanacs.size() + m_broadcasts.size() + m_glonass.size() + m_elementSets.size());
    for (const auto &a : m_almanacs) {
        const std::int64_t t = std::int64_t{a->m_week} * gpstime::kSecondsPerWeek + a->m_toa;
        list.push_back({a->Id(), RecordKind::Almanac, t, a->m_health == 0, true, a->Id().ToString(),
                        a->m_strFile});
    }
    for (const BroadcastEphemeris &b : m_broadcasts)
        list.push_back({b.sat, RecordKind::Broadcast, Floor(b.toe), b.health == 0, true,
                        b.sat.ToString(), b.source.file});
    for (const GlonassEphemeris &g : m_glonass)
        list.push_back({g.sat, RecordKind::Broadcast, Floor(g.tb), g.health == 0, true,
                        g.sat.ToString(), g.source.file});
    for (const ElementSet &e : m_elementSets)
        list.push_back({e.sat.value_or(SatId{GnssSystem::Sbas, 0}), RecordKind::ElementSet,
                        ElementSetReference(e), true, e.sat.has_value(), e.Label(), e.source.file});
    std::stable_sort(list.begin(), list.end(), [](const RecordEntry &a, const RecordEntry &b) {
        if (a.m_bIdentified != b.m_bIdentified)
            return a.m_bIdentified;
        if (a.m_id != b.m_id)
            return ShownBefore(a.m_id, b.m_id);
        if (a.m_kind != b.m_kind)
            return a.m_kind < b.m_kind;
        return a.m_nReference < b.m_nReference;
    });
    return list;
}

std::size_t CRuZideDoc::OnDeleteRecords(RecordKind kind, std::int64_t reference) {
    std::size_t n = 0;
    switch (kind) {
    case RecordKind::Almanac:
        n = std::erase_if(m_almanacs, [&](const std::unique_ptr<CAlmanac> &a) {
            return std::int64_t{a->m_week} * gpstime::kSecondsPerWeek + a->m_toa == reference;
        });
        break;
    case RecordKind::Broadcast:
        n = std::erase_if(m_broadcasts,
                          [&](const BroadcastEphemeris &b) { return Floor(b.toe) == reference; }) +
            std::erase_if(m_glonass,
                          [&](const GlonassEphemeris &g) { return Floor(g.tb) == reference; });
        break;
    case RecordKind::ElementSet:
        n = std::erase_if(m_elementSets,
                          [&](const ElementSet &e) { return ElementSetReference(e) == reference; });
        break;
    }
    if (n > 0) {
        SetModifiedFlag(true);
        ComputePlan();
        UpdateAllViews(nullptr, 0);
    }
    return n;
}

void CRuZideDoc::IdentifyElementSets() {
    elementset::Identify(m_elementSets, m_catalog);
}

ImportResult CRuZideDoc::MergeRecords(ImportBatch batch) {
    ImportResult result = std::move(batch.m_result);
    const AlmanacFileKind kind = result.m_kind;
    // What the file held, element sets named by the maps already read, so that the count is
    // by system where it can be.
    elementset::Identify(batch.m_elementSets, m_catalog);
    CountAlmanacs(result, batch.m_almanacs);
    CountRecords(result, batch.m_broadcasts);
    CountRecords(result, batch.m_glonass);
    CountRecords(result, batch.m_elementSets);
    CountRecords(result, batch.m_catalog);
    if (kind == AlmanacFileKind::Sem && !result.Refused()) {
        result.m_nRead = batch.m_almanacs.size();
        result.m_nAdded = MergeAlmanacs(batch.m_almanacs);
        result.m_nDuplicates = result.m_nRead - result.m_nAdded;
        return result;
    }
    const auto unidentified = [this] {
        return static_cast<std::size_t>(std::count_if(m_elementSets.begin(), m_elementSets.end(),
                                                      [](const ElementSet &e) { return !e.sat; }));
    };
    const std::size_t unidentifiedBefore = unidentified();
    const std::size_t read = batch.m_almanacs.size() + batch.m_broadcasts.size() +
                             batch.m_glonass.size() + batch.m_elementSets.size() +
                             batch.m_catalog.size();
    std::size_t added =
        MergeNew(m_broadcasts, batch.m_broadcasts) + MergeNew(m_glonass, batch.m_glonass) +
        MergeNew(m_elementSets, batch.m_elementSets) + MergeNew(m_catalog, batch.m_catalog);
    if (kind == AlmanacFileKind::Store) {
        if (added > 0)
            SetModifiedFlag(true); // MergeAlmanacs updates the views
        added += MergeAlmanacs(batch.m_almanacs);
    }
    if (kind != AlmanacFileKind::Store && added > 0) {
        SetModifiedFlag(true);
        UpdateAllViews(nullptr, 0);
    }
    IdentifyElementSets();
    result.m_nUnidentified = unidentified();
    if (kind == AlmanacFileKind::CatalogMap && result.m_nUnidentified < unidentifiedBefore)
        result.m_notes.push_back(
            texts::Arg(texts::Tr("RecordStore", "卫星编号对照表标出了已载入的 %1 组星历根数"),
                       {std::to_string(unidentifiedBefore - result.m_nUnidentified)}));
    const bool setsOrMap = kind == AlmanacFileKind::Tle || kind == AlmanacFileKind::OmmXml ||
                           kind == AlmanacFileKind::OmmCsv || kind == AlmanacFileKind::CatalogMap;
    if (result.m_nUnidentified > 0 && setsOrMap)
        result.m_notes.push_back(
            texts::Arg(texts::Tr("RecordStore",
                                 "%1 组星历根数没有卫星标识，在卫星编号对照表标出之前不参与计算"),
                       {std::to_string(result.m_nUnidentified)}));
    result.m_nRead = read;
    result.m_nAdded = added;
    result.m_nDuplicates = read - added;
    return result;
}

namespace {

// "G05 (3.2 天)，R12 (15.0 小时)，G13 (2.0 天之后)": each satellite with its age [s], in the
// language of the texts; a negative age is a record of a time after the step, said so.
std::string AgeList(const std::vector<std::pair<SatId, double>> &ages) {
    const std::string comma = texts::Tr("CRuZideDoc", "，");
    std::string list;
    for (const auto &[id, signedAge] : ages) {
        const double age = std::fabs(signedAge);
        const bool days = age >= 86400;
        const std::string format = signedAge > 0
                                       ? (days ? texts::Tr("CRuZideDoc", "%1 (%2 天)")
                                               : texts::Tr("CRuZideDoc", "%1 (%2 小时)"))
                                       : (days ? texts::Tr("CRuZideDoc", "%1 (%2 天之后)")
                                               : texts::Tr("CRuZideDoc", "%1 (%2 小时之后)"));
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", age / (days ? 86400 : 3600));
        list += (list.empty() ? std::string() : comma) + texts::Arg(format, {id.ToString(), text});
    }
    return list;
}

// What an SGP4 error code means, as the published algorithm defines its codes (Vallado,
// Crawford, Hujsak and Kelso, "Revisiting Spacetrack Report #3", AIAA 2006-6753, 2006);
// 100 is the program's own (a time too far from the epoch), 0 another model's failure.
std::string FailureReason(int code) {
    switch (static_cast<sgp4::Error>(code)) {
    case sgp4::Error::MeanElements:
        return texts::Tr("CRuZideDoc",
                         "平均根数不可能：偏心率不在 [-0.001, 1) 内，或半长轴小于 0.95 个地球半径");
    case sgp4::Error::MeanMotion:
        return texts::Tr("CRuZideDoc", "平均运动不大于零");
    case sgp4::Error::PerturbedEcc:
        return texts::Tr("CRuZideDoc", "受日月摄动后的偏心率不在 [0, 1] 内");
    case sgp4::Error::SemiLatusRectum:
        return texts::Tr("CRuZideDoc", "半通径小于零");
    case sgp4::Error::Decayed:
        return texts::Tr("CRuZideDoc", "卫星已陨落：轨道半径小于地球半径");
    case sgp4::Error::TimeOutOfRange:
        return texts::Tr("CRuZideDoc", "时间离根数历元超过 100 年");
    case sgp4::Error::None:
        break;
    }
    return texts::Tr("CRuZideDoc", "轨道模型给不出位置");
}

std::string UtcText(std::int64_t gpsSeconds) {
    const auto utc = leapseconds::UtcFromGpsSeconds(gpsSeconds);
    const auto day = std::chrono::floor<std::chrono::days>(utc);
    const std::chrono::year_month_day ymd{day};
    const std::chrono::hh_mm_ss hms{utc - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return text;
}

} // namespace

std::string CRuZideDoc::FailedText(const std::vector<OrbitFailure> &failed) {
    const std::string comma = texts::Tr("CRuZideDoc", "；");
    std::string list;
    for (std::size_t i = 0; i < failed.size(); ++i) {
        const OrbitFailure &f = failed[i];
        const std::string reason =
            f.m_nSgp4Error == 0
                ? FailureReason(0)
                : texts::Arg(texts::Tr("CRuZideDoc", "SGP4 错误 %1：%2"),
                             {std::to_string(f.m_nSgp4Error), FailureReason(f.m_nSgp4Error)});
        list += (i ? comma : std::string()) +
                texts::Arg(texts::Tr("CRuZideDoc", "%1 自 %2 UTC 起（%3）"),
                           {f.m_id.ToString(), UtcText(f.m_time), reason});
    }
    return texts::Arg(
        texts::Tr("CRuZideDoc", "以下卫星的轨道从所列时刻起无法计算，此后不参与预报：%1"), {list});
}

std::string CRuZideDoc::TooFarText(const std::vector<std::pair<SatId, double>> &tooFar) {
    return texts::Arg(texts::Tr("CRuZideDoc",
                                "以下卫星在部分时间步没有足够近的轨道记录，在那些时间步不参与预报"
                                "（括号内为最近记录的最大时间差）：%1"),
                      {AgeList(tooFar)});
}

std::string CRuZideDoc::StaleText(const std::vector<std::pair<SatId, double>> &stale) {
    // The records of times before the window are old; those of times after it (a negative
    // age) are not, and are named apart with how much later they are.
    std::vector<std::pair<SatId, double>> old, later;
    for (const auto &entry : stale)
        (entry.second > 0 ? old : later).push_back(entry);
    std::string text;
    if (!old.empty())
        text = texts::Arg(texts::Tr("CRuZideDoc", "以下卫星的轨道数据过旧，预报精度可能不够：%1"),
                          {AgeList(old)});
    if (!later.empty())
        text += (text.empty() ? std::string() : texts::Tr("CRuZideDoc", "。")) +
                texts::Arg(
                    texts::Tr("CRuZideDoc",
                              "以下卫星的轨道数据属于远在预报时段之后的时刻，预报精度可能不够：%1"),
                    {AgeList(later)});
    return text;
}

void CRuZideDoc::ComputeMixedPlan() {
    m_nAlmanacTime = 0;
    const std::vector<std::int32_t> times = StepTimes();
    const double mid = times.empty() ? 0.0 : 0.5 * (double(times.front()) + times.back());

    // Every record of every satellite that may take part. SBAS satellites are not
    // forecast, whatever the record (their broadcast positions are no orbit to plan with).
    std::map<std::pair<int, std::uint16_t>, std::vector<CandidateRecord>> bySatellite;
    auto add = [&](SatId id, CandidateRecord r) {
        if (id.system == GnssSystem::Sbas || !m_choice.Includes(id.system))
            return;
        bySatellite[{SystemIndex(id.system), id.number}].push_back(r);
    };
    for (const auto &a : m_almanacs) {
        CandidateRecord r{OrbitSource::Almanac, double(a->GpsTime()), a->m_health == 0};
        r.m_pAlmanac = a.get();
        add(a->Id(), r);
    }
    for (const BroadcastEphemeris &b : m_broadcasts) {
        CandidateRecord r{OrbitSource::Broadcast, b.toe, b.health == 0};
        r.m_pBroadcast = &b;
        add(b.sat, r);
    }
    for (const GlonassEphemeris &g : m_glonass) {
        CandidateRecord r{OrbitSource::Glonass, g.tb, g.health == 0};
        r.m_pGlonass = &g;
        add(g.sat, r);
    }
    for (const ElementSet &e : m_elementSets) {
        if (!e.sat)
            continue;
        CandidateRecord r{OrbitSource::ElementSet, double(ElementSetReference(e)), true};
        r.m_pElementSet = &e;
        add(*e.sat, r);
    }

    std::vector<ChosenOrbit> orbits;
    std::vector<ForecastSatellite> satellites;
    std::vector<SatelliteTrack> tracks;
    orbits.reserve(bySatellite.size());
    m_stale.clear();
    m_tooFar.clear();
    m_failed.clear();
    for (auto &[key, records] : bySatellite) {
        const SatId id{kSystemOrder[key.first], key.second};
        // health is judged step by step, from the record used at each (below)
        ChosenOrbit orbit(std::move(records), m_choice.m_bHealthyOnly);
        // what the track is labelled by: the record used at the window's middle, or when
        // none is near enough there, the one nearest it
        std::size_t shown = orbit.Best(mid);
        if (shown == ChosenOrbit::kNone)
            shown = orbit.Nearest(mid);
        tracks.push_back({id, orbit.Records()[shown].Kind(), true, {}, {}});
        orbits.push_back(std::move(orbit));
    }
    for (std::size_t i = 0; i < orbits.size(); ++i)
        satellites.push_back({tracks[i].m_id, &orbits[i]});
    const auto noneChosen = [&] {
        m_epochs.clear();
        m_tracks.clear();
        m_positions.clear();
        m_nSatsSeen = 0;
        m_windows.clear();
        m_bNoneChosen = true;
        // records too far or orbits that failed have been named already
        if (m_tooFar.empty() && m_failed.empty())
            Notice(texts::Tr("CRuZideDoc", kNoSatelliteText));
    };
    if (satellites.empty()) {
        noneChosen();
        return;
    }

    const ObservationSite site{m_site, m_nElevMask * constants::kPi / 180.0, m_mask};
    PredictionResult run = Predict(satellites, site, times, 0);
    for (std::size_t i = 0; i < tracks.size(); ++i)
        tracks[i].m_track = std::move(run.m_tracks[i]);

    // What the run took from each satellite's records, step by step: the steps no record
    // was near enough for, and the records older than their kind predicts well.
    std::vector<bool> takesPart(orbits.size(), false);
    for (std::size_t i = 0; i < orbits.size(); ++i) {
        ChosenOrbit &orbit = orbits[i];
        double tooFar = 0, stale = 0;
        bool failed = false;
        std::size_t previous = ChosenOrbit::kNone - 1; // none yet
        for (SkyPoint &p : tracks[i].m_track) {
            const std::size_t r = orbit.RecordAt(p.m_time);
            if (r != previous) {
                TrackRecord entry{p.m_time, r != ChosenOrbit::kNone, RecordKind::Almanac, 0.0};
                if (entry.m_bUsed) {
                    entry.m_kind = orbit.Records()[r].Kind();
                    entry.m_reference = orbit.Records()[r].m_reference;
                }
                tracks[i].m_records.push_back(entry);
                previous = r;
            }
            if (r == ChosenOrbit::kNone) {
                const CandidateRecord &nearest = orbit.Records()[orbit.Nearest(p.m_time)];
                // negative for a record of a time after the step (AgeList says so)
                const double gap = p.m_time - nearest.m_reference;
                if (std::fabs(gap) > std::fabs(tooFar))
                    tooFar = gap;
                continue;
            }
            const CandidateRecord &used = orbit.Records()[r];
            // negative for a record of a time after the step: not old, named apart
            const double age = p.m_time - used.m_reference;
            if (std::fabs(age) > StaleAge(used.m_source) && std::fabs(age) > std::fabs(stale))
                stale = age;
            p.m_bUnhealthy = !used.m_bHealthy;
            if (p.m_bUnhealthy && m_choice.m_bHealthyOnly)
                continue; // left out here for its health
            takesPart[i] = takesPart[i] || !p.m_bAbsent;
            // unhealthy where it takes part: drawn so there
            if (!p.m_bAbsent && p.m_bUnhealthy)
                tracks[i].m_bHealthy = false;
            // a record to use and no position: its model failed (the orbit tells from when
            // on, but a run from a shared position table did not ask this one)
            if (p.m_bAbsent && !failed) {
                failed = true;
                OrbitFailure f{tracks[i].m_id, p.m_time, 0};
                if (used.m_source == OrbitSource::ElementSet) {
                    ElementSetOrbit sgp4(*used.m_pElementSet);
                    sgp4.PositionAt(p.m_time);
                    f.m_nSgp4Error = static_cast<int>(sgp4.LastError());
                }
                m_failed.push_back(f);
            }
        }
        if (tooFar != 0)
            m_tooFar.push_back({tracks[i].m_id, tooFar});
        if (stale != 0)
            m_stale.push_back({tracks[i].m_id, stale});
    }
    if (!m_tooFar.empty())
        Notice(TooFarText(m_tooFar));
    if (!m_failed.empty())
        Notice(FailedText(m_failed));
    if (!m_stale.empty())
        Notice(StaleText(m_stale));
    // a satellite that takes part in no step is not one of the run's
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (!takesPart[i])
            continue;
        if (kept != i) {
            tracks[kept] = std::move(tracks[i]);
            if (!run.m_positions.empty())
                run.m_positions[kept] = std::move(run.m_positions[i]);
        }
        ++kept;
    }
    tracks.resize(kept);
    if (!run.m_positions.empty())
        run.m_positions.resize(kept);
    if (tracks.empty()) {
        noneChosen();
        return;
    }
    m_epochs = std::move(run.m_epochs);
    m_positions = std::move(run.m_positions);
    m_tracks = std::move(tracks);
    m_nSatsSeen = run.m_nSatsSeen;
    m_windows = m_thresholds ? FindGoodWindows(m_epochs, *m_thresholds) : std::vector<GoodWindow>();
}
