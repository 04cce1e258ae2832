#pragma once
// The reading half of the import of a file, away from the document: through a file
// layer, piece by piece, saying how far it got and stopping when told to, so that it can
// run on a thread of its own while the document's thread goes on.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "plan/importresult.h"
#include "plan/ruzidedoc.h"

class FileLayer;

// Bytes read from the input at a time.
inline constexpr std::size_t kImportPiece = std::size_t{256} * 1024;

// How far the reading has got: done bytes of total (-1: the input has no length, as a
// pipe). Returns false to stop the reading there.
using ReadProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

// What ReadImportFile read.
struct ImportRead {
    ImportBatch m_batch; // for CRuZideDoc::MergeImport
    // The reading stopped because progress said so: m_batch holds what came before the
    // stop and is to be dropped, not merged.
    bool m_bStopped = false;
};

// Opens path through files and reads it as CRuZideDoc::ReadImport does (path is what the
// result's messages call it; ifUnclear as there), kImportPiece bytes at a time. Calls
// progress before each piece and once more at the end (done then the bytes read in
// all), on the calling thread; touches no document. A file that cannot be opened gives
// OpenFailed, as CRuZideDoc::ImportFile says it. A read that fails part-way gives
// ReadFailed with the error number and no records at all: what happened to come before
// the failure is an arbitrary part of the file, not what it holds.
ImportRead ReadImportFile(FileLayer &files, const std::string &path, AlmanacFileKind ifUnclear,
                          const ReadProgress &progress);

// File > Open's reading of a native or store file in the same way: CRuZideDoc::ReadDocument
// a piece at a time, for CRuZideDoc::AdoptDocument. A failure to open or read is in
// m_batch.m_result.m_file (OpenFailed, ReadFailed) as ReadImportFile gives it.
ImportRead ReadDocumentFile(FileLayer &files, const std::string &path,
                            const ReadProgress &progress);
