// Shared by the linear-systems tests: errors read as text.
#pragma once

#include <optional>
#include <string>

#include "platform/Errors.h"

// Runs `action` and returns the text of the Error it raised, or nothing.
template <typename F>
std::optional<std::string> ErrorOf(F&& action) {
    try {
        action();
    } catch (const Error& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}
