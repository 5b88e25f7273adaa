#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Reading the data files: the whole text of a file, and JSON whose faults say
// where they are, so a designer can go straight to the spot in an editor.

// False, with the system's reason ("No such file or directory", "Is a directory",
// "Permission denied"), when the file cannot be read.
bool readTextFile(const std::filesystem::path& path, std::string& text, std::string& reason);

// False on a syntax error, with `error` saying "line L, column C" of the fault,
// the last key or element read before it ("after physicsLayers.wall") and
// what is wrong.
bool parseJson(std::string_view text, nlohmann::json& out, std::string& error);

// Both: false with `error` = "cannot be read (reason)" or "not valid JSON (line
// L, column C ...)", ready to follow the file's name in a message.
bool readJsonFile(const std::filesystem::path& path, nlohmann::json& out, std::string& error);

// The object `name` of a file of sections (tuning.json), or null with
// "FILE: missing section" or "FILE: section ... must be an object" added to `errors`.
const nlohmann::json* findSection(const nlohmann::json& doc, const std::string& file,
                                  const std::string& name, std::vector<std::string>& errors);

// One reader's section of a file of sections, parsed from `text` into `doc`:
// null, with the error, when the text is not valid JSON or lacks the section.
// A text that is not an object is null without an error: the file's first
// reader (the house's) says so once.
const nlohmann::json* parseSection(std::string_view text, const std::string& file,
                                   const std::string& name, nlohmann::json& doc,
                                   std::vector<std::string>& errors);

}  // namespace eng
