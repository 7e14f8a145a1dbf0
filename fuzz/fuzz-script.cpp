// Arbitrary bytes as a script file, executed with the project's schema into a small
// repository. Errors are expected; crashes, hangs, leaks and sanitizer reports are not.
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <xercesc/framework/MemoryManager.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "Src/parser/QuorvexParser.h"
#include "platform/classes/Classes.h"
#include "platform/core/ErrorMessage.h"
#include "platform/model/ARpGateway.h"

namespace {
// Xerces-C makes a reader of 160 KB for every document it parses. Fresh pages for it on every
// input (the sanitizer maps each such block anew) cost more than the rest of a run, so the
// fuzzer's XML platform keeps a few large blocks for the next input; every other block goes
// to the heap as usual.
class RecyclingMemoryManager : public xercesc::MemoryManager {
public:
    MemoryManager* getExceptionMemoryManager() override { return this; }
    void* allocate(XMLSize_t size) override {
        if (size >= kLarge)
            for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
                if (Header(*it) == size) {
                    void* block = *it;
                    m_kept.erase(it);
                    return static_cast<char*>(block) + kHeader;
                }
        char* block = static_cast<char*>(::operator new(size + kHeader));
        Header(block) = size;
        return block + kHeader;
    }
    void deallocate(void* p) override {
        if (!p) return;
        char* block = static_cast<char*>(p) - kHeader;
        if (Header(block) >= kLarge && m_kept.size() < kKeep) {
            m_kept.push_back(block);
            return;
        }
        ::operator delete(block);
    }

private:
    static constexpr XMLSize_t kLarge = 64 * 1024, kHeader = 16, kKeep = 8;
    static XMLSize_t& Header(void* block) { return *static_cast<XMLSize_t*>(block); }
    std::vector<void*> m_kept;
};

// The script file each input is written to, in memory where the machine has such a place.
// It stays open for the whole run: opening it for every input costs a path walk each time.
class ScriptFile {
public:
    ScriptFile()
        : m_path(std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/qx-fuzz-script-" +
                 std::to_string(::getpid()) + ".xml"),
          m_fd(::open(m_path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600)) {}
    ~ScriptFile() {
        if (m_fd >= 0) ::close(m_fd);
        ::unlink(m_path.c_str());
    }
    bool Write(const uint8_t* data, size_t size) {
        return m_fd >= 0 && ::ftruncate(m_fd, 0) == 0 && ::pwrite(m_fd, data, size, 0) == static_cast<ssize_t>(size);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    int m_fd;
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static RecyclingMemoryManager* manager = new RecyclingMemoryManager;
    xercesc::XMLPlatformUtils::Initialize(xercesc::XMLUni::fgXercescDefaultLocale, nullptr, nullptr, manager);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScriptFile script;
    if (!script.Write(data, size)) return 0;

    // A repository with a few objects, so that scripts can update and refer to them.
    ARpGateway repository;
    Ref<ADatabase> database(repository.CreateObject(3023));
    database->SetName(u"DB");
    Ref<ATable> table(repository.CreateObject(3001));
    table->SetName(u"T");
    table->SetParentFolder(Ref<APhysicalDataFolder>(database));

    VxString errors;
    VxString schema = VxFromUtf8(QX_DEFAULT_SCHEMA);
    try {
        QuorvexParser::ExecuteQuorvex(&repository, VxFromUtf8(script.Path()), errors, schema);
    } catch (const ErrorMessage&) {
    }
    return 0;
}
