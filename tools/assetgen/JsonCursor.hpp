#pragma once

#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

// Read access to one value of a recipe that knows where it is (file and key path), so
// every complaint names both. Objects remember which keys were read; finish() rejects
// the rest, which catches typos such as "frame" for "frames".
class JsonCursor {
public:
    JsonCursor(const nlohmann::json& value, std::string file, std::string path = "");

    const nlohmann::json& value() const { return *value_; }
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }

    bool isObject() const;
    bool isArray() const;
    bool isString() const;
    bool isNumber() const;
    bool isBoolean() const;
    // The value as JSON text, for messages.
    std::string dump() const;

    bool has(std::string_view key) const;
    // A required member; marks it as read.
    JsonCursor at(std::string_view key) const;
    // An optional member; marks it as read.
    std::optional<JsonCursor> find(std::string_view key) const;
    // An array element; label (a sprite name, say) reads better in messages than the index.
    JsonCursor at(size_t index, std::string_view label = "") const;
    // An array element labelled by its own "name" member when it has one.
    JsonCursor named(size_t index) const;
    size_t size() const;
    // The members of an object in key order; all count as read.
    std::vector<std::pair<std::string, JsonCursor>> members() const;

    double number() const;
    double number(double low, double high) const;
    int integer() const;
    int integer(int low, int high) const;
    std::string string() const;
    bool boolean() const;
    std::array<double, 2> pair() const;
    std::array<double, 4> quad() const;

    double number(std::string_view key, double fallback) const;
    int integer(std::string_view key, int fallback) const;
    std::string string(std::string_view key, const std::string& fallback) const;
    bool boolean(std::string_view key, bool fallback) const;

    // Fails on the first key that no reader asked for.
    void finish() const;

    [[noreturn]] void fail(const std::string& message) const;

private:
    JsonCursor(const nlohmann::json* value, std::string file, std::string path);
    void expect(bool ok, const char* what) const;

    const nlohmann::json* value_;
    std::string file_;
    std::string path_;
    std::shared_ptr<std::set<std::string>> used_;
};

}  // namespace assetgen
