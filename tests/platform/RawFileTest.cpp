#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/core/ErrorMessage.h"
#include "platform/core/FileName.h"
#include "platform/core/RawFile.h"
#include "platform/core/RefCnt.h"
#include "tests/OwnDevice.h"

namespace {

class RawFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qx_rawfile_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        path = dir + "/out.bin";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Contents() const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string dir, path;
};

}  // namespace

TEST_F(RawFileTest, WriteAndAppendAddAfterWhatWasWritten) {
    {
        RawFile file;
        file.Open(VxFromUtf8(path), RawFile::kCreate, false);
        file.write("abc", 3);
        file.append(std::string("de\0f", 4));
        file.Close();
        EXPECT_FALSE(file.IsOpen());
    }
    EXPECT_EQ(Contents(), std::string("abcde\0f", 7));

    RawFile again;
    again.Open(VxFromUtf8(path), RawFile::kAppend, false);
    again.write(std::string("g"));
    again.Close();
    EXPECT_EQ(Contents(), std::string("abcde\0fg", 8));

    again.Open(VxFromUtf8(path), RawFile::kCreate, true);
    again.Close();
    EXPECT_EQ(Contents(), "") << "create empties an existing file";
}

TEST_F(RawFileTest, FailuresRaise) {
    RawFile file;
    EXPECT_THROW(file.write("x", 1), ErrorMessage) << "not open";
    for (const std::string& bad : {dir + "/missing/out.bin", std::string("/etc/passwd/x"), dir, std::string()})
        EXPECT_THROW(file.Open(VxFromUtf8(bad), RawFile::kCreate, false), ErrorMessage) << bad;
    EXPECT_THROW(file.Open(VxFromUtf8(path), 0, false), ErrorMessage);
    EXPECT_THROW(file.Open(VxString(u"/tmp/a\0b", 8), RawFile::kCreate, false), ErrorMessage);

    RawFile reader;
    std::ofstream(path) << "x";
    reader.Open(VxFromUtf8(path), RawFile::kRead, false);
    EXPECT_THROW(reader.write("x", 1), ErrorMessage) << "opened for reading";
}

TEST_F(RawFileTest, WriteToAFullDeviceRaises) {
    const std::string full = dir + "/full";
    if (!qxtest::MakeFullDevice(full)) GTEST_SKIP() << "no device of the test's own can be made here";
    RawFile file;
    file.Open(VxFromUtf8(full), RawFile::kAppend, false);
    EXPECT_THROW(file.write("x", 1), ErrorMessage);
    EXPECT_THROW(file.append(std::string(100000, 'y')), ErrorMessage);
    try {
        file.write("x", 1);
    } catch (const ErrorMessage& e) {
        EXPECT_NE(std::string(e.what()).find(full), std::string::npos) << e.what();
    }
    ::unlink(full.c_str());
}

// A file the caller has opened is written as one opened by name, and closed with it; its
// messages give the name it was handed with.
TEST_F(RawFileTest, AnAdoptedDescriptorIsWrittenAndClosed) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    {
        RawFile file;
        file.Adopt(fd, u"standard output");
        file.write("abc", 3);
        file.Close();
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(::fcntl(fd, F_GETFD), -1) << "the descriptor is closed";
        try {
            file.write("x", 1);
            ADD_FAILURE() << "wrote to a closed file";
        } catch (const ErrorMessage& e) {
            EXPECT_NE(std::string(e.what()).find("standard output"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(Contents(), "abc");
}

// File names are bytes: every name the system allows names its own file, through a VxString
// that carries it whole, and a text that names no file is refused with its name.
TEST_F(RawFileTest, EveryByteNameNamesItsOwnFile) {
    const std::string names[] = {
        "caf\xe9.xml",                   // ISO-8859-1
        "caf\xc3\xa9.xml",               // the same name in UTF-8
        "\xff\xfe\x80.xml",              // no encoding's
        "a\xed\xa0\x80.xml",             // a surrogate written as UTF-8
        "\xe6\x97\xa5\xf0\x9f\x98\x80",  // UTF-8 in three and four bytes
        "\xc3",                          // a sequence cut short
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(testing::PrintToString(name));
        RawFile file;
        file.Open(VxFromFileName(dir + "/" + name), RawFile::kCreate, false);
        file.write(name);
        file.Close();
        std::ifstream in(dir + "/" + name, std::ios::binary);
        std::stringstream read;
        read << in.rdbuf();
        EXPECT_EQ(read.str(), name);
    }
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        ++count;
        std::filesystem::remove(entry.path());
    }
    EXPECT_EQ(count, std::size(names)) << "a file other than the ones named";

    const VxString unusableNames[] = {u"a\xD800.xml", u"a\xDC7F.xml", VxString(u"\xDFFF") + u"b"};
    for (const VxString& unusable : unusableNames) {
        RawFile file;
        EXPECT_THROW(file.Open(VxFromUtf8(dir) + u"/" + unusable, RawFile::kCreate, false), ErrorMessage);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir)) << "a name that names no file made one";
}

// A process may be started with standard input, output or error closed: a file opened then
// must not take that descriptor, or what is written to it (a message) lands in the file.
TEST_F(RawFileTest, AFileNeverTakesAClosedStandardDescriptor) {
    for (const int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        SCOPED_TRACE(standard);
        const int saved = ::dup(standard);
        ASSERT_GE(saved, 0);
        ::close(standard);
        RawFile file;
        bool opened = true;
        try {
            file.Open(VxFromUtf8(path), RawFile::kCreate, false);
            file.write("script", 6);
        } catch (const ErrorMessage&) {
            opened = false;
        }
        (void)!::write(standard, "message", 7);
        ::dup2(saved, standard);
        ::close(saved);
        ASSERT_TRUE(opened);
        file.Close();
        EXPECT_EQ(Contents(), "script");
    }
}

TEST(FileNameTest, BytesSurviveTheWayThroughVxString) {
    // UTF-8 names read as their text; other bytes as the surrogates that stand for them.
    EXPECT_EQ(VxFromFileName("caf\xc3\xa9"), u"caf\u00e9");
    EXPECT_EQ(VxFromFileName("caf\xe9"), u"caf\xDCE9");
    EXPECT_EQ(VxFromFileName("\xf0\x9f\x98\x80\xe9"), u"\U0001F600\xDCE9");
    EXPECT_EQ(VxFromFileName("\xed\xa0\x80"), u"\xDCED\xDCA0\xDC80");
    EXPECT_EQ(VxFromFileName("\xc0\xaf"), u"\xDCC0\xDCAF") << "an overlong form is no character";
    std::string bytes;
    EXPECT_TRUE(VxToFileName(u"caf\u00e9", bytes));
    EXPECT_EQ(bytes, "caf\xc3\xa9");
    for (const VxString& unusable : {VxString(u"\xD800"), VxString(u"\xDC7F"), VxString(u"a\0b", 3)})
        EXPECT_FALSE(VxToFileName(unusable, bytes)) << VxToUtf8(unusable);

    // Any bytes at all, many times over: the same bytes come back.
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        std::mt19937 random(seed);
        std::string name(random() % 24, '\0');
        for (char& byte : name) {
            // Mostly bytes that start or continue UTF-8 sequences, so that sequences of every
            // kind, whole and broken, occur.
            const unsigned pick = random() % 4;
            byte = static_cast<char>(pick == 0   ? 0x01 + random() % 0x7F
                                     : pick == 1 ? 0x80 + random() % 0x40
                                                 : 0xC0 + random() % 0x40);
        }
        ASSERT_TRUE(VxToFileName(VxFromFileName(name), bytes)) << seed;
        ASSERT_EQ(bytes, name) << "seed " << seed;
    }
}

TEST(RefCntTest, SharesOneObjectAndDestroysItWithTheLastHolder) {
    struct Probe {
        explicit Probe(int& count) : alive(count) { ++alive; }
        ~Probe() { --alive; }
        int& alive;
    };
    int alive = 0;
    {
        RefCnt<Probe> first(new Probe(alive));
        RefCnt<Probe> second = first;
        EXPECT_EQ(first.Get(), second.Get());
        first.Clear();
        EXPECT_TRUE(first.IsNull());
        EXPECT_EQ(alive, 1);
        second.Set(new Probe(alive));
        EXPECT_EQ(alive, 1);
        EXPECT_TRUE(static_cast<bool>(second));
    }
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(RefCnt<Probe>().IsNull());
}
