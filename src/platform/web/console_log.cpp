/*
 * Copies each line into a prefixed std::string, because the console calls take null-terminated
 * text and a string_view need not end in a null; errors and warnings return from their own cases.
 */
#include "platform/web/console_log.h"

#include <emscripten/console.h>

#include <string>

namespace web {

void ConsoleLog::write(engine::LogLevel level, std::string_view line) {
    std::string text;
    switch (level) {
        case engine::LogLevel::error:
            text = "[error] " + std::string(line);
            emscripten_console_error(text.c_str());
            return;
        case engine::LogLevel::warning:
            text = "[warning] " + std::string(line);
            emscripten_console_warn(text.c_str());
            return;
        case engine::LogLevel::info:
            text = "[info] " + std::string(line);
            break;
        case engine::LogLevel::debug:
            text = "[debug] " + std::string(line);
            break;
    }
    // Info and debug break out of the switch to share this call.
    emscripten_console_log(text.c_str());
}

}  // namespace web
