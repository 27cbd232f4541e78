// engine/core/errors.h: the kinds of precondition failure the game raises.
// They carry no message: the kind is the whole report, and the frame loop
// logs the kind's name when one escapes a callback.
#pragma once

#include <exception>

namespace engine {

class EngineError : public std::exception {
public:
    const char* what() const noexcept override = 0;
};

#define OBVERSE_ERROR_KIND(Name)                                                                   \
    class Name : public EngineError {                                                              \
    public:                                                                                        \
        const char* what() const noexcept override { return #Name; }                               \
    }

OBVERSE_ERROR_KIND(InvalidOperationError);
OBVERSE_ERROR_KIND(ArgumentOutOfRangeError);
OBVERSE_ERROR_KIND(InvalidCastError);
OBVERSE_ERROR_KIND(InvalidArgumentError);
OBVERSE_ERROR_KIND(NotImplementedError);

#undef OBVERSE_ERROR_KIND

} // namespace engine
