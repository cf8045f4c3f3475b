// Fuzz target: any filter text is parsed and applied to a small table; it must either work or
// fail with a library error, never crash or hang.

#include <cstdint>
#include <string>
#include <vector>

#include "Exceptions.h"
#include "vuxStrFilter.h"

namespace {

class Cells : public vux::TvuxStrCellSource {
public:
    int StoreIndexOf(std::string_view name) const override {
        for (int i = 0; i < 4; ++i)
            if (vux::SameText(kNames[i], name)) return i;
        return -1;
    }
    vux::TvuxStrType StoreType(int storeIndex) const override { return kTypes[storeIndex]; }
    std::string_view CellView(int storeIndex, int dataRow) const override { return kCells[dataRow][storeIndex]; }
    [[noreturn]] void RaiseTableError(const vux::AnsiString& message) const override {
        throw vux::EDatabaseError("t: " + message);
    }

private:
    static constexpr const char* kNames[4] = {"Name", "Qty", "Due", "Done"};
    static constexpr vux::TvuxStrType kTypes[4] = {vux::sgString, vux::sgInteger, vux::sgDate, vux::sgBoolean};
    static constexpr const char* kCells[3][4] = {
        {"John", "5", "10/05/2024", "Yes"}, {"", "", "", ""}, {"O'Neil", "-7", "29/02/2024", "maybe"}};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    static const Cells cells;
    for (bool caseInsensitive : {true, false}) {
        vux::TvuxStrFilter filter;
        try {
            filter.Parse(text, cells, {caseInsensitive, !caseInsensitive}, vux::TFormatSettings::DayFirst());
            for (int row = 0; row < 3; ++row) filter.Passes(row);
        } catch (const vux::Exception&) {
            // a refusal with a message is a correct outcome
        }
    }
    return 0;
}
