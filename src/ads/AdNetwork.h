#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Fields.h"

namespace od {

// One ad source of a sequence. EMPTY, and any value not named here, shows nothing and counts
// as shown.
enum class AdNetwork : std::int32_t {
    EMPTY = -1,
    ADMOBINTERSTITIAL = 0,        // AdMob interstitial through the wrapper
    CHARTBOOST = 1,               // Chartboost interstitial at "Default"
    ORVELADS = 2,                 // Orvel Ads video at the default placement, no reward
    ORVELADSREWARDEDVIDEO = 3,    // Orvel Ads video at "rewardedVideo", rewarded
    CHARTBOOSTREWARDEDVIDEO = 4,  // Chartboost rewarded video at "Default"
};

// The value's name ("ADMOBINTERSTITIAL"), or its number for a value with no name.
std::string AdNetworkName(AdNetwork network);

template <>
struct EnumTraits<AdNetwork> {
    static constexpr const char* name = "AdNetwork";
    // Names in value order, from EMPTY (-1) on.
    static const std::vector<std::string>& names() {
        static const std::vector<std::string> n{
            "EMPTY",    "ADMOBINTERSTITIAL",     "CHARTBOOST",
            "ORVELADS", "ORVELADSREWARDEDVIDEO", "CHARTBOOSTREWARDEDVIDEO"};
        return n;
    }
};

// Stored by name like every enumeration; the values start at -1, so the name list is offset.
template <>
struct FieldTraits<AdNetwork> {
    static FieldType Type() {
        FieldType t{FieldKind::Enum};
        t.enumNames = &EnumTraits<AdNetwork>::names();
        t.enumName = EnumTraits<AdNetwork>::name;
        return t;
    }
    static Value Get(const AdNetwork& v) {
        const auto& names = EnumTraits<AdNetwork>::names();
        const auto i = static_cast<std::int64_t>(v) + 1;
        if (i >= 0 && i < static_cast<std::int64_t>(names.size()))
            return Value(names[static_cast<std::size_t>(i)]);
        return Value(static_cast<int>(v));
    }
    static std::string Set(AdNetwork& v, const Value& in) {
        if (!in.isString()) return detail::TypeError("a name of AdNetwork", in);
        const auto& names = EnumTraits<AdNetwork>::names();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == in.asString()) {
                v = static_cast<AdNetwork>(static_cast<int>(i) - 1);
                return {};
            }
        }
        return "\"" + in.asString() + "\" is not a value of AdNetwork";
    }
};

}  // namespace od
