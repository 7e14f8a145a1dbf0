#include "Src/parser/SchemaCache.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_map>

#include <xercesc/framework/XMLGrammarPoolImpl.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "platform/core/FileName.h"
#include "Src/parser/SchemaSharing.h"

namespace {
// What tells that a file has changed since it was read: its content. Reading it again is
// spared while the file's status (size, identity, modification time) is what it was and
// that modification time lies well before the content was read; a file modified within
// the clock's granularity of being read could change again unseen by its status. A file
// that cannot be read twice (a pipe, a device) is never read here: it stays unchanged for
// as long as the name leads to the same file, so that a pipe's writer is read once.
struct FileStamp {
    std::string path;
    bool readable = false;
    size_t hash = 0;
    struct stat status {};
    timespec read{};

    static FileStamp Of(const std::string& path) {
        FileStamp stamp{path};
        if (::stat(path.c_str(), &stamp.status) != 0) return stamp;
        if (!S_ISREG(stamp.status.st_mode)) {
            stamp.readable = true;
            return stamp;
        }
        ::clock_gettime(CLOCK_REALTIME, &stamp.read);
        std::ifstream in(path, std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        stamp.readable = in.is_open() && !in.bad();
        stamp.hash = std::hash<std::string>()(content);
        return stamp;
    }
    bool Unchanged() const {
        if (!readable) return false;
        struct stat now {};
        if (::stat(path.c_str(), &now) != 0) return false;
        if (!S_ISREG(status.st_mode))
            return now.st_ino == status.st_ino && now.st_dev == status.st_dev && now.st_mode == status.st_mode;
        const bool sameStatus = now.st_size == status.st_size && now.st_ino == status.st_ino &&
                                now.st_dev == status.st_dev && now.st_mtim.tv_sec == status.st_mtim.tv_sec &&
                                now.st_mtim.tv_nsec == status.st_mtim.tv_nsec;
        if (!sameStatus) return false;
        if (status.st_mtim.tv_sec + 2 < read.tv_sec) return true;
        const FileStamp again = Of(path);
        return again.readable && again.hash == hash;
    }
    // The reader may ask for a file again, by another name (the schema itself, a part
    // that two others include).
    bool SameFile(const FileStamp& other) const {
        if (status.st_ino == 0 || other.status.st_ino == 0) return path == other.path;
        return status.st_ino == other.status.st_ino && status.st_dev == other.status.st_dev;
    }
};

struct Entry {
    std::shared_ptr<xercesc::XMLGrammarPool> pool;
    std::vector<FileStamp> files;
    bool Unchanged() const {
        for (const FileStamp& file : files)
            if (!file.Unchanged()) return false;
        return true;
    }
};

// Lives as long as the process: pools are Xerces-C objects, which must not outlive the
// platform, and the platform is never terminated by the library.
struct Store {
    std::mutex lock;
    // Held while a schema is compiled and made ready to share: compiling also matches the
    // built-in types' patterns, whose character classes every pool shares. Threads that
    // need a schema at once so share one compiled schema.
    std::mutex compiling;
    std::unordered_map<VxString, Entry> entries;
};
Store& TheStore() {
    static Store* store = new Store;
    return *store;
}
}  // namespace

namespace {
void ListFiles(const Entry& entry, std::vector<std::string>* files) {
    if (!files) return;
    files->clear();
    for (const FileStamp& file : entry.files) files->push_back(file.path);
}

std::shared_ptr<xercesc::XMLGrammarPool> Kept(Store& store, const VxString& path, std::vector<std::string>* files) {
    const std::lock_guard<std::mutex> guard(store.lock);
    auto it = store.entries.find(path);
    if (it == store.entries.end()) return nullptr;
    if (it->second.Unchanged()) {
        ListFiles(it->second, files);
        return it->second.pool;
    }
    store.entries.erase(it);
    return nullptr;
}
}  // namespace

std::shared_ptr<xercesc::XMLGrammarPool> SchemaCache::Get(const VxString& path, const Loader& load,
                                                           std::vector<std::string>* files) {
    Store& store = TheStore();
    if (auto pool = Kept(store, path, files)) return pool;
    const std::lock_guard<std::mutex> compiling(store.compiling);
    if (auto pool = Kept(store, path, files)) return pool;  // another thread compiled it meanwhile
    // Stamped before it is read: a file that changes while it is read is read again next time.
    Entry entry;
    std::string name;
    VxToFileName(path, name);
    entry.files.push_back(FileStamp::Of(name));
    entry.pool = std::make_shared<xercesc::XMLGrammarPoolImpl>(xercesc::XMLPlatformUtils::fgMemoryManager);
    std::vector<std::string> parts;
    if (!load(*entry.pool, parts)) return nullptr;
    for (const std::string& part : parts) {
        FileStamp stamp = FileStamp::Of(part);
        if (std::none_of(entry.files.begin(), entry.files.end(), [&](const FileStamp& f) { return f.SameFile(stamp); }))
            entry.files.push_back(std::move(stamp));
    }
    PrepareToShare(*entry.pool);
    entry.pool->lockPool();
    ListFiles(entry, files);
    const std::lock_guard<std::mutex> guard(store.lock);
    return store.entries.insert_or_assign(path, std::move(entry)).first->second.pool;
}
