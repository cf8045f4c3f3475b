#include "DemoServerBuilder.h"

#include <memory>
#include <vector>

#include "ConfigStore.h"
#include "DemoRows.h"
#include "DemoServerSchema.h"
#include "PgConnection.h"
#include "PgPipeline.h"

namespace vux {

namespace {

// Rows are written a hundred to a statement (one prepared per table for the life of the
// connection), sent through the pipeline without waiting for each answer.
class TPgInsert : public TDemoInsert {
public:
    static constexpr int kRowsPerStatement = 100;

    TPgInsert(TPgPipeline& pipeline, const AnsiString& table, const std::vector<AnsiString>& columns)
        : pipeline_(pipeline), name_("vux_demo_" + table), columns_(columns.size()) {
        for (size_t i = 0; i < columns.size(); ++i) head_ += (i ? ", " : "") + columns[i];
        head_ = "INSERT INTO " + table + " (" + head_ + ") VALUES ";
        pipeline_.Prepare(name_, Sql(kRowsPerStatement));
    }

    void Flush() override {
        if (rows_ > 0) pipeline_.Run(Sql(rows_), params_);
        params_.Clear();
        rows_ = 0;
    }

protected:
    void BindNull() override { params_.Null(); }
    void BindText(std::string_view value) override { params_.Text(value); }
    void BindInt(std::int64_t value) override { params_.Int64(value); }
    void BindFloat(double value) override { params_.Double(value); }
    void BindBoolean(bool value) override { params_.Boolean(value); }
    void InsertRow() override {
        if (++rows_ < kRowsPerStatement) return;
        pipeline_.RunPrepared(name_, params_);
        params_.Clear();
        rows_ = 0;
    }

private:
    // The insert of rows rows: ($1, ..., $n), ($n+1, ...), ...
    AnsiString Sql(int rows) const {
        AnsiString sql = head_;
        for (size_t marker = 1; marker <= rows * columns_; ++marker) {
            const bool first = marker % columns_ == 1 || columns_ == 1;
            if (first && marker > 1) sql += "), ";
            sql += first ? "($" : ", $";
            sql += std::to_string(marker);
        }
        return sql + ")";
    }

    TPgPipeline& pipeline_;
    AnsiString name_;
    size_t columns_;
    AnsiString head_;
    TPgParams params_;
    int rows_ = 0;
};

class TPgTarget : public TDemoTarget {
public:
    explicit TPgTarget(TPgConnection& connection) : pipeline_(connection) {}
    std::unique_ptr<TDemoInsert> Insert(const AnsiString& table, const std::vector<AnsiString>& columns) override {
        return std::make_unique<TPgInsert>(pipeline_, table, columns);
    }
    // Waits for the rows still on their way; a row the server refused raises its message.
    void Finish() { pipeline_.Sync(); }

private:
    TPgPipeline pipeline_;
};

} // namespace

void BuildDemoDatabaseOnServer(const TDemoOptions& options, std::string_view connectionText) {
    const TServerSchema tables = ServerSchema(ReadDemoScript(JoinPath(options.sourceFolder, "Demo.sql")));
    const TServerSchema indexes = ServerSchema(ReadDemoScript(JoinPath(options.sourceFolder, "DemoIndexes.sql")));
    TPgConnection connection(connectionText);
    connection.InTransaction([&] {
        connection.Execute("CREATE EXTENSION IF NOT EXISTS citext");
        for (auto table = tables.tables.rbegin(); table != tables.tables.rend(); ++table)
            connection.Execute("DROP TABLE IF EXISTS " + *table + " CASCADE");
        for (const AnsiString& statement : tables.statements) connection.Execute(statement);
        {
            TPgTarget target(connection);
            WriteDemoRows(target, options.sourceFolder, options.seed, options.companies);
            target.Finish();
        }
        // Rows written with their keys leave the identity's counter behind; the next new row
        // takes the key after the highest. (The function reads the column's name as it is
        // stored: unquoted names are stored in lower case.)
        for (const auto& [table, column] : tables.identities)
            connection.Execute("SELECT setval(pg_get_serial_sequence('" + table + "', '" + LowerCase(column) +
                               "'), coalesce(max(" + column + "), 0) + 1, false) FROM " + table);
        for (const AnsiString& statement : tables.references) connection.Execute(statement);
        for (const AnsiString& statement : indexes.statements) connection.Execute(statement);
        connection.Execute("ANALYZE");
    });
}

} // namespace vux
