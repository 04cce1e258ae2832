#pragma once
// Long reads off the program's thread: a job runs on a thread of its own while the
// windows go on painting, and once it takes a while a progress dialog shows how far it
// has got and lets the user cancel it.

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "plan/importresult.h"
#include "plan/ruzidedoc.h"

class QWidget;

// How long a job runs before its progress dialog shows.
inline constexpr std::chrono::milliseconds kProgressDelay{500};

// What a job calls to say how far it has got: done units (bytes) of total (-1: not
// known, the dialog then shows that it is busy). Returns false once the user has
// cancelled: the job should then end soon, its result is dropped. Safe to call from the
// job's thread.
using ProgressReport = std::function<bool(std::int64_t done, std::int64_t total)>;
using ProgressJob = std::function<void(const ProgressReport &report)>;

// Runs job on a thread of its own and returns when it has ended. Meanwhile this thread
// goes on with its events (paints, timers); no input reaches the windows. Once the job
// has run for kProgressDelay, an application-modal progress dialog over parent shows
// label and the share of total done, and a Cancel button. The job must touch no widget
// and no document: whatever it makes, it keeps for the caller, who reads it after the
// return. Returns true when the job ran to its end without the user cancelling; false
// when the user cancelled (or the program's event loop was told to end meanwhile), after
// the job has seen that and ended. An exception the job throws is thrown again here.
// Called again while a job runs (from an event its wait lets through), it runs nothing and
// returns false.
bool RunWithProgress(QWidget *parent, const QString &label, const ProgressJob &job);

// The import command's reading: reads path (as the import command names it) through the
// document's file layer with ReadImportFile under RunWithProgress, the kind told by the
// content as CRuZideDoc::ImportFile tells it, then merges what was read into doc on this
// thread (CRuZideDoc::MergeImport) and returns the result, as ImportFile would. Nothing
// when the user cancelled: the document is then as it was.
std::optional<ImportResult> ImportWithProgress(CRuZideDoc &doc, QWidget *parent,
                                               const std::string &path);

// The document's forecast runner of the desktop program: each forecast on a thread of its
// own under RunWithProgress (over parent() at the time, labelled as a forecast, busy until
// it ends); Cancel drops the result. A forecast asked for while another job runs (from an
// event that job's wait let through) runs on this thread at once.
CRuZideDoc::ForecastRunner ForecastWithProgress(std::function<QWidget *()> parent);

// File > Open of a records file the same way: reads path (absolute) with ReadDocumentFile
// under RunWithProgress, then CRuZideDoc::AdoptDocument on this thread (which shows a
// refusal) and returns its result, as OnOpenDocument would. Nothing when the user
// cancelled: the document is then as it was.
std::optional<FileResult> OpenWithProgress(CRuZideDoc &doc, QWidget *parent,
                                           const std::string &path);
