#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>

// Raised by an archive when it cannot deliver what was asked for.
class CArchiveException : public std::exception {
public:
    enum Cause {
        generic,     // any other fault
        endOfFile,   // the data ended before the requested bytes
        badIndex,    // a tag or reference that does not fit the data read so far
        badClass,    // a class name that is not known
        badSchema,   // a schema number that cannot be read
        writeFailed, // the bytes could not be written
    };

    // Words the cause in the user's language (core/text/texts.h) as it is raised, so that what()
    // reads in that language wherever the exception is caught.
    explicit CArchiveException(Cause cause);
    const char *what() const noexcept override;

    Cause m_cause;

private:
    char m_szWhat[128]; // UTF-8, NUL-terminated: copying it cannot throw
};

// A stream of little-endian bytes that objects store themselves into or load themselves
// from. The native almanac file implements it; each object's Serialize speaks only to it.
class CArchive {
public:
    virtual ~CArchive() = default;

    // True when objects write themselves into the archive, false when they load.
    virtual bool IsStoring() const = 0;
    bool IsLoading() const { return !IsStoring(); }

    // Appends count bytes. May throw CArchiveException(writeFailed).
    virtual void Write(const void *data, std::size_t count) = 0;
    // Fills exactly count bytes; throws CArchiveException(endOfFile) on a short read.
    virtual void Read(void *data, std::size_t count) = 0;
    // The schema number stored with the object being loaded (0xFFFFFFFF when unknown).
    virtual unsigned GetObjectSchema() = 0;

    void WriteU8(std::uint8_t v) { Write(&v, 1); }
    void WriteU16(std::uint16_t v) {
        const unsigned char b[2] = {static_cast<unsigned char>(v),
                                    static_cast<unsigned char>(v >> 8)};
        Write(b, 2);
    }
    void WriteU32(std::uint32_t v) {
        const unsigned char b[4] = {
            static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
            static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        Write(b, 4);
    }
    void WriteI32(std::int32_t v) { WriteU32(static_cast<std::uint32_t>(v)); }
    // Writes the raw IEEE 754 bit pattern of v.
    void WriteF32(float v) { WriteU32(std::bit_cast<std::uint32_t>(v)); }

    std::uint8_t ReadU8() {
        std::uint8_t v;
        Read(&v, 1);
        return v;
    }
    std::uint16_t ReadU16() {
        unsigned char b[2];
        Read(b, 2);
        return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    }
    std::uint32_t ReadU32() {
        unsigned char b[4];
        Read(b, 4);
        return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
               (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    }
    std::int32_t ReadI32() { return static_cast<std::int32_t>(ReadU32()); }
    // Reads a raw IEEE 754 bit pattern, bit for bit.
    float ReadF32() { return std::bit_cast<float>(ReadU32()); }
};
