/*
 * Walks a parsed JSON document through small cursors, each a pointer to one value plus the file
 * name and key path for messages. Stepping into a member or element makes a new cursor with a
 * longer path, and readers check the type before converting, so a wrong kind of value ends in a
 * RecipeError. The cursors do not own the JSON, so the document has to outlive them. Each new
 * cursor starts its own record of keys read, so finish() has to be called on the cursor that did
 * the reading, or on a copy of it.
 */
#include "assetgen/JsonCursor.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "assetgen/RecipeError.hpp"

namespace assetgen {

JsonCursor::JsonCursor(const nlohmann::json& value, std::string file, std::string path)
    : JsonCursor(&value, std::move(file), std::move(path)) {}

// The key set sits behind a shared pointer so that copies of a cursor mark keys in the same set
// and const readers can add to it.
JsonCursor::JsonCursor(const nlohmann::json* value, std::string file, std::string path)
    : value_(value),
      file_(std::move(file)),
      path_(std::move(path)),
      used_(std::make_shared<std::set<std::string>>()) {}

void JsonCursor::fail(const std::string& message) const {
    throw RecipeError(file_, path_, message);
}

void JsonCursor::expect(bool ok, const char* what) const {
    if (!ok) {
        fail(std::string("expected ") + what + ", found " + value_->dump());
    }
}

bool JsonCursor::isObject() const {
    return value_->is_object();
}
bool JsonCursor::isArray() const {
    return value_->is_array();
}
bool JsonCursor::isString() const {
    return value_->is_string();
}
bool JsonCursor::isNumber() const {
    return value_->is_number();
}
bool JsonCursor::isBoolean() const {
    return value_->is_boolean();
}
std::string JsonCursor::dump() const {
    return value_->dump();
}

JsonCursor JsonCursor::named(size_t index) const {
    expect(value_->is_array(), "an array");
    std::string label;
    // An index out of range is not reported here, since at() below does that. With the label, a
    // path reads sprites[hero] instead of sprites[3].
    if (index < value_->size()) {
        const auto& element = (*value_)[index];
        if (element.is_object() && element.contains("name") && element["name"].is_string()) {
            label = element["name"].get<std::string>();
        }
    }
    return at(index, label);
}

// Does not mark the key as read: a key that is only tested here is still rejected by finish().
bool JsonCursor::has(std::string_view key) const {
    return value_->is_object() && value_->contains(key);
}

JsonCursor JsonCursor::at(std::string_view key) const {
    auto found = find(key);
    if (!found) {
        expect(value_->is_object(), "an object");
        fail("missing key \"" + std::string(key) + "\"");
    }
    return *found;
}

std::optional<JsonCursor> JsonCursor::find(std::string_view key) const {
    expect(value_->is_object(), "an object");
    auto it = value_->find(key);
    if (it == value_->end()) {
        return std::nullopt;
    }
    used_->insert(std::string(key));
    // The root has an empty path, so its members are named tempo rather than .tempo, while deeper
    // ones become instruments.lead.
    std::string child = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    return JsonCursor(&*it, file_, child);
}

JsonCursor JsonCursor::at(size_t index, std::string_view label) const {
    expect(value_->is_array(), "an array");
    if (index >= value_->size()) {
        fail("index " + std::to_string(index) + " out of range");
    }
    std::string child =
        path_ + "[" + (label.empty() ? std::to_string(index) : std::string(label)) + "]";
    return JsonCursor(&(*value_)[index], file_, child);
}

size_t JsonCursor::size() const {
    expect(value_->is_array(), "an array");
    return value_->size();
}

std::vector<std::pair<std::string, JsonCursor>> JsonCursor::members() const {
    expect(value_->is_object(), "an object");
    std::vector<std::pair<std::string, JsonCursor>> out;
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        used_->insert(it.key());
        std::string child = path_.empty() ? it.key() : path_ + "." + it.key();
        out.emplace_back(it.key(), JsonCursor(&it.value(), file_, child));
    }
    return out;
}

double JsonCursor::number() const {
    expect(value_->is_number(), "a number");
    double v = value_->get<double>();
    if (!std::isfinite(v)) {
        fail("number is not finite");
    }
    return v;
}

double JsonCursor::number(double low, double high) const {
    double v = number();
    // Both limits are allowed values. number() has already refused NaN, which would slip through
    // these comparisons.
    if (v < low || v > high) {
        std::ostringstream text;
        text << "value " << v << " outside " << low << " to " << high;
        fail(text.str());
    }
    return v;
}

int JsonCursor::integer() const {
    // The JSON library keeps 3 and 3.0 as different kinds of number, so 3.0 is refused here.
    expect(value_->is_number_integer(), "an integer");
    return value_->get<int>();
}

int JsonCursor::integer(int low, int high) const {
    int v = integer();
    if (v < low || v > high) {
        fail("value " + std::to_string(v) + " outside " + std::to_string(low) + " to " +
             std::to_string(high));
    }
    return v;
}

std::string JsonCursor::string() const {
    expect(value_->is_string(), "a string");
    return value_->get<std::string>();
}

bool JsonCursor::boolean() const {
    expect(value_->is_boolean(), "true or false");
    return value_->get<bool>();
}

std::array<double, 2> JsonCursor::pair() const {
    expect(value_->is_array() && value_->size() == 2, "two numbers [x, y]");
    // Reading through at() makes a bad second value show up under index [1] rather than under the
    // array as a whole.
    return {at(0).number(), at(1).number()};
}

std::array<double, 4> JsonCursor::quad() const {
    expect(value_->is_array() && value_->size() == 4, "four numbers");
    return {at(0).number(), at(1).number(), at(2).number(), at(3).number()};
}

// The fallback stands in only for a missing key. A key with a value of the wrong type, null
// included, still fails.
double JsonCursor::number(std::string_view key, double fallback) const {
    auto c = find(key);
    return c ? c->number() : fallback;
}

int JsonCursor::integer(std::string_view key, int fallback) const {
    auto c = find(key);
    return c ? c->integer() : fallback;
}

std::string JsonCursor::string(std::string_view key, const std::string& fallback) const {
    auto c = find(key);
    return c ? c->string() : fallback;
}

bool JsonCursor::boolean(std::string_view key, bool fallback) const {
    auto c = find(key);
    return c ? c->boolean() : fallback;
}

// Covers only this object's own keys; nested objects need their own call. A value that is not an
// object passes.
void JsonCursor::finish() const {
    if (!value_->is_object()) {
        return;
    }
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        if (!used_->count(it.key())) {
            std::string child = path_.empty() ? it.key() : path_ + "." + it.key();
            // Thrown directly instead of through fail(), so that the path names the unknown key
            // and not the object around it.
            throw RecipeError(file_, child, "unknown key");
        }
    }
}

}  // namespace assetgen
