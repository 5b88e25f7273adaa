/*
 * Collects named callbacks and, on request, runs them against the engine to make one JSON object,
 * which write puts into a file. Sections run at build time, so the report shows the state at that
 * moment. They run in the order of their first registration.
 */
#include "devtools/StateReport.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace vastyn {

void StateReport::addSection(std::string name, Section section) {
    for (auto& [n, s] : _sections)
        if (n == name) {
            // Replacing in place keeps the section's turn in the order.
            s = std::move(section);
            return;
        }
    _sections.emplace_back(std::move(name), std::move(section));
}

nlohmann::json StateReport::build(eng::Engine& engine) const {
    nlohmann::json out = {{"frames", engine.time().frameCount()},
                          {"time", engine.time().unscaledTime()},
                          {"scene", engine.activeScene().name()}};
    // A section named "frames", "time" or "scene" would overwrite the member set above.
    for (const auto& [name, section] : _sections) out[name] = section(engine);
    return out;
}

bool StateReport::write(eng::Engine& engine, const std::filesystem::path& path,
                        std::string& error) const {
    // Built before the file is opened, so a section that throws leaves an earlier report
    // untouched.
    const std::string text = build(engine).dump(2) + "\n";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << text;
    // Flushing brings out errors of buffered writes while the check below can still see them.
    if (out) out.flush();
    if (!out) {
        error = path.string() + ": cannot write the report: " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace vastyn
