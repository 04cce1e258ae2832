#pragma once
// The reader table: one row for each kind of orbit-data file the program reads, saying how
// its content is recognised, which reader reads it and which fuzz target feeds that reader
// arbitrary bytes. The import (CRuZideDoc::ReadImport: the import command, the command
// line's --almanac, a plan's record files), File > Open (CRuZideDoc::ReadDocument) and the
// fuzz targets all go through it; a new format is one row here and one reader.
//
// The table is in plan/ rather than beside the readers in core/formats/ because two of its
// kinds are the program's own files, whose readers give plan types: the native file
// (plan/almanacfile.h, a FileResult) and the store file (plan/storefile.h); and because a
// row reads into the import's batch. The recognisers and readers of the outside formats
// are core/formats/'s own, std-only functions.

#include <cstddef>
#include <istream>
#include <optional>
#include <span>
#include <string_view>

#include "core/formats/refusal.h"
#include "plan/importbatch.h"
#include "plan/importresult.h"

// Bytes of an input's front the rows are shown: the first 16 tell a native file from text,
// a few kilobytes one text from another. An input shorter than that is shown whole.
inline constexpr std::size_t kReaderHeadSize = 4096;

struct ReaderRow {
    AlmanacFileKind m_kind;
    // What the user knows the kind as (a source text for texts::Tr, context "ImportReport"),
    // for the import's report.
    const char *m_name;
    // Whether an input's first bytes (up to kReaderHeadSize) show this kind. The rows are
    // asked in table order and the first that says yes reads the input: the last row (Yuma)
    // says yes to any text, so that text of no other kind is read, and refused, as the Yuma
    // import always has.
    bool (*m_recognises)(std::string_view head);
    // The import's reading of this kind: reads the whole input (head is its first bytes, as
    // m_recognises saw them, and in gives them again) into batch, whose m_result's file path
    // names the input in records and messages: the records, the notes, a native file's damage
    // or a failed read in m_result.m_file, where a Yuma text stopped. Returns the refusal,
    // which ReadWithRow puts into the result: where and why the input was refused (of a RINEX
    // file the records before that line stay), or, line 0, that the input is of no kind the
    // program reads (m_result.m_kind is then None and nothing is kept).
    std::optional<Refusal> (*m_read)(std::istream &in, std::string_view head, ImportBatch &batch);
    // File > Open's reading of this kind as a whole document, in the same way but the
    // import's own rules (records named after the input, text of no kind told so); nullptr
    // for a kind Open does not read.
    std::optional<Refusal> (*m_open)(std::istream &in, ImportBatch &batch);
    // The fuzz/ target (fuzz/<name>.cpp) that reads arbitrary bytes through m_read.
    const char *m_fuzzTarget;
};

// Every row, in the order they are asked.
std::span<const ReaderRow> ReaderTable();

// The row of kind; nullptr for None.
const ReaderRow *RowOf(AlmanacFileKind kind);

// The row that reads an input whose first bytes are head: the first that recognises it, but
// for an input too short to tell a native file from text (an empty one, or a few bytes:
// KindOfHead, plan/almanacfile.h), the row of ifUnclear when it has one.
const ReaderRow &RecognisedRow(std::string_view head,
                               AlmanacFileKind ifUnclear = AlmanacFileKind::Yuma);

// Reads in with row's m_read into batch, as the import does: sets the result's kind to the
// row's and puts the refusal, if any, into the result (m_nRefusalLine, m_strRefusal).
void ReadWithRow(const ReaderRow &row, std::istream &in, std::string_view head, ImportBatch &batch);

// The row File > Open reads a document whose first bytes are head with: the first with an
// m_open that recognises it, else the native file's, whose reader says that what it was
// given is no native file.
const ReaderRow &DocumentRow(std::string_view head);

// Reads in with row's m_open into batch, as File > Open does: a refusal makes the result's
// file BadStore, its detail the line and the reason.
void OpenWithRow(const ReaderRow &row, std::istream &in, ImportBatch &batch);
