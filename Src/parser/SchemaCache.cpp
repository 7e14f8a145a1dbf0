#include "Src/parser/SchemaCache.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_map>

#include <xercesc/framework/XMLGrammarPoolImpl.hpp>
#include <xercesc/util/PlatformUtils.hpp>

namespace {
// What tells that a file has changed since it was read: its content. (A modification time
// can stay the same across two quick writes.) A file that cannot be read never matches.
struct FileStamp {
    std::string path;
    bool readable = false;
    size_t hash = 0;

    static FileStamp Of(const std::string& path) {
        FileStamp stamp{path};
        std::ifstream in(path, std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        stamp.readable = in.is_open() && !in.bad();
        stamp.hash = std::hash<std::string>()(content);
        return stamp;
    }
    bool Unchanged() const {
        const FileStamp now = Of(path);
        return readable && now.readable && now.hash == hash;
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
    std::unordered_map<VxString, Entry> entries;
};
Store& TheStore() {
    static Store* store = new Store;
    return *store;
}
}  // namespace

std::shared_ptr<xercesc::XMLGrammarPool> SchemaCache::Get(const VxString& path, const Loader& load) {
    Store& store = TheStore();
    {
        const std::lock_guard<std::mutex> guard(store.lock);
        auto it = store.entries.find(path);
        if (it != store.entries.end()) {
            if (it->second.Unchanged()) return it->second.pool;
            store.entries.erase(it);
        }
    }
    // Stamped before it is read: a file that changes while it is read is read again next time.
    Entry entry;
    entry.files.push_back(FileStamp::Of(VxToUtf8(path)));
    entry.pool = std::make_shared<xercesc::XMLGrammarPoolImpl>(xercesc::XMLPlatformUtils::fgMemoryManager);
    std::vector<std::string> parts;
    if (!load(*entry.pool, parts)) return nullptr;
    for (const std::string& part : parts) entry.files.push_back(FileStamp::Of(part));
    entry.pool->lockPool();
    const std::lock_guard<std::mutex> guard(store.lock);
    return store.entries.insert_or_assign(path, std::move(entry)).first->second.pool;
}
