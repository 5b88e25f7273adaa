#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/storage/Storage.hpp"

namespace eng {

// The save files with their writes taken off the main thread: the caller
// hands over the bytes (already serialised, so the state they show is
// consistent), and one writer thread writes, syncs and renames them in the
// order given (Storage::writeAtomic: a file is always its old or its new
// state, never half of one). While a file waits, newer bytes for it replace
// the waiting ones: the latest bytes per file win. Everything else sees the
// files as if written at once: a read or an existence check of a waiting
// file gets its waiting bytes, and a delete or a move first waits for the
// writer. A write that fails is kept as the file's latest state (so a read
// still sees what the player has) and tried again at the next flush; the
// failure waits in takeFailures() for the main thread to report.
//
// flush() waits for the writer; the game calls it on quitting and on a scene
// change. installCrashFlush() makes a crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT, and SIGTERM, SIGINT, SIGHUP where no one else handles them) write
// what still waits before the process ends.
class AsyncStorage {
public:
    explicit AsyncStorage(Storage storage);
    // Flushes, then stops the writer.
    ~AsyncStorage();
    AsyncStorage(const AsyncStorage&) = delete;
    AsyncStorage& operator=(const AsyncStorage&) = delete;

    const std::filesystem::path& dir() const { return storage_.dir(); }
    std::filesystem::path pathOf(std::string_view name) const { return storage_.pathOf(name); }

    bool exists(std::string_view name) const;
    StorageRead readAll(std::string_view name, std::size_t maxBytes) const;
    // Queues the bytes for the writer and returns at once.
    void write(std::string_view name, std::vector<std::uint8_t> bytes);
    StorageStatus remove(std::string_view name);
    StorageStatus moveAside(std::string_view name, std::string_view asideName);

    // Waits until every queued write has been made or has failed. A write
    // that had failed by the previous flush is tried once more first.
    void flush();
    // What failed since the last call, one line each naming the file.
    std::vector<std::string> takeFailures();
    // Whether some file's last write failed and none of it has been written since:
    // the disk holds an older state than the player has.
    bool failing() const;

    // Lets tests stop a write at the stages given (Storage::setWriteHook); the
    // hook runs on the writer thread.
    void setWriteHook(Storage::WriteHook hook,
                      unsigned stages = Storage::stageBit(Storage::WriteStage::TemporaryWritten));
    // Lets tests count the saves the game makes, one call per write(), on the
    // caller's thread: disk writes cannot be counted, newer bytes replace waiting ones.
    using QueueHook = std::function<void(std::string_view name)>;
    void setQueueHook(QueueHook hook) { queueHook_ = std::move(hook); }

    // Installs the signal handlers once for the process (see the class comment).
    static void installCrashFlush();

private:
    using Buffer = std::vector<std::uint8_t>;
    // One file the writer has seen. Its paths and its latest unwritten bytes
    // are kept where a signal handler can read them without a lock.
    struct Slot {
        std::string name;
        std::shared_ptr<const Buffer> latest;  // not yet on disk (waiting, in flight or failed)
        bool queued = false;
        bool failed = false;
        bool retry = false;  // failed before the last flush: the next one tries again
        bool lastAttemptFailed = false;  // the latest write made of this file failed
        char path[1024] = {};
        char crashPath[1040] = {};
        std::atomic<const Buffer*> unwritten{nullptr};
    };
    static constexpr size_t kSlots = 16;

    Slot* slot(std::string_view name);
    const Slot* findSlot(std::string_view name) const;
    void startWriter();
    void run();
    void waitIdle(std::unique_lock<std::mutex>& lock);
    void retire(std::shared_ptr<const Buffer> b);
    // Writes every unwritten buffer from the calling thread, with calls that
    // are safe inside a signal handler only.
    void writeUnwrittenNow() const;
    static void onSignal(int sig);

    Storage storage_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Slot*> queue_;
    Slot* inFlight_ = nullptr;
    bool stop_ = false;
    std::unique_ptr<std::thread> writer_;
    int writerPid_ = 0;
    std::array<Slot, kSlots> slots_;
    size_t slotCount_ = 0;
    std::vector<std::string> failures_;
    // Buffers the writer is done with, freed by the caller's thread: a signal
    // handler may still be reading one it picked up before.
    std::vector<std::shared_ptr<const Buffer>> retired_;
    QueueHook queueHook_;
};

}  // namespace eng
