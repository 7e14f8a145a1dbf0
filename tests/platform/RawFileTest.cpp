#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/ErrorMessage.h"
#include "platform/core/RawFile.h"
#include "platform/core/RefCnt.h"

namespace {

class RawFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qx_rawfile_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        path = dir + "/out.bin";
    }
    void TearDown() override {
        std::remove(path.c_str());
        rmdir(dir.c_str());
    }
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

TEST(RawFileFullDiskTest, WriteToAFullDeviceRaises) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    RawFile file;
    file.Open(u"/dev/full", RawFile::kAppend, false);
    EXPECT_THROW(file.write("x", 1), ErrorMessage);
    EXPECT_THROW(file.append(std::string(100000, 'y')), ErrorMessage);
    try {
        file.write("x", 1);
    } catch (const ErrorMessage& e) {
        EXPECT_NE(std::string(e.what()).find("/dev/full"), std::string::npos) << e.what();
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
