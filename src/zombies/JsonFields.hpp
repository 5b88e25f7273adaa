/*
 * Typed access to a JSON object for content loaders. The typed readers look their key up through
 * get(), which also marks it as known, then check kind and range and write the output once the
 * value has passed, so after a failed read the caller's default stands. Errors go to a list the
 * caller owns and reading carries on, so one pass can collect several. Unknown keys are looked for
 * in the destructor, so the reads must be done by then, and failed() cannot count those errors
 * while the reader is alive.
 */
#pragma once

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"

namespace vastyn {

// Reads the keys of one JSON object, each once, and reports what is missing,
// unknown or of the wrong kind, naming `where` and the key.
class JsonFields {
public:
    // `where` names the file and what is read (a zombie, a wave); `path` the
    // object inside it ("legs").
    JsonFields(const nlohmann::json& object, std::string where, std::string path,
               std::vector<std::string>& errors)
        : object_(object), where_(std::move(where)), path_(std::move(path)), errors_(errors) {}
    // A key in the object that was not asked for by now is reported. Both the JSON object and the
    // error list are held by reference and must outlive the reader.
    ~JsonFields() {
        for (auto& [key, value] : object_.items())
            if (!used_.count(key))
                errors_.push_back(where_ + ": " + (path_.empty() ? "" : path_ + ": ") +
                                  "unknown key \"" + key + "\"");
    }
    // A copy would run the destructor's check a second time, against its own set of used keys.
    JsonFields(const JsonFields&) = delete;
    JsonFields& operator=(const JsonFields&) = delete;

    const std::string& where() const { return where_; }
    // The path of a key or element of this object.
    std::string at(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
    std::vector<std::string>& errors() { return errors_; }
    // Compares with the count at construction: if the list held 2 errors then, a third makes this
    // true. Errors that others add to the shared list in the meantime count too.
    bool failed() const { return errors_.size() != before_; }

    // The value, or null (and an error) when it is missing.
    const nlohmann::json* get(const std::string& key) {
        // Marked whatever the value turns out to be, so a key of the wrong kind is not reported as
        // unknown as well.
        used_.insert(key);
        auto it = object_.find(key);
        if (it == object_.end()) {
            errors_.push_back(where_ + ": missing key \"" + at(key) + "\"");
            return nullptr;
        }
        // Points into the caller's document, so it is good as long as that document is neither
        // changed nor destroyed.
        return &*it;
    }
    void wrong(const std::string& key, const std::string& wants) {
        errors_.push_back(where_ + ": " + at(key) + " must be " + wants);
    }

    // The lower bound is excluded and the upper one included: with 0 and 5, 0 is refused and 5
    // accepted. Writing the test as !(value > min) refuses a NaN too.
    void number(const std::string& key, float& out, float min, float max) {
        const nlohmann::json* v = get(key);
        if (!v) return;
        if (!v->is_number() || !(v->get<float>() > min) || v->get<float>() > max)
            return wrong(key, "a number above " + show(min) + " and at most " + show(max));
        out = v->get<float>();
    }
    // Unlike number(), accepts min itself.
    void atLeast(const std::string& key, float& out, float min, float max) {
        const nlohmann::json* v = get(key);
        if (!v) return;
        if (!v->is_number() || v->get<float>() < min || v->get<float>() > max)
            return wrong(key, "a number from " + show(min) + " to " + show(max));
        out = v->get<float>();
    }
    void integer(const std::string& key, int& out, int min, int max) {
        const nlohmann::json* v = get(key);
        if (!v) return;
        // The range is checked as long long before narrowing, so 5000000000 is reported instead of
        // being cut to an int. A value written as 3.0 is a float to the JSON library and is
        // refused.
        if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > max)
            return wrong(
                key, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        out = v->get<int>();
    }
    void boolean(const std::string& key, bool& out) {
        const nlohmann::json* v = get(key);
        if (!v) return;
        if (!v->is_boolean()) return wrong(key, "true or false");
        out = v->get<bool>();
    }
    void name(const std::string& key, std::string& out) {
        const nlohmann::json* v = get(key);
        if (!v) return;
        // An empty string is refused like a value of another kind.
        if (!v->is_string() || v->get<std::string>().empty()) return wrong(key, "a name");
        out = v->get<std::string>();
    }
    // A point [x, y] (or [x, y, z]) with each part within `limit`.
    template <size_t N>
    bool vector(const std::string& key, float (&out)[N], float limit) {
        const nlohmann::json* v = get(key);
        if (!v) return false;
        bool ok = v->is_array() && v->size() == N;
        // Stops at the first bad part. The kind test comes before get<float>(), which throws on a
        // value that is not a number.
        for (size_t i = 0; ok && i < N; ++i)
            ok = (*v)[i].is_number() && std::fabs((*v)[i].get<float>()) <= limit;
        if (!ok) {
            wrong(key, "[" + std::string(N == 2 ? "x, y" : "x, y, z") + "] with each within " +
                           show(limit));
            return false;
        }
        // Copied after the whole array has passed, so a bad last part cannot leave the output half
        // written.
        for (size_t i = 0; i < N; ++i) out[i] = (*v)[i].get<float>();
        return true;
    }
    void point(const std::string& key, eng::Vec2& out, float limit) {
        float p[2];
        // The array p is uninitialised until vector() succeeds, so it is read on success alone.
        if (vector(key, p, limit)) out = {p[0], p[1]};
    }
    void angles(const std::string& key, eng::Vec3& out) {
        float p[3];
        // Degrees, from -360 to 360 for each part.
        if (vector(key, p, 360)) out = {p[0], p[1], p[2]};
    }
    // A nested object, or null (and an error) when it is not one.
    const nlohmann::json* object(const std::string& key) {
        const nlohmann::json* v = get(key);
        if (v && !v->is_object()) {
            wrong(key, "an object");
            return nullptr;
        }
        return v;
    }
    const nlohmann::json* array(const std::string& key) {
        const nlohmann::json* v = get(key);
        if (v && !v->is_array()) {
            wrong(key, "a list");
            return nullptr;
        }
        return v;
    }

private:
    static std::string show(float v) {
        // std::to_string writes six decimals, so 0.5 comes as "0.500000" and is cut to "0.5". For
        // 100 the point stops the stripping at "100.", and the next step drops the point.
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    const nlohmann::json& object_;
    std::string where_;
    std::string path_;
    std::vector<std::string>& errors_;
    // Members are initialised in the order they are declared, so this must stay below errors_,
    // which it reads.
    size_t before_ = errors_.size();
    std::set<std::string> used_;
};

}  // namespace vastyn
