/*
 * Reads text and JSON files and turns failures into messages that say what went wrong and where.
 * Parsing first takes the plain route without exceptions; only when that fails is the text parsed
 * again with a tracker that records the path reached. The section helpers add their messages to a
 * list, so a caller can gather several problems before reporting them.
 */
#include "platform/core/JsonFile.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

namespace eng {
namespace {

using nlohmann::json;

// Follows a parse as far as it gets, keeping the path of the value being read,
// so a syntax error can say in which section and key it lies.
class PathTracker : public nlohmann::json_sax<json> {
public:
    std::string where;  // the path when the error came
    std::string what;   // nlohmann's own text, "parse error at line 1, column 2: ..."

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override {
        // Counts the container as an element of the enclosing array before its own level goes on
        // the stack.
        value();
        stack_.push_back({true, {}, -1});
        return true;
    }
    bool key(string_t& k) override {
        stack_.back().key = k;
        return true;
    }
    bool end_object() override {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        value();
        stack_.push_back({false, {}, -1});
        return true;
    }
    bool end_array() override {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        what = e.what();
        // Joins the open levels from the outside in. For {"a":[1,2 3]} the stack holds key a and
        // index 1, giving "a[1]": the last value begun, not the faulty one. A level with no key or
        // element yet ends the path.
        for (const Level& l : stack_) {
            if (l.object) {
                if (l.key.empty()) break;
                if (!where.empty()) where += '.';
                where += l.key;
            } else {
                if (l.index < 0) break;
                where += '[';
                where += std::to_string(l.index);
                where += ']';
            }
        }
        // Stops the parse; the first error is the one reported.
        return false;
    }

private:
    struct Level {
        bool object;
        std::string key;
        long index;
    };
    // Only arrays need counting, as objects get their place from key(). The index starts at -1, so
    // the first element makes it 0.
    bool value() {
        if (!stack_.empty() && !stack_.back().object) ++stack_.back().index;
        return true;
    }
    std::vector<Level> stack_;
};

// "line 3, column 7: syntax error ..." out of nlohmann's message.
std::string position(const std::string& what) {
    const size_t at = what.find(" at line ");
    // Skips the four characters of " at " and keeps "line ...". A message without a position loses
    // just its bracketed prefix.
    if (at != std::string::npos) return what.substr(at + 4);
    const size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

}  // namespace

bool readTextFile(const std::filesystem::path& path, std::string& text, std::string& reason) {
    std::error_code ec;
    // Some platforms let fopen open a directory and fail only on reading, so this gives the reason
    // up front. With the error_code overload a failed check does not throw, and fopen then reports
    // the cause.
    if (std::filesystem::is_directory(path, ec)) {
        reason = std::strerror(EISDIR);
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        reason = std::strerror(errno);
        return false;
    }
    text.clear();
    char buf[16384];
    // fread returns 0 both at the end and on an error, which is why ferror is asked afterwards. A
    // file of 40000 bytes arrives as 16384, 16384 and 7232.
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    const bool failed = std::ferror(f) != 0;
    // Saved before fclose, which may overwrite errno.
    const int err = errno;
    std::fclose(f);
    if (failed) {
        reason = std::strerror(err);
        return false;
    }
    return true;
}

// On failure out is left as a discarded value and must not be used as data; on success error is
// not touched.
bool parseJson(std::string_view text, nlohmann::json& out, std::string& error) {
    out = json::parse(text, nullptr, false);
    if (!out.is_discarded()) return true;
    PathTracker tracker;
    json::sax_parse(text, &tracker);
    error = position(tracker.what);
    if (!tracker.where.empty()) {
        // "line 4, column 3: ..." becomes "line 4, column 3, after physicsLayers.wall: ...".
        const size_t colon = error.find(": ");
        if (colon != std::string::npos) error.insert(colon, ", after " + tracker.where);
    }
    return false;
}

// The message does not name the file, so the caller has to add the path.
bool readJsonFile(const std::filesystem::path& path, nlohmann::json& out, std::string& error) {
    std::string text, reason;
    if (!readTextFile(path, text, reason)) {
        error = "cannot be read (" + reason + ")";
        return false;
    }
    if (!parseJson(text, out, reason)) {
        error = "not valid JSON (" + reason + ")";
        return false;
    }
    return true;
}

// The result points into doc, so it is valid only while doc lives and is not modified. When it is
// null, the reason has been added to errors.
const json* findSection(const json& doc, const std::string& file, const std::string& name,
                        std::vector<std::string>& errors) {
    auto it = doc.find(name);
    if (it == doc.end()) {
        errors.push_back(file + ": missing section \"" + name + "\"");
        return nullptr;
    }
    if (!it->is_object()) {
        errors.push_back(file + ": section \"" + name + "\" must be an object");
        return nullptr;
    }
    return &*it;
}

// The caller supplies doc because the returned pointer refers into it and must outlast this call.
const json* parseSection(std::string_view text, const std::string& file, const std::string& name,
                         json& doc, std::vector<std::string>& errors) {
    std::string why;
    if (!parseJson(text, doc, why)) {
        errors.push_back(file + ": not valid JSON (" + why + ")");
        return nullptr;
    }
    if (!doc.is_object()) return nullptr;
    return findSection(doc, file, name, errors);
}

}  // namespace eng
