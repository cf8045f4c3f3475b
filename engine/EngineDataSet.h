#pragma once
// TEngineDataSet: what the engine's table and query share. Both name a session and a database
// alias (SessionName, DatabaseName) and use the alias's connection while open; closing the
// alias closes them. Engine failures raise EDatabaseError with the engine's message and leave
// the dataset as it was.

#include <vector>

#include "DataSet.h"
#include "EngineDatabase.h"
#include "EngineValues.h"

namespace vux {

class TEngineDataSet : public TDataSet, public TEngineClient {
public:
    explicit TEngineDataSet(TComponent* owner = nullptr) : TDataSet(owner) {}
    ~TEngineDataSet() override;

    const AnsiString& SessionName() const { return sessionName_; }
    // Changing the session or the alias closes an open dataset.
    void SetSessionName(const AnsiString& name);
    const AnsiString& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const AnsiString& name);

    // Closes the dataset and lets go of the database, which is closing.
    void CloseForDisconnect() override;

protected:
    // One column of the records: the field definition's type and what writing it needs.
    struct TColumn {
        AnsiString name;
        TColumnType type;
        bool required = false;
        bool writable = true;
    };

    // The alias's connection; the dataset becomes its client until Detach.
    TEngineConnection& Connection();
    void Detach();
    bool Attached() const { return database_ != nullptr; }

    // Fills FieldDefs() from columns_.
    void DefineFields();
    std::vector<TFieldType> ColumnTypes() const;
    // Moves a row's values into the buffer's data fields.
    void FillBuffer(TRecordBuffer& buffer, std::vector<TVariant>&& row) const;

    std::vector<TColumn> columns_;

private:
    AnsiString sessionName_;
    AnsiString databaseName_;
    TEngineDatabase* database_ = nullptr;
};

} // namespace vux
