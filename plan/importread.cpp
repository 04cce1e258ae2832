#include "plan/importread.h"

#include <cerrno>
#include <istream>
#include <memory>
#include <streambuf>
#include <vector>

#include "plan/filelayer.h"

namespace {

// The input as a stream for the readers, filled a piece at a time from the file layer.
// Ends early, as at the end of the input, when progress says stop or a read fails.
class PieceStream final : public std::streambuf {
public:
    PieceStream(FileLayer::Input &input, std::int64_t total, const ReadProgress &progress)
        : m_input(input), m_nTotal(total), m_progress(progress), m_buffer(kImportPiece) {}

    std::int64_t Done() const { return m_nDone; }
    bool Stopped() const { return m_bStopped; }
    int Error() const { return m_nError; }
    // Tells progress where the reading ended; false when it says stop there.
    bool ReportEnd() {
        if (!m_bStopped && m_nError == 0 && m_progress && !m_progress(m_nDone, m_nTotal))
            m_bStopped = true;
        return !m_bStopped;
    }

protected:
    int_type underflow() override {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        if (m_bStopped || m_nError != 0 || m_bEnd)
            return traits_type::eof();
        if (m_progress && !m_progress(m_nDone, m_nTotal)) {
            m_bStopped = true;
            return traits_type::eof();
        }
        std::size_t got = 0;
        m_nError = m_input.Read(m_buffer.data(), m_buffer.size(), got);
        if (m_nError != 0 || got == 0) {
            m_bEnd = true;
            return traits_type::eof();
        }
        m_nDone += static_cast<std::int64_t>(got);
        setg(m_buffer.data(), m_buffer.data(), m_buffer.data() + got);
        return traits_type::to_int_type(*gptr());
    }

private:
    FileLayer::Input &m_input;
    const std::int64_t m_nTotal;
    const ReadProgress &m_progress;
    std::vector<char> m_buffer;
    std::int64_t m_nDone = 0;
    int m_nError = 0;
    bool m_bStopped = false;
    bool m_bEnd = false;
};

} // namespace

namespace {

// Opens path through files and reads it with read, a piece at a time (ReadImportFile).
ImportRead ReadInPieces(FileLayer &files, const std::string &path, const ReadProgress &progress,
                        const std::function<ImportBatch(std::istream &in)> &read) {
    ImportRead result;
    FileResult &file = result.m_batch.m_result.m_file;
    std::int64_t total = -1;
    int err = 0;
    const std::unique_ptr<FileLayer::Input> input = files.OpenInput(path, total, err);
    if (!input) {
        file.m_status = FileStatus::OpenFailed;
        file.m_strPath = path;
        file.m_nErrno = err != 0 ? err : EIO;
        return result;
    }
    PieceStream pieces(*input, total, progress);
    std::istream in(&pieces);
    result.m_batch = read(in);
    if (pieces.Error() != 0) {
        // Nothing of it, and none of what the readers made of its sudden end: the
        // failure is all there is to say.
        ImportBatch failed;
        failed.m_result.m_file.m_strPath = path;
        failed.m_result.m_file.m_status = FileStatus::ReadFailed;
        failed.m_result.m_file.m_nErrno = pieces.Error();
        result.m_batch = std::move(failed);
        return result;
    }
    result.m_bStopped = !pieces.ReportEnd();
    return result;
}

} // namespace

ImportRead ReadImportFile(FileLayer &files, const std::string &path, AlmanacFileKind ifUnclear,
                          const ReadProgress &progress) {
    return ReadInPieces(files, path, progress, [&](std::istream &in) {
        return CRuZideDoc::ReadImport(in, path, ifUnclear);
    });
}

ImportRead ReadDocumentFile(FileLayer &files, const std::string &path,
                            const ReadProgress &progress) {
    return ReadInPieces(files, path, progress,
                        [&](std::istream &in) { return CRuZideDoc::ReadDocument(in, path); });
}
