#pragma once
// Error classes of the library. Every error carries the exact English message that callers and
// users see; Message() returns it unchanged.

#include <stdexcept>
#include <string>

namespace vux {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// Text that cannot be read as a number, date or time; the message names the text.
class EConvertError : public Exception { using Exception::Exception; };
// Index or capacity faults of lists.
class EListError : public Exception { using Exception::Exception; };
// Faults of datasets, fields and the database engine.
class EDatabaseError : public Exception { using Exception::Exception; };
// An operation that the object's current state does not allow.
class EInvalidOperation : public Exception { using Exception::Exception; };
// Ownership and naming faults of components.
class EComponentError : public Exception { using Exception::Exception; };

} // namespace vux
