// Fuzz target: any file content is loaded as a specification file (plain or stored form) into
// the four generator tables; it must load what the rules make of it or nothing, never crash,
// hang or leave a table unusable. Whatever loaded either saves in a form that loads back into
// the very same cells, or the save is refused.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Exceptions.h"
#include "vuxEUQGFile.h"
#include "vuxEUQGTables.h"

namespace {

struct TGenerator {
    TGenerator() {
        for (int kind = 0; kind < vux::kEUQGTableCount; ++kind) {
            owned[kind] = std::make_unique<vux::TvuxStrTable>();
            vux::CreateGeneratorColumns(*owned[kind], static_cast<vux::TvuxEUQGTable>(kind));
            tables[kind] = owned[kind].get();
        }
    }
    bool SameCells(const TGenerator& other) const {
        for (int kind = 0; kind < vux::kEUQGTableCount; ++kind) {
            const vux::TvuxStrTable& mine = *tables[kind];
            const vux::TvuxStrTable& theirs = *other.tables[kind];
            const int rows = std::max(mine.DataRowCount(), theirs.DataRowCount());
            for (int store = 0; store < mine.DataStores().Count(); ++store)
                for (int row = 0; row < rows; ++row)
                    if (mine.CellView(store, row) != theirs.CellView(store, row)) return false;
        }
        return true;
    }
    std::unique_ptr<vux::TvuxStrTable> owned[vux::kEUQGTableCount];
    vux::TvuxEUQGTables tables;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TGenerator loaded;
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    try {
        vux::LoadSpecification(loaded.tables, vux::SpecFile::Decode(file), true);
    } catch (const vux::Exception&) { // more rows than a table takes: nothing changed
    }
    // The tables stay usable: their rows read, save and move.
    vux::ReadGeneratorRows(loaded.tables);
    for (vux::TvuxStrTable* table : loaded.tables)
        for (table->First(); !table->Eof(); table->Next()) {
        }
    vux::TStringList stored;
    try {
        stored = vux::StoredSpecification(loaded.tables, true);
    } catch (const vux::Exception&) { // a value that would not load back as it is
        return 0;
    }
    TGenerator again;
    if (!vux::LoadSpecification(again.tables, vux::SpecFile::Decode(stored.Text()), true) || !loaded.SameCells(again))
        std::abort();
    return 0;
}
