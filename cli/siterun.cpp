#include "cli/siterun.h"

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "cli/csvtables.h"
#include "plan/ruzidedoc.h"

namespace {

// A document with the model's records and run settings, for one worker, made on the calling
// thread. Its records are copies of the model's, already widened: every site has the
// model's window, so the worker's week reference is the model's too. Every worker's
// document shares cache: the satellites' positions of a step do not depend on the site,
// so they are computed once for all the sites whose steps and satellites are the same.
std::unique_ptr<CRuZideDoc> WorkerCopy(const CRuZideDoc &model, const PlanValues &plan,
                                       const std::shared_ptr<PositionCache> &cache) {
    auto doc = std::make_unique<CRuZideDoc>(nullptr);
    doc->SetPlan(plan);
    doc->CopyRecordsFrom(model);
    doc->m_nStep = model.m_nStep;
    doc->m_mask = model.m_mask;
    doc->m_thresholds = model.m_thresholds;
    doc->m_pPositionCache = cache;
    return doc;
}

} // namespace

int ForecastSites(const CRuZideDoc &model, std::span<const PlanValues> plans,
                  std::span<const std::string> prefixes, bool epochs, bool tracks, unsigned threads,
                  const std::function<int(std::size_t, const SiteTables &)> &emit) {
    const std::size_t n = plans.size();
    if (n == 0)
        return 0;
    threads = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(n)));
    // Sites may run ahead of the writing by this many; their tables wait in these slots.
    const std::size_t window = 2 * static_cast<std::size_t>(threads);

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::optional<SiteTables>> slots(window);
    std::size_t next = 0;    // the next site to start
    std::size_t written = 0; // sites handed to emit
    bool stop = false;
    std::exception_ptr failure; // what a worker threw (memory running out)

    auto work = [&](CRuZideDoc &doc) {
        for (;;) {
            std::size_t i = 0;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return stop || next >= n || next < written + window; });
                if (stop || next >= n)
                    return;
                i = next++;
            }
            SiteTables tables;
            try {
                PlanValues plan = plans[i];
                doc.SetPlan(plan);
                doc.ComputePlan();
                if (epochs)
                    tables.m_strEpochs = EpochsRows(doc, prefixes[i]);
                if (tracks)
                    tables.m_strTracks = TracksRows(doc, prefixes[i]);
            } catch (...) {
                std::lock_guard lock(mutex);
                if (!failure)
                    failure = std::current_exception();
                stop = true;
                changed.notify_all();
                return;
            }
            std::lock_guard lock(mutex);
            slots[i % window] = std::move(tables);
            changed.notify_all();
        }
    };

    const auto cache = std::make_shared<PositionCache>();
    std::vector<std::unique_ptr<CRuZideDoc>> docs;
    for (unsigned k = 0; k < threads; ++k)
        docs.push_back(WorkerCopy(model, plans[0], cache));
    std::vector<std::thread> workers;
    for (unsigned k = 0; k < threads; ++k)
        workers.emplace_back(work, std::ref(*docs[k]));

    int status = 0;
    while (written < n) {
        SiteTables tables;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return stop || slots[written % window].has_value(); });
            if (stop)
                break;
            tables = std::move(*slots[written % window]);
            slots[written % window].reset();
        }
        status = emit(written, tables);
        std::lock_guard lock(mutex);
        ++written;
        if (status != 0)
            stop = true;
        changed.notify_all();
        if (stop)
            break;
    }
    {
        std::lock_guard lock(mutex);
        stop = true;
        changed.notify_all();
    }
    for (std::thread &t : workers)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
    return status;
}
