/*
 * Builds each parameter as the text PostgreSQL reads for its type, kept as strings that Pointers
 * hands to libpq.
 */
#include "PgParams.h"

#include <charconv>

namespace vux {

TPgParams& TPgParams::Null() {
    // An empty optional is a null value; Pointers turns it into a null pointer.
    values_.emplace_back();
    return *this;
}

TPgParams& TPgParams::Text(std::string_view ansi) {
    values_.emplace_back(std::string(ansi));
    return *this;
}

TPgParams& TPgParams::Int64(std::int64_t value) {
    values_.emplace_back(std::to_string(value));
    return *this;
}

TPgParams& TPgParams::Double(double value) {
    // The shortest text that reads back as the same double, with "." whatever the C locale.
    char buffer[32];
    // to_chars writes no terminating zero, so the string is built from buffer up to the end
    // pointer it returns.
    values_.emplace_back(std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr));
    return *this;
}

TPgParams& TPgParams::Boolean(bool value) {
    values_.emplace_back(value ? "true" : "false");
    return *this;
}

std::vector<const char*> TPgParams::Pointers() const {
    std::vector<const char*> pointers;
    pointers.reserve(values_.size());
    for (const std::optional<std::string>& value : values_) pointers.push_back(value ? value->c_str() : nullptr);
    return pointers;
}

} // namespace vux
