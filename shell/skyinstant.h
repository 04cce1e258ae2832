#pragma once
// The instant the pages share: the step of the last forecast the sky plot shows and the time
// charts mark, and how much of each track the sky plot draws round it. It outlives the page
// views (which are made anew at every switch of page), so every page shows the same instant.
// Playing moves it on through the window on a timer that runs only while playing.

#include <QObject>
#include <QTimer>

#include <cstddef>
#include <cstdint>
#include <optional>

class CRuZideDoc;

class CSkyInstant : public QObject {
    Q_OBJECT
public:
    //! doc must outlive the instant.
    explicit CSkyInstant(const CRuZideDoc &doc, QObject *parent = nullptr);

    //! The span the sky plot draws each track over, before and after the instant [s]; kWhole
    //! for every track over the whole window without an instant (the plot as it always was).
    static constexpr int kWhole = -1;
    //! The span chosen, or as the store suggests while none is: the whole window for a store
    //! of GPS almanacs alone, an hour for any other.
    int Span() const;
    //! Chooses the span (kWhole, 0 or more seconds); nothing: as the store suggests.
    void SetSpan(std::optional<int> seconds);
    //! The sky plot shows the instant (the span is not the whole window).
    bool AtInstant() const { return Span() != kWhole; }
    //! The time charts mark the instant: the sky plot shows it, or it has been set (a click on
    //! a time chart, the slider, a key).
    bool Marked() const { return AtInstant() || m_bSet; }

    //! The step shown: the one nearest the instant set, the first one before any is set;
    //! nothing while the forecast has no steps.
    std::optional<std::size_t> Step() const;
    //! Its time [GPS s].
    std::optional<std::int32_t> Time() const;
    //! Sets the instant to step k (clamped to the steps there are).
    void SetStep(std::size_t k);
    //! Sets it to the step nearest t [GPS s].
    void SetTime(std::int32_t t);
    //! Moves it by n steps, stopping at the first and the last.
    void StepBy(std::ptrdiff_t n);
    //! Moves it by a time [s], in whole steps (at least one), stopping at the ends.
    void StepByTime(std::int32_t seconds);

    //! Plays through the window from the instant on (from the start when at the end), or
    //! stops. The timer runs only while playing and stops at the last step.
    void SetPlaying(bool playing);
    bool Playing() const { return m_timer.isActive(); }

signals:
    //! The step shown, the span or the playing changed.
    void Changed();

private:
    void Advance();

    const CRuZideDoc &m_doc;
    std::optional<std::int32_t> m_time; //!< the instant set [GPS s]
    bool m_bSet = false;
    std::optional<int> m_span;
    QTimer m_timer{this};
};
