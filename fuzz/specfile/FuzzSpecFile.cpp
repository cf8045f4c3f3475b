// Fuzz target: any file content is loaded as a specification file (plain or stored form) into
// the four generator tables; it must load what the rules make of it or nothing, never crash,
// hang or leave a table unusable.

#include <cstdint>
#include <memory>
#include <string>

#include "Exceptions.h"
#include "vuxEUQGTables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<vux::TvuxStrTable> owned[vux::kEUQGTableCount];
    vux::TvuxEUQGTables tables;
    for (int kind = 0; kind < vux::kEUQGTableCount; ++kind) {
        owned[kind] = std::make_unique<vux::TvuxStrTable>();
        vux::CreateGeneratorColumns(*owned[kind], static_cast<vux::TvuxEUQGTable>(kind));
        tables[kind] = owned[kind].get();
    }
    const vux::TStringList lines(std::string_view(reinterpret_cast<const char*>(data), size));
    vux::LoadSpecification(tables, lines, true);
    // The tables stay usable: their rows read, save and move.
    vux::ReadGeneratorRows(tables);
    vux::BuildSpecification(tables, true);
    for (vux::TvuxStrTable* table : tables)
        for (table->First(); !table->Eof(); table->Next()) {
        }
    return 0;
}
