#pragma once
// The conventions of the locales the tests run the program's conversions under, as the C
// library reports them (nl_langinfo), so that no test depends on the machine's generated
// locales; and a guard that installs a locale's settings as the process-wide ones.

#include <string>
#include <vector>

#include "DateTime.h"

namespace vux::test {

struct TLocaleCase {
    std::string name;
    TLocaleConventions conventions;
    // 10 May 2024 14:35:20 and 1234.5 as the locale writes them with the program's settings.
    std::string dateTime, number;
};

inline std::vector<TLocaleCase> FourLocales() {
    TLocaleConventions gb{true, "%d/%m/%y", "%T", "am", "pm", true, ".", ","};
    TLocaleConventions us{true, "%m/%d/%Y", "%r", "AM", "PM", true, ".", ","};
    TLocaleConventions de{true, "%d.%m.%Y", "%T", "", "", true, ",", "."};
    TLocaleConventions c{}; // C / POSIX: neither category usable
    return {
        {"en_GB", gb, "10/05/2024 14:35:20", "1234.5"},
        {"en_US", us, "05/10/2024 02:35:20 PM", "1234.5"},
        {"de_DE", de, "10.05.2024 14:35:20", "1234,5"},
        {"C", c, "2024-05-10 14:35:20", "1234.5"},
    };
}

// Makes the locale's settings the process-wide ones for the guard's lifetime.
class TLocaleGuard {
public:
    explicit TLocaleGuard(const TLocaleConventions& conventions) : previous_(FormatSettings()) {
        FormatSettings() = FormatSettingsFromConventions(conventions);
    }
    ~TLocaleGuard() { FormatSettings() = previous_; }
    TLocaleGuard(const TLocaleGuard&) = delete;
    TLocaleGuard& operator=(const TLocaleGuard&) = delete;

private:
    TFormatSettings previous_;
};

} // namespace vux::test
