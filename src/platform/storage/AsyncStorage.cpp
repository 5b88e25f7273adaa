/*
 * Takes file writes off the caller's thread. Each file name gets a fixed slot for its newest
 * unwritten bytes, and write queues that slot for one writer thread. The mutex guards slots, queue
 * and failure list, but is released during the writer's disk work. Reads try the slot first and
 * then the disk. On a signal, the handler walks the listed instances and writes pending buffers
 * with system calls, relying on atomics and on paths prepared beforehand.
 */
#include "platform/storage/AsyncStorage.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace eng {
namespace {

// The live instances, for the signal handler: fixed places, no locks.
constexpr size_t kInstances = 8;
std::atomic<const AsyncStorage*> instances[kInstances];

void enlist(const AsyncStorage* s) {
    for (auto& slot : instances) {
        // Set anew on each turn, because a failed exchange overwrites it with the value it found.
        const AsyncStorage* expected = nullptr;
        if (slot.compare_exchange_strong(expected, s)) return;
    }
}

void delist(const AsyncStorage* s) {
    for (auto& slot : instances) {
        const AsyncStorage* expected = s;
        slot.compare_exchange_strong(expected, nullptr);
    }
}

// Leaves out empty rather than cut short, since a cut path would name another file. In 1024 bytes,
// 1023 characters and the terminator just fit; one more gives the empty string, which
// writeUnwrittenNow skips.
bool copyPath(char* out, size_t size, const std::string& path) {
    if (path.size() + 1 > size) {
        out[0] = '\0';
        return false;
    }
    std::memcpy(out, path.c_str(), path.size() + 1);
    return true;
}

// Signal-safe: write(2) until done.
bool writeFully(int fd, const std::uint8_t* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction previous[65];
std::atomic<bool> flushing{false};

}  // namespace

AsyncStorage::AsyncStorage(Storage storage) : storage_(std::move(storage)) {
    enlist(this);
}

// The order matters: the flush settles the queue while the writer still runs, stop_ then lets run
// return, and delist comes last so that a signal during the flush still finds this instance.
AsyncStorage::~AsyncStorage() {
    flush();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (writer_) {
        // A copy of the process made by fork has no writer thread to wait for.
        if (writerPid_ == ::getpid())
            writer_->join();
        else
            (void)writer_.release();
    }
    delist(this);
}

const AsyncStorage::Slot* AsyncStorage::findSlot(std::string_view name) const {
    for (size_t i = 0; i < slotCount_; ++i)
        if (slots_[i].name == name) return &slots_[i];
    return nullptr;
}

// Finds or makes the file's slot; the caller holds mutex_. A slot is never given back, so the
// pointers in queue_ and inFlight_ stay good. A 17th name gets null.
AsyncStorage::Slot* AsyncStorage::slot(std::string_view name) {
    if (const Slot* s = findSlot(name)) return const_cast<Slot*>(s);
    if (slotCount_ == kSlots) return nullptr;
    Slot& s = slots_[slotCount_];
    s.name = std::string(name);
    copyPath(s.path, sizeof s.path, storage_.pathOf(name).string());
    copyPath(s.crashPath, sizeof s.crashPath, storage_.pathOf(name).string() + ".crash.tmp");
    ++slotCount_;
    return &s;
}

bool AsyncStorage::exists(std::string_view name) const {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (const Slot* s = findSlot(name); s && s->latest) return true;
    }
    return storage_.exists(name);
}

StorageRead AsyncStorage::readAll(std::string_view name, std::size_t maxBytes) const {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (const Slot* s = findSlot(name); s && s->latest) {
            StorageRead out;
            if (s->latest->size() > maxBytes)
                out.error = storage_.pathOf(name).string() + " is " +
                            std::to_string(s->latest->size()) + " bytes, more than the limit of " +
                            std::to_string(maxBytes);
            else
                out.bytes = *s->latest;
            return out;
        }
    }
    // The writer drops waiting bytes only after writing them successfully, so once they are gone
    // from the slot the disk has them.
    return storage_.readAll(name, maxBytes);
}

// Destroying a joinable std::thread ends the process, so a handle inherited through fork is
// released, not deleted.
void AsyncStorage::startWriter() {
    const int pid = ::getpid();
    if (writer_ && writerPid_ == pid) return;
    // After a fork the thread stayed behind in the parent: start our own.
    if (writer_) (void)writer_.release();
    writerPid_ = pid;
    writer_ = std::make_unique<std::thread>([this] { run(); });
}

void AsyncStorage::write(std::string_view name, std::vector<std::uint8_t> bytes) {
    if (queueHook_) queueHook_(name);
    auto buffer = std::make_shared<const Buffer>(std::move(bytes));
    std::unique_lock<std::mutex> lock(mutex_);
    // Frees what earlier calls retired, before this call retires more: a buffer replaced below
    // lives at least until the next write or flush.
    retired_.clear();
    Slot* s = slot(name);
    if (!s) {
        // More files than places for them: written here, at once.
        lock.unlock();
        StorageStatus r = storage_.writeAtomic(name, *buffer);
        if (!r.ok()) {
            lock.lock();
            failures_.push_back(r.error);
        }
        return;
    }
    retire(std::move(s->latest));
    s->latest = buffer;
    s->failed = s->retry = false;
    s->unwritten.store(buffer.get());
    // A file already waiting keeps its place: with A and B queued, new bytes for A are still
    // written before B. A file in flight no longer counts as queued, so it joins the queue again.
    if (!s->queued) {
        s->queued = true;
        queue_.push_back(s);
    }
    startWriter();
    lock.unlock();
    wake_.notify_one();
}

void AsyncStorage::retire(std::shared_ptr<const Buffer> b) {
    if (b) retired_.push_back(std::move(b));
}

void AsyncStorage::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, nothing left
        Slot* s = queue_.front();
        queue_.pop_front();
        s->queued = false;
        std::shared_ptr<const Buffer> bytes = s->latest;
        if (!bytes) continue;
        // Tells waitIdle that an empty queue does not yet mean the work is done.
        inFlight_ = s;
        const std::string name = s->name;
        lock.unlock();
        StorageStatus r = storage_.writeAtomic(name, *bytes);
        lock.lock();
        inFlight_ = nullptr;
        s->lastAttemptFailed = !r.ok();
        if (r.ok()) {
            // Compares the buffer, not its content. If version 2 came while version 1 was being
            // written, latest and unwritten point to version 2 and must stay; the slot is already
            // queued again for it.
            if (s->latest == bytes) {
                // Nothing newer came meanwhile: the file holds its latest state.
                s->unwritten.store(nullptr);
                retire(std::move(s->latest));
                s->latest = nullptr;
            }
        } else if (s->latest == bytes) {
            s->failed = true;
            failures_.push_back(r.error);
        }
        retire(std::move(bytes));
        if (queue_.empty()) idle_.notify_all();
    }
}

void AsyncStorage::waitIdle(std::unique_lock<std::mutex>& lock) {
    if (!writer_ || writerPid_ != ::getpid()) {
        // No writer in this process (a fork's copy): what waits is written here.
        while (!queue_.empty()) {
            Slot* s = queue_.front();
            queue_.pop_front();
            s->queued = false;
            if (!s->latest) continue;
            std::shared_ptr<const Buffer> bytes = s->latest;
            lock.unlock();
            StorageStatus r = storage_.writeAtomic(s->name, *bytes);
            lock.lock();
            s->lastAttemptFailed = !r.ok();
            if (!r.ok()) {
                s->failed = true;
                failures_.push_back(r.error);
            } else if (s->latest == bytes) {
                s->unwritten.store(nullptr);
                retire(std::move(s->latest));
                s->latest = nullptr;
            }
        }
        return;
    }
    idle_.wait(lock, [&] { return queue_.empty() && !inFlight_; });
}

// A failed write is not repeated by the first flush after it. Say it fails before flush one: that
// flush only sets retry, flush two queues it again, and if it fails once more the marking starts
// over for flush three.
void AsyncStorage::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    // What failed before the last flush is tried again; what failed since has
    // not been reported yet.
    for (size_t i = 0; i < slotCount_; ++i) {
        Slot& s = slots_[i];
        if (s.latest && s.failed && s.retry && !s.queued) {
            s.failed = s.retry = false;
            s.queued = true;
            queue_.push_back(&s);
        }
    }
    if (!queue_.empty() && writer_) wake_.notify_one();
    waitIdle(lock);
    for (size_t i = 0; i < slotCount_; ++i)
        if (slots_[i].failed) slots_[i].retry = true;
    retired_.clear();
}

std::vector<std::string> AsyncStorage::takeFailures() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    out.swap(failures_);
    return out;
}

// Unlike failed, lastAttemptFailed is not cleared when newer bytes are queued, only by a write
// that succeeds.
bool AsyncStorage::failing() const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t i = 0; i < slotCount_; ++i)
        if (slots_[i].lastAttemptFailed) return true;
    return false;
}

// Without the flush, a write still in the queue could bring the file back after its deletion.
StorageStatus AsyncStorage::remove(std::string_view name) {
    flush();
    return storage_.remove(name);
}

StorageStatus AsyncStorage::moveAside(std::string_view name, std::string_view asideName) {
    flush();
    return storage_.moveAside(name, asideName);
}

void AsyncStorage::setWriteHook(Storage::WriteHook hook, unsigned stages) {
    // The writer uses storage_ without holding the mutex, so it is brought to rest before the hook
    // changes.
    flush();
    std::lock_guard<std::mutex> lock(mutex_);
    storage_.setWriteHook(std::move(hook), stages);
}

// --- crashes ---------------------------------------------------------------------

void AsyncStorage::writeUnwrittenNow() const {
    // Covers all places instead of reading slotCount_, which belongs to the mutex. Paths are
    // filled in before write stores unwritten, so a pointer found here comes with finished paths;
    // unused places hold null.
    for (size_t i = 0; i < kSlots; ++i) {
        const Slot& s = slots_[i];
        const Buffer* b = s.unwritten.load();
        if (!b || s.path[0] == '\0' || s.crashPath[0] == '\0') continue;
        // A temporary file of its own: the writer may be half way through its own.
        int fd = ::open(s.crashPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) continue;
        // Only a file written in full, synced and closed takes the real name; otherwise the old
        // file stays.
        const bool ok = writeFully(fd, b->data(), b->size()) && ::fsync(fd) == 0;
        if (::close(fd) == 0 && ok)
            ::rename(s.crashPath, s.path);
        else
            ::unlink(s.crashPath);
    }
}

// The exchange lets only the first signal flush, so a crash inside the flush does not start
// another. The earlier action is put back before the raise; the raised signal stays blocked until
// this handler returns and then meets that action.
void AsyncStorage::onSignal(int sig) {
    if (!flushing.exchange(true))
        for (auto& slot : instances)
            if (const AsyncStorage* s = slot.load()) s->writeUnwrittenNow();
    // Then whatever would have happened without us.
    if (sig > 0 && sig < 65) ::sigaction(sig, &previous[sig], nullptr);
    ::raise(sig);
}

void AsyncStorage::installCrashFlush() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // A stack overflow leaves no stack for the handler: give it one of its own.
    static std::vector<char> altStack(64 * 1024);
    // The alternate stack holds for the calling thread alone, and its memory must outlast this
    // call, hence the static vector.
    stack_t ss{};
    ss.ss_sp = altStack.data();
    ss.ss_size = altStack.size();
    ::sigaltstack(&ss, nullptr);
    struct sigaction sa {};
    sa.sa_handler = &AsyncStorage::onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_ONSTACK;
    for (int sig : kCrashSignals) ::sigaction(sig, &sa, &previous[sig]);
    // Where SDL (or anyone) turns these into a clean quit, that path flushes.
    for (int sig : kStopSignals) {
        struct sigaction now {};
        ::sigaction(sig, nullptr, &now);
        if (now.sa_handler == SIG_DFL) ::sigaction(sig, &sa, &previous[sig]);
    }
}

}  // namespace eng
