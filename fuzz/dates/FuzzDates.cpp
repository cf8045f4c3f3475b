// libFuzzer target for the readers of typed dates: DateTimeFromText and DateFromText, with the
// locale conversions beneath them. Neither may throw, fault or hang on any text and any base.
//
// Input: the first byte chooses the kind (bits 0-1), the locale (bit 2: month-first) and the
// base value (bits 3-5); the rest is the typed text.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "PickUtils.h"
#include "VUXRoutines.h"

namespace {

using namespace vux;

const TDateTime kNow = 45422.6078703704; // Friday 10 May 2024 14:35:20

bool IsKnownMessage(const AnsiString& message) {
    return message.empty() || message == "+ or - ERROR" || message == "+ or - ERROR (i)" || message == "DATE ERROR" ||
           message == "TIME ERROR" || message == "ERROR";
}

void Require(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool clockSet = (SetClock([] { return kNow; }), true);
    (void)clockSet;
    if (size == 0) return 0;
    const std::uint8_t control = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto kind = static_cast<TvuxDateTimeKind>(control & 3);
    const TFormatSettings settings = control & 4 ? TFormatSettings::MonthFirst() : TFormatSettings::DayFirst();
    const double bases[] = {kNow, 0, -1.25, 2958465.99, -693593, 1e300, std::nan(""), std::numeric_limits<double>::infinity()};
    const double base = bases[(control >> 3) & 7];

    TDateTime value = base;
    AnsiString message;
    const bool converted = DateTimeFromText(kind, text, value, message, settings);
    Require(IsKnownMessage(message));
    // A converted date is a whole day, except "0", which is the current date and time.
    if (converted && kind == vuxkDate && text != "0") Require(value == std::trunc(value));

    value = base;
    message.clear();
    DateFromText(text, value, message, settings);
    Require(IsKnownMessage(message));

    TryStrToDateTime(text, value, settings);
    return 0;
}
