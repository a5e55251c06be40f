#include "platform/sdk/AnalyticsSdk.h"

namespace pw {

const char* AnalyticsSdk::Name(ProgressionStatus s) {
    switch (s) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    // Reached only by a value outside the enumerators, such as a cast integer; with no default
    // case, a compiler can warn when a new enumerator is left out.
    return "?";
}

// Everything but Source reads as "Sink", so a third flow would need its own branch.
const char* AnalyticsSdk::Name(ResourceFlow f) { return f == ResourceFlow::Source ? "Source" : "Sink"; }

const char* AnalyticsSdk::Name(AdAction a) {
    switch (a) {
        case AdAction::Clicked:
            return "Clicked";
        case AdAction::Show:
            return "Show";
        case AdAction::FailedShow:
            return "FailedShow";
        case AdAction::RewardReceived:
            return "RewardReceived";
        case AdAction::Request:
            return "Request";
        case AdAction::Loaded:
            return "Loaded";
    }
    return "?";
}

const char* AnalyticsSdk::Name(AdFormat f) {
    switch (f) {
        case AdFormat::Video:
            return "Video";
        case AdFormat::RewardedVideo:
            return "RewardedVideo";
        case AdFormat::Playable:
            return "Playable";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::OfferWall:
            return "OfferWall";
        case AdFormat::Banner:
            return "Banner";
    }
    return "?";
}

}  // namespace pw
