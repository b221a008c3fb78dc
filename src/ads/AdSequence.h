#pragma once

#include <vector>

#include "ads/AdNetwork.h"

namespace od {

template <class T>
class RecordBuilder;

// One configured sequence of the ad manager: its sources are used in rotation, one position
// per request, with one fail-over source. Its state lasts for the run of the game only.
struct AdSequence {
    static constexpr const char* kRecordName = "AdSequence";

    int count = 0;                          // the list position the next request uses
    std::vector<AdNetwork> adSequence;      // the sources, in rotation order
    AdNetwork failOver = AdNetwork::EMPTY;  // tried once when the chosen source shows nothing
    bool skipFirst = true;                  // the first request of a run shows nothing
    bool isFirst = true;                    // no request has been skipped yet

    int Count() const { return count; }
    void Count(int value) { count = value; }
    // Reads the first-request flag and clears it.
    bool IsFirst() {
        const bool was = isFirst;
        isFirst = false;
        return was;
    }

    static void Describe(RecordBuilder<AdSequence>& b);
};

}  // namespace od
