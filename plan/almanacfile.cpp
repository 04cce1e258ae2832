#include "plan/almanacfile.h"

#include "plan/storefile.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <set>
#include <string>

#include "core/archive.h"

namespace {

constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
constexpr std::uint32_t kBigClassTag = 0x80000000u;
constexpr std::size_t kMaxNameLength = 64; // names of this length or more are refused
constexpr char kClassName[] = "CAlmanac";
constexpr std::uint16_t kFirstClassNumber = 1;

class ByteSinkArchive final : public CArchive {
public:
    explicit ByteSinkArchive(std::vector<std::uint8_t> &bytes) : m_bytes(bytes) {}
    bool IsStoring() const override { return true; }
    void Write(const void *data, std::size_t count) override {
        // Byte by byte: the range insert makes g++ 12 at -O3 warn of an overflow that
        // cannot happen. The file is small; the cost does not show.
        const auto *p = static_cast<const std::uint8_t *>(data);
        for (std::size_t i = 0; i < count; ++i)
            m_bytes.push_back(p[i]);
    }
    void Read(void *, std::size_t) override { throw CArchiveException(CArchiveException::generic); }
    unsigned GetObjectSchema() override { return CAlmanac::kSchema; }

private:
    std::vector<std::uint8_t> &m_bytes;
};

class StreamArchive final : public CArchive {
public:
    explicit StreamArchive(std::istream &in) : m_in(in) {}
    bool IsStoring() const override { return false; }
    void Write(const void *, std::size_t) override {
        throw CArchiveException(CArchiveException::writeFailed);
    }
    void Read(void *data, std::size_t count) override {
        m_in.read(static_cast<char *>(data), static_cast<std::streamsize>(count));
        const auto got = static_cast<std::size_t>(m_in.gcount());
        m_nOffset += got;
        if (got != count)
            throw CArchiveException(CArchiveException::endOfFile);
    }
    // Schema numbers other than 1 are refused before a record is read.
    unsigned GetObjectSchema() override { return CAlmanac::kSchema; }

    std::uint64_t Offset() const { return m_nOffset; }

private:
    std::istream &m_in;
    std::uint64_t m_nOffset = 0;
};

} // namespace

std::vector<std::uint8_t> WriteAlmanacFile(const RecordStore::AlmanacList &almanacs) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(almanacs.size() * (2 + CAlmanac::kRecordSize) + 16);
    ByteSinkArchive ar(bytes);
    const auto n = almanacs.size();
    if (n < 0xFFFF) {
        ar.WriteU16(static_cast<std::uint16_t>(n));
    } else {
        ar.WriteU16(0xFFFF);
        ar.WriteU32(static_cast<std::uint32_t>(n));
    }
    bool first = true;
    for (const auto &a : almanacs) {
        if (first) {
            ar.WriteU16(kNewClassTag);
            ar.WriteU16(static_cast<std::uint16_t>(CAlmanac::kSchema));
            ar.WriteU16(static_cast<std::uint16_t>(std::strlen(kClassName)));
            ar.Write(kClassName, std::strlen(kClassName));
            first = false;
        } else {
            ar.WriteU16(static_cast<std::uint16_t>(kClassTag | kFirstClassNumber));
        }
        a->Serialize(ar);
    }
    return bytes;
}

FileResult ReadAlmanacFile(std::istream &in, RecordStore::AlmanacList &out) {
    FileResult result;
    StreamArchive ar(in);
    const std::size_t before = out.size();
    std::uint64_t elementStart = 0;

    auto damaged = [&](ArchiveFault fault) {
        result.m_status = FileStatus::Damaged;
        result.m_fault = fault;
        result.m_nOffset = elementStart;
        result.m_nRecordsComplete = out.size() - before;
        return result;
    };

    if (in.peek() == std::istream::traits_type::eof()) {
        if (in.bad()) {
            result.m_status = FileStatus::ReadFailed;
            result.m_nErrno = errno;
        }
        return result; // a zero-length file is an empty store
    }

    // Map numbers count classes and objects together from 1 on; only the
    // numbers given to class entries may be named by a new-object tag.
    std::uint64_t nextMapNumber = 1;
    std::set<std::uint64_t> classNumbers;

    try {
        std::uint64_t count = ar.ReadU16();
        if (count == 0xFFFF)
            count = ar.ReadU32();
        result.m_nRecordsExpected = count;

        for (std::uint64_t i = 0; i < count; ++i) {
            elementStart = ar.Offset();
            const std::uint16_t tag = ar.ReadU16();
            // Whatever the program writes starts with the class entry.
            if (i == 0 && tag != kNewClassTag)
                return damaged(ArchiveFault::NotAlmanacFile);
            std::uint64_t classNumber = 0;
            if (tag == kNewClassTag) {
                const unsigned schema = ar.ReadU16();
                const std::size_t length = ar.ReadU16();
                if (length >= kMaxNameLength)
                    return damaged(ArchiveFault::NameTooLong);
                char name[kMaxNameLength] = {};
                ar.Read(name, length);
                if (std::string(name, length) != kClassName)
                    return damaged(ArchiveFault::UnknownClass);
                if (schema != CAlmanac::kSchema) {
                    result.m_nSchema = schema;
                    return damaged(ArchiveFault::BadSchema);
                }
                classNumber = nextMapNumber++;
                classNumbers.insert(classNumber);
            } else if (tag == kBigObjectTag) {
                const std::uint32_t value = ar.ReadU32();
                if (value == 0)
                    return damaged(ArchiveFault::NullElement);
                if (!(value & kBigClassTag))
                    return damaged(ArchiveFault::ObjectReference);
                classNumber = value & ~kBigClassTag;
            } else if (tag & kClassTag) {
                classNumber = tag & ~kClassTag;
            } else if (tag == 0) {
                return damaged(ArchiveFault::NullElement);
            } else {
                return damaged(ArchiveFault::ObjectReference);
            }
            if (!classNumbers.contains(classNumber))
                return damaged(ArchiveFault::BadClassNumber);
            ++nextMapNumber; // the object's own map number

            auto almanac = std::make_unique<CAlmanac>();
            almanac->Serialize(ar);
            // A record of no orbit would give NaN tracks, one of a wrapped time a confident
            // forecast for another year (one bit flipped is enough).
            switch (almanac->Fault()) {
            case AlmanacFault::None:
                break;
            case AlmanacFault::NotFinite:
                return damaged(ArchiveFault::NotFiniteValue);
            case AlmanacFault::Eccentricity:
                return damaged(ArchiveFault::ImpossibleEccentricity);
            case AlmanacFault::Orbit:
                return damaged(ArchiveFault::ImpossibleOrbit);
            case AlmanacFault::Time:
                return damaged(ArchiveFault::ImpossibleTime);
            }
            out.push_back(std::move(almanac));
        }
        // The count is the only length the format has: anything after the records it gives
        // (a count flipped to one less, bytes appended, an endless run of zeros) is damage.
        elementStart = ar.Offset();
        if (in.peek() != std::istream::traits_type::eof())
            return damaged(ArchiveFault::TrailingBytes);
        if (in.bad())
            throw CArchiveException(CArchiveException::endOfFile);
    } catch (const CArchiveException &) {
        if (in.bad()) {
            result.m_status = FileStatus::ReadFailed;
            result.m_nErrno = errno;
            result.m_nOffset = ar.Offset();
            result.m_nRecordsComplete = out.size() - before;
            return result;
        }
        return damaged(ArchiveFault::Truncated);
    } catch (const std::bad_alloc &) {
        result.m_status = FileStatus::ReadFailed;
        result.m_nErrno = ENOMEM;
        result.m_nOffset = ar.Offset();
        result.m_nRecordsComplete = out.size() - before;
    }
    return result;
}

bool LooksLikeAlmanacFile(const std::uint8_t *head, std::size_t size) {
    // Text never holds a NUL byte; every native file with a count below 256
    // has one in its second byte, and any other one starts with a class entry.
    for (std::size_t i = 0; i < size && i < 16; ++i)
        if (head[i] == 0)
            return true;
    const std::size_t tagAt = (size >= 2 && head[0] == 0xFF && head[1] == 0xFF) ? 6 : 2;
    return size >= tagAt + 2 && head[tagAt] == 0xFF && head[tagAt + 1] == 0xFF;
}

AlmanacFileKind KindOfHead(const std::uint8_t *head, std::size_t size, AlmanacFileKind ifUnclear) {
    // The store file's mark first, as Open tells it: a damaged store file may hold a NUL,
    // and must not be taken for a native file by the import while Open reads it as a store.
    if (LooksLikeStoreFile(std::string_view(reinterpret_cast<const char *>(head), size)))
        return AlmanacFileKind::Yuma; // text: the text kinds tell the store file
    if (LooksLikeAlmanacFile(head, size))
        return AlmanacFileKind::Native;
    const std::size_t tagEnd = (size >= 2 && head[0] == 0xFF && head[1] == 0xFF) ? 8 : 4;
    return size >= tagEnd ? AlmanacFileKind::Yuma : ifUnclear;
}
