// The recognition tool's report on human-like hands (HumanHand.h): how often a person's gesture
// comes out as the gesture meant, per direction set, stroke count, stroke length and corner style,
// with the confusions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fg::recognition {

struct ReportOptions {
    bool all = false;                    // every failure, not only the first few
    std::vector<std::uint32_t> seeds{1}; // several: their drawings pooled in one report
    bool blendOfShorter = false;         // HandOptions::blendOfShorter
    std::string trace;                   // a gesture string: trace a drawing precise corners
    int traceSkip = 0;                   // get wrong, after skipping this many
};

void RunHumanReport(const ReportOptions& options);

} // namespace fg::recognition
