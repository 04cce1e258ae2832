// A RINEX navigation file from anywhere: the reader gives records or a refusal naming a line
// of the input, never a crash; what it keeps is an orbit the models can take; and reading the
// same bytes through a pipe that hands out one byte at a time gives the same result.
// The seeds in fuzz/corpus/rinex/ are cut from tests/fixtures/gnss/rinex/ (sources and
// licences in its SOURCES.md); scripts/fuzz.sh adds the whole files.
#include "core/constants.h"
#include "core/formats/rinexnav.h"
#include "core/text/printable.h"
#include "fuzz/fuzzrows.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <streambuf>
#include <string>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

class TrickleBuffer : public std::streambuf {
public:
    explicit TrickleBuffer(const std::string &text) : m_text(text) {}

protected:
    int_type underflow() override {
        if (m_pos >= m_text.size())
            return traits_type::eof();
        char *p = m_text.data() + m_pos++;
        setg(p, p, p + 1);
        return traits_type::to_int_type(*p);
    }

private:
    std::string m_text;
    std::size_t m_pos = 0;
};

bool Finite(std::initializer_list<double> values) {
    for (const double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    std::istringstream in(text);
    const RinexNavResult r = ReadRinexNav(in, "fuzz");

    std::size_t lineEnds = 0;
    for (const char c : text)
        lineEnds += c == '\n' || c == '\r';
    Check(r.Ok() == !r.refusal);
    if (r.refusal) {
        const Refusal &refusal = *r.refusal;
        Check(refusal.line >= 1 && static_cast<std::size_t>(refusal.line) <= lineEnds + 1);
        // what the refusal quotes of the file is printable (core/text/printable.h): it reads
        // as itself
        Check(Printable(refusal.reason, refusal.reason.size()) == refusal.reason);
    }

    const double week = static_cast<double>(constants::kSecondsPerWeek);
    for (const BroadcastEphemeris &k : r.kepler) {
        Check(Finite({k.toc,      k.toe,    k.toeOfWeek, k.transmission, k.sqrtA,  k.e,
                      k.i0,       k.Omega0, k.omega,     k.M0,           k.deltaN, k.IDOT,
                      k.OmegaDot, k.Cuc,    k.Cus,       k.Crc,          k.Crs,    k.Cic,
                      k.Cis,      k.Adot,   k.deltaN0dot}));
        Check(k.e >= 0.0 && k.e < 1.0 && k.sqrtA * k.sqrtA >= constants::kWgs84A);
        Check(k.toeOfWeek >= 0.0 && k.toeOfWeek < week && std::abs(k.toe - k.toc) <= week / 2);
        Check(k.source.line >= 1 && k.source.file == "fuzz");
    }
    for (const GlonassEphemeris &g : r.glonass) {
        Check(Finite({g.tb, g.frameTime, g.x, g.y, g.z, g.vx, g.vy, g.vz, g.ax, g.ay, g.az}));
        Check(std::sqrt(g.x * g.x + g.y * g.y + g.z * g.z) >= constants::kWgs84A);
    }
    for (const RinexNote &note : r.notes)
        Check(note.count > 0 && note.firstLine >= 1);

    TrickleBuffer pipe(text);
    std::istream piped(&pipe);
    const RinexNavResult p = ReadRinexNav(piped, "fuzz");
    Check(p.fault == r.fault && p.refusal == r.refusal);
    Check(p.kepler.size() == r.kepler.size() && p.glonass.size() == r.glonass.size());
    Check(p.notes.size() == r.notes.size());

    fuzzrows::ReadThroughRows("fuzz_rinex", text);
    return 0;
}
