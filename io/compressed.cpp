#include "io/compressed.h"

#include <array>
#include <memory>

#include <archive.h>

#include "core/text/texts.h"

namespace {

struct ArchiveCloser {
    void operator()(archive *a) const { archive_read_free(a); }
};

Decompressed Refuse(std::string reason) {
    Decompressed d;
    d.refusal = std::move(reason);
    return d;
}

} // namespace

Compression CompressionOf(std::string_view head) {
    if (head.size() >= 2 && static_cast<unsigned char>(head[0]) == 0x1F) {
        if (static_cast<unsigned char>(head[1]) == 0x8B)
            return Compression::Gzip;
        if (static_cast<unsigned char>(head[1]) == 0x9D)
            return Compression::UnixCompress;
    }
    return Compression::None;
}

Decompressed Decompress(std::istream &in, std::size_t maxBytes) {
    // The packed input is held whole: it is at most as large as what it unpacks to.
    std::string packed;
    std::array<char, 65536> buffer{};
    while (in) {
        in.read(buffer.data(), buffer.size());
        packed.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
        if (packed.size() > maxBytes)
            return Refuse(texts::Tr("Compressed", "压缩文件太大"));
    }
    if (in.bad())
        return Refuse(texts::Tr("Compressed", "读取压缩文件时出错"));
    if (CompressionOf(packed) == Compression::None)
        return Refuse(texts::Tr("Compressed", "不是 gzip 或 compress (.Z) 压缩的文件"));

    std::unique_ptr<archive, ArchiveCloser> a(archive_read_new());
    archive_read_support_filter_gzip(a.get());
    archive_read_support_filter_compress(a.get());
    archive_read_support_format_raw(a.get());
    archive_entry *entry = nullptr;
    if (archive_read_open_memory(a.get(), packed.data(), packed.size()) != ARCHIVE_OK ||
        archive_read_next_header(a.get(), &entry) != ARCHIVE_OK)
        return Refuse(
            texts::Arg(texts::Tr("Compressed", "压缩文件已损坏：%1"),
                       {archive_error_string(a.get()) ? archive_error_string(a.get()) : ""}));
    Decompressed out;
    while (true) {
        const la_ssize_t got = archive_read_data(a.get(), buffer.data(), buffer.size());
        if (got == 0)
            break;
        if (got < 0)
            return Refuse(
                texts::Arg(texts::Tr("Compressed", "压缩文件已损坏：%1"),
                           {archive_error_string(a.get()) ? archive_error_string(a.get()) : ""}));
        if (out.bytes.size() + static_cast<std::size_t>(got) > maxBytes)
            return Refuse(texts::Arg(texts::Tr("Compressed", "解压后超过 %1 MB，不读取"),
                                     {std::to_string(maxBytes >> 20)}));
        out.bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
    return out;
}
