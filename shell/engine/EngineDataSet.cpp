/*
 * Ties a dataset to its engine database lazily: the first Connection call looks the database up by
 * session and database name, opens it and registers the dataset as a client, and this link lasts
 * until Detach.
 */
#include "EngineDataSet.h"

namespace vux {

TEngineDataSet::~TEngineDataSet() { Detach(); }

void TEngineDataSet::SetSessionName(const AnsiString& name) {
    // A new name closes the dataset first; giving the same name leaves an open dataset alone.
    if (name == sessionName_) return;
    Close();
    sessionName_ = name;
}

void TEngineDataSet::SetDatabaseName(const AnsiString& name) {
    if (name == databaseName_) return;
    Close();
    databaseName_ = name;
}

TEngineConnection& TEngineDataSet::Connection() {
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

void TEngineDataSet::FillBuffer(TRecordBuffer& buffer, const std::vector<TVariant>& row) const {
    for (const auto& field : Fields()) {
        // FieldNo counts from 1, so field 3 takes row[2]; non-data fields and numbers outside the
        // row keep their buffer value.
        const int definition = field->FieldNo() - 1;
        if (field->FieldKind() == fkData && definition >= 0 && definition < static_cast<int>(row.size()))
            buffer.values[static_cast<size_t>(field->Index())] = row[static_cast<size_t>(definition)];
    }
}

} // namespace vux
