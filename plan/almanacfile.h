#pragma once

#include <cstdint>
#include <istream>
#include <vector>

#include "plan/fileresult.h"
#include "plan/importresult.h"
#include "plan/recordstore.h"

// The native almanac file (".alm"): a count, then one element per almanac in
// the object-archive layout the program has always written:
//   count   u16 (or FF FF and a u32 when 65535 or more)
//   first   FF FF, schema 01 00, name length 08 00, "CAlmanac", 48-byte record
//   others  01 80 (another object of class 1), 48-byte record
// All integers little-endian; a store of N >= 1 almanacs takes 50 N + 14 bytes,
// an empty store the two bytes 00 00.

// The file's bytes for the almanacs in the given order.
std::vector<std::uint8_t> WriteAlmanacFile(const RecordStore::AlmanacList &almanacs);

// Reads a native file from in, appending every almanac read completely to
// out (which grows as records arrive: the stored count never sizes anything).
// A zero-length input is an empty store. Returns Ok, ReadFailed (the stream
// failed, or memory ran out), or Damaged with the fault, its byte offset and the number of
// records read completely before it. Besides a short file, these are faults:
// a first element that is no class entry (not a native file at all),
// a null element, a reference to an earlier object, a class other than
// "CAlmanac", a class name of 64 bytes or more, a schema other than 1, a
// new-object tag whose map number is not a class, a record that is no orbit
// or no time (CAlmanac::Fault; the fault names it), and any byte after the
// last element the count gives (TrailingBytes, at the first such byte: the
// file's length is exactly what its count says). The result's path is left
// empty.
FileResult ReadAlmanacFile(std::istream &in, RecordStore::AlmanacList &out);

// True when the first bytes look like a native file rather than text: a NUL
// byte among the first 16, or a count followed by a new-class tag.
// head: the first bytes of the file (16 when the file is that long).
bool LooksLikeAlmanacFile(const std::uint8_t *head, std::size_t size);

// The kind of almanac input its first bytes show (head as above): Native when
// LooksLikeAlmanacFile; Yuma when they do not and are enough to tell, that is
// when they reach past the place of the first class tag (4 bytes, or 8 after
// an FF FF count); unclear for less (an empty input, a few bytes of text or a
// native file cut within its first tag), where ifUnclear is taken.
AlmanacFileKind KindOfHead(const std::uint8_t *head, std::size_t size, AlmanacFileKind ifUnclear);
