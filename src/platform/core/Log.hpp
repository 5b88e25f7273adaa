#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The engine's log: plain diagnostic lines. It is one of the few process-wide
// statics; tests capture it with LogCapture.
class Log {
public:
    using Sink = std::function<void(std::string_view)>;

    // Writes one line (no trailing newline needed) to stderr and to any capture.
    static void line(std::string_view text);

    // Silences stderr output (headless runs that only want captures).
    static void setEcho(bool echo);

    // Adds a sink and returns its id; removeSink takes it away again.
    static int addSink(Sink sink);
    static void removeSink(int id);
};

// Collects every logged line while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    int id_;
    std::vector<std::string> lines_;
};

}  // namespace eng
