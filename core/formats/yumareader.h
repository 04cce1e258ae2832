#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/refusal.h"
#include "core/orbits/almanac.h"

// The Yuma almanac reader: ReadYumaText reads a whole text, block by block with
// CAlmanac::ReadYuma (core/orbits/almanac.h), through the line reader below.

// Reads a text stream line by line the way a 100-byte line buffer does: one read takes
// the characters up to and including the next newline, but never more than 99 of them.
// A longer line is therefore delivered in pieces of 99 characters and a last piece.
// A carriage return not followed by a line feed ends a line too (files with CR-only line
// ends); carriage returns and every other byte are passed on as they are.
class YumaLineReader {
public:
    static constexpr std::size_t kBufferSize = 100;

    explicit YumaLineReader(std::istream &in) : m_in(in) {}
    YumaLineReader(const YumaLineReader &) = delete;
    YumaLineReader &operator=(const YumaLineReader &) = delete;

    // Reads the next piece into the reader's own buffer. Returns false, with line
    // empty, when the stream has nothing left. The view is valid until the next call;
    // like a C string, it ends at the first NUL byte of the piece. It keeps the newline.
    bool ReadLine(std::string_view &line);

    // 1-based number of the physical line on which the last piece read began; 0 before
    // the first read. A long line read in pieces counts once.
    // Counted in 64 bits: a stream may well hold more than 2^31 lines.
    std::int64_t LineNumber() const { return m_nLine; }

    // From now on, counts the physical lines after line `after` that hold a byte other than
    // the blanks space, tab, CR, FF, VT and the DOS end-of-file mark 0x1A (bytes after a NUL
    // count too); TextLines gives the count since the last call.
    void CountTextLinesAfter(std::int64_t after) {
        m_nCountAfter = after;
        m_nTextLines = 0;
    }
    int TextLines() const { return m_nTextLines; }

    // The line of the last block's header (CAlmanac::ReadYuma marks it), for the reader's
    // notes; 0 before.
    void MarkBlock() { m_nBlockLine = m_nLine; }
    std::int64_t BlockLine() const { return m_nBlockLine; }

private:
    std::istream &m_in;
    char m_buffer[kBufferSize] = {};
    std::int64_t m_nLine = 0;
    bool m_bAtLineStart = true;
    std::int64_t m_nCountAfter = 0;
    std::int64_t m_nBlockLine = 0;
    int m_nTextLines = 0;
    bool m_bLineHasText = false; // the current physical line has shown text
};

// What a whole Yuma text gave.
struct YumaText {
    std::vector<std::unique_ptr<CAlmanac>> m_almanacs; // the blocks read, in text order
    // Where and why the reading stopped on a block it could not read, when more than one
    // line of text follows the last block read (nothing, or one stray line such as a DOS
    // end-of-file mark, is what a text's real end leaves): the 1-based line at which it
    // stopped; none when the text was read to its end.
    std::optional<Refusal> m_stop;
    bool m_bReadFailed = false; // the stream reported a read error
    // Blocks read whole whose orbit is impossible for their system (core/orbits/orbitlimits.h),
    // passed over with the line of their header; the blocks after them are read on.
    std::vector<orbitlimits::PassedOver> m_passedOver;
};

// Reads blocks from in until one cannot be read (a block of an impossible orbit is read and
// passed over), then reads on to the end of the stream
// to tell a real end from a stop on damage. Reads the stream once, front to back, keeping
// nothing of it but the records (so it serves files, pipes and standard input alike); week
// numbers stay as the text gives them.
YumaText ReadYumaText(std::istream &in);

// Whether the first bytes of a text show Yuma blocks: a line that, after blanks, begins
// with the key "ID" and its colon (any case), as every block does. Not needed to read a
// text (the reader takes any text with key lines); it tells a damaged Yuma almanac from a
// text of some other kind when the reading found no block.
bool LooksLikeYuma(std::string_view head);
