#pragma once
// The engine's log: one line per call on stderr, prefixed by its level ("[Info] ", "[Warning] ",
// "[Error] "), for the lines at or above the threshold (Warning unless set: information is for
// those who ask for it). Safe to call from any thread; lines never interleave.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// "Info", "Warning", "Error".
const char* LogLevelName(LogLevel level);

class Log {
  public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // The lowest level that reaches stderr. Captures record every line whatever it is.
    static void SetThreshold(LogLevel lowest);
    static LogLevel Threshold();

    struct Line {
        LogLevel level;
        std::string text;  // without the level prefix
        bool operator==(const Line&) const = default;
    };

    // Records every line written while it lives, from any thread. With silence on (the default),
    // nothing reaches stderr while any silencing capture lives. Captures may nest; each records
    // all lines written during its own life.
    class Capture {
      public:
        explicit Capture(bool silence = true);
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        std::vector<Line> Lines() const;
        // The texts alone, optionally of one level only.
        std::vector<std::string> Texts() const;
        std::vector<std::string> Texts(LogLevel level) const;
        // True when some line of the given level contains fragment.
        bool Contains(LogLevel level, std::string_view fragment) const;
        std::size_t Count() const;
        void Clear();

      private:
        friend class Log;
        bool silence_;
        std::vector<Line> lines_;  // guarded by the log's lock
    };
};

}  // namespace engine
