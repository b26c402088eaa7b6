#pragma once

#include <stdexcept>
#include <string>

// The error a write or read of a saved object graph stops with: an
// unresolvable reference, an unknown or forbidden class, a value that does
// not fit its field, a document that is malformed or too deep. The entry
// points of TPersist catch it, log it and report "unreadable" (null) or a
// failed write (0) to their callers.
class TPersistException : public std::runtime_error {
public:
    explicit TPersistException(const std::string& message) : std::runtime_error(message) {}
};
