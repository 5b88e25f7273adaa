#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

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

}  // namespace eng
