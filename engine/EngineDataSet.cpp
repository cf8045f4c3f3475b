/*
 * Connects a dataset to its alias's shared connection and turns engine rows into record buffers.
 * Connection() finds the alias by session and name, opens it and registers the dataset as its
 * client on first use; Detach unregisters it, and the destructor and CloseForDisconnect both end
 * in Detach. Changing the session or the alias closes the dataset first.
 */
#include "EngineDataSet.h"

namespace vux {

TEngineDataSet::~TEngineDataSet() { Detach(); }

void TEngineDataSet::SetSessionName(const AnsiString& name) {
    // An unchanged name returns early, so setting the same value keeps an open dataset open.
    if (name == sessionName_) return;
    Close();
    sessionName_ = name;
}

void TEngineDataSet::SetDatabaseName(const AnsiString& name) {
    if (name == databaseName_) return;
    Close();
    databaseName_ = name;
}

void TEngineDataSet::CloseForDisconnect() {
    Close();
    Detach();
}

TEngineConnection& TEngineDataSet::Connection() {
    // database_ is cached after the first call; Get throws before anything is opened or registered
    // when the alias is missing.
    if (!database_) {
        TEngineDatabase& database = TEngineDatabase::Get(sessionName_, databaseName_);
        database.Open();
        database.AddClient(this);
        database_ = &database;
    }
    return database_->Connection();
}

void TEngineDataSet::Detach() {
    if (database_) database_->RemoveClient(this);
    database_ = nullptr;
}

void TEngineDataSet::DefineFields() {
    FieldDefs().Clear();
    for (const TColumn& column : columns_) FieldDefs().Add(column.name, column.type.type, column.type.size, column.required);
}

std::vector<TFieldType> TEngineDataSet::ColumnTypes() const {
    std::vector<TFieldType> types;
    for (const TColumn& column : columns_) types.push_back(column.type.type);
    return types;
}

namespace {
// Calls take(field index, definition index) for every data field that has a definition in row.
template <typename Take>
void ForEachDataField(const TFields& fields, size_t rowSize, Take take) {
    for (const auto& field : fields) {
        // FieldNo counts from 1, so definition is the value's index in row; calculated and other
        // non-data fields, and fields beyond the row, are skipped.
        const int definition = field->FieldNo() - 1;
        if (field->FieldKind() == fkData && definition >= 0 && definition < static_cast<int>(rowSize))
            take(static_cast<size_t>(field->Index()), static_cast<size_t>(definition));
    }
}
} // namespace

void TEngineDataSet::FillBuffer(TRecordBuffer& buffer, std::vector<TVariant>&& row) const {
    // Each definition has one field at most, so every value moves once.
    ForEachDataField(Fields(), row.size(),
                     [&](size_t field, size_t definition) { buffer.values[field] = std::move(row[definition]); });
}

} // namespace vux
