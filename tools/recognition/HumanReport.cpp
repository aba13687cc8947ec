/*
 * Draws every gesture of two sets with a simulated hand and scores two recognition modes on the
 * same drawings. The report prints success rates by row, the most frequent confusions, one digest
 * of all answers per mode, and the drawings the classic mode recognised but precise corners did
 * not. RunHumanReport prints the header and runs the four-direction set, then the eight-direction
 * set. RunSet builds every drawing once with DrawingsOf, replays the same polls on a fresh Bench
 * for each mode, and tallies each result into the rows that RowsOf picks. The answers are kept per
 * mode in drawing order, which Digest and PrintPreciseFailures both depend on.
 */
#include "recognition/HumanReport.h"

#include "recognition/HumanHand.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fg::recognition {

namespace {

// With the two corner styles and S seeds, each gesture is drawn 60 × S times.
constexpr int kDrawingsPerStyle = 30; // of each corner style, per gesture and seed
constexpr std::size_t kConfusionsShown = 10;
constexpr std::size_t kFailuresShown = 12;
constexpr Corner kCorners[] = {Corner::dwell, Corner::blend};
const char* const kCornerNames[] = {"dwell", "blend"};

struct NamedMode {
    const char* name;
    Mode mode;
};

struct Tally {
    int ok = 0, all = 0;
    // The bool adds 0 or 1 to ok.
    void Add(bool good) { ok += good, ++all; }
};

// One mode's results on one set of gestures.
struct Results {
    std::map<std::string, Tally> rows;
    // An empty sent string means nothing was recognised; PrintConfusions shows it as "(none)".
    std::map<std::pair<std::string, std::string>, int> confusions; // (meant, sent) -> drawings
};

struct DrawingCase {
    std::vector<MD> strokes;
    std::string meant;                // the gesture string
    std::vector<std::size_t> lengths; // each stroke's index into kLengthClasses
    std::size_t corner;               // index into kCorners
    std::uint32_t seed;
    std::vector<TPoint> polls;

    // A short stroke right after a long one: the hardest corner to draw blended.
    bool ShortAfterLong() const {
        // Index 0 is the short class and the last index is the long one; a single such pair
        // anywhere in the drawing is enough.
        for (std::size_t i = 1; i < lengths.size(); ++i)
            if (lengths[i] == 0 && lengths[i - 1] == std::size(kLengthClasses) - 1) return true;
        return false;
    }
};

std::string Percent(const Tally& t) {
    char text[16];
    // An empty tally prints 0.0% instead of dividing by zero.
    std::snprintf(text, sizeof text, "%5.1f%%", t.all ? 100.0 * t.ok / t.all : 0.0);
    return text;
}

std::string StrokeRow(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " stroke" : " strokes");
}

// The rows a drawing counts in, in the order they are printed.
std::vector<std::string> RowsOf(const DrawingCase& c) {
    // One-stroke drawings count only in "all" and "1 stroke", since they have no corners. A
    // three-stroke blend drawing with a short stroke after a long one counts in five rows: "all",
    // "3 strokes", "3 strokes, blend corners", "corners: blend" and "corners: blend, short after
    // long".
    const std::string strokes = StrokeRow(c.strokes.size());
    std::vector<std::string> rows{"all", strokes};
    if (c.strokes.size() > 1) {
        rows.push_back(strokes + ", " + kCornerNames[c.corner] + " corners");
        rows.push_back(std::string("corners: ") + kCornerNames[c.corner]);
        if (c.ShortAfterLong())
            rows.push_back(std::string("corners: ") + kCornerNames[c.corner] +
                           ", short after long");
    }
    return rows;
}

std::string Describe(const DrawingCase& d, const std::string& sent) {
    std::string lengths;
    for (std::size_t l : d.lengths)
        lengths += (lengths.empty() ? "" : "/") + std::string(kLengthClasses[l].name);
    char text[200];
    // snprintf cuts a line longer than 199 characters.
    std::snprintf(text, sizeof text, "%-18s \"%s\" %s, %s corners, seed %u -> \"%s\"",
                  Names(d.strokes).c_str(), d.meant.c_str(), lengths.c_str(),
                  kCornerNames[d.corner], d.seed, sent.c_str());
    return text;
}

void PrintRows(const std::vector<NamedMode>& modes, const std::vector<Results>& results,
               const std::vector<std::string>& order) {
    std::printf("  %-34s", "");
    for (const NamedMode& m : modes)
        std::printf("  %-18s", m.name);
    std::printf("\n");
    for (const std::string& row : order) {
        std::printf("  %-34s", row.c_str());
        for (const Results& r : results) {
            // Every row in the order came from RowsOf over the same drawings each mode tallied, so
            // at() finds the row in every mode.
            const Tally& t = r.rows.at(row);
            char cell[32];
            std::snprintf(cell, sizeof cell, "%s (%d/%d)", Percent(t).c_str(), t.ok, t.all);
            std::printf("  %-18s", cell);
        }
        std::printf("\n");
    }
}

// One number for every answer a mode gave, in order: two runs whose digests match sent the same
// gesture for every drawing (FNV-1a).
std::uint32_t Digest(const std::vector<std::string>& sent) {
    // These are FNV-1a's 32-bit offset basis and prime. Ending each answer with a newline makes
    // ("ab", "c") and ("a", "bc") hash differently.
    std::uint32_t h = 2166136261u;
    for (const std::string& s : sent)
        for (const char c : s + '\n')
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

void PrintConfusions(const char* mode, const Results& r) {
    std::vector<std::pair<int, std::pair<std::string, std::string>>> sorted;
    for (const auto& [what, count] : r.confusions)
        sorted.push_back({-count, what});
    // Counts were negated, so the ascending sort puts the most frequent confusions first; ties
    // stay in (meant, sent) order.
    std::sort(sorted.begin(), sorted.end());
    std::printf("  confusions, %s (meant -> sent x drawings):", mode);
    if (sorted.empty()) std::printf(" none");
    // A new line starts before items 0 and 5, and the items between them are joined by commas.
    for (std::size_t i = 0; i < std::min(sorted.size(), kConfusionsShown); ++i)
        std::printf("%s %s -> %s x%d", i % 5 == 0 ? "\n   " : ",", sorted[i].second.first.c_str(),
                    sorted[i].second.second.empty() ? "(none)" : sorted[i].second.second.c_str(),
                    -sorted[i].first);
    if (sorted.size() > kConfusionsShown) std::printf("  ... %zu kinds in all", sorted.size());
    std::printf("\n");
}

// Every gesture drawn kDrawingsPerStyle times with each corner style, for every seed.
std::vector<DrawingCase> DrawingsOf(std::uint32_t setId,
                                    const std::vector<std::vector<MD>>& gestures,
                                    const ReportOptions& options) {
    const HandOptions hand{.blendOfShorter = options.blendOfShorter};
    std::vector<DrawingCase> drawings;
    for (const std::uint32_t seed : options.seeds)
        for (std::size_t g = 0; g < gestures.size(); ++g)
            for (std::size_t c = 0; c < std::size(kCorners); ++c)
                for (int r = 0; r < kDrawingsPerStyle; ++r) {
                    // Each drawing has dice of its own, so it is drawn alike whatever else runs.
                    const std::uint32_t id = static_cast<std::uint32_t>(
                        ((setId * 1000 + g) * 2 + c) * kDrawingsPerStyle + r);
                    // For set 1, gesture 2, blend (1) and repetition 5, the id is ((1000 + 2) × 2
                    // + 1) × 30 + 5 = 60155; with seed 7 the dice seed is 7000021 + 60155 =
                    // 7060176.
                    Dice dice(seed * 1000003u + id);
                    DrawingCase d{gestures[g], Narrow(GestureString(gestures[g])), {}, c, seed, {}};
                    // PlanDrawing and CursorPolls draw from the same dice, so the placement
                    // depends on how many draws the plan used.
                    const Drawing plan = PlanDrawing(d.strokes, kCorners[c], hand, dice);
                    for (const HandStroke& s : plan.strokes)
                        d.lengths.push_back(s.lengthClass);
                    d.polls = CursorPolls(plan, dice);
                    drawings.push_back(std::move(d));
                }
    return drawings;
}

// The rows in the order they are printed: overall, by strokes, by length, by corners.
std::vector<std::string> RowOrder(const std::vector<DrawingCase>& drawings) {
    std::vector<std::string> order;
    for (const DrawingCase& d : drawings)
        for (const std::string& row : RowsOf(d))
            if (std::find(order.begin(), order.end(), row) == order.end()) order.push_back(row);
    // The stable sort keeps first-seen order within each rank. "all" comes first, then the stroke
    // rows (including those with a corner style), then plain corner rows, then the
    // short-after-long rows.
    const auto rank = [](const std::string& s) {
        if (s == "all") return 0;
        if (s.starts_with("corners")) return s.find(',') == std::string::npos ? 2 : 3;
        return 1;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
    return order;
}

// What precise corners (sent[1]) get wrong: the drawings the classic analysis (sent[0]) got
// right, every failure with --all, and the replay of one of the gesture that --trace names.
void PrintPreciseFailures(const std::vector<DrawingCase>& drawings,
                          const std::vector<std::vector<std::string>>& sent, const Mode& precise,
                          const ReportOptions& options) {
    std::vector<std::string> lost;
    // sent[0] holds the classic answers and sent[1] the precise-corner answers, matching the order
    // of modes in RunSet.
    for (std::size_t i = 0; i < drawings.size(); ++i)
        if (sent[0][i] == drawings[i].meant && sent[1][i] != drawings[i].meant)
            lost.push_back(Describe(drawings[i], sent[1][i]));
    if (options.all) {
        std::printf("  every failure, precise corners:\n");
        for (std::size_t i = 0; i < drawings.size(); ++i)
            if (sent[1][i] != drawings[i].meant)
                std::printf("    %s\n", Describe(drawings[i], sent[1][i]).c_str());
    }
    // traceSkip passes over that many failing drawings of the traced gesture; only the next
    // failing one is replayed.
    int skip = options.traceSkip;
    for (std::size_t i = 0; !options.trace.empty() && i < drawings.size(); ++i) {
        if (drawings[i].meant != options.trace || sent[1][i] == drawings[i].meant) continue;
        if (skip-- > 0) continue;
        std::printf("  trace, precise corners: %s\n", Describe(drawings[i], sent[1][i]).c_str());
        Bench(precise).Trace(drawings[i].polls);
        break;
    }
    std::printf("  recognised by classic, not by precise corners: %zu\n", lost.size());
    // Without --all, at most kFailuresShown lost drawings are listed, and the rest are only
    // counted.
    const std::size_t shown = options.all ? lost.size() : std::min(lost.size(), kFailuresShown);
    for (std::size_t i = 0; i < shown; ++i)
        std::printf("    %s\n", lost[i].c_str());
    if (shown < lost.size()) std::printf("    ... and %zu more (--all)\n", lost.size() - shown);
}

void RunSet(const char* title, std::uint32_t setId, const std::vector<MD>& directions,
            int maxStrokes, bool diagonals, const ReportOptions& options) {
    // The second Mode field turns precise corners on, and modes[1] is the mode
    // PrintPreciseFailures replays.
    const std::vector<NamedMode> modes = {{"classic", Mode{diagonals, false}},
                                          {"precise corners", Mode{diagonals, true}}};
    const auto gestures = Gestures(directions, maxStrokes);
    const int perGesture =
        kDrawingsPerStyle * static_cast<int>(std::size(kCorners) * options.seeds.size());
    std::printf("\n%s: %zu gestures x %d drawings\n", title, gestures.size(), perGesture);
    const std::vector<DrawingCase> drawings = DrawingsOf(setId, gestures, options);

    // Every mode draws them all on a bench of its own (a bench is the platform while it lives).
    std::vector<Results> results(modes.size());
    std::vector<std::vector<std::string>> sent(modes.size());
    for (std::size_t m = 0; m < modes.size(); ++m) {
        // Each bench lives only for its own mode's loop, so only one exists at a time.
        Bench bench(modes[m].mode);
        for (const DrawingCase& d : drawings) {
            sent[m].push_back(Narrow(bench.Draw(d.polls)));
            const bool ok = sent[m].back() == d.meant;
            for (const std::string& row : RowsOf(d))
                results[m].rows[row].Add(ok);
            // Only misses are counted as confusions; a drawing sent correctly adds nothing here.
            if (!ok) ++results[m].confusions[{d.meant, sent[m].back()}];
        }
    }
    PrintRows(modes, results, RowOrder(drawings));
    for (std::size_t m = 0; m < modes.size(); ++m)
        PrintConfusions(modes[m].name, results[m]);
    for (std::size_t m = 0; m < modes.size(); ++m)
        std::printf("  digest of every answer, %s: %08x\n", modes[m].name, Digest(sent[m]));
    PrintPreciseFailures(drawings, sent, modes[1].mode, options);
}

} // namespace

void RunHumanReport(const ReportOptions& options) {
    std::string seeds;
    for (const std::uint32_t s : options.seeds)
        seeds += (seeds.empty() ? "" : ",") + std::to_string(s);
    // The "s" and "pooled" appear only when several seeds were given.
    std::printf("Human-like hands: 1920 x 1080 monitor, 20 ms polls, default thresholds, seed%s %s"
                "%s\n",
                options.seeds.size() > 1 ? "s" : "", seeds.c_str(),
                options.seeds.size() > 1 ? " pooled" : "");
    std::printf(
        "Minimum-jerk strokes, each of a length class of its own (short 80-160, medium 160-280,\n"
        "long 280-400 px), lasting 200-480 ms by Fitts' law (+-10%%), aimed 0-15 deg off and bent\n"
        "by up to 10 deg, with an 8-12 Hz tremor of 0.5-2 px; corners held still for 40-160 ms\n"
        "(dwell) or the next stroke started 20-50%% of %s early (blend); whole\n"
        "pixels.\n",
        options.blendOfShorter ? "the shorter stroke's time" : "the last stroke's time");
    using enum TMouseDirection;
    RunSet("Four directions, diagonals off", 1, {mdUp, mdDown, mdLeft, mdRight}, 3, false, options);
    RunSet("Eight directions, diagonals on", 2,
           {mdUp, mdDown, mdLeft, mdRight, mdNE, mdNW, mdSE, mdSW}, 3, true, options);
}

} // namespace fg::recognition
