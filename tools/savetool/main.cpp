// savetool: looks into the game's save files for players and support staff.
//   savetool dump FILE          one save file as JSON, values as the file holds them
//   savetool write JSON OUTDIR  writes the files of an expected.json-shaped JSON, or the
//                               one file of a dump
//   savetool check DIR          whether each save file in DIR is sound, damaged or missing
// Exit codes: 0 fine, 1 a damaged or unreadable file, 2 bad usage.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "SaveJson.hpp"
#include "core/SaveSerializer.hpp"
#include "platform/storage/Storage.hpp"

namespace {

using vastyn::GameData;
using vastyn::SaveJson;
using vastyn::SaveSerializer;

// Each command returns one of these and main passes it on unchanged as the process exit status, so
// changing a value changes what calling scripts see.
constexpr int kFine = 0;
constexpr int kDamaged = 1;
constexpr int kUsage = 2;

int usage() {
    std::cerr << "usage: savetool dump FILE\n"
                 "       savetool write JSON OUTDIR\n"
                 "       savetool check DIR\n";
    return kUsage;
}

// Storage works on a folder plus a name, so the path is split first. "saves/a.dat" gives "saves"
// and "a.dat"; a bare "a.dat" has an empty parent path, which becomes "." for the current folder.
// The size limit is the one checkOne uses.
eng::StorageRead readFile(const std::filesystem::path& file) {
    const auto dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    return eng::Storage(dir).readAll(file.filename().string(), SaveSerializer::kMaxFileBytes);
}

int dump(const std::filesystem::path& file) {
    auto bytes = readFile(file);
    if (!bytes.ok()) {
        std::cerr << "savetool: " << bytes.error << "\n";
        return kDamaged;
    }
    // Only the bytes are passed on, so the file's name plays no part here and a renamed copy can
    // be dumped too.
    auto read = SaveSerializer::readAny(bytes.bytes);
    if (!read.ok()) {
        std::cerr << "savetool: " << file.string() << " is damaged: " << read.error << "\n";
        return kDamaged;
    }
    // JSON text must be valid UTF-8, and the library's default handler throws on a string that
    // isn't. The replace handler prints U+FFFD for the bad bytes instead, so such a record still
    // dumps, though those bytes can't be recovered from the output.
    std::cout << SaveJson::toJson(*read.record)
                     .dump(2, ' ', false, SaveJson::Json::error_handler_t::replace)
              << "\n";
    return kFine;
}

int write(const std::filesystem::path& jsonFile, const std::filesystem::path& outDir) {
    std::ifstream in(jsonFile, std::ios::binary);
    if (!in) {
        std::cerr << "savetool: cannot open " << jsonFile.string() << "\n";
        return kDamaged;
    }
    SaveJson::Json j;
    try {
        j = SaveJson::Json::parse(in);
    } catch (const SaveJson::Json::exception& e) {
        std::cerr << "savetool: " << jsonFile.string() << " is not valid JSON: " << e.what()
                  << "\n";
        return kDamaged;
    }
    // What dump prints, one record, goes to the file its class belongs in.
    if (j.is_object() && j.size() == 2 && j.contains("class") && j.contains("value") &&
        j.at("class").is_string()) {
        const std::string name = SaveJson::fileOfClass(j.at("class").get<std::string>());
        if (name.empty()) {
            std::cerr << "savetool: " << jsonFile.string()
                      << ": class: not a class of a save file\n";
            return kDamaged;
        }
        // Wraps the single record so it takes the same path as a full set: {"class": C, "value":
        // V} becomes {"files": {name: {"class": C, "value": V}}}.
        j = SaveJson::Json{{"files", SaveJson::Json{{name, j}}}};
    }
    // The file map may sit under "files" or be the whole document. This is a reference into j, so
    // j must not be reassigned after this point.
    const SaveJson::Json& files = j.is_object() && j.contains("files") ? j.at("files") : j;
    if (!files.is_object()) {
        std::cerr << "savetool: " << jsonFile.string() << ": expected an object of files\n";
        return kDamaged;
    }
    // Check every file before writing any, so a mistake leaves the folder untouched.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> out;
    try {
        for (const auto& [name, entry] : files.items()) {
            auto record = SaveJson::fromJson(name, entry);
            // The visit picks the SaveSerializer::write overload for the record type that fromJson
            // chose. The bytes are held in memory until every entry has converted.
            out.emplace_back(
                name, std::visit([](const auto& r) { return SaveSerializer::write(r); }, record));
        }
    } catch (const SaveJson::Error& e) {
        std::cerr << "savetool: " << jsonFile.string() << ": " << e.what() << "\n";
        return kDamaged;
    }
    eng::Storage storage(outDir);
    for (const auto& [name, bytes] : out) {
        // The first failed write ends the run; files written earlier in the loop stay in place.
        auto written = storage.writeAtomic(name, bytes);
        if (!written.ok()) {
            std::cerr << "savetool: " << written.error << "\n";
            return kDamaged;
        }
        std::cout << "wrote " << storage.pathOf(name).string() << "\n";
    }
    return kFine;
}

// The readers return different result types, so the reader is a template parameter and only its
// error text is used. An empty error means sound. A missing file also returns true, because
// absence isn't damage.
template <class F>
bool checkOne(const eng::Storage& storage, const char* name, F&& read) {
    if (!storage.exists(name)) {
        std::cout << name << ": missing\n";
        return true;
    }
    auto bytes = storage.readAll(name, SaveSerializer::kMaxFileBytes);
    std::string error = bytes.error;
    // The reader runs only when the bytes were read, so a storage error is reported as it is and
    // not overwritten.
    if (bytes.ok()) error = read(bytes.bytes).error;
    if (error.empty()) {
        std::cout << name << ": sound\n";
    } else {
        std::cout << name << ": damaged: " << error << "\n";
    }
    const std::string aside = std::string(name) + ".corrupt";
    if (storage.exists(aside)) std::cout << "  (" << aside << " holds an earlier damaged copy)\n";
    return error.empty();
}

int check(const std::filesystem::path& dir) {
    std::error_code ec;
    // With the error_code overload a path that is missing or can't be queried gives false instead
    // of throwing, and ends as bad usage rather than damage.
    if (!std::filesystem::is_directory(dir, ec)) {
        std::cerr << "savetool: " << dir.string() << " is not a directory\n";
        return kUsage;
    }
    const eng::Storage storage(dir);
    bool sound = checkOne(storage, GameData::kGameDataFile, SaveSerializer::readSaveGameData);
    // checkOne stands left of && so it runs even when an earlier file was damaged. With the
    // operands swapped, the first damaged file would silence the reports on the rest.
    sound =
        checkOne(storage, GameData::kSettingsFile, SaveSerializer::readSaveDataSettings) && sound;
    sound = checkOne(storage, GameData::kViewAdsFile, SaveSerializer::readSaveDataViewAds) && sound;
    return sound ? kFine : kDamaged;
}

}  // namespace

// Argument counts must match exactly and include the program name, so "dump FILE" is 3. An unknown
// command, or an argument too many or too few, falls through to the usage text.
int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    if (command == "dump" && argc == 3) return dump(argv[2]);
    if (command == "write" && argc == 4) return write(argv[2], argv[3]);
    if (command == "check" && argc == 3) return check(argv[2]);
    return usage();
}
