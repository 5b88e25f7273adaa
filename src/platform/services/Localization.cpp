/*
 * Loads string tables from JSON, keeps them by language code and answers text lookups. loadTable
 * reads a file into a local table and stores it only when the whole file is good, so a bad file
 * leaves the table already held untouched. Codes are compared exactly, so file stems, the current
 * language and the upper-case system codes have to be spelled alike.
 */
#include "platform/services/Localization.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/core/JsonFile.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/AssetError.hpp"

namespace eng {

void Localization::loadDirectory(const std::filesystem::path& dir) {
    if (!std::filesystem::is_directory(dir))
        throw AssetError(dir.string(), "no such folder of string tables");
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // Directory iteration has no set order; sorting makes the same bad file the first to throw on
    // each run. Tables loaded before it stay: with a bad FR.json, EN is stored and RU is not.
    std::sort(files.begin(), files.end());
    for (auto& f : files) loadTable(f.stem().string(), f);
}

// `out` is untouched when the file cannot be read or is not an object, but after a non-text value
// it holds the entries that came before it.
bool Localization::readTable(const std::filesystem::path& file, Table& out, std::string& error) {
    nlohmann::json root;
    if (!readJsonFile(file, root, error)) return false;
    if (!root.is_object()) {
        error = "wants one object of key to text";
        return false;
    }
    out.clear();
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (!it.value().is_string()) {
            error = "key \"" + it.key() + "\" wants a text";
            return false;
        }
        out[it.key()] = it.value().get<std::string>();
    }
    return true;
}

void Localization::loadTable(const std::string& code, const std::filesystem::path& file) {
    Table table;
    std::string error;
    if (!readTable(file, table, error)) throw AssetError(file.string(), error);
    setTable(code, std::move(table));
}

void Localization::setTable(const std::string& code, Table table) {
    // Replaces the whole table for the code; keys of the old one are not merged in.
    tables_[code] = std::move(table);
}

std::vector<std::string> Localization::languages() const {
    std::vector<std::string> out;
    for (auto& [code, t] : tables_) out.push_back(code);
    return out;
}

// The result points into the stored table, so it must not be kept across a setTable for that code.
// Table can search by string_view directly, while tables_ needs a real string.
const std::string* Localization::lookup(std::string_view code, std::string_view key) const {
    auto t = tables_.find(std::string(code));
    if (t == tables_.end()) return nullptr;
    auto it = t->second.find(key);
    return it == t->second.end() ? nullptr : &it->second;
}

std::string Localization::text(std::string_view key) {
    if (const std::string* s = lookup(language_, key)) return *s;
    if (const std::string* s = lookup(kFallback, key)) return *s;
    // The language is part of the id, so a key missing under RU and later under DE is logged once
    // for each.
    std::string id = language_ + "/" + std::string(key);
    if (reported_.insert(id).second)
        Log::line("No text for \"" + std::string(key) + "\" in " + language_ +
                  (language_ == kFallback ? "" : std::string(" or ") + kFallback));
    return std::string(key);
}

std::vector<std::string> Localization::systemLanguages() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    // SDL ends the list with an entry whose language is null.
    for (const SDL_Locale* l = locales; l->language; ++l) {
        std::string code = l->language;
        // toupper is undefined for negative values, which a plain char can hold, hence the cast.
        for (char& ch : code) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        // en_GB and en_US both give "EN"; only the first is kept, at its more preferred place.
        if (!code.empty() && std::find(out.begin(), out.end(), code) == out.end())
            out.push_back(code);
    }
    SDL_free(locales);
    return out;
}

std::string Localization::firstWithTable(const std::vector<std::string>& preferred) const {
    for (const std::string& code : preferred)
        if (hasLanguage(code)) return code;
    return kFallback;
}

}  // namespace eng
