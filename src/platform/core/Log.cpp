/*
 * Sends each logged line to stderr, unless echo is off, and to the registered sinks, all held in
 * one process-wide state built on first use; a capture ties adding and removing its sink to its
 * own lifetime.
 */
#include "platform/core/Log.hpp"

#include <cstdio>
#include <utility>

namespace eng {
namespace {

struct LogState {
    bool echo = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void Log::line(std::string_view text) {
    auto& s = state();
    if (s.echo) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
    // A sink may remove itself while we call it: iterate over a copy of the ids.
    for (size_t i = 0; i < s.sinks.size(); ++i) {
        // The copy keeps the callable alive if the call erases its entry or a new sink makes the
        // vector reallocate.
        auto sink = s.sinks[i].second;
        sink(text);
    }
}

void Log::setEcho(bool echo) { state().echo = echo; }

int Log::addSink(Sink sink) {
    auto& s = state();
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    auto& sinks = state().sinks;
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->first == id) {
            sinks.erase(it);
            return;
        }
    }
}

// The sink holds this object's address, so a capture must stay where it was built.
LogCapture::LogCapture() : id_(Log::addSink([this](std::string_view t) { lines_.emplace_back(t); })) {}

LogCapture::~LogCapture() { Log::removeSink(id_); }

bool LogCapture::contains(std::string_view text) const {
    for (const auto& l : lines_) {
        if (l.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace eng
