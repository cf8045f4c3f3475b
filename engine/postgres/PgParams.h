#pragma once
// The values of a statement's parameters ($1, $2, ...), in order, as the text the server reads
// for each type; the server gives each its type from where it stands in the statement.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vux {

class TPgParams {
public:
    TPgParams& Null();
    TPgParams& Text(std::string_view ansi); // Windows-1252, as the connection speaks it
    TPgParams& Int64(std::int64_t value);
    TPgParams& Double(double value);        // exact: read back, it is the same double
    TPgParams& Boolean(bool value);
    void Clear() { values_.clear(); }

    int Count() const { return static_cast<int>(values_.size()); }
    // The values for libpq: one pointer per parameter, null for a null value; valid while the
    // parameters are not changed.
    std::vector<const char*> Pointers() const;

private:
    std::vector<std::optional<std::string>> values_;
};

} // namespace vux
