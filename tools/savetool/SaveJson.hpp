#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "core/SaveSerializer.hpp"

namespace vastyn {

// The save records as JSON, in the shape of the reference files' expected.json:
// {"class": ..., "value": {...}}, lists as {"capacity", "version", "items"}, maps as
// {"hashSize", "version", "entries": [[key, value], ...]}, Singles as the
// shortest text that reads back to the same float ("NaN", "Infinity" and
// "-Infinity" as strings), nulls as null.
class SaveJson {
public:
    using Json = nlohmann::ordered_json;

    // Bad input, with the JSON path of the value at fault.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static Json toJson(const SaveSerializer::AnyRecord& record);
    static Json single(float v);

    // One entry of "files": the file name picks the record; the class must match it.
    static SaveSerializer::AnyRecord fromJson(const std::string& fileName, const Json& entry);

    // The save file that holds records of the class; empty for none.
    static std::string fileOfClass(const std::string& className);

    // Whether the file name is one of the three save files.
    static bool isSaveFile(const std::string& fileName);
};

}  // namespace vastyn
