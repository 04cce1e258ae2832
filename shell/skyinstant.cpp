#include "shell/skyinstant.h"

#include "plan/ruzidedoc.h"
#include "views/inview.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {
// A frame of the playing every tenth of a second; the whole window plays in about half a
// minute, however many steps it has.
constexpr int kFrameMs = 100;
constexpr std::size_t kFrames = 300;
} // namespace

CSkyInstant::CSkyInstant(const CRuZideDoc &doc, QObject *parent) : QObject(parent), m_doc(doc) {
    m_timer.setInterval(kFrameMs);
    connect(&m_timer, &QTimer::timeout, this, &CSkyInstant::Advance);
}

int CSkyInstant::Span() const {
    if (m_span)
        return *m_span;
    return m_doc.GpsAlmanacsOnly() ? kWhole : 3600;
}

void CSkyInstant::SetSpan(std::optional<int> seconds) {
    if (seconds && *seconds < kWhole)
        seconds = kWhole;
    if (seconds == m_span)
        return;
    m_span = seconds;
    emit Changed();
}

std::optional<std::size_t> CSkyInstant::Step() const {
    if (m_doc.Result().m_epochs.empty())
        return std::nullopt;
    return m_time ? StepNearest(m_doc, *m_time) : std::optional<std::size_t>(0);
}

std::optional<std::int32_t> CSkyInstant::Time() const {
    const std::optional<std::size_t> k = Step();
    if (!k)
        return std::nullopt;
    return m_doc.Result().m_epochs[*k].m_time;
}

void CSkyInstant::SetStep(std::size_t k) {
    if (m_doc.Result().m_epochs.empty())
        return;
    k = std::min(k, m_doc.Result().m_epochs.size() - 1);
    const std::int32_t t = m_doc.Result().m_epochs[k].m_time;
    if (m_time == t && m_bSet)
        return;
    m_time = t;
    m_bSet = true;
    emit Changed();
}

void CSkyInstant::SetTime(std::int32_t t) {
    // the step nearest t, found as Step finds it
    const std::optional<std::int32_t> was = std::exchange(m_time, t);
    const std::optional<std::size_t> k = Step();
    m_time = was;
    if (k)
        SetStep(*k);
}

void CSkyInstant::StepBy(std::ptrdiff_t n) {
    const std::optional<std::size_t> k = Step();
    if (!k)
        return;
    const std::ptrdiff_t last = static_cast<std::ptrdiff_t>(m_doc.Result().m_epochs.size()) - 1;
    SetStep(static_cast<std::size_t>(
        std::clamp<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(*k) + n, 0, last)));
}

void CSkyInstant::StepByTime(std::int32_t seconds) {
    const std::int32_t step = std::max(1, m_doc.GetPlan().m_nStep);
    const std::int32_t steps = std::max<std::int32_t>(1, std::abs(seconds) / step);
    StepBy(seconds < 0 ? -steps : steps);
}

void CSkyInstant::SetPlaying(bool playing) {
    if (playing == Playing())
        return;
    if (playing) {
        if (m_doc.Result().m_epochs.size() < 2)
            return;
        if (Step() == m_doc.Result().m_epochs.size() - 1)
            SetStep(0);
        m_timer.start();
    } else {
        m_timer.stop();
    }
    emit Changed();
}

void CSkyInstant::Advance() {
    const std::size_t steps = m_doc.Result().m_epochs.size();
    const std::optional<std::size_t> k = Step();
    if (!k || *k + 1 >= steps) {
        SetPlaying(false);
        return;
    }
    SetStep(*k + std::max<std::size_t>(1, steps / kFrames));
    if (Step() == steps - 1)
        SetPlaying(false);
}
