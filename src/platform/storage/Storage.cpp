/*
 * Keeps files by plain name in one data directory, using POSIX calls. open chooses and creates the
 * directory; each operation that takes a name passes it through checkName before touching the
 * disk. Reads are bounded by the caller's limit, and a write fills a temporary file, syncs it and
 * renames it over the old one. Failures come back as text in the result.
 */
#include "platform/storage/Storage.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace eng {
namespace {

std::string describe(const std::filesystem::path& path, const char* what, int err) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

// Closes the descriptor on every path out of a function.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the result (close can report a failed write-back).
    int close() {
        int r = ::close(fd_);
        // Set even when the close failed: the number may soon belong to another file, which the
        // destructor must not close.
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// The first source that is not empty wins: the override, then the environment variable, then SDL's
// per-user directory. A variable set to nothing counts as unset.
Storage::Opened Storage::open(const std::string& dataDirOverride) {
    std::filesystem::path dir;
    if (!dataDirOverride.empty()) {
        dir = dataDirOverride;
    } else if (const char* env = std::getenv("VASTYN_DATA_DIR"); env != nullptr && *env != '\0') {
        dir = env;
    } else {
        char* pref = SDL_GetPrefPath("Vastyn", "Vastyn");
        if (pref == nullptr) {
            return {std::nullopt, std::string("no persistent data directory: ") + SDL_GetError()};
        }
        dir = pref;
        SDL_free(pref);
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        return {std::nullopt, "cannot create data directory " + dir.string() + ": " + ec.message()};
    }
    return {Storage(dir), {}};
}

Storage::Storage(std::filesystem::path dir) : dir_(std::move(dir)) {}

// Returns the reason a name is refused, or an empty string if it is fine. "save.dat" passes; "a/b"
// and ".." do not, as they could lead out of the directory.
std::string Storage::checkName(std::string_view name) {
    // The view is given its length of 3 because the zero byte would end a plain literal early. A
    // zero inside a name would likewise cut the path at c_str().
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
        return "not a plain file name: \"" + std::string(name) + "\"";
    }
    return {};
}

bool Storage::exists(std::string_view name) const {
    if (!checkName(name).empty()) return false;
    std::error_code ec;
    // Does not follow links, so a link whose target is gone still counts as existing.
    return std::filesystem::exists(std::filesystem::symlink_status(pathOf(name), ec));
}

StorageRead Storage::readAll(std::string_view name, std::size_t maxBytes) const {
    StorageRead out;
    if (auto bad = checkName(name); !bad.empty()) {
        out.error = bad;
        return out;
    }
    const auto path = pathOf(name);
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        out.error = describe(path, "cannot open", errno);
        return out;
    }
    // Asked of the open descriptor, so the checks hold for the very file that is read, even if the
    // name is replaced meanwhile.
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        out.error = describe(path, "cannot stat", errno);
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.error = path.string() + " is not a regular file";
        return out;
    }
    // Checked before the buffer is sized, so a file over the limit costs no memory.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        out.error = path.string() + " is " + std::to_string(st.st_size) +
                    " bytes, more than the limit of " + std::to_string(maxBytes);
        return out;
    }
    out.bytes.resize(static_cast<std::size_t>(st.st_size));
    // With a file of 100 bytes, the first read may fill all 100; the buffer then grows to 101, the
    // next read gives 0 and ends the loop, and the last resize cuts it back to 100. A file that
    // shrank is cut to what was read.
    std::size_t done = 0;
    while (true) {
        // Read one byte past the expected size to notice a file that grew meanwhile.
        if (done == out.bytes.size()) out.bytes.resize(done + 1);
        ssize_t n = ::read(fd.get(), out.bytes.data() + done, out.bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            out.error = describe(path, "cannot read", errno);
            out.bytes.clear();
            return out;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
        if (done > maxBytes) {
            out.error = path.string() + " is more than the limit of " + std::to_string(maxBytes) +
                        " bytes";
            out.bytes.clear();
            return out;
        }
    }
    out.bytes.resize(done);
    return out;
}

StorageStatus Storage::writeAtomic(std::string_view name, std::span<const std::uint8_t> bytes) const {
    if (auto bad = checkName(name); !bad.empty()) return {bad};
    const auto path = pathOf(name);
    const auto temporary = pathOf(temporaryName(name));
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec) return {"cannot write " + path.string() + ": cannot create its directory: " + ec.message()};

    // err comes in as an argument, so it is saved before unlink can change errno.
    auto fail = [&](const char* what, int err) {
        ::unlink(temporary.c_str());
        return StorageStatus{"cannot write " + path.string() + ": " + what + " " +
                             temporary.filename().string() + ": " + std::strerror(err)};
    };

    // Made beside the target, since a rename is atomic only within one file system. O_TRUNC clears
    // what an interrupted write may have left.
    Fd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) return fail("cannot create", errno);
    atStage(WriteStage::TemporaryCreated, temporary);
    if (!writeAll(fd.get(), bytes.data(), bytes.size())) return fail("cannot write to", errno);
    atStage(WriteStage::TemporaryFilled, temporary);
    // The bytes must reach the disk before the rename, or a power cut could leave the real name on
    // an incomplete file.
    if (::fsync(fd.get()) != 0) return fail("cannot sync", errno);
    if (fd.close() != 0) return fail("cannot close", errno);
    atStage(WriteStage::TemporaryWritten, temporary);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temporary.c_str());
        return {describe(path, "cannot replace", err)};
    }
    atStage(WriteStage::Renamed, temporary);
    // Make the rename itself durable; the file is already complete either way.
    Fd dirFd(::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.get() >= 0) ::fsync(dirFd.get());
    return {};
}

StorageStatus Storage::remove(std::string_view name) const {
    if (auto bad = checkName(name); !bad.empty()) return {bad};
    const auto path = pathOf(name);
    // A file that is not there is reported as an error, not taken as already deleted.
    if (::unlink(path.c_str()) != 0) return {describe(path, "cannot delete", errno)};
    return {};
}

StorageStatus Storage::moveAside(std::string_view name, std::string_view asideName) const {
    if (auto bad = checkName(name); !bad.empty()) return {bad};
    if (auto bad = checkName(asideName); !bad.empty()) return {bad};
    const auto path = pathOf(name);
    const auto aside = pathOf(asideName);
    // A file that already has the aside name is replaced.
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        return {"cannot move " + path.string() + " aside to " + aside.filename().string() + ": " +
                std::strerror(errno)};
    }
    return {};
}

}  // namespace eng
