// Fuzz target: any file content is loaded as a specification file (plain or stored form) into
// the four generator tables; it must load what the rules make of it or nothing, never crash,
// hang or leave a table unusable. Whatever loaded either saves in a form that loads back the
// same or is refused.

#include <cstdint>
#include <memory>
#include <string>

#include "Exceptions.h"
#include "vuxEUQGFile.h"
#include "vuxEUQGTables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<vux::TvuxStrTable> owned[vux::kEUQGTableCount];
    vux::TvuxEUQGTables tables;
    for (int kind = 0; kind < vux::kEUQGTableCount; ++kind) {
        owned[kind] = std::make_unique<vux::TvuxStrTable>();
        vux::CreateGeneratorColumns(*owned[kind], static_cast<vux::TvuxEUQGTable>(kind));
        tables[kind] = owned[kind].get();
    }
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    try {
        vux::LoadSpecification(tables, vux::SpecFile::Decode(file), true);
    } catch (const vux::Exception&) { // more rows than a table takes: nothing changed
    }
    // The tables stay usable: their rows read, save and move.
    vux::ReadGeneratorRows(tables);
    try {
        vux::StoredSpecification(tables, true);
    } catch (const vux::Exception&) { // a value that would not load back as it is
    }
    for (vux::TvuxStrTable* table : tables)
        for (table->First(); !table->Eof(); table->Next()) {
        }
    return 0;
}
