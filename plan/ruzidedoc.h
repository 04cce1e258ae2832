#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/epochsummary.h"
#include "core/formats/elementsetreader.h"
#include "core/geometry/geodeticpoint.h"
#include "core/geometry/horizonmask.h"
#include "core/geometry/windowsearch.h"
#include "core/orbits/almanac.h"
#include "core/orbits/broadcastephemeris.h"
#include "core/orbits/glonassephemeris.h"
#include "core/prediction.h"
#include "core/satellitetrack.h"
#include "core/text/texts.h"
#include "plan/dochost.h"
#include "plan/docview.h"
#include "plan/fileresult.h"
#include "plan/importbatch.h"
#include "plan/importresult.h"
#include "plan/planvalues.h"
#include "plan/satellitechoice.h"

class FileLayer;

// The reference time of an element set: its epoch (UTC) in GPS seconds, rounded down.
std::int64_t ElementSetReference(const ElementSet &set);

// The plan document: the almanac store, the observation plan (site, window,
// step, cut-off) and the results of the last prediction run. It knows no user
// interface: messages go through an IDocHost, redraws through the IDocView
// observers registered with it. One document lives as long as the program;
// New and Open reuse it.
class CRuZideDoc {
public:
    using AlmanacList = std::vector<std::unique_ptr<CAlmanac>>;

    // The no-almanac message and the one-month warning of the prediction run.
    static constexpr const char *kNoAlmanacText =
        TRIVORA_TEXT("CRuZideDoc", "没有历书数据，请查看帮助！");
    // A store of other records than GPS almanacs that gives no satellite to forecast.
    static constexpr const char *kNoSatelliteText =
        TRIVORA_TEXT("CRuZideDoc", "没有可预报的卫星：所载入的记录中没有所选卫星系统的卫星"
                                   "（没有卫星编号的轨道根数不参与预报）。");
    static constexpr const char *kOldAlmanacText =
        TRIVORA_TEXT("CRuZideDoc", "历书时间超过了一个月，星历预报精度可能不够！");

    // An almanac group is used only when nearer than this to the middle of the window [s].
    static constexpr std::int32_t kGroupLimit = 31449600; // 364 days
    // Beyond this distance from the middle of the window the run warns [s].
    static constexpr std::int32_t kWarnLimit = 2592000; // 30 days

    // The window starts now (to the second, UTC) and lasts one hour; the site
    // is 0, 0, 0; the cut-off 10 degrees. Sets them through SetPlan, so the
    // week reference comes from the window. host may be nullptr (then messages are dropped and the
    // document counts as ready).
    explicit CRuZideDoc(IDocHost *host = nullptr);
    ~CRuZideDoc();
    CRuZideDoc(const CRuZideDoc &) = delete;
    CRuZideDoc &operator=(const CRuZideDoc &) = delete;

    // ---- the store ----
    // Almanacs (GPS; QZSS as PRN 193..202), sorted by ascending SortKey, no two with the
    // same key. Each keeps the file it came from in its m_strFile.
    AlmanacList m_almanacs;
    // Broadcast ephemerides of GPS, QZSS, Galileo, BeiDou and NavIC, in import order, no
    // two alike; each with its source file and line.
    std::vector<BroadcastEphemeris> m_broadcasts;
    // GLONASS broadcast ephemerides, in import order, no two alike.
    std::vector<GlonassEphemeris> m_glonass;
    // Element sets, in import order, no two with the same catalogue number and epoch;
    // those without an id take part in nothing.
    std::vector<ElementSet> m_elementSets;
    // Catalogue-number map entries imported so far: they identify the element sets that
    // carry no id in their name, imported before or after.
    std::vector<CatalogEntry> m_catalog;

    // ---- which satellites, and how their geometry is judged ----
    SatelliteChoice m_choice;

    // ---- results of the last prediction run ----
    // One entry per forecast satellite, in display order (ShownBefore: G R E C J I S,
    // then number). For a store of GPS almanacs only: the group's satellites in store
    // order (those of m_nAlmanacTime).
    std::vector<SatelliteTrack> m_tracks;
    // For a store of GPS almanacs only: per entry of m_almanacs its track of the last run,
    // nullptr for one outside the group used (or an empty slot). The entries of m_tracks
    // are that group's almanacs in store order: each is the track of the next almanac of
    // the group's time (m_nAlmanacTime) and id.
    std::vector<const std::vector<SkyPoint> *> AlmanacTracks() const;
    std::vector<EpochSummary> m_epochs; // one per time step
    // Only while m_bKeepPositions: per entry of m_tracks, the Earth-fixed position [m] at
    // each step (for the command line's positions file).
    std::vector<std::vector<SpaceVector>> m_positions;
    bool m_bKeepPositions = false;
    // Documents that forecast the same store at the same steps from other sites (the
    // command line's many-site run, one document per worker) share the satellites'
    // positions here: the first run fills it, the others read it, and each gets what its
    // own run would give, bit for bit. nullptr: every run computes its own.
    std::shared_ptr<PositionCache> m_pPositionCache;
    // The satellites whose record was older than its kind predicts well at some step of
    // the last run, with the greatest such age [s] (negative for a record of a time after
    // the window, which is not old but as far off); the run's notice names them (StaleText).
    std::vector<std::pair<SatId, double>> m_stale;
    // The satellites that took no part in some steps of the last run because no record of
    // theirs lies within its kind's usable age of them (UsableAge), each with the greatest
    // age of its nearest record at such a step [s]; the run's notice names them (TooFarText).
    std::vector<std::pair<SatId, double>> m_tooFar;
    // A satellite whose orbit model gave no position at a step of the last run: it takes no
    // part from that step on.
    struct OrbitFailure {
        SatId m_id;
        std::int32_t m_time = 0; // the first step without a position [GPS s]
        // why: an SGP4 error code (sgp4::Error, 1 to 6 or 100) for an element set, 0 for
        // another kind of record whose model gave no finite position
        int m_nSgp4Error = 0;
    };
    std::vector<OrbitFailure> m_failed; // in display order; the run's notice (FailedText)
    int m_nSatsSeen = 0;                // distinct PRNs above the cut-off at one step at least
    int m_nStep = 600;                  // seconds between two time steps
    std::int32_t m_nAlmanacTime = 0;    // GpsTime of the group the last run used [GPS s]
    std::vector<GoodWindow> m_windows;  // good windows of the last run, in time order
    // The window of m_windows the user picked in the windows list, drawn marked on the
    // charts; none after every run, as the windows it pointed into are gone.
    std::optional<std::size_t> m_nMarkedWindow;
    // The last run found orbit records but none of a satellite the choice lets take part.
    bool m_bNoneChosen = false;
    // ---- the plan: read the members, write them through SetPlan ----
    std::chrono::sys_seconds m_timeEnd;   // end of the window, UTC
    std::chrono::sys_seconds m_timeStart; // start of the window, UTC
    GeodeticPoint m_site;                 // latitude, longitude [rad], height [m]
    int m_nElevMask = 10;                 // elevation cut-off, whole degrees 0..90
    HorizonMask m_mask;                   // what hides the sky at the site; empty: nothing
    // What makes a stretch of steps good to observe in; none: no window search.
    std::optional<WindowThresholds> m_thresholds;
    // The window was entered in local time: the charts read their time axes in the local
    // zone (its offset at each instant), otherwise in UTC. The ends stay UTC instants.
    bool m_bLocalTime = false;
    // The zone of local time: the site's, as the plan names it, or the computer's.
    civiltime::TimeZone m_zone;
    // The plan was given through SetPlan (the settings dialog, a plan file, the sample, the
    // command line); false while the document has the plan it was made with.
    bool m_bPlanGiven = false;

    // The one way into the plan: sets site, cut-off, window (UTC) and how the
    // window was entered, as given (plansettings::Validate is where values are
    // checked), and the document's week reference to the GPS week of the
    // window's middle, so that almanacs read afterwards take the 1024-week
    // cycle nearest the plan; when that reference changes, the stored records
    // take the week rule again. No prediction run.
    void SetPlan(const PlanValues &plan);
    // The plan as a whole, as SetPlan takes it.
    PlanValues Plan() const;
    // The full GPS week the store widens modulo-1024 weeks from (CAlmanac::ApplyWeekRule):
    // that of the middle of the window SetPlan was last given, so the current week (the
    // window the document is made with) until a plan is given. Each document has its own.
    int WeekReference() const { return m_nWeekReference; }

    // ---- host and views ----
    void SetHost(IDocHost *host) { m_pHost = host; }
    IDocHost *Host() const { return m_pHost; }
    void AddView(IDocView *view);
    void RemoveView(IDocView *view);
    // Calls OnUpdate(sender, hint) of every registered view except sender.
    void UpdateAllViews(IDocView *sender, long hint = 0);

    // ---- modified flag and file name ----
    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }
    const std::string &PathName() const { return m_strPathName; }
    // The store file Save writes to (Open and Save set it too); empty for none.
    void SetPathName(std::string path) { m_strPathName = std::move(path); }

    // The file layer used by saves (the real file system unless a test sets one).
    void SetFileLayer(FileLayer *files) { m_pFiles = files; }
    // The file layer in use; the import command reads through it as well.
    FileLayer &Files() const;

    // ---- file commands ----
    // File > New: empties the store and the results of the last run, clears
    // the modified flag and the path. The plan stays. No prediction run.
    void OnNewDocument();
    // File > Open: reads the native file (or the store
    // file, recognised by content, read as it was written) into a new store in file order (a
    // file written elsewhere that is out of store order is sorted, later
    // duplicates dropped; a zero-length file gives an empty store) and only
    // when that succeeds puts it in place of the store, clears the modified
    // flag, remembers the path and runs ComputePlan. On failure (cannot open,
    // damaged) the document stays as it was, the host is shown the result's
    // Message() and the result says what went wrong.
    FileResult OnOpenDocument(const std::string &path);
    // The two halves of OnOpenDocument after the opening. ReadDocument reads a native or
    // store file (told by content) from in into a batch of its own, touching no document,
    // so it may run on any thread; the batch's m_result.m_file says how the reading went
    // (path: what it calls the file). AdoptDocument then does what OnOpenDocument does
    // with it: puts it in place of the store and takes path, or, when the reading failed,
    // shows why and leaves the document as it was.
    static ImportBatch ReadDocument(std::istream &in, const std::string &path);
    FileResult AdoptDocument(ImportBatch read, const std::string &path);
    // File > Save As (and Save with PathName()): writes the store as a native
    // file through a temporary file in the same folder, renamed over path.
    // On success clears the modified flag and remembers the path; on failure
    // shows the result's Message(), keeps the old file whole and leaves the
    // document modified.
    // Format: Auto writes the native file for a store of GPS almanacs only and the store
    // file (plan/storefile.h) for any other; Native refuses (CannotHold, naming what it
    // cannot hold) instead of dropping records; Store always writes the store file.
    enum class SaveFormat { Auto, Native, Store };
    FileResult OnSaveDocument(const std::string &path, SaveFormat format = SaveFormat::Auto);
    // The bytes Auto writes.
    std::vector<std::uint8_t> SaveBytes() const;
    // What a native file could not hold of the store ("12 broadcast ephemerides, 3
    // element sets"); empty when it holds everything (almanacs, QZSS ones by their PRN).
    std::string NotInNativeFile() const;
    // Deletes every almanac and empties the store; the plan and the results stay.
    void DeleteContents();
    // Replaces the store with copies of every record of other's store, as they are there
    // (for a many-site forecast, one document per worker). Flags, views and results stay.
    void CopyRecordsFrom(const CRuZideDoc &other);

    // ---- the store ----
    // Sorted insertion, after the week rule (CAlmanac::ApplyWeekRule) has
    // given p its full week. Returns true and takes p (p becomes empty);
    // returns false and leaves p with the caller when an almanac with the
    // same SortKey is already stored.
    bool InsertAlmanac(std::unique_ptr<CAlmanac> &p);
    // Takes every almanac of batch into the store as offering each, in order,
    // to InsertAlmanac would, in n log n (TakeBatch), and deletes the refused
    // ones; empties batch. When anything was added, sets the
    // modified flag and updates every view; when nothing was, the flag stays
    // as it was. Returns the number added.
    std::size_t MergeAlmanacs(AlmanacList &batch);
    // Deletes every almanac whose GpsTime is groupTime [GPS s]. Returns how many.
    std::size_t DeleteGroup(std::int32_t groupTime);
    // The almanac list's delete-period command: DeleteGroup, then sets the
    // modified flag, runs ComputePlan and updates every view.
    void OnDeletePeriod(std::int32_t groupTime);

    // ---- the store as a whole ----
    // True when the store holds nothing but GPS almanacs (or nothing at all): then the
    // program behaves as it always has (the group rule, PRN labels, the native file).
    bool GpsAlmanacsOnly() const;
    // True when some record of the store can take part in a forecast: an almanac, a broadcast
    // or GLONASS ephemeris or an element set of a navigation satellite (SBAS records and
    // element sets without an id take part in nothing), whatever the satellite choice.
    bool HoldsOrbits() const;
    // Every record of the store, in display order of the satellites, then by kind and
    // reference time; unidentified element sets last.
    std::vector<RecordEntry> RecordList() const;
    // Deletes every record of kind whose reference time (as RecordList gives it) is
    // reference [GPS s]; for almanacs it is DeleteGroup. Sets the modified flag, runs
    // ComputePlan and updates every view when anything went. Returns how many.
    std::size_t OnDeleteRecords(RecordKind kind, std::int64_t reference);
    // Sets the satellite choice; no prediction run.
    void SetChoice(const SatelliteChoice &choice) { m_choice = choice; }

    // ---- imports (the reading and merging half of the import command) ----
    // Any almanac file: opens path for reading only (a folder counts as a
    // file that cannot be opened), then ImportStream.
    ImportResult ImportFile(const std::string &path,
                            AlmanacFileKind ifUnclear = AlmanacFileKind::Yuma);
    // Reads one almanac input once, front to back, and merges what was read:
    // its first bytes tell its kind (the reader table, plan/readertable.h;
    // ifUnclear for an input too short to tell a native file from text, such
    // as the format the user chose), and that row's reader reads on from the
    // same stream, so a pipe serves as well as a file. Yuma text is read block by
    // block; the result says whether and where the reading stopped early. A
    // damaged native file merges the almanacs read completely before the
    // fault and says so; one whose reading fails (ReadFailed) merges nothing.
    // Never shows anything: the result carries kind, counts and faults.
    // name: what the result's messages call the input (its path).
    ImportResult ImportStream(std::istream &in, const std::string &name,
                              AlmanacFileKind ifUnclear = AlmanacFileKind::Yuma);
    // The two halves of ImportStream. ReadImport reads the input as ImportStream does and
    // touches no document nor any other shared state (weeks are widened as they are merged),
    // so it may run on any thread; MergeImport merges what it read into the store as
    // ImportStream does and returns the whole result.
    static ImportBatch ReadImport(std::istream &in, const std::string &name,
                                  AlmanacFileKind ifUnclear = AlmanacFileKind::Yuma);
    ImportResult MergeImport(ImportBatch batch);

    // ---- the prediction run ----
    // Picks the group nearest the middle of the window, runs the forecast of
    // that group's satellites over the window's steps (RunPrediction,
    // core/prediction.h) and stores m_epochs, the tracks of that group,
    // m_nAlmanacTime and m_nSatsSeen, then the good windows of m_thresholds in
    // m_windows. A satellite counts when it stands above both the cut-off and
    // m_mask. Does nothing while the host is not ready. What it has to say about
    // the data (no almanac, the one-month warning, stale records) it keeps in
    // Notices and never shows: the front ends read them after the run. When the
    // store is empty or no group lies within kGroupLimit of the middle of the
    // window, the results are emptied (there is nothing to forecast from) and
    // FarAlmanacText says why.
    void ComputePlan();
    // The warnings of the last run about its data, UTF-8, one text each, in the order the
    // run found them: kNoAlmanacText, FarAlmanacText, kOldAlmanacText, kNoSatelliteText,
    // TooFarText, FailedText or StaleText, each in the language of the texts. Empty after a run
    // without any, and whenever the results are emptied without a run (New).
    const std::vector<std::string> &Notices() const { return m_notices; }
    // The GPS seconds of the window's steps: from the start (UTC, leap seconds included)
    // every m_nStep seconds to the end.
    std::vector<std::int32_t> StepTimes() const;
    // The stale-data warning's text (UTF-8): the satellites and their ages.
    static std::string StaleText(const std::vector<std::pair<SatId, double>> &stale);
    // The notice of the satellites left out of some steps for want of a record near enough
    // (UTF-8): the satellites and the ages of their nearest records.
    static std::string TooFarText(const std::vector<std::pair<SatId, double>> &tooFar);
    // The notice of the satellites whose orbit could not be worked out from some step on
    // (UTF-8): each with that step (UTC) and the reason.
    static std::string FailedText(const std::vector<OrbitFailure> &failed);

    // The reference time of the group nearest the middle of the window when
    // the store holds GPS almanacs only, but none within kGroupLimit of it
    // [GPS s]; nothing otherwise (an empty store, a group near enough, other
    // kinds of record).
    std::optional<std::int32_t> FarAlmanacTime() const;
    // What the program says when no group is near enough: the window, and the
    // date (UTC) of the nearest group, groupTime [GPS s].
    static std::string FarAlmanacText(std::int32_t groupTime);

private:
    // Sorts a store whose keys were set from outside (a file written elsewhere, a new
    // week reference) back into key order, stably; a later duplicate is deleted.
    void RestoreStoreOrder();
    // Empties the results of the last run.
    void ClearResults();
    // The group nearest the middle of the window, and its distance from it [s].
    std::optional<std::pair<std::int32_t, std::int64_t>> NearestGroup() const;
    // The merge of every kind but native and Yuma (plan/recordstore.cpp): merges what the
    // reader table's row read, filling the result.
    ImportResult MergeRecords(ImportBatch batch);
    // Gives the element sets without an id the one m_catalog lists for their number.
    void IdentifyElementSets();
    // ComputePlan for a store with more than GPS almanacs (plan/recordstore.cpp): every
    // satellite of the chosen systems, each step from the record that predicts it best.
    void ComputeMixedPlan();
    // RunPrediction of satellites from site at times, through m_pPositionCache when there
    // is one; key: what the satellites' records were chosen by (PositionTable::m_nKey).
    PredictionResult Predict(std::span<const ForecastSatellite> satellites,
                             const ObservationSite &site, const std::vector<std::int32_t> &times,
                             std::int64_t key);
    // The store's part of MergeAlmanacs: the week rule for each, then the batch
    // sorted by key (stably) and merged with the store in one pass; a key the store
    // or an earlier almanac of the batch holds is refused. Returns the number taken.
    std::size_t TakeBatch(AlmanacList &batch);
    void Message(std::string_view text, MessageKind kind);
    int Ready() const;

    // Appends a warning of the run to m_notices.
    void Notice(std::string text);

    std::vector<std::string> m_notices; // see Notices
    int m_nWeekReference = 0;           // see WeekReference; set by SetPlan
    IDocHost *m_pHost = nullptr;
    FileLayer *m_pFiles = nullptr;
    std::vector<IDocView *> m_views;
    std::string m_strPathName;
    bool m_bModified = false;
};

// Counts every almanac of batch in result's m_counts, by its system.
void CountAlmanacs(ImportResult &result, const CRuZideDoc::AlmanacList &batch);
