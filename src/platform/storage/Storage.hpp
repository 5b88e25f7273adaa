#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The outcome of a storage operation: empty error means it worked. Every error
// names the file (or directory) it is about.
struct StorageStatus {
    std::string error;

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

struct StorageRead {
    std::vector<std::uint8_t> bytes;
    std::string error;

    bool ok() const { return error.empty(); }
};

// Files in the persistent data directory. Names are plain file names inside
// that directory ("GameData.dat"), never paths, so no caller can reach outside it.
class Storage {
public:
    // Where a write stands when the test hook is called, in the order a write passes them.
    enum class WriteStage {
        TemporaryCreated,  // the temporary file is open and empty
        TemporaryFilled,   // the bytes are in it, not yet synced
        TemporaryWritten,  // the temporary file is complete and synced, not yet renamed
        Renamed,           // renamed over the old file; the directory not yet synced
    };
    using WriteHook = std::function<void(WriteStage, const std::filesystem::path& temporary)>;
    static constexpr unsigned stageBit(WriteStage s) { return 1u << static_cast<unsigned>(s); }

    struct Opened;

    // The data directory: `dataDirOverride` (the --data-dir value) if not empty,
    // else $VASTYN_DATA_DIR if set and not empty, else SDL_GetPrefPath("Vastyn", "Vastyn").
    // The directory is created if missing.
    static Opened open(const std::string& dataDirOverride = {});

    // Uses `dir` as it is (tests, tools); it is created on the first write if missing.
    explicit Storage(std::filesystem::path dir);

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path pathOf(std::string_view name) const { return dir_ / std::string(name); }

    bool exists(std::string_view name) const;

    // Reads the whole file; a file larger than maxBytes is refused without reading it.
    StorageRead readAll(std::string_view name, std::size_t maxBytes) const;

    // Replaces the file in one step: the bytes go to "<name>.tmp" in the same
    // directory, are flushed and synced, and the temporary file is renamed over
    // the old one. On any failure the old file is left as it was.
    StorageStatus writeAtomic(std::string_view name, std::span<const std::uint8_t> bytes) const;

    // Deletes the file; deleting a missing file is an error.
    StorageStatus remove(std::string_view name) const;

    // Renames the file to `asideName`, replacing an earlier file of that name.
    StorageStatus moveAside(std::string_view name, std::string_view asideName) const;

    // The temporary file a write of `name` goes through.
    static std::string temporaryName(std::string_view name) { return std::string(name) + ".tmp"; }

    // Lets tests stop a write at the stages given (for example kill the process);
    // by default only where the temporary file is complete and not yet renamed.
    void setWriteHook(WriteHook hook, unsigned stages = stageBit(WriteStage::TemporaryWritten)) {
        writeHook_ = std::move(hook);
        hookStages_ = stages;
    }

private:
    static std::string checkName(std::string_view name);

    void atStage(WriteStage stage, const std::filesystem::path& temporary) const {
        if (writeHook_ && (hookStages_ & stageBit(stage))) writeHook_(stage, temporary);
    }

    std::filesystem::path dir_;
    WriteHook writeHook_;
    unsigned hookStages_ = 0;
};

struct Storage::Opened {
    std::optional<Storage> storage;
    std::string error;
};

}  // namespace eng
