#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// String tables per language code (content/strings/EN.json, RU.json, ...: one
// JSON object of key to text each). A key's text comes from the current
// language, else from EN, else it is the key itself and the log says so once.
class Localization {
public:
    static constexpr const char* kFallback = "EN";
    using Table = std::map<std::string, std::string, std::less<>>;

    // The table in `file`; false with `error` saying what is wrong (without the
    // file's name): what loadTable reads, for checks that collect every fault.
    static bool readTable(const std::filesystem::path& file, Table& out, std::string& error);

    // Every <CODE>.json in `dir`. Throws AssetError naming the file and the key at fault.
    void loadDirectory(const std::filesystem::path& dir);
    void loadTable(const std::string& code, const std::filesystem::path& file);
    void setTable(const std::string& code, Table table);

    const std::string& language() const { return language_; }
    // A code without a table is allowed: every text then comes from EN.
    void setLanguage(std::string code) { language_ = std::move(code); }
    bool hasLanguage(std::string_view code) const { return tables_.count(std::string(code)) > 0; }
    std::vector<std::string> languages() const;

    std::string text(std::string_view key);

    // The player's languages as the system lists them, most preferred first,
    // as upper-case codes ("RU" for ru_RU); none when the system says nothing.
    static std::vector<std::string> systemLanguages();
    // The first of `preferred` that has a table, else EN.
    std::string firstWithTable(const std::vector<std::string>& preferred) const;

private:
    const std::string* lookup(std::string_view code, std::string_view key) const;

    std::map<std::string, Table> tables_;
    std::string language_ = kFallback;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace eng
