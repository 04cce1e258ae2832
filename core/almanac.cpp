#include "core/almanac.h"

#include <atomic>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <string_view>

#include "core/archive.h"
#include "core/yumalinereader.h"

namespace {

constexpr std::int32_t kWeekSeconds = 604800;
constexpr double kPi = 3.141592653589793;
constexpr double kGM = 3.986005e14;            // earth's gravitational constant [m^3/s^2]
constexpr double kOmegaEarth = 7.292115147e-5; // earth rotation rate [rad/s]
constexpr double kPointThreePi = 0.9424777960769379;

constexpr int kUnset = std::numeric_limits<int>::min();
std::atomic<int> g_nWeekReference{kUnset};

int ClockWeek() {
    using namespace std::chrono;
    constexpr sys_days gpsEpoch = year{1980} / January / 6;
    const auto elapsed = floor<seconds>(system_clock::now()) - gpsEpoch;
    return static_cast<int>(floor<weeks>(elapsed).count());
}

// Yuma values: what sscanf would take, but never a non-number.

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsBlankLine(std::string_view line) {
    for (char c : line)
        if (!IsBlank(c))
            return false;
    return true;
}

// Leading blanks and one '+' are skipped as scanf does; from_chars takes the rest.
std::string_view NumberStart(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    if (i < text.size() && text[i] == '+') {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            return {};
    }
    return text.substr(i);
}

bool ParseDouble(std::string_view text, double &value) {
    const std::string_view s = NumberStart(text);
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    (void)ptr;
    if (ec != std::errc() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool ParseInteger(std::string_view text, std::int64_t &value) {
    const std::string_view s = NumberStart(text);
    std::int64_t v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    (void)ptr;
    if (ec != std::errc())
        return false;
    value = v;
    return true;
}

bool ToFloat(double x, float &out) {
    if (!(std::fabs(x) <= std::numeric_limits<float>::max()))
        return false;
    out = static_cast<float>(x);
    return true;
}

enum class Field {
    prn,
    health,
    ecc,
    toa,
    inclination,
    omegaDot,
    sqrtA,
    omega0,
    omega,
    m0,
    af0,
    af1,
    week
};

constexpr Field kKeyLines[] = {Field::prn,         Field::health,   Field::ecc,   Field::toa,
                               Field::inclination, Field::omegaDot, Field::sqrtA, Field::omega0,
                               Field::omega,       Field::m0,       Field::af0,   Field::af1,
                               Field::week};

} // namespace

void SetWeekReference(int fullWeek) {
    g_nWeekReference.store(fullWeek, std::memory_order_relaxed);
}

int WeekReference() {
    int r = g_nWeekReference.load(std::memory_order_relaxed);
    if (r == kUnset) {
        int expected = kUnset;
        r = ClockWeek();
        if (!g_nWeekReference.compare_exchange_strong(expected, r, std::memory_order_relaxed))
            r = expected;
    }
    return r;
}

std::int32_t WidenWeek(std::int32_t week, int reference) {
    if (week < 0 || week >= 1024)
        return week;
    // smallest week + 1024 k that is not below reference - 512
    const std::int64_t low = std::int64_t{reference} - 512;
    const std::int64_t gap = low - week;
    const std::int64_t k = gap <= 0 ? -((-gap) / 1024) : (gap + 1023) / 1024;
    const std::int64_t widened = week + 1024 * k;
    // A week before the GPS epoch, or beyond a 32-bit week, cannot be meant.
    if (widened < 0 || widened > std::numeric_limits<std::int32_t>::max())
        return week;
    return static_cast<std::int32_t>(widened);
}

std::int32_t CAlmanac::GpsTime() {
    if (m_week >= 0 && m_week < 1024)
        m_week = WidenWeek(m_week, WeekReference());
    // Wider arithmetic, then the 32-bit value the rest of the program keeps.
    return static_cast<std::int32_t>(std::int64_t{m_week} * kWeekSeconds + m_toa);
}

std::int64_t CAlmanac::SortKey() {
    if (m_week >= 0 && m_week < 1024)
        m_week = WidenWeek(m_week, WeekReference());
    return (std::int64_t{m_week} * kWeekSeconds + std::int64_t{m_toa}) * 256 + std::int64_t{m_prn};
}

std::string CAlmanac::HealthText() const {
    return m_health == 0 ? std::string("可用") : std::string();
}

bool CAlmanac::ReadYuma(YumaLineReader &reader) {
    m_reserved1 = 0;
    m_reserved2 = 0;
    std::string_view line;
    // Real files carry blank lines before the first block and between blocks.
    do {
        if (!reader.ReadLine(line))
            return false;
    } while (IsBlankLine(line));

    for (const Field field : kKeyLines) {
        if (!reader.ReadLine(line))
            return false;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            return false;
        const std::string_view text = line.substr(colon + 1);
        std::int64_t i = 0;
        double x = 0.0;
        switch (field) {
        case Field::prn:
        case Field::health:
            if (!ParseInteger(text, i) || i < std::numeric_limits<std::int16_t>::min() ||
                i > std::numeric_limits<std::int16_t>::max())
                return false;
            // a 16-bit value of which the low 8 bits are kept
            (field == Field::prn ? m_prn : m_health) = static_cast<std::uint8_t>(i & 0xFF);
            break;
        case Field::week:
            if (!ParseInteger(text, i) || i < std::numeric_limits<std::int32_t>::min() ||
                i > std::numeric_limits<std::int32_t>::max())
                return false;
            m_week = static_cast<std::int32_t>(i);
            break;
        case Field::toa:
            if (!ParseDouble(text, x))
                return false;
            x = std::trunc(x);
            if (x < std::numeric_limits<std::int32_t>::min() ||
                x > std::numeric_limits<std::int32_t>::max())
                return false;
            m_toa = static_cast<std::int32_t>(x);
            break;
        default: {
            if (!ParseDouble(text, x))
                return false;
            float *target = nullptr;
            double value = x;
            switch (field) {
            case Field::ecc:
                target = &m_ecc;
                break;
            case Field::inclination:
                target = &m_deltaI;
                value = x / kPi - 0.3;
                break;
            case Field::omegaDot:
                target = &m_omegaDot;
                value = x / kPi;
                break;
            case Field::sqrtA:
                target = &m_sqrtA;
                break;
            case Field::omega0:
                target = &m_omega0;
                value = x / kPi;
                break;
            case Field::omega:
                target = &m_omega;
                value = x / kPi;
                break;
            case Field::m0:
                target = &m_m0;
                value = x / kPi;
                break;
            case Field::af0:
                target = &m_af0;
                break;
            case Field::af1:
                target = &m_af1;
                break;
            default:
                return false;
            }
            if (!ToFloat(value, *target))
                return false;
            break;
        }
        }
    }
    reader.ReadLine(line); // the separator, absent at the very end of some files
    return true;
}

const CAlmanac::OrbitTerms &CAlmanac::RefreshTerms() const {
    const auto sqrtABits = std::bit_cast<std::uint32_t>(m_sqrtA);
    const auto eccBits = std::bit_cast<std::uint32_t>(m_ecc);
    const auto deltaIBits = std::bit_cast<std::uint32_t>(m_deltaI);
    const double sqrtA = m_sqrtA;
    const double e = m_ecc;
    OrbitTerms t;
    t.sqrtA = sqrtABits;
    t.ecc = eccBits;
    t.deltaI = deltaIBits;
    t.valid = true;
    // semi-major axis and mean motion
    t.a = sqrtA * sqrtA;
    t.n = std::sqrt(kGM / (t.a * t.a * t.a));
    t.anomalyFactor = std::sqrt((1.0 + e) / (1.0 - e));
    // inclination
    const double incl = static_cast<double>(m_deltaI) * kPi + kPointThreePi;
    t.cosIncl = std::cos(incl);
    t.sinIncl = std::sin(incl);
    m_terms = t;
    return m_terms;
}

SpaceVector CAlmanac::SatPosition(std::int32_t t) const {
    const OrbitTerms &terms = Terms();
    const double e = m_ecc;
    // time from the reference time, wrapped once each way into the week around it
    double tk =
        static_cast<double>(std::int64_t{t} - (std::int64_t{m_week} * kWeekSeconds + m_toa));
    if (tk > 302400.0)
        tk -= 604800.0;
    if (tk < -302400.0)
        tk += 604800.0;
    // mean anomaly
    const double m = static_cast<double>(m_m0) * kPi + terms.n * tk;
    // eccentric anomaly: twelve fixed-point steps; once a step changes no bit, the rest
    // would not either
    double ecc = m;
    for (int k = 0; k < 12; ++k) {
        const double next = m + e * std::sin(ecc);
        if (std::bit_cast<std::uint64_t>(next) == std::bit_cast<std::uint64_t>(ecc))
            break;
        ecc = next;
    }
    // true anomaly, argument of latitude, radius
    const double nu = 2.0 * std::atan(terms.anomalyFactor * std::tan(ecc / 2.0));
    const double u = static_cast<double>(m_omega) * kPi + nu;
    const double r = terms.a * (1.0 - e * std::cos(ecc));
    // position in the orbital plane
    const double xp = r * std::cos(u);
    const double yp = r * std::sin(u);
    // earth-fixed longitude of the ascending node
    const double node = static_cast<double>(m_omega0) * kPi +
                        (static_cast<double>(m_omegaDot) * kPi - kOmegaEarth) * tk -
                        kOmegaEarth * static_cast<double>(m_toa);
    const double cosNode = std::cos(node);
    const double sinNode = std::sin(node);
    return SpaceVector(xp * cosNode - yp * terms.cosIncl * sinNode,
                       xp * sinNode + yp * terms.cosIncl * cosNode, yp * terms.sinIncl);
}

SpaceVector CAlmanac::UnitLineOfSight(const SpaceVector &satellite, const SpaceVector &site) {
    const SpaceVector d = satellite - site;
    const double length = d.Length();
    return SpaceVector(d.x / length, d.y / length, d.z / length);
}

void CAlmanac::Serialize(CArchive &ar) {
    if (ar.IsStoring()) {
        ar.WriteU8(m_prn);
        ar.WriteI32(m_week);
        ar.WriteI32(m_toa);
        ar.WriteU8(m_health);
        ar.WriteU8(m_reserved1);
        ar.WriteU8(m_reserved2);
        ar.WriteF32(m_af1);
        ar.WriteF32(m_af0);
        ar.WriteF32(m_sqrtA);
        ar.WriteF32(m_ecc);
        ar.WriteF32(m_m0);
        ar.WriteF32(m_omega0);
        ar.WriteF32(m_omega);
        ar.WriteF32(m_deltaI);
        ar.WriteF32(m_omegaDot);
        return;
    }
    m_track.clear();
    if (ar.GetObjectSchema() != kSchema)
        return;
    // Read into a copy so that a record cut short leaves this one as it was.
    CAlmanac r;
    r.m_prn = ar.ReadU8();
    r.m_week = ar.ReadI32();
    r.m_toa = ar.ReadI32();
    r.m_health = ar.ReadU8();
    r.m_reserved1 = ar.ReadU8();
    r.m_reserved2 = ar.ReadU8();
    r.m_af1 = ar.ReadF32();
    r.m_af0 = ar.ReadF32();
    r.m_sqrtA = ar.ReadF32();
    r.m_ecc = ar.ReadF32();
    r.m_m0 = ar.ReadF32();
    r.m_omega0 = ar.ReadF32();
    r.m_omega = ar.ReadF32();
    r.m_deltaI = ar.ReadF32();
    r.m_omegaDot = ar.ReadF32();
    *this = r;
}
