/*
 * Simulates a hand drawing a gesture. PlanDrawing turns a list of directions into timed strokes,
 * using draws from the Dice it is given, and CursorPolls samples the hand on a fixed poll grid and
 * shifts the whole path onto the monitor. The hand's position at any time is the sum of every
 * stroke's displacement, each a minimum-jerk movement along a circular arc, plus a sine tremor on
 * each axis. Because displacements add, strokes that overlap in time on a blended corner mix their
 * headings. All randomness comes from the dice passed in, drawn in a fixed order, so the same dice
 * seed gives the same polls.
 */
#include "recognition/HumanHand.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fg::recognition {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kPollMs = 20;     // while the button is down
constexpr double kIdlePollMs = 60; // before: the press is seen within this time
constexpr double kMaxDriftDeg = 15;
constexpr double kMaxBendDeg = 10;
// Fitts' law, MT = a + b log2(D / 80 px): 200 ms at 80 px, 480 ms at 400 px.
constexpr double kFittsA = 200;
// With D = 400 px, log2(400 / 80) = log2 5, so the time is 200 + 280 = 480 ms; with D = 80 px the
// log term is 0, giving 200 ms.
const double kFittsB = 280 / std::log2(5.0);
constexpr double kDurationSpread = 0.1; // one movement to the next, either way
// These two-element arrays are the low and high bounds handed to dice.Between.
constexpr double kDwellMs[] = {40, 160};
constexpr double kBlendShare[] = {0.2, 0.5}; // of the stroke before, started early
constexpr double kStillAfterPressMs[] = {0, 60};
constexpr double kHoldBeforeReleaseMs[] = {20, 100};
constexpr double kTremorPx[] = {0.5, 2};
constexpr double kTremorHz[] = {8, 12};
constexpr int kEdgeMargin = 100; // pixels kept clear of every edge: no edge gestures here

// The minimum-jerk share of the way covered at share t of the time.
double MinimumJerk(double t) {
    // The clamp makes a stroke add nothing before its start and its full length after its end, so
    // HandAt can sum every stroke at any time. The curve is 10t³ − 15t⁴ + 6t⁵, which gives 0 at 0,
    // 0.5 at 0.5 and 1 at 1, with no speed or acceleration at either end.
    t = std::clamp(t, 0.0, 1.0);
    return t * t * t * (10 - 15 * t + 6 * t * t);
}

struct PointD {
    double x, y;
};

// How far the stroke has taken the hand at this time: an arc of constant curvature.
PointD Displacement(const HandStroke& s, double ms) {
    const double u = s.length * MinimumJerk((ms - s.startMs) / s.durationMs);
    const double bend = s.bendDeg * kPi / 180;
    // The arc starts half the bend before the heading, so its chord points along the heading. With
    // k = bend / length, the heading turns by the whole bend over the stroke; for example, 10°
    // over 200 px gives about 0.00087 rad per px.
    const double start = s.headingDeg * kPi / 180 - bend / 2;
    // A straight stroke is taken apart because the arc formula divides by k.
    if (std::abs(bend) < 1e-9) return {u * std::cos(start), u * std::sin(start)};
    const double k = bend / s.length;
    return {(std::sin(start + k * u) - std::sin(start)) / k,
            -(std::cos(start + k * u) - std::cos(start)) / k};
}

// Positions are relative to the press point. At 10 Hz the tremor's angle reaches π after 50 ms.
PointD HandAt(const Drawing& d, double ms) {
    PointD p{0, 0};
    for (const HandStroke& s : d.strokes) {
        const PointD q = Displacement(s, ms);
        p.x += q.x, p.y += q.y;
    }
    const double w = 2 * kPi * d.tremorHz * ms / 1000;
    p.x += d.tremorPx[0] * std::sin(w + d.tremorPhase[0]);
    p.y += d.tremorPx[1] * std::sin(w + d.tremorPhase[1]);
    return p;
}

} // namespace

Drawing PlanDrawing(const std::vector<MD>& strokes, Corner corner, const HandOptions& options,
                    Dice& dice) {
    Drawing d{};
    // The first stroke starts after the hand has stayed still for 0–60 ms after the press.
    double t = dice.Between(kStillAfterPressMs[0], kStillAfterPressMs[1]);
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        HandStroke s;
        s.lengthClass = static_cast<std::size_t>(
            dice.Between(0, static_cast<int>(std::size(kLengthClasses)) - 1));
        const LengthClass& size = kLengthClasses[s.lengthClass];
        // The drift goes to either side of the direction's angle because dice.Sign picks its sign.
        s.headingDeg = TMouseMovement::DirectionToAngle(strokes[i]) +
                       dice.Sign() * dice.Between(0.0, kMaxDriftDeg);
        s.bendDeg = dice.Between(-kMaxBendDeg, kMaxBendDeg);
        s.length = dice.Between(size.shortest, size.longest);
        // For example, 200 px gives 200 + 120.6 × log2 2.5 ≈ 359 ms before the ±10% spread.
        s.durationMs = (kFittsA + kFittsB * std::log2(s.length / 80)) *
                       dice.Between(1 - kDurationSpread, 1 + kDurationSpread);
        if (i > 0) {
            const HandStroke& before = d.strokes.back();
            const double overlapped = options.blendOfShorter
                                          ? std::min(before.durationMs, s.durationMs)
                                          : before.durationMs;
            // On entry t is the end of the stroke before. Dwell starts the next stroke 40–160 ms
            // later. Blend starts it early by a 20–50% share: with a 400 ms stroke before, a 200
            // ms stroke after and a share of 0.3, that is 120 ms early, or 60 ms when
            // blendOfShorter is set.
            t = corner == Corner::dwell
                    ? t + dice.Between(kDwellMs[0], kDwellMs[1])
                    : t - overlapped * dice.Between(kBlendShare[0], kBlendShare[1]);
        }
        s.startMs = t;
        t += s.durationMs;
        d.strokes.push_back(s);
    }
    d.releaseMs = t + dice.Between(kHoldBeforeReleaseMs[0], kHoldBeforeReleaseMs[1]);
    for (int axis = 0; axis < 2; ++axis) {
        d.tremorPx[axis] = dice.Between(kTremorPx[0], kTremorPx[1]);
        d.tremorPhase[axis] = dice.Between(0.0, 2 * kPi);
    }
    d.tremorHz = dice.Between(kTremorHz[0], kTremorHz[1]);
    // This phase lies within the idle poll interval, so the first poll sees the button down within
    // 60 ms of the press.
    d.pollPhaseMs = dice.Between(0.0, kIdlePollMs);
    return d;
}

std::vector<TPoint> CursorPolls(const Drawing& drawing, Dice& dice) {
    std::vector<PointD> hand;
    // Polls come every 20 ms, and only those strictly before the release are kept.
    for (double ms = drawing.pollPhaseMs; ms < drawing.releaseMs; ms += kPollMs)
        hand.push_back(HandAt(drawing, ms));

    // The path's bounding box decides how far it can be shifted.
    PointD low = hand.front(), high = hand.front();
    for (const PointD& p : hand) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    const auto offset = [&](double lo, double hi, int extent) {
        const double from = kEdgeMargin - lo, to = extent - kEdgeMargin - hi;
        // The shift keeps the box within kEdgeMargin of both edges. For x spanning −20 to 300 on
        // 1920 px, that is a shift of 120 to 1520. If the box is too wide for that, the midpoint
        // shift puts its centre on the monitor's centre.
        return from < to ? dice.Between(from, to) : (from + to) / 2;
    };
    const double dx = offset(low.x, high.x, kMonitorSize.x);
    const double dy = offset(low.y, high.y, kMonitorSize.y);
    std::vector<TPoint> out;
    for (const PointD& p : hand)
        out.push_back(
            {static_cast<int>(std::lround(p.x + dx)), static_cast<int>(std::lround(p.y + dy))});
    return out;
}

} // namespace fg::recognition
